// mostra_manutencao lum|ies: a maintenance form over a temporary copy of the sample catalogue,
// with all five pictures on the first luminaire, to look at the window.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        qWarning("%s", qPrintable(banco.Erro()));
        return 1;
    }
    const QByteArray lum = banco.Valor("SELECT IMGLUM FROM TB_LUMINARIA WHERE ID = 1").toByteArray();
    const QByteArray cur = banco.Valor("SELECT IMGCUR FROM TB_LUMINARIA WHERE ID = 1").toByteArray();
    banco.Executa("UPDATE TB_LUMINARIA SET IMGAMB = ?, IMG3D = ?, APLICACAO = ? WHERE ID = 1", {cur, lum, lum});
    const bool ies = argc > 1 && QByteArray(argv[1]) == "ies";
    TFrmManutencao *f = ies ? static_cast<TFrmManutencao *>(new TManIes) : new TManLuminaria;
    f->show();
    if (argc > 2 && QByteArray(argv[2]) == "editar")
        f->BTN_EDITAR->click();
    // Firebird's engine keeps SIGTERM for itself: leave on our own after a while.
    // exit, not quit: quit would try to close the form, whose pending-change question waits for a user.
    QTimer::singleShot(8000, &app, [] { QCoreApplication::exit(0); });
    const int r = app.exec();
    delete f;
    return r;
}
