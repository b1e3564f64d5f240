#include "app/inicio.h"

#include "app/frm_splash.h"
#include "data/dm_dados.h"
#include "ui/common/funcoes.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <optional>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

TFrmSplash *FrmSplash = nullptr;

namespace {
int vSinalFd = -1;
bool vTerminoPedido = false; // a signal asked the program to end

sigset_t SinaisDeTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGHUP);
    return sinais;
}
} // namespace

void BloqueiaSinaisDeTermino()
{
    const sigset_t sinais = SinaisDeTermino();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

// The embedded Firebird engine takes SIGTERM and SIGINT for itself: left alone, a logout
// or `kill` shuts the engine down under a program that keeps running, and an engine
// shutdown racing our own close can hang or crash in the detach. So the signals are
// blocked in every thread from the start of main() (threads inherit the mask, the
// engine's among them) and read here, in the event loop, from a signalfd: the program
// then closes as if its window were closed (nothing is pending anywhere). A signal that
// comes while the splash is up ends the program before the main window.
void InstalaTerminoPorSinal(QApplication &app)
{
    if (vSinalFd >= 0)
        return;
    BloqueiaSinaisDeTermino();
    const sigset_t sinais = SinaisDeTermino();
    vSinalFd = signalfd(-1, &sinais, SFD_NONBLOCK | SFD_CLOEXEC);
    if (vSinalFd < 0)
        return;
    auto *aviso = new QSocketNotifier(vSinalFd, QSocketNotifier::Read, &app);
    QObject::connect(aviso, &QSocketNotifier::activated, &app, [] {
        signalfd_siginfo info;
        while (::read(vSinalFd, &info, sizeof info) == sizeof info) {
        }
        vTerminoPedido = true;
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
}

void ConfiguraAplicacao(QApplication &app)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    app.setApplicationName(QStringLiteral("Veltra"));
    app.setApplicationVersion(QStringLiteral(VELTRA_VERSAO));
    app.setOrganizationName(QStringLiteral("Norvik"));
    // Ties the windows to the menu entry (its icon and name on the taskbar).
    app.setDesktopFileName(QStringLiteral("br.com.norvik.veltra"));
    QIcon icone;
    // Sizes given: each picture is decoded when a size is asked for, not at start.
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/icones/veltra-%1.png").arg(lado), QSize(lado, lado));
    app.setWindowIcon(icone);
    app.setQuitOnLastWindowClosed(true);
    // Without the translations package Qt's texts stay English; the program still runs.
    auto *traducao = new QTranslator(&app);
    if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(traducao);
    else
        delete traducao;
}

int ExecutaPrograma(QApplication &app, const QString &pastaBanco, const QString &arquivoBanco, const QString &projeto)
{
    bool encerrar = false;
    InstalaTerminoPorSinal(app);
    // A catalogue file that is there is opened ahead while the splash is built and shown; the
    // thread starts after the signals are blocked, so it and the engine's threads inherit that.
    std::optional<AberturaAntecipada> antecipada;
    if (const QString previsto = CatalogoLocalPrevisto(pastaBanco, arquivoBanco); !previsto.isEmpty())
        antecipada.emplace(previsto);
    Tfmain *janela = nullptr;
    FrmSplash = new TFrmSplash();
    FrmSplash->AoFechar = [&] {
        if (vTerminoPedido)
            return;
        DmDados = new TDmDados(&app);
        // While the catalogue is still being opened ahead, the main window is built meanwhile
        // (hidden: it is the program's window only once the connection is made).
        if (antecipada) {
            janela = new Tfmain();
            DmDados->AceitaConferencia(antecipada->Aguarda());
        }
        const bool conectado = !arquivoBanco.isEmpty() ? DmDados->ConectaDestino(Mensagem, arquivoBanco)
                               : pastaBanco.isEmpty()   ? DmDados->ConectaConfigurado(Mensagem)
                                                        : DmDados->ConectaBancoFDB(Mensagem, pastaBanco);
        if (antecipada)
            antecipada->Libera();
        if (!conectado)
            encerrar = true;
    };
    FrmSplash->Executa();
    if (vTerminoPedido) {
        delete FrmSplash;
        FrmSplash = nullptr;
        delete janela;
        delete DmDados;
        DmDados = nullptr;
        return 0;
    }

    fmain = janela ? janela : new Tfmain();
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
        // Opened over the shown window, so that its messages have the window behind them.
        if (!projeto.isEmpty())
            fmain->AbreArquivoProjeto(projeto);
        codigo = app.exec();
    }
    delete fmain;
    fmain = nullptr;
    delete DmDados;
    DmDados = nullptr;
    return codigo;
}
