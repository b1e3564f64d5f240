// Start-up figures: process start to the main window shown (splash closed at once by its
// button) against a bare Qt Widgets window, each a fresh process, medians of several runs;
// and opening the connection. Goals: under 300 ms and under twice the bare window; under 50 ms.
#include "app/frm_splash.h"
#include "app/inicio.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

extern TFrmSplash *FrmSplash;

namespace {

// Child modes: print one line when the window is first shown, then quit.
int Filho(const QString &modo, QApplication &app, const QString &pasta)
{
    if (modo == QLatin1String("nua")) {
        QWidget janela;
        janela.setWindowTitle(QStringLiteral("nua"));
        QTimer::singleShot(0, [&] {
            std::printf("pronto\n");
            std::fflush(stdout);
            app.quit();
        });
        janela.showMaximized();
        return app.exec();
    }
    ConfiguraAplicacao(app);
    // Close the splash by its button as soon as its modal loop runs, as a hurried user would.
    QTimer::singleShot(0, [] {
        if (FrmSplash)
            QMetaObject::invokeMethod(FrmSplash->BTN_FECHA_SPLASH, "click", Qt::QueuedConnection);
    });
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (fmain && fmain->isVisible()) {
            espera.stop();
            std::printf("pronto\n");
            std::fflush(stdout);
            fmain->close();
        }
    });
    espera.start(1);
    return ExecutaPrograma(app, pasta);
}

double MedianaProcesso(const QString &modo, const QString &pasta, int vezes)
{
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), modo, pasta});
        bool pronto = false;
        double instante = -1;
        while (!pronto && p.waitForReadyRead(10000)) {
            if (p.readAll().contains("pronto")) {
                instante = t.nsecsElapsed() / 1e6;
                pronto = true;
            }
        }
        p.waitForFinished(10000);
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--filho"))
        return Filho(args[2], app, args[3]);

    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra, false);
    if (!banco.Valido()) {
        std::fprintf(stderr, "banco: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    const int vezes = 7;
    const double nua = MedianaProcesso(QStringLiteral("nua"), banco.Pasta(), vezes);
    const double veltra = MedianaProcesso(QStringLiteral("veltra"), banco.Pasta(), vezes);
    std::printf("início até a janela principal: %.1f ms (meta < 300 ms)\n", veltra);
    std::printf("janela Qt vazia:               %.1f ms (razão %.2f, meta < 2)\n", nua, nua > 0 ? veltra / nua : 0.0);

    std::vector<double> abre;
    for (int i = 0; i < 20; ++i) {
        TDmDados dados;
        QElapsedTimer t;
        t.start();
        const bool ok = dados.ConectaBancoFDB([](const QString &m) { std::fprintf(stderr, "%s\n", qPrintable(m)); }, banco.Pasta());
        abre.push_back(t.nsecsElapsed() / 1e6);
        if (!ok)
            return 1;
    }
    std::sort(abre.begin(), abre.end());
    std::printf("abrir a conexão:               %.1f ms mediana (meta < 50 ms)\n", abre[abre.size() / 2]);
    return 0;
}
