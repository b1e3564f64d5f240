// Start-up figures, on a real X server (the benchmark runs itself under xvfb-run when no
// display is set): process start to the main window's first paint (the splash closed at once
// by its button, as a hurried user would), against janela_nua, a separate bare Qt Widgets
// program built with the same flags, to its first paint; each a fresh process, medians of
// several runs. Then where the time goes: the splash picture, the main window's construction,
// opening the connection. Goals: under twice the bare program; the connection under 50 ms.
#include "app/frm_splash.h"
#include "app/inicio.h"
#include "bench/metas.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

extern TFrmSplash *FrmSplash;

namespace {

// The program itself, in this process: says "pronto" once the main window has painted.
int Filho(QApplication &app, const QString &pasta)
{
    ConfiguraAplicacao(app);
    QTimer::singleShot(0, [] {
        if (FrmSplash)
            QMetaObject::invokeMethod(FrmSplash->BTN_FECHA_SPLASH, "click", Qt::QueuedConnection);
    });
    struct Pintura : QObject {
        bool dito = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = qobject_cast<QWidget *>(o);
            if (!dito && e->type() == QEvent::Paint && fmain && w && w->window() == fmain) {
                dito = true;
                QTimer::singleShot(0, [] {
                    std::printf("pronto\n");
                    std::fflush(stdout);
                    if (fmain)
                        fmain->close();
                });
            }
            return false;
        }
    } pintura;
    app.installEventFilter(&pintura);
    return ExecutaPrograma(app, pasta);
}

double MedianaProcesso(const QString &programa, const QStringList &argumentos, int vezes)
{
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(programa, argumentos);
        double instante = -1;
        while (instante < 0 && p.waitForReadyRead(10000))
            if (p.readAll().contains("pronto"))
                instante = t.nsecsElapsed() / 1e6;
        if (!p.waitForFinished(10000))
            p.kill();
        if (instante >= 0)
            ms.push_back(instante);
    }
    if (ms.empty())
        return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // A real X server: under xvfb-run when there is no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("VELTRA_BENCH_XVFB")) {
        qputenv("VELTRA_BENCH_XVFB", "1");
        std::vector<char *> args{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"), const_cast<char *>("-s"),
                                 const_cast<char *>("-screen 0 1366x768x24")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::fprintf(stderr, "xvfb-run indisponível: medindo com a plataforma offscreen\n");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--filho"))
        return Filho(app, args[2]);

    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra, false);
    if (!banco.Valido()) {
        std::fprintf(stderr, "banco: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    bench::Metas metas;
    std::printf("plataforma: %s; catálogo: amostra\n", qPrintable(QGuiApplication::platformName()));
    const int vezes = 9;
    const QString nua = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("janela_nua"));
    const double tNua = MedianaProcesso(nua, {}, vezes);
    const double tVeltra = MedianaProcesso(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), banco.Pasta()}, vezes);
    bench::Metas::Mostra("programa nu (janela_nua) até a primeira pintura", tNua, "ms");
    bench::Metas::Mostra("Veltra até a janela principal pintada", tVeltra, "ms");
    metas.Abaixo("razão Veltra / programa nu", tNua > 0 ? tVeltra / tNua : 99, 2, "x");

    // Where the time goes, step by step, in this process.
    QElapsedTimer t;
    t.start();
    const QPixmap figura = FiguraSplash(QSize(400, 300));
    bench::Metas::Mostra("figura da abertura desenhada", t.nsecsElapsed() / 1e6, "ms");
    std::vector<double> abre;
    for (int i = 0; i < 9; ++i) {
        TDmDados dados;
        t.restart();
        const bool ok = dados.ConectaBancoFDB([](const QString &m) { std::fprintf(stderr, "%s\n", qPrintable(m)); }, banco.Pasta());
        abre.push_back(t.nsecsElapsed() / 1e6);
        if (!ok)
            return 1;
        if (i == 0) {
            DmDados = &dados;
            t.restart();
            {
                Tfmain janela;
                bench::Metas::Mostra("janela principal construída", t.nsecsElapsed() / 1e6, "ms");
                t.restart();
                janela.show();
                janela.repaint();
                bench::Metas::Mostra("janela principal mostrada e pintada", t.nsecsElapsed() / 1e6, "ms");
            }
            DmDados = nullptr;
        }
    }
    bench::Metas::Mostra("abrir a conexão, primeira vez (motor carregado)", abre.front(), "ms");
    std::sort(abre.begin(), abre.end());
    metas.Abaixo("abrir a conexão (mediana)", abre[abre.size() / 2], 50, "ms");
    return metas.Fim();
}
