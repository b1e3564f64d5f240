#include "app/inicio.h"

#include "app/frm_splash.h"
#include "data/dm_dados.h"
#include "ui/common/funcoes.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QLocale>

TFrmSplash *FrmSplash = nullptr;

void ConfiguraAplicacao(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    app.setApplicationName(QStringLiteral("Veltra"));
    app.setOrganizationName(QStringLiteral("Norvik"));
    app.setQuitOnLastWindowClosed(true);
}

int ExecutaPrograma(QApplication &app, const QString &pastaBanco)
{
    bool encerrar = false;
    FrmSplash = new TFrmSplash();
    FrmSplash->AoFechar = [&] {
        DmDados = new TDmDados(&app);
        if (!DmDados->ConectaBancoFDB(Mensagem, pastaBanco))
            encerrar = true;
    };
    FrmSplash->exec();

    fmain = new Tfmain();
    FrmSplash->hide();
    delete FrmSplash;
    FrmSplash = nullptr;

    int codigo = 1;
    if (!encerrar) {
        fmain->showMaximized();
        codigo = app.exec();
    }
    delete fmain;
    fmain = nullptr;
    delete DmDados;
    DmDados = nullptr;
    return codigo;
}
