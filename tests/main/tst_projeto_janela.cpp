// The main window's project: rooms stored and loaded, saved and reopened, the unsaved-changes
// question, a refused file; and the report written from the command line.
#include "projeto/arquivo_projeto.h"
#include "projeto/recalculo_projeto.h"
#include "report/frm_visualiza_ficha.h"
#include "report/relatorio.h"
#include "tests/support/apoio.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/lista_ambientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace apoio;

namespace {
struct Sala {
    QString nome, largura, comprimento, lux;
    int luminaria;
};
const QList<Sala> kSalas = {{"ESCRITORIO", "8,00", "10,00", "500", 1},
                            {"CORREDOR", "2,00", "20,00", "150", 2},
                            {"DEPOSITO", "4,00", "5,00", "200", 1}};

// What the window shows of a room: its inputs and its results.
QStringList Tela(Tfmain *f)
{
    return {f->Ednomamb->text(),        f->Edlargura->text(),       f->Edcomprimento->text(),
            f->Edaltura->text(),        f->Edplantrab->text(),      f->Edaltinst->text(),
            f->cbcondamb->currentText(), f->cbteto->currentText(),  f->cenivilum->text(),
            f->Ediluminacao->text(),    f->LBL_CODIGO->text(),      f->LBL_FLUXO->text(),
            f->EDT_LINHA->text(),       f->EDT_COLUNA->text(),      f->lbresult_numlum->text(),
            f->LBL_ILUMINANCIA_OBTIDA->text(), f->LBL_COMP_LUM_DISTRIB->text(), f->LBL_METODO_FATOR_UT->text()};
}
} // namespace

class TstProjetoJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTemporario> vBanco;
    std::unique_ptr<DialogosRoteirizados> vDialogos;
    std::unique_ptr<Tfmain> f;
    QTemporaryDir vPasta;

    void Abre()
    {
        f = std::make_unique<Tfmain>();
        f->resize(1366, 740);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        vDialogos->Limpa();
    }
    // Types a room into the window and calculates it.
    void Digita(const Sala &s)
    {
        CatalogoProjeto catalogo(vBanco->Conexao());
        const auto l = catalogo.Luminaria(QString::number(s.luminaria));
        QVERIFY(l && *l);
        LuminariaEscolhida e;
        e.codigo = (*l)->Codigo;
        e.descricao = (*l)->Descricao;
        e.fluxo = (*l)->FluxoLampada;
        e.qtde = (*l)->Lampadas;
        e.largura = (*l)->Largura;
        e.comprimento = (*l)->Comprimento;
        f->AplicaLuminaria(e);
        f->Ednomamb->setText(s.nome);
        f->Edlargura->setText(s.largura);
        f->Edcomprimento->setText(s.comprimento);
        f->Edaltura->setText(QStringLiteral("3,00"));
        f->Edplantrab->setText(QStringLiteral("0,80"));
        f->Edaltinst->setText(QStringLiteral("3,00"));
        f->EscreveAtividade(s.lux, QStringLiteral("Escritório"));
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
    }
    // A project of the three rooms, as typed.
    QList<QStringList> DigitaProjeto()
    {
        QList<QStringList> telas;
        for (qsizetype i = 0; i < kSalas.size(); ++i) {
            if (i > 0)
                QTest::mouseClick(f->PNL_AMBIENTES->BTN_AMB_ADICIONA, Qt::LeftButton);
            Digita(kSalas[i]);
            telas << Tela(f.get());
        }
        return telas;
    }
    QString Caminho(const QString &nome) const { return QDir(vPasta.path()).filePath(nome); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        vBanco = std::make_unique<BancoTemporario>(BancoTemporario::Conteudo::Amostra);
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        vDialogos = std::make_unique<DialogosRoteirizados>();
    }
    void init() { Abre(); }
    void cleanup() { f.reset(); }
    void cleanupTestCase()
    {
        vDialogos.reset();
        vBanco.reset();
    }

    // Three rooms typed, moved between, saved and reopened in a new window: every input and
    // result as typed, the list in order, nothing modified and nothing said.
    void salvaEReabre()
    {
        QVERIFY(!f->isWindowModified());
        QCOMPARE(f->windowTitle(), QStringLiteral("Norvik  Veltra 1.1"));
        const QList<QStringList> telas = DigitaProjeto();
        QVERIFY(f->isWindowModified());
        QCOMPARE(f->PNL_AMBIENTES->LST_AMBIENTES->count(), 3);
        // Going back to a room shows it as it was left.
        f->PNL_AMBIENTES->LST_AMBIENTES->setCurrentRow(0);
        QCOMPARE(Tela(f.get()), telas[0]);
        QCOMPARE(f->PNL_AMBIENTES->LST_AMBIENTES->item(1)->text(), QStringLiteral("2. CORREDOR"));
        const QString arquivo = Caminho(QStringLiteral("predio.veltra"));
        QVERIFY(f->SalvaProjetoEm(arquivo));
        QVERIFY(!f->isWindowModified());
        QCOMPARE(f->windowTitle(), QStringLiteral("predio[*] - Norvik  Veltra 1.1"));

        Abre();
        QVERIFY(f->AbreArquivoProjeto(arquivo));
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QVERIFY(!f->isWindowModified());
        for (int i = 0; i < telas.size(); ++i) {
            f->PNL_AMBIENTES->LST_AMBIENTES->setCurrentRow(i);
            QCOMPARE(f->AmbienteAtual(), i);
            QCOMPARE(Tela(f.get()), telas[i]);
            QVERIFY(!f->ResultadosDesatualizados());
        }
        QVERIFY(!f->isWindowModified());
        QVERIFY(!f->PNL_AMBIENTES->LBL_AMB_MARCAS->isVisibleTo(f.get()));
    }

    // Duplicate, move, rename by the name field, delete after the question (only when "Sim").
    void operacoesDaLista()
    {
        Digita(kSalas[0]);
        auto *lista = f->PNL_AMBIENTES->LST_AMBIENTES;
        QVERIFY(!f->PNL_AMBIENTES->BTN_AMB_EXCLUI->isEnabled());
        QTest::mouseClick(f->PNL_AMBIENTES->BTN_AMB_DUPLICA, Qt::LeftButton);
        QCOMPARE(f->AmbienteAtual(), 1);
        QCOMPARE(f->lbresult_numlum->text(), f->ProjetoAtual().AmbienteEm(0).figuras
                                                 ? QString::number(f->ProjetoAtual().AmbienteEm(0).figuras->resultado.NumLuminarias)
                                                 : QString());
        f->Ednomamb->setText(QStringLiteral("COPIA"));
        QCOMPARE(lista->item(1)->text(), QStringLiteral("2. COPIA"));
        QTest::mouseClick(f->PNL_AMBIENTES->BTN_AMB_SOBE, Qt::LeftButton);
        QCOMPARE(f->AmbienteAtual(), 0);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("1. COPIA"));
        QTest::mouseClick(f->PNL_AMBIENTES->BTN_AMB_EXCLUI, Qt::LeftButton); // answered "Não"
        QCOMPARE(lista->count(), 2);
        vDialogos->Responde(true);
        QTest::mouseClick(f->PNL_AMBIENTES->BTN_AMB_EXCLUI, Qt::LeftButton);
        QCOMPARE(vDialogos->perguntas, (QStringList{QStringLiteral("Deseja excluir o ambiente \"COPIA\"?"),
                                                    QStringLiteral("Deseja excluir o ambiente \"COPIA\"?")}));
        QCOMPARE(lista->count(), 1);
        QCOMPARE(f->Ednomamb->text(), kSalas[0].nome);
    }

    // Leaving with unsaved changes: Salvar writes the file and leaves, Descartar leaves with the
    // file as it was, Cancelar stays (and the exit question is not asked).
    void perguntaAoSair_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("sai");
        QTest::addColumn<bool>("salvo");
        QTest::newRow("Salvar") << 0 << true << true;
        QTest::newRow("Descartar") << 1 << true << false;
        QTest::newRow("Cancelar") << 2 << false << false;
    }
    void perguntaAoSair()
    {
        QFETCH(int, resposta);
        QFETCH(bool, sai);
        QFETCH(bool, salvo);
        const QString arquivo = Caminho(QStringLiteral("sair.veltra"));
        Digita(kSalas[0]);
        QVERIFY(f->SalvaProjetoEm(arquivo));
        f->Ednomamb->setText(QStringLiteral("SALA NOVA"));
        QVERIFY(f->isWindowModified());
        vDialogos->Limpa();
        vDialogos->RespondeEscolha(resposta);
        vDialogos->Responde(true);
        f->Ednomamb->setFocus();
        QTest::keyClick(f->Ednomamb, Qt::Key_Escape);
        QCOMPARE(vDialogos->escolhas,
                 QStringList{QStringLiteral("O projeto \"sair\" tem alterações que não foram salvas. Deseja salvá-las?")});
        QCOMPARE(vDialogos->perguntas, sai ? QStringList{QStringLiteral("Deseja sair do sistema?")} : QStringList{});
        QCOMPARE(f->isVisible(), !sai);
        const auto lido = AbreProjeto(arquivo);
        QVERIFY(lido);
        QCOMPARE(lido->AmbienteEm(0).entradas.NomeAmbiente, salvo ? QStringLiteral("SALA NOVA") : kSalas[0].nome);
        QFile::remove(arquivo);
    }

    // A damaged file or one from a newer version: its name and problem said, the open project kept.
    void arquivoRecusado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("problema");
        QTest::newRow("não é JSON") << QByteArray("{\"formato\": \"veltra-projeto\", ") << QStringLiteral("JSON");
        QTest::newRow("versão nova") << QByteArray("{\"formato\": \"veltra-projeto\", \"versao\": 99, \"ambientes\": []}")
                                     << QStringLiteral("99");
    }
    void arquivoRecusado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, problema);
        const QList<QStringList> telas = DigitaProjeto();
        const QString arquivo = Caminho(QStringLiteral("danificado.veltra"));
        QFile a(arquivo);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(conteudo);
        a.close();
        QVERIFY(!f->AbreArquivoProjeto(arquivo));
        QCOMPARE(vDialogos->mensagens.size(), 1);
        QVERIFY2(vDialogos->mensagens[0].startsWith(QStringLiteral("Não foi possível abrir o projeto \"%1\"").arg(arquivo))
                     && vDialogos->mensagens[0].contains(problema),
                 qPrintable(vDialogos->mensagens[0]));
        QCOMPARE(f->PNL_AMBIENTES->LST_AMBIENTES->count(), 3);
        QCOMPARE(f->AmbienteAtual(), 2);
        QCOMPARE(Tela(f.get()), telas[2]);
        QVERIFY(f->isWindowModified());
    }

    // A room whose figures no longer come out as saved: said once on opening, marked in the
    // list, its old figures beside the new ones while it is shown.
    void marcasAoAbrir()
    {
        QFile exemplo(QStringLiteral(PROJETO_FIXTURES "/exemplo.veltra"));
        QVERIFY(exemplo.open(QIODevice::ReadOnly));
        QJsonObject raiz = QJsonDocument::fromJson(exemplo.readAll()).object();
        QJsonArray ambientes = raiz[QStringLiteral("ambientes")].toArray();
        QJsonObject primeiro = ambientes[0].toObject();
        primeiro[QStringLiteral("largura")] = 5;
        ambientes[0] = primeiro;
        raiz[QStringLiteral("ambientes")] = ambientes;
        const QString arquivo = Caminho(QStringLiteral("mudou.veltra"));
        QFile a(arquivo);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(QJsonDocument(raiz).toJson());
        a.close();

        QVERIFY(f->AbreArquivoProjeto(arquivo));
        QCOMPARE(vDialogos->mensagens,
                 QStringList{QStringLiteral("O catálogo mudou desde que o projeto foi salvo. Ambientes marcados, com os "
                                            "resultados anteriores ao lado dos novos: 1. ESCRITÓRIO 1")});
        QVERIFY(f->isWindowModified());
        QVERIFY(f->PNL_AMBIENTES->LBL_AMB_MARCAS->isVisibleTo(f.get()));
        const QString marcas = f->PNL_AMBIENTES->LBL_AMB_MARCAS->text();
        QVERIFY2(marcas.contains(QStringLiteral("Os resultados mudaram desde que o projeto foi salvo"))
                     && marcas.contains(QStringLiteral("Antes: 14 luminárias (5 x 3), 585 lx"))
                     && marcas.contains(QStringLiteral("Agora: ") + f->lbresult_numlum->text() + QStringLiteral(" luminárias")),
                 qPrintable(marcas));
        f->PNL_AMBIENTES->LST_AMBIENTES->setCurrentRow(1);
        QVERIFY(!f->PNL_AMBIENTES->LBL_AMB_MARCAS->isVisibleTo(f.get()));
    }

    // The project's report from the menu: a preview of the schedule and every room's two pages,
    // its PDF suggested beside the project under its name; refused while the room shown is stale.
    void relatorioNaPrevia()
    {
        // The template from the source tree: no file beside the tests' programs, which other
        // suites running at the same time use.
        const QString modelo = QDir(PastaFonte()).filePath(QStringLiteral("report/FichaTecnica.fr3"));
        DigitaProjeto();
        QVERIFY(f->SalvaProjetoEm(Caminho(QStringLiteral("obra.veltra"))));
        const QString pdf = Caminho(QStringLiteral("obra.pdf"));
        int paginas = -1;
        QString titulo, sugerido;
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            if (auto *p = qobject_cast<TFrmVisualizaFicha *>(QApplication::activeModalWidget())) {
                paginas = p->Previa()->pageCount();
                titulo = p->windowTitle();
                p->EscolheArquivo = [&](QWidget *, const QString &s) {
                    sugerido = s;
                    return s;
                };
                p->ExportaPdfEscolhido();
                p->reject();
            }
        });
        vigia.start();
        f->GeraRelatorioProjeto(modelo);
        vigia.stop();
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QCOMPARE(paginas, 1 + 2 * int(kSalas.size()));
        QCOMPARE(titulo, QStringLiteral("Visualização - obra"));
        QCOMPARE(sugerido, pdf);
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(30000));
        const QString texto = QString::fromUtf8(t.readAllStandardOutput());
        for (const QString &s : {QStringLiteral("Quadro de ambientes"), QStringLiteral("3. DEPOSITO"),
                                 QStringLiteral("Página 2 de 2")})
            QVERIFY2(texto.contains(s), qPrintable(s));

        f->Edlargura->setText(QStringLiteral("9,00"));
        f->ACT_RELATORIO_PROJETO->trigger();
        QCOMPARE(vDialogos->mensagens, QStringList{QString::fromUtf8(MsgCalculoDesatualizado)});
    }

    // veltra --pdf: the schedule and the rooms' pages, or a message and a non-zero exit.
    void pdfPelaLinhaDeComando_data()
    {
        QTest::addColumn<QString>("projeto");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto"); // in the PDF, or on stderr
        const QString exemplo = QStringLiteral(PROJETO_FIXTURES "/exemplo.veltra");
        QTest::newRow("exemplo") << exemplo << QStringLiteral("exemplo.pdf") << 0 << QStringLiteral("Quadro de ambientes");
        QTest::newRow("projeto ausente") << QStringLiteral("/nao/existe.veltra") << QStringLiteral("x.pdf") << 1
                                         << QStringLiteral("Não foi possível abrir o projeto \"/nao/existe.veltra\"");
        QTest::newRow("pasta ausente") << exemplo << QStringLiteral("nao/existe/x.pdf") << 1
                                       << QStringLiteral("a pasta não existe");
    }
    void pdfPelaLinhaDeComando()
    {
        QFETCH(QString, projeto);
        QFETCH(QString, saida);
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        // The embedded engine admits one process per file: a copy of the catalogue of its own.
        BancoTemporario banco(BancoTemporario::Conteudo::Amostra, false);
        QVERIFY(banco.Valido());
        const QString pdf = Caminho(saida);
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(VELTRA_PROGRAMA),
                {QStringLiteral("--banco"), banco.Caminho(), QStringLiteral("--pdf"), pdf, projeto});
        QVERIFY(p.waitForFinished(60000));
        const QString erro = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), codigo);
        if (codigo != 0) {
            QVERIFY2(erro.contains(texto), qPrintable(erro));
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(30000));
        const QString quadro = QString::fromUtf8(t.readAllStandardOutput());
        for (const QString &s : {texto, QStringLiteral("1. ESCRITÓRIO 1"), QStringLiteral("2. CORREDOR"),
                                 QStringLiteral("14 (5 x 3)"), QStringLiteral("Abaixo dos 150 lx pedidos")})
            QVERIFY2(quadro.contains(s), qPrintable(s + QStringLiteral(" em: ") + quadro));
    }
};

QTEST_MAIN(TstProjetoJanela)
#include "tst_projeto_janela.moc"
