// Start-up as a whole: splash, connection while it closes, main window, event loop.
#include "app/frm_splash.h"
#include "app/inicio.h"
#include "app/linha_comando.h"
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

Q_DECLARE_METATYPE(LinhaDeComando::Acao)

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
    // The program run on the catalogue folder `pasta`, its splash closed by its button at once:
    // what it looked like at each message, whether its main window was ever shown, its exit code.
    struct Execucao {
        QList<Momento> momentos;
        bool principalVisivel = false;
        int codigo = 0;
        qint64 ms = 0;
    };
    Execucao Executa(const QString &pasta)
    {
        Execucao e;
        DefineRespondedorDialogo([&](bool, const QString &t) {
            e.momentos << Momento{DmDados != nullptr, fmain != nullptr, t};
            return true;
        });
        QTimer::singleShot(50, [] { QTest::mouseClick(FrmSplash->BTN_FECHA_SPLASH, Qt::LeftButton); });
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, [&] { e.principalVisivel |= fmain && fmain->isVisible(); });
        vigia.start(1);
        QElapsedTimer relogio;
        relogio.start();
        e.codigo = ExecutaPrograma(*qApp, pasta);
        e.ms = relogio.elapsed();
        DefineRespondedorDialogo({});
        return e;
    }

private slots:
    void semBancoAMensagemEncerraAntesDaJanelaPrincipal()
    {
        QTemporaryDir vazia;
        const Execucao e = Executa(vazia.path());
        QVERIFY(e.ms < 2500); // the button did not wait for the bar
        QVERIFY(e.codigo != 0);
        QCOMPARE(e.momentos.size(), 1);
        QCOMPARE(e.momentos[0].texto, QStringLiteral("ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik.\nProcurado em: %1/DBLUMINARIA.FDB").arg(vazia.path()));
        QVERIFY(e.momentos[0].dadosCriados);
        QVERIFY(!e.momentos[0].principalCriada);
        QVERIFY(!e.principalVisivel);
        QVERIFY(fmain == nullptr && DmDados == nullptr && FrmSplash == nullptr);
    }

    // A catalogue that is there but unusable: opened ahead while the splash is up, then refused
    // by the connection with its message; no main window is shown and the program ends.
    void catalogoRuimAMensagemEncerra_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("causa");
        QTest::newRow("lixo") << "lixo" << QStringLiteral("is not a valid database");
        QTest::newRow("cortado") << "cortado" << QString::fromUtf8(kCatalogoDanificado);
        QTest::newRow("de outro programa") << "estranho" << QString::fromUtf8(kCatalogoEstranho);
    }
    void catalogoRuimAMensagemEncerra()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, causa);
        QTemporaryDir pasta;
        const QString erro = apoio::GravaCatalogoRuim(tipo, QDir(pasta.path()).filePath(QStringLiteral("DBLUMINARIA.FDB")));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const Execucao e = Executa(pasta.path());
        QVERIFY(e.codigo != 0);
        QCOMPARE(e.momentos.size(), 1);
        QVERIFY2(e.momentos[0].texto.startsWith(QStringLiteral("ERRO: ")) && e.momentos[0].texto.contains(causa),
                 qPrintable(e.momentos[0].texto));
        QVERIFY(!e.momentos[0].principalCriada);
        QVERIFY(!e.principalVisivel);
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

    void linhaDeComando_data()
    {
        using A = LinhaDeComando::Acao;
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<LinhaDeComando::Acao>("acao");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("texto"); // Recusa: the whole text; else a part of it
        const QString use = QStringLiteral("\nUse veltra --help para ver as opções.\n");
        QTest::newRow("nada") << QStringList{} << A::Executa << QString() << QString();
        QTest::newRow("--banco") << QStringList{QStringLiteral("--banco"), QStringLiteral("outro.fdb")} << A::Executa << QStringLiteral("outro.fdb") << QString();
        QTest::newRow("--banco=") << QStringList{QStringLiteral("--banco=/c/x y.fdb")} << A::Executa << QStringLiteral("/c/x y.fdb") << QString();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << A::MostraAjuda << QString() << QStringLiteral("Uso: veltra [opções]");
        QTest::newRow("-h lista --banco") << QStringList{QStringLiteral("-h")} << A::MostraAjuda << QString() << QStringLiteral("  --banco CAMINHO ");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << A::MostraVersao << QString() << QStringLiteral("Veltra versão 1.1\n");
        // Before QApplication has taken its own options: they neither hide nor fake ours.
        QTest::newRow("-v entre opções do Qt") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")}
                                               << A::MostraVersao << QString() << QStringLiteral("Veltra versão 1.1\n");
        QTest::newRow("-reverse não é -v") << QStringList{QStringLiteral("-reverse")} << A::Recusa << QString()
                                           << QStringLiteral("veltra: opção desconhecida: --reverse") + use;
        QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("--bnco"), QStringLiteral("x")} << A::Recusa << QString()
                                            << QStringLiteral("veltra: opção desconhecida: --bnco") + use;
        QTest::newRow("--banco sem caminho") << QStringList{QStringLiteral("--banco")} << A::Recusa << QString()
                                             << QStringLiteral("veltra: falta o CAMINHO depois de --banco") + use;
        QTest::newRow("--banco vazio") << QStringList{QStringLiteral("--banco=")} << A::Recusa << QString()
                                       << QStringLiteral("veltra: o CAMINHO depois de --banco está vazio") + use;
        QTest::newRow("dois argumentos soltos") << QStringList{QStringLiteral("a.veltra"), QStringLiteral("catalogo.fdb")} << A::Recusa << QString()
                                                << QStringLiteral("veltra: argumento inesperado: catalogo.fdb (abre-se um projeto por vez)") + use;
    }
    void linhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(LinhaDeComando::Acao, acao);
        QFETCH(QString, banco);
        QFETCH(QString, texto);
        const LinhaDeComando linha = LeLinhaDeComando(QStringList{QStringLiteral("/usr/bin/veltra")} + argumentos);
        QCOMPARE(linha.acao, acao);
        QCOMPARE(linha.banco, banco);
        if (acao == LinhaDeComando::Acao::Recusa)
            QCOMPARE(linha.texto, texto);
        else
            QVERIFY2(linha.texto.contains(texto), qPrintable(linha.texto));
    }

    // A project to open, or to report into a PDF without a window: what is asked and what is refused.
    void linhaDeComandoProjeto_data()
    {
        using A = LinhaDeComando::Acao;
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<LinhaDeComando::Acao>("acao");
        QTest::addColumn<QString>("projeto");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("recusa");
        const QString use = QStringLiteral("\nUse veltra --help para ver as opções.\n");
        const QString p = QStringLiteral("/obra/PREDIO.veltra");
        QTest::newRow("abre") << QStringList{p} << A::Executa << p << QString() << QString();
        QTest::newRow("--pdf") << QStringList{QStringLiteral("--pdf"), QStringLiteral("saida.pdf"), p} << A::GeraPdf << p
                               << QStringLiteral("saida.pdf") << QString();
        QTest::newRow("--pdf depois do projeto, com --banco")
            << QStringList{p, QStringLiteral("--banco"), QStringLiteral("c.fdb"), QStringLiteral("--pdf=s.pdf")} << A::GeraPdf << p
            << QStringLiteral("s.pdf") << QString();
        QTest::newRow("--pdf sem projeto") << QStringList{QStringLiteral("--pdf"), QStringLiteral("s.pdf")} << A::Recusa << QString()
                                           << QString() << QStringLiteral("veltra: falta o PROJETO.veltra de que --pdf grava o relatório") + use;
        QTest::newRow("--pdf sem arquivo") << QStringList{p, QStringLiteral("--pdf")} << A::Recusa << QString() << QString()
                                           << QStringLiteral("veltra: falta o arquivo PDF depois de --pdf") + use;
        QTest::newRow("--pdf vazio") << QStringList{p, QStringLiteral("--pdf=")} << A::Recusa << QString() << QString()
                                     << QStringLiteral("veltra: o arquivo PDF depois de --pdf está vazio") + use;
        QTest::newRow("--pdf sobre o projeto") << QStringList{QStringLiteral("--pdf"), p, p} << A::Recusa << QString() << QString()
                                               << QStringLiteral("veltra: o PDF não pode ser gravado sobre o próprio projeto") + use;
        QTest::newRow("projeto vazio") << QStringList{QString()} << A::Recusa << QString() << QString()
                                       << QStringLiteral("veltra: o caminho do PROJETO está vazio") + use;
    }
    void linhaDeComandoProjeto()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(LinhaDeComando::Acao, acao);
        QFETCH(QString, projeto);
        QFETCH(QString, pdf);
        QFETCH(QString, recusa);
        const LinhaDeComando linha = LeLinhaDeComando(QStringList{QStringLiteral("/usr/bin/veltra")} + argumentos);
        QCOMPARE(linha.acao, acao);
        if (acao == LinhaDeComando::Acao::Recusa) {
            QCOMPARE(linha.texto, recusa);
            return;
        }
        QCOMPARE(linha.projeto, projeto);
        QCOMPARE(linha.pdf, pdf);
    }

    // The program itself: help and version printed with no display at all, neither a window
    // nor the catalogue touched; a bad line refused on the error output.
    void linhaDeComandoDoPrograma_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Veltra versão 1.1\n") << QString();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Mostra a versão do programa e sai.") << QString();
        QTest::newRow("desconhecida") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--ajuda")} << 2 << QString()
                                      << QStringLiteral("veltra: opção desconhecida: --ajuda\nUse veltra --help para ver as opções.\n");
    }
    void linhaDeComandoDoPrograma()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        const QString programa = QDir(qEnvironmentVariable("VELTRA_SAIDA")).filePath(QStringLiteral("veltra"));
        QVERIFY2(QFileInfo::exists(programa), qPrintable(programa));
        QTemporaryDir casa;
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(nome));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
        processo.setProcessEnvironment(ambiente);
        processo.start(programa, argumentos);
        QVERIFY(processo.waitForFinished(20000));
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), codigo);
        const QString escrito = QString::fromUtf8(processo.readAllStandardOutput());
        QVERIFY2(saida.isEmpty() ? escrito.isEmpty() : escrito.contains(saida), qPrintable(escrito));
        const QString escritoErro = QString::fromUtf8(processo.readAllStandardError());
        QVERIFY2(escritoErro.contains(erro), qPrintable(escritoErro));
        QVERIFY(QDir(casa.path()).isEmpty()); // no catalogue, no data folder
    }

    // The close button clicked at once, run after run: while the splash is being shown (the
    // click a window system delivers as the window maps, before any wait begins) or at the
    // event loop's first turn. Every run reaches the main window; none is left windowless.
    void fecharLogoSempreAbreAJanelaPrincipal()
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        apoio::DialogosRoteirizados dialogos;
        struct ClicaAoMostrar : QObject {
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && FrmSplash && o == FrmSplash)
                    QTest::mouseClick(FrmSplash->BTN_FECHA_SPLASH, Qt::LeftButton);
                return false;
            }
        };
        for (int vez = 0; vez < 10; ++vez) {
            ClicaAoMostrar clica;
            const bool aoMostrar = vez % 2 == 0;
            if (aoMostrar)
                qApp->installEventFilter(&clica);
            else
                QTimer::singleShot(0, [] {
                    if (FrmSplash)
                        QTest::mouseClick(FrmSplash->BTN_FECHA_SPLASH, Qt::LeftButton);
                });
            bool principal = false, semJanela = false;
            QTimer espera;
            connect(&espera, &QTimer::timeout, [&] {
                if (fmain && fmain->isVisible()) {
                    principal = true;
                    fmain->close();
                }
            });
            espera.start(5);
            // A wait with nothing shown would last for ever: end it and say so.
            QTimer vigia;
            vigia.setSingleShot(true);
            connect(&vigia, &QTimer::timeout, [&] {
                semJanela = !(fmain && fmain->isVisible()) && !(FrmSplash && FrmSplash->isVisible());
                QCoreApplication::exit(1);
            });
            vigia.start(2500);
            QElapsedTimer relogio;
            relogio.start();
            const int codigo = ExecutaPrograma(*qApp, banco.Pasta());
            qApp->removeEventFilter(&clica);
            QVERIFY2(!semJanela, qPrintable(QStringLiteral("vez %1: sem janela").arg(vez)));
            QVERIFY2(principal, qPrintable(QStringLiteral("vez %1").arg(vez)));
            QCOMPARE(codigo, 0);
            QVERIFY(relogio.elapsed() < 2500); // the click did not wait for the bar
        }
        QVERIFY(dialogos.todos.isEmpty());
    }

    // --banco: start-up opens that file, and nothing else.
    void bancoDaLinhaDeComando()
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        const QString outro = QDir(banco.Pasta()).filePath(QStringLiteral("outro.fdb"));
        QVERIFY(QFile::rename(banco.Caminho(), outro));
        apoio::DialogosRoteirizados dialogos;
        QString aberto;
        QTimer::singleShot(50, [] { QTest::mouseClick(FrmSplash->BTN_FECHA_SPLASH, Qt::LeftButton); });
        QTimer espera;
        connect(&espera, &QTimer::timeout, [&] {
            if (fmain && fmain->isVisible()) {
                espera.stop();
                aberto = DmDados->CONEXAO_().databaseName();
                fmain->close();
            }
        });
        espera.start(10);
        QCOMPARE(ExecutaPrograma(*qApp, {}, outro), 0);
        QVERIFY(dialogos.todos.isEmpty());
        QCOMPARE(aberto, outro);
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
