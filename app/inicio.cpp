#include "app/inicio.h"

#include "app/frm_splash.h"
#include "data/dm_dados.h"
#include "ui/common/funcoes.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

TFrmSplash *FrmSplash = nullptr;

namespace {
int vSinalPar[2] = {-1, -1};
bool vTerminoPedido = false; // a signal asked the program to end

void AoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto escrito = ::write(vSinalPar[0], &c, 1);
}
} // namespace

// The embedded Firebird engine takes over SIGTERM and SIGINT and swallows them, so a
// logout or `kill` would leave the program running. Ours, installed before the engine
// loads (it then passes the signals on), end the event loops instead: the program closes
// as if its window were closed (nothing is pending anywhere). A signal that comes while
// the splash is up ends the program before the main window.
void InstalaTerminoPorSinal(QApplication &app)
{
    if (vSinalPar[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, vSinalPar) != 0)
        return;
    auto *aviso = new QSocketNotifier(vSinalPar[1], QSocketNotifier::Read, &app);
    QObject::connect(aviso, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] const auto lido = ::read(vSinalPar[1], &c, 1);
        vTerminoPedido = true;
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    struct sigaction acao {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sinal, &acao, nullptr);
}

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
    InstalaTerminoPorSinal(app);
    FrmSplash = new TFrmSplash();
    FrmSplash->AoFechar = [&] {
        if (vTerminoPedido)
            return;
        DmDados = new TDmDados(&app);
        if (!DmDados->ConectaBancoFDB(Mensagem, pastaBanco))
            encerrar = true;
    };
    FrmSplash->exec();
    if (vTerminoPedido) {
        delete FrmSplash;
        FrmSplash = nullptr;
        delete DmDados;
        DmDados = nullptr;
        return 0;
    }

    fmain = new Tfmain();
    FrmSplash->hide();
    delete FrmSplash;
    FrmSplash = nullptr;

    int codigo = 1;
    if (!encerrar && !vTerminoPedido) {
        // Fill the screen even where no window manager honours the maximized state.
        if (QScreen *tela = QGuiApplication::primaryScreen())
            fmain->setGeometry(tela->availableGeometry());
        fmain->showMaximized();
        fmain->activateWindow();
        codigo = app.exec();
    }
    delete fmain;
    fmain = nullptr;
    delete DmDados;
    DmDados = nullptr;
    return codigo;
}
