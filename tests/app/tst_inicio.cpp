// Start-up as a whole: splash, connection while it closes, main window, event loop.
#include "app/frm_splash.h"
#include "app/inicio.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/funcoes.h"
#include "ui/main/fmain.h"

#include <QApplication>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <csignal>

extern TFrmSplash *FrmSplash;

namespace {
// Whether the process has blocked SIGTERM yet (the first thing its main() does).
bool TerminoBloqueado(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("SigBlk:"))
            return (linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}
} // namespace

class TstInicio : public QObject {
    Q_OBJECT

    // What the program looked like when the connection's message came up.
    struct Momento {
        bool dadosCriados = false;
        bool principalCriada = false;
        QString texto;
    };

private slots:
    void semBancoAMensagemEncerraAntesDaJanelaPrincipal()
    {
        QTemporaryDir vazia;
        QList<Momento> momentos;
        DefineRespondedorDialogo([&](bool, const QString &t) {
            momentos << Momento{DmDados != nullptr, fmain != nullptr, t};
            return true;
        });
        bool principalVisivel = false;
        QTimer::singleShot(50, [] { QTest::mouseClick(FrmSplash->BTN_FECHA_SPLASH, Qt::LeftButton); });
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, [&] { principalVisivel |= fmain && fmain->isVisible(); });
        vigia.start(1);
        QElapsedTimer relogio;
        relogio.start();
        const int codigo = ExecutaPrograma(*qApp, vazia.path());
        DefineRespondedorDialogo({});
        QVERIFY(relogio.elapsed() < 2500); // the button did not wait for the bar
        QVERIFY(codigo != 0);
        QCOMPARE(momentos.size(), 1);
        QCOMPARE(momentos[0].texto, QStringLiteral("ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik."));
        QVERIFY(momentos[0].dadosCriados);
        QVERIFY(!momentos[0].principalCriada);
        QVERIFY(!principalVisivel);
        QVERIFY(fmain == nullptr && DmDados == nullptr && FrmSplash == nullptr);
    }

    void splashEnche_em_tres_passos_e_abre_a_janela_principal()
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        apoio::DialogosRoteirizados dialogos;

        QList<int> passos;
        QTimer amostra;
        connect(&amostra, &QTimer::timeout, [&] {
            if (FrmSplash && passos.isEmpty()) {
                passos << FrmSplash->ProgressBar1->value();
                connect(FrmSplash->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { passos << v; });
            }
        });
        amostra.start(5);

        bool conectadaAoMostrar = false, maximizada = false;
        QString titulo;
        QTimer espera;
        connect(&espera, &QTimer::timeout, [&] {
            if (fmain && fmain->isVisible()) {
                espera.stop();
                conectadaAoMostrar = DmDados && DmDados->Conectado();
                maximizada = fmain->windowState().testFlag(Qt::WindowMaximized);
                titulo = fmain->windowTitle();
                fmain->close();
            }
        });
        espera.start(10);
        QElapsedTimer relogio;
        relogio.start();
        const int codigo = ExecutaPrograma(*qApp, banco.Pasta());
        const qint64 decorrido = relogio.elapsed();
        QCOMPARE(codigo, 0);
        QVERIFY(dialogos.todos.isEmpty());
        QCOMPARE(passos, (QList<int>{0, 1, 2, 3}));
        QVERIFY2(decorrido >= 2850 && decorrido < 8000, qPrintable(QString::number(decorrido)));
        QVERIFY(conectadaAoMostrar);
        QVERIFY(maximizada);
        QCOMPARE(titulo, QStringLiteral("Norvik  Veltra 1.1"));
    }

    // A logout or `kill` ends the program like closing its window, even with the
    // embedded engine loaded (it takes these signals for itself otherwise).
    void terminaComSinal()
    {
        const QString programa = QDir(qEnvironmentVariable("VELTRA_SAIDA")).filePath(QStringLiteral("veltra"));
        if (!QFileInfo::exists(programa))
            QSKIP("veltra não construído");
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QVERIFY(QFile::copy(programa, QDir(banco.Pasta()).filePath(QStringLiteral("veltra"))));
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processo.setProcessEnvironment(ambiente);
        // Once during the splash, once with the engine loaded and the main window up.
        for (int espera : {1000, 4500}) {
            processo.start(QDir(banco.Pasta()).filePath(QStringLiteral("veltra")), {});
            QVERIFY(processo.waitForStarted());
            // Before main() has run, a signal takes its default action; on a loaded machine
            // loading the libraries alone can take a second. Count from main() on.
            QTRY_VERIFY_WITH_TIMEOUT(TerminoBloqueado(processo.processId()), 20000);
            QTest::qWait(espera);
            QCOMPARE(processo.state(), QProcess::Running);
            processo.terminate();
            QVERIFY2(processo.waitForFinished(8000), "o programa não terminou com SIGTERM");
            QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
            QCOMPARE(processo.exitCode(), 0);
        }
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
