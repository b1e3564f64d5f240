// The maintenance forms against a real temporary catalogue: states, writes read back,
// refusals, the code rule, pictures, the grid, the closing question and the search.
#include "tests/support/apoio.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/imagem.h"
#include "ui/maintenance/frm_acessa_menu.h"
#include "ui/maintenance/frm_menu_acesso.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QClipboard>
#include <QtTest>

using apoio::BancoTemporario;
using apoio::DialogosRoteirizados;

namespace {

// Enabled buttons as letters: Incluir Editar eXcluir Cancelar Gravar Pesquisar, then the word.
QString Botoes(const TFrmManutencao &f)
{
    QString s;
    const QList<QPair<QPushButton *, QChar>> b{{f.BTN_INCLUIR, 'I'}, {f.BTN_EDITAR, 'E'},   {f.BTN_EXCLUIR, 'X'},
                                              {f.BTN_CANCELAR, 'C'}, {f.BTN_GRAVAR, 'G'}, {f.BTN_PESQUISAR, 'P'}};
    for (const auto &[botao, letra] : b)
        s += botao->isEnabled() ? letra : QChar('-');
    return s + QLatin1Char(' ') + f.PalavraEstado();
}

QByteArray Bmp(int largura, int altura, QRgb cor)
{
    QImage img(largura, altura, QImage::Format_RGB888);
    img.fill(cor);
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return dados;
}

QString Grava(const QString &pasta, const QString &nome, const QByteArray &dados)
{
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return caminho;
}

void Digita(QLineEdit *e, const QString &texto)
{
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

void Mostra(QWidget &w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A maintenance form of type F open and active over a fresh catalogue holding the rows that
// `prepara` put in, with scripted dialogs: what nearly every test starts from.
template <class F>
struct Formulario {
    BancoTemporario banco;
    DialogosRoteirizados d;
    std::unique_ptr<F> f;
    QString erro;

    explicit Formulario(const std::function<bool(const BancoTemporario &)> &prepara = {})
    {
        if (!banco.Valido())
            erro = banco.Erro();
        else if (prepara && !prepara(banco))
            erro = QStringLiteral("linhas de teste recusadas");
        if (!erro.isEmpty())
            return;
        f = std::make_unique<F>();
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get()))
            erro = QStringLiteral("a janela não ficou ativa");
    }
    bool Pronto() const { return erro.isEmpty(); }
};

// Clicks the ellipsis of the code field as a user does; if the lookup opens, types `busca`
// in it and accepts. True when the lookup opened.
bool EscolheNaPesquisa(TManIes &f, const QString &busca)
{
    bool abriu = false;
    QTimer::singleShot(0, [&] {
        if (!FrmPesquisaPadrao || !FrmPesquisaPadrao->isVisible())
            return;
        abriu = true;
        QTest::keyClicks(FrmPesquisaPadrao->EDT_PESQUISA, busca);
        QTest::keyClick(FrmPesquisaPadrao->EDT_PESQUISA, Qt::Key_Return);
    });
    auto *reticencias = f.EDT_CODIGO_LUMINARIA->findChild<QToolButton *>();
    if (!reticencias)
        qWarning("no ellipsis button");
    else
        QTest::mouseClick(reticencias, Qt::LeftButton);
    QCoreApplication::processEvents();
    return abriu;
}

// A click on a row's first cell, or on its number at the left.
void ClicaLinha(QTableView *grade, int linha, bool noNumero = false)
{
    const QRect r = grade->visualRect(grade->model()->index(linha, 0));
    QWidget *alvo = noNumero ? grade->verticalHeader()->viewport() : grade->viewport();
    QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(noNumero ? 4 : r.center().x(), r.center().y()));
}

} // namespace

class TstManutencao : public QObject {
    Q_OBJECT

private slots:
    // A table longer than a batch: the grid holds the first rows and reads the rest as it
    // scrolls; a row saved before the scroll reached the end is listed once; closing lets the
    // rows go and the next opening reads them again.
    void tabelaLongaChegaAoRolarESoltaAoFechar()
    {
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            for (int i = 1; i <= 250; ++i)
                if (!b.Executa("INSERT INTO TB_LUMINARIA (ID, DESLUM) VALUES (?, ?)", {i, QStringLiteral("L%1").arg(i)}))
                    return false;
            return b.Executa("SET GENERATOR GEN_TB_LUMINARIA_ID TO 250");
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        TManLuminaria &f = *m.f;
        QVERIFY(f.Modelo()->Quantidade() < 250);
        QVERIFY(f.Modelo()->TemMais());

        f.BTN_INCLUIR->click();
        QTest::keyClicks(f.EDT_DESCRICAO, "nova");
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(m.banco.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 251);
        const QString nova = f.Modelo()->Linha(f.LinhaAtual()).value(0).toString();
        QCOMPARE(m.banco.Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = ?", {nova.toInt()}).toString(), QStringLiteral("NOVA"));

        for (int i = 0; i < 10 && f.Modelo()->TemMais(); ++i) {
            f.DBG_DADOS->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QVERIFY(!f.Modelo()->TemMais());
        QCOMPARE(f.Modelo()->Quantidade(), 251);
        QStringList codigos;
        for (int i = 0; i < f.Modelo()->Quantidade(); ++i)
            codigos << f.Modelo()->Linha(i).value(0).toString();
        QCOMPARE(codigos.count(nova), 1);

        f.close();
        QCOMPARE(f.Modelo()->Quantidade(), 0);
        Mostra(f);
        QVERIFY(f.Modelo()->Quantidade() > 0);
        QCOMPARE(f.PalavraEstado(), QStringLiteral("Consultando"));
        QVERIFY(m.d.mensagens.isEmpty());
    }

    void botoesEEstadoEmCadaEstado()
    {
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(7, QStringLiteral("CALHA"));
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        QCOMPARE(Botoes(f), QStringLiteral("I----P Consultando"));
        QVERIFY(f.BTN_SAIR->isEnabled());
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("..."));

        f.BTN_INCLUIR->click();
        QCOMPARE(Botoes(f), QStringLiteral("---CG- Inserindo"));
        QCOMPARE(QApplication::focusWidget(), f.EDT_CODIGO_LUMINARIA);
        QVERIFY(!f.PNL_PESQUISA->isVisible());
        Digita(f.EDT_CODIGO_LUMINARIA, "7");
        Digita(f.EDT_TETO, "80");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.perguntas, QStringList{QStringLiteral("Confirma gravação do registro ?")});
        QCOMPARE(Botoes(f), QStringLiteral("IEX--P Consultando"));
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("CALHA"));

        f.BTN_EDITAR->click();
        QCOMPARE(Botoes(f), QStringLiteral("---CG- Editando"));
        // The code field is left out of the first-field rule.
        QCOMPARE(QApplication::focusWidget(), f.EDT_TETO);

        // Gravar answered no abandons; Cancelar then shows the search bar.
        f.BTN_GRAVAR->click();
        QCOMPARE(Botoes(f), QStringLiteral("IEX--P Consultando"));
        f.BTN_EDITAR->click();
        f.BTN_CANCELAR->click();
        QCOMPARE(Botoes(f), QStringLiteral("IEX--P Consultando"));
        QVERIFY(f.PNL_PESQUISA->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.EDT_PESQUISA);
        QVERIFY(d.mensagens.isEmpty());
    }

    void luminariaIncluidaAlteradaEExcluidaNoBanco()
    {
        Formulario<TManLuminaria> m;
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        QVERIFY(!f.BTN_IMG_LUMINARIA->isEnabled());

        f.BTN_INCLUIR->click();
        QCOMPARE(QApplication::focusWidget(), f.EDT_DESCRICAO);
        QVERIFY(f.BTN_IMG_3D->isEnabled());
        QTest::keyClicks(f.EDT_DESCRICAO, "calha");
        f.EDT_DESCRICAO->insert(QStringLiteral(" ção"));
        QCOMPARE(f.EDT_DESCRICAO->text(), QStringLiteral("CALHA ÇÃO"));
        Digita(f.EDT_QTD_LAMPADA, "2");
        Digita(f.EDT_COMPRIMENTO, "1,15");
        Digita(f.EDT_LARGURA, "0,3");
        Digita(f.EDT_FLX_LUMINOSO, "3250");
        Digita(f.EDT_CODIGO_SAPIENS, "1040321");
        Digita(f.EDT_TIPO_LAMPADA, "F");
        QTest::keyClicks(f.EDT_ATIVA->lineEdit(), "s");
        QCOMPARE(f.EDT_ATIVA->currentText(), QStringLiteral("S"));
        // Enter through the last field reaches PNL_STOP and asks to save.
        f.EDT_ATIVA->setFocus();
        d.Responde(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(d.perguntas.size(), 1);
        QCOMPARE(d.perguntas[0], QStringLiteral("Confirma gravação do registro ?"));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);

        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 1);
        QCOMPARE(banco.Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("CALHA ÇÃO"));
        QCOMPARE(banco.Valor("SELECT CAST(COMPLAM * 100 AS INTEGER) FROM TB_LUMINARIA WHERE ID = 1").toInt(), 115);
        QCOMPARE(banco.Valor("SELECT CAST(LARGLAM * 100 AS INTEGER) FROM TB_LUMINARIA WHERE ID = 1").toInt(), 30);
        QCOMPARE(banco.Valor("SELECT FLXLAM FROM TB_LUMINARIA WHERE ID = 1").toLongLong(), 3250);
        QCOMPARE(banco.Valor("SELECT ATIVA || TIPLAM || CODSAP FROM TB_LUMINARIA WHERE ID = 1").toString(),
                 QStringLiteral("SF1040321"));
        const QModelIndex largura = f.Modelo()->index(0, 6);
        QCOMPARE(f.Modelo()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Largura (MT)"));
        QCOMPARE(largura.data().toString(), QStringLiteral("0,30"));
        QCOMPARE(f.EDT_COMPRIMENTO->text(), QStringLiteral("1,15"));

        f.BTN_EDITAR->click();
        Digita(f.EDT_FLX_LUMINOSO, "2700");
        f.EDT_LARGURA->selectAll();
        QTest::keyClick(f.EDT_LARGURA, Qt::Key_Backspace);
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(banco.Valor("SELECT FLXLAM FROM TB_LUMINARIA WHERE ID = 1").toLongLong(), 2700);
        QVERIFY(banco.Valor("SELECT LARGLAM FROM TB_LUMINARIA WHERE ID = 1").isNull());
        QCOMPARE(banco.Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("CALHA ÇÃO"));

        f.BTN_EXCLUIR->click(); // answered no
        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 1);
        d.Responde(true);
        f.BTN_EXCLUIR->click();
        QCOMPARE(d.perguntas.last(), QStringLiteral("Confirma exclusão do registro ?"));
        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 0);
        QCOMPARE(Botoes(f), QStringLiteral("I----P Consultando"));
        QVERIFY(d.mensagens.isEmpty());
    }

    // The catalogue file deleted (moved away) while the form is open: the save is refused with
    // a message and the record stays under change; once the file is back, the same save goes in.
    void arquivoDoCatalogoSumiuNaoGrava()
    {
        Formulario<TManLuminaria> m([](const BancoTemporario &b) { return b.InsereLuminaria(1, QStringLiteral("CALHA")); });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        TManLuminaria &f = *m.f;
        f.BTN_EDITAR->click();
        Digita(f.EDT_FLX_LUMINOSO, "2700");
        const QString caminho = m.banco.Caminho();
        QVERIFY(QFile::rename(caminho, caminho + QStringLiteral(".fora")));
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(m.d.mensagens.size(), 1);
        QVERIFY2(m.d.mensagens[0].startsWith(QStringLiteral("Registro não gravado: o arquivo do catálogo")), qPrintable(m.d.mensagens[0]));
        QVERIFY(m.d.mensagens[0].contains(QStringLiteral("apagado ou movido")));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(f.EDT_FLX_LUMINOSO->text(), QStringLiteral("2700"));
        QCOMPARE(m.banco.Valor("SELECT FLXLAM FROM TB_LUMINARIA WHERE ID = 1").toLongLong(), 3000);

        QVERIFY(QFile::rename(caminho + QStringLiteral(".fora"), caminho));
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(m.banco.Valor("SELECT FLXLAM FROM TB_LUMINARIA WHERE ID = 1").toLongLong(), 2700);
    }

    void codigoNovoEhOMaiorMaisUm()
    {
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            return b.Executa("SET GENERATOR GEN_TB_LUMINARIA_ID TO 40");
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        const auto inclui = [&](const QString &descricao) {
            f.BTN_INCLUIR->click();
            QTest::keyClicks(f.EDT_DESCRICAO, descricao);
            d.Responde(true);
            f.BTN_GRAVAR->click();
        };
        inclui("A");
        inclui("B");
        QCOMPARE(banco.Valor("SELECT LIST(ID || DESLUM) FROM (SELECT ID, DESLUM FROM TB_LUMINARIA ORDER BY ID)").toString(),
                 QStringLiteral("1A,2B"));
        // The highest deleted, its code comes back; the generator advanced all the same.
        d.Responde(true);
        f.BTN_EXCLUIR->click();
        inclui("C");
        QCOMPARE(banco.Valor("SELECT LIST(ID || DESLUM) FROM (SELECT ID, DESLUM FROM TB_LUMINARIA ORDER BY ID)").toString(),
                 QStringLiteral("1A,2C"));
        QCOMPARE(banco.Valor("SELECT GEN_ID(GEN_TB_LUMINARIA_ID, 0) FROM RDB$DATABASE").toLongLong(), 43);
    }

    void imagensDoArquivo()
    {
        BancoTemporario banco;
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QVERIFY(banco.InsereLuminaria(1, QStringLiteral("CALHA")));
        QTemporaryDir pasta;
        const QByteArray bmp = Bmp(31, 17, qRgb(200, 30, 30));
        const QString arqBmp = Grava(pasta.path(), "lum.bmp", bmp);
        QImage png(40, 20, QImage::Format_RGB32);
        png.fill(Qt::blue);
        const QString arqPng = QDir(pasta.path()).filePath("curva.png");
        QVERIFY(png.save(arqPng));
        const QString arqRuim = Grava(pasta.path(), "falsa.bmp", "BM isto nao e imagem");

        DialogosRoteirizados d;
        TManLuminaria f;
        Mostra(f);
        QString escolhido;
        f.vEscolheArquivo = [&] { return escolhido; };
        f.BTN_EDITAR->click();
        escolhido = arqBmp;
        f.BTN_IMG_LUMINARIA->click();
        escolhido = arqPng;
        f.BTN_IMG_CURVA->click();
        QCOMPARE(f.IMG_LUMINARIA->Imagem().size(), QSize(31, 17));
        escolhido = arqRuim;
        f.BTN_IMG_3D->click();
        QCOMPARE(d.mensagens.size(), 1);
        QVERIFY2(d.mensagens[0].contains("não é uma imagem válida"), qPrintable(d.mensagens[0]));
        escolhido.clear(); // cancelled dialog
        f.BTN_IMG_AMBIENTE->click();
        d.Responde(true);
        f.BTN_GRAVAR->click();

        QCOMPARE(banco.Valor("SELECT IMGLUM FROM TB_LUMINARIA WHERE ID = 1").toByteArray(), bmp);
        const QByteArray curva = banco.Valor("SELECT IMGCUR FROM TB_LUMINARIA WHERE ID = 1").toByteArray();
        QVERIFY(curva.startsWith("BM"));
        QCOMPARE(QImage::fromData(curva, "BMP").size(), QSize(40, 20));
        QVERIFY(banco.Valor("SELECT IMG3D FROM TB_LUMINARIA WHERE ID = 1").isNull());
        QVERIFY(banco.Valor("SELECT IMGAMB FROM TB_LUMINARIA WHERE ID = 1").isNull());

        // A picture loaded then abandoned leaves the stored one.
        f.BTN_EDITAR->click();
        escolhido = arqPng;
        f.BTN_IMG_LUMINARIA->click();
        f.BTN_CANCELAR->click();
        QCOMPARE(banco.Valor("SELECT IMGLUM FROM TB_LUMINARIA WHERE ID = 1").toByteArray(), bmp);
        QCOMPARE(f.RegistroAtual().value(4).toByteArray(), bmp);
    }

    // Loading a picture changes that picture only: what was typed stays and is what gets saved.
    void imagemMantemODigitado_data()
    {
        QTest::addColumn<bool>("inclui");
        QTest::newRow("inclusão") << true;
        QTest::newRow("alteração") << false;
    }
    void imagemMantemODigitado()
    {
        QFETCH(bool, inclui);
        Formulario<TManLuminaria> m([](const BancoTemporario &b) { return b.InsereLuminaria(1, QStringLiteral("CALHA")); });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        TManLuminaria &f = *m.f;
        QTemporaryDir pasta;
        const QByteArray bmp = Bmp(31, 17, qRgb(200, 30, 30));
        const QString arquivo = Grava(pasta.path(), "lum.bmp", bmp);
        f.vEscolheArquivo = [&] { return arquivo; };
        (inclui ? f.BTN_INCLUIR : f.BTN_EDITAR)->click();
        Digita(f.EDT_DESCRICAO, "PAINEL NOVO");
        Digita(f.EDT_FLX_LUMINOSO, "4100");
        Digita(f.EDT_QTD_LAMPADA, "4");
        f.BTN_IMG_LUMINARIA->click();
        QCOMPARE(f.EDT_DESCRICAO->text(), QStringLiteral("PAINEL NOVO"));
        QCOMPARE(f.EDT_FLX_LUMINOSO->text(), QStringLiteral("4100"));
        QCOMPARE(f.IMG_LUMINARIA->Imagem().size(), QSize(31, 17));
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        const int id = inclui ? 2 : 1;
        QCOMPARE(m.banco.Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = ?", {id}).toString(), QStringLiteral("PAINEL NOVO"));
        QCOMPARE(m.banco.Valor("SELECT FLXLAM FROM TB_LUMINARIA WHERE ID = ?", {id}).toLongLong(), 4100);
        QCOMPARE(m.banco.Valor("SELECT QTDLAM FROM TB_LUMINARIA WHERE ID = ?", {id}).toLongLong(), 4);
        QCOMPARE(m.banco.Valor("SELECT IMGLUM FROM TB_LUMINARIA WHERE ID = ?", {id}).toByteArray(), bmp);
    }

    // A paste past a field's limit is refused whole with the limit named, never cut; within the
    // limit it goes in and is saved whole.
    void colagemAlemDoLimite_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("limite");
        QTest::newRow("descrição") << "EDT_DESCRICAO" << 200;
        QTest::newRow("fluxo") << "EDT_FLX_LUMINOSO" << 5;
    }
    void colagemAlemDoLimite()
    {
        QFETCH(QString, campo);
        QFETCH(int, limite);
        Formulario<TManLuminaria> m([](const BancoTemporario &b) { return b.InsereLuminaria(1, QStringLiteral("CALHA")); });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        TManLuminaria &f = *m.f;
        auto *e = f.findChild<QLineEdit *>(campo);
        QVERIFY(e);
        f.BTN_EDITAR->click();
        e->setFocus();
        const QString antes = e->text();
        QApplication::clipboard()->setText(QString(limite + 50, QLatin1Char('7')));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(m.d.mensagens.size(), 1);
        QVERIFY2(m.d.mensagens[0].contains(QStringLiteral("no máximo %1").arg(limite)), qPrintable(m.d.mensagens[0]));
        QVERIFY(m.d.mensagens[0].contains(QString::number(limite + 50)));
        QCOMPARE(e->text(), antes);

        const QString cabe(limite, QLatin1Char('7'));
        QApplication::clipboard()->setText(cabe);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), cabe);
        QTest::keyClick(e, Qt::Key_8); // one more, typed
        QTRY_COMPARE(m.d.mensagens.size(), 2);
        QCOMPARE(m.d.mensagens[1], QStringLiteral("Este campo aceita no máximo %1 caracteres.").arg(limite));
        QCOMPARE(e->text(), cabe);
        if (campo == QLatin1String("EDT_DESCRICAO")) {
            m.d.Responde(true);
            f.BTN_GRAVAR->click();
            QCOMPARE(m.banco.Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), cabe);
        }
    }

    void exclusaoRecusadaPelaChaveEstrangeira()
    {
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("COM FATORES"))
                   && b.InsereLuminaria(2, QStringLiteral("SEM FATORES"))
                   && b.InsereFator(1, 1, 80, 50, 10, {60, 55});
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        d.Responde(true);
        f.BTN_EXCLUIR->click();
        QCOMPARE(d.mensagens, QStringList{kMsgExclusaoNaoPermitida});
        QCOMPARE(f.Modelo()->Quantidade(), 2);
        QCOMPARE(f.LinhaAtual(), 0);
        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_IES").toInt(), 1);
        // Nothing stays pending: the next deletion is written.
        f.DBG_DADOS->selectRow(1);
        d.Responde(true);
        f.BTN_EXCLUIR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(banco.Valor("SELECT LIST(ID) FROM TB_LUMINARIA").toString(), QStringLiteral("1"));
    }

    void gravacaoRecusadaDeixaOregistroEmAlteracao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<QString>("corrigido");
        QTest::newRow("caractere fora do banco") << "EDT_DESCRICAO" << QStringLiteral("CALHA Ω") << "caractere" << "CALHA";
        QTest::newRow("quantidade não numérica") << "EDT_QTD_LAMPADA" << "x" << "Qtde. Lâmpada" << "2";
        QTest::newRow("quantidade negativa") << "EDT_QTD_LAMPADA" << "-2" << "Qtde. Lâmpada" << "2";
        QTest::newRow("largura com ponto") << "EDT_LARGURA" << "0.30" << "Largura" << "2";
        QTest::newRow("comprimento enorme") << "EDT_COMPRIMENTO" << "99999999999999999" << "Comprimento" << "2";
        QTest::newRow("fluxo decimal") << "EDT_FLX_LUMINOSO" << "12,5" << "Fluxo Luminoso" << "2";
        // Gravar takes no focus: the flag's exit check never ran.
        QTest::newRow("ativa nem S nem N") << "EDT_ATIVA" << "X" << "Infome <S> para Sim ou <N> para Não" << "N";
    }

    void gravacaoRecusadaDeixaOregistroEmAlteracao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, trecho);
        QFETCH(QString, corrigido);
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("ORIGINAL"));
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        f.BTN_EDITAR->click();
        auto *e = campo == "EDT_ATIVA" ? f.EDT_ATIVA->lineEdit() : f.findChild<QLineEdit *>(campo);
        QVERIFY(e);
        e->setText(texto);
        Digita(f.EDT_CODIGO_SAPIENS, "NOVO");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QVERIFY2(d.mensagens[0].contains(trecho), qPrintable(d.mensagens[0]));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(e->text(), texto);
        QCOMPARE(f.EDT_CODIGO_SAPIENS->text(), QStringLiteral("NOVO"));
        QCOMPARE(banco.Valor("SELECT CODSAP FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("T1"));

        // Corrected, the same change is written.
        e->setText(corrigido);
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(banco.Valor("SELECT CODSAP FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("NOVO"));
    }

    void chaveDuplicadaNaoBloqueiaAProximaGravacao()
    {
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("CALHA"))
                   && b.InsereFator(1, 1, 80, 50, 10, {60});
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        f.BTN_INCLUIR->click();
        Digita(f.EDT_CODIGO_LUMINARIA, "1");
        Digita(f.EDT_TETO, "70");
        d.Responde(true);
        f.BTN_GRAVAR->click(); // the generator gives 1, already stored
        QCOMPARE(d.mensagens.size(), 1);
        QVERIFY2(d.mensagens[0].contains("já existe"), qPrintable(d.mensagens[0]));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Inserindo);
        QCOMPARE(f.EDT_TETO->text(), QStringLiteral("70"));
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(banco.Valor("SELECT TETO FROM TB_IES WHERE IDCODIGO = 2").toLongLong(), 70);
        QVERIFY(banco.Valor("SELECT IDCOL FROM TB_IES WHERE IDCODIGO = 2").isNull());
    }

    void fatorComLuminariaInexistente_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sem luminária") << "";
        QTest::newRow("código inexistente") << "99";
        QTest::newRow("não numérico") << "abc";
    }

    void fatorComLuminariaInexistente()
    {
        QFETCH(QString, codigo);
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(3, QStringLiteral("CALHA"));
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        f.BTN_INCLUIR->click();
        f.EDT_CODIGO_LUMINARIA->setText(codigo);
        Digita(f.EDT_C[0], "55");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens, QStringList{kMsgLuminariaNaoCadastrada});
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Inserindo);
        QCOMPARE(QApplication::focusWidget(), f.EDT_CODIGO_LUMINARIA);
        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_IES").toInt(), 0);

        f.EDT_CODIGO_LUMINARIA->setText("3");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(banco.Valor("SELECT IDLUM || '/' || C1 FROM TB_IES").toString(), QStringLiteral("3/55"));
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("CALHA"));
    }

    void outraLinhaNaGradeSalvaOuAbandona()
    {
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("UM"))
                   && b.InsereLuminaria(2, QStringLiteral("DOIS"))
                   && b.InsereFator(1, 1, 80, 50, 10, {60})
                   && b.InsereFator(2, 2, 70, 30, 10, {40});
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("UM"));
        f.BTN_EDITAR->click();
        f.DBG_DADOS->selectRow(1); // nothing changed: abandoned
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("DOIS"));

        f.BTN_EDITAR->click();
        Digita(f.EDT_C[1], "33");
        f.DBG_DADOS->selectRow(0); // changed: saved to its own row, without a question
        QVERIFY(d.perguntas.isEmpty());
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(banco.Valor("SELECT C2 FROM TB_IES WHERE IDCODIGO = 2").toLongLong(), 33);
        QVERIFY(banco.Valor("SELECT C2 FROM TB_IES WHERE IDCODIGO = 1").isNull());
        QCOMPARE(f.LinhaAtual(), 0);
        QCOMPARE(f.EDT_C[0]->text(), QStringLiteral("60"));
    }

    // A luminaire chosen while only browsing is never stored; the label follows the saved row.
    void luminariaDaPesquisaSoNaAlteracao()
    {
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("UM"))
                   && b.InsereLuminaria(2, QStringLiteral("DOIS"))
                   && b.InsereFator(1, 1, 80, 50, 10, {60});
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        f.EDT_CODIGO_LUMINARIA->setFocus();
        QTest::keyClicks(f.EDT_CODIGO_LUMINARIA, "2");
        QVERIFY(!EscolheNaPesquisa(f, "DOIS"));
        QCOMPARE(f.EDT_CODIGO_LUMINARIA->text(), QStringLiteral("1"));
        f.BTN_EDITAR->click();
        Digita(f.EDT_C[0], "61");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(banco.Valor("SELECT IDLUM || '/' || C1 FROM TB_IES WHERE IDCODIGO = 1").toString(), QStringLiteral("1/61"));
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("UM"));

        // While editing the lookup chooses, and the label shows the choice at once.
        f.BTN_EDITAR->click();
        QVERIFY(EscolheNaPesquisa(f, "DOIS"));
        QCOMPARE(f.EDT_CODIGO_LUMINARIA->text(), QStringLiteral("2"));
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("DOIS"));
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(banco.Valor("SELECT IDLUM FROM TB_IES WHERE IDCODIGO = 1").toInt(), 2);

        // A code typed and saved without leaving the field (the buttons take no focus).
        f.BTN_EDITAR->click();
        f.EDT_CODIGO_LUMINARIA->setFocus();
        Digita(f.EDT_CODIGO_LUMINARIA, "1");
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(banco.Valor("SELECT IDLUM FROM TB_IES WHERE IDCODIGO = 1").toInt(), 1);
        QCOMPARE(f.LBL_DESCRICAO->text(), QStringLiteral("UM"));
        QVERIFY(d.mensagens.isEmpty());
    }

    // The exit check's refusal holds: a click on another row neither saves nor moves.
    void ativaRecusadaNaoSaiPelaGrade_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noNumero");
        QTest::newRow("outra letra") << "x" << false;
        QTest::newRow("vazia") << "" << false;
        QTest::newRow("vazia, número da linha") << "" << true;
    }

    void ativaRecusadaNaoSaiPelaGrade()
    {
        QFETCH(QString, texto);
        QFETCH(bool, noNumero);
        const QString msg = QStringLiteral("Infome <S> para Sim ou <N> para Não");
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("UM"))
                   && b.InsereLuminaria(2, QStringLiteral("DOIS"));
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        f.BTN_EDITAR->click();
        Digita(f.EDT_CODIGO_SAPIENS, "NOVO");
        f.EDT_ATIVA->setFocus();
        Digita(f.EDT_ATIVA->lineEdit(), texto);
        QTest::keyClick(f.EDT_ATIVA, Qt::Key_Return);
        QCOMPARE(d.mensagens, QStringList{msg});
        QCOMPARE(QApplication::focusWidget(), f.EDT_ATIVA);

        ClicaLinha(f.DBG_DADOS, 1, noNumero);
        QCOMPARE(d.mensagens, QStringList(2, msg));
        QVERIFY(d.perguntas.isEmpty());
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(f.LinhaAtual(), 0);
        QCOMPARE(f.DBG_DADOS->selectionModel()->selectedRows(), QModelIndexList{f.Modelo()->index(0, 0)});
        QCOMPARE(QApplication::focusWidget(), f.EDT_ATIVA);
        QCOMPARE(f.EDT_ATIVA->currentText(), texto.toUpper());
        QCOMPARE(f.EDT_CODIGO_SAPIENS->text(), QStringLiteral("NOVO"));
        QCOMPARE(banco.Valor("SELECT LIST(ATIVA || CODSAP) FROM TB_LUMINARIA").toString(), QStringLiteral("ST1,ST2"));

        // Corrected, the same click saves the row and moves on.
        Digita(f.EDT_ATIVA->lineEdit(), "n");
        ClicaLinha(f.DBG_DADOS, 1, noNumero);
        QCOMPARE(d.mensagens.size(), 2);
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(f.LinhaAtual(), 1);
        QCOMPARE(banco.Valor("SELECT LIST(ATIVA || CODSAP) FROM TB_LUMINARIA").toString(), QStringLiteral("NNOVO,ST2"));
    }

    // Every maintenance window fits a 1024 x 768 screen with a panel, frame included: its
    // smallest size, and the size it opens at on the screen at hand (never wider or taller
    // than that screen's free area unless its smallest size is).
    void cabeEm1024x768_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("luminárias") << "lum";
        QTest::newRow("fatores") << "ies";
        QTest::newRow("senha") << "senha";
        QTest::newRow("menu") << "menu";
    }

    void cabeEm1024x768()
    {
        QFETCH(QString, janela);
        BancoTemporario banco;
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        DialogosRoteirizados d;
        std::unique_ptr<QWidget> w;
        if (janela == "lum")
            w = std::make_unique<TManLuminaria>();
        else if (janela == "ies")
            w = std::make_unique<TManIes>();
        else if (janela == "senha")
            w = std::make_unique<TFrmAcessaMenu>();
        else
            w = std::make_unique<TFrmMenuAcesso>();
        const QSize moldura(2 * 8, 32 + 8), tela(1024, 768 - 40);
        const QSize minimo = w->minimumSize().expandedTo(w->minimumSizeHint()) + moldura;
        QVERIFY2(minimo.width() <= tela.width() && minimo.height() <= tela.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(minimo.width()).arg(minimo.height())));

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QSize aberta = w->size() + moldura;
        const QSize cabe = tela.boundedTo(w->screen()->availableGeometry().size()).expandedTo(minimo);
        QVERIFY2(aberta.width() <= cabe.width() && aberta.height() <= cabe.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(aberta.width()).arg(aberta.height())));
        // Every title of the grid reads whole.
        if (auto *f = qobject_cast<TFrmManutencao *>(w.get())) {
            const QFontMetrics fm(f->DBG_DADOS->horizontalHeader()->font());
            for (int c = 0; c < f->Modelo()->columnCount(); ++c)
                QVERIFY(fm.horizontalAdvance(f->Modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                        < f->DBG_DADOS->columnWidth(c));
        }
        QVERIFY(d.todos.isEmpty());
    }

    // A save refused when another row is clicked keeps the row under change, and selected.
    void gravacaoRecusadaPelaGradeFicaNaLinha()
    {
        Formulario<TManLuminaria> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("UM"))
                   && b.InsereLuminaria(2, QStringLiteral("DOIS"));
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        f.BTN_EDITAR->click();
        Digita(f.EDT_QTD_LAMPADA, "x");
        ClicaLinha(f.DBG_DADOS, 1);
        QCOMPARE(d.mensagens.size(), 1);
        QVERIFY2(d.mensagens[0].contains("Qtde. Lâmpada"), qPrintable(d.mensagens[0]));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(f.LinhaAtual(), 0);
        QCOMPARE(f.DBG_DADOS->selectionModel()->selectedRows(), QModelIndexList{f.Modelo()->index(0, 0)});
        QCOMPARE(f.EDT_QTD_LAMPADA->text(), QStringLiteral("x"));
        QCOMPARE(banco.Valor("SELECT LIST(QTDLAM) FROM TB_LUMINARIA").toString(), QStringLiteral("2,2"));
    }

    void fecharDuranteAlteracaoPergunta()
    {
        Formulario<TManLuminaria> m;
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManLuminaria &f = *m.f;
        f.BTN_INCLUIR->click();
        QTest::keyClicks(f.EDT_DESCRICAO, "NOVA");
        QTest::keyClick(f.EDT_DESCRICAO, Qt::Key_Escape); // answered no
        QVERIFY(f.isVisible());
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Inserindo);
        d.Responde(true);
        QTest::keyClick(f.EDT_DESCRICAO, Qt::Key_Escape);
        QCOMPARE(d.perguntas, QStringList(2, QStringLiteral("Transação pendente, confirma finalização do processo ?")));
        QVERIFY(f.isVisible());
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QTest::keyClick(f.EDT_DESCRICAO, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(banco.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 0);
    }

    void pesquisaPorCodigo()
    {
        Formulario<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("UM"))
                   && b.InsereLuminaria(2, QStringLiteral("DOIS"))
                   && b.InsereFator(1, 1, 80, 50, 10, {60})
                   && b.InsereFator(2, 2, 70, 30, 10, {40})
                   && b.InsereFator(3, 2, 50, 30, 10, {30});
        });
        QVERIFY2(m.Pronto(), qPrintable(m.erro));
        [[maybe_unused]] auto &banco = m.banco;
        auto &d = m.d;
        TManIes &f = *m.f;
        f.BTN_PESQUISAR->click();
        QVERIFY(f.PNL_PESQUISA->isVisible());
        QTest::keyClicks(f.EDT_PESQUISA, "2");
        QTest::keyClick(f.EDT_PESQUISA, Qt::Key_Return);
        QCOMPARE(f.Modelo()->Quantidade(), 2);
        QCOMPARE(QApplication::focusWidget(), f.EDT_PESQUISA);
        Digita(f.EDT_PESQUISA, "9");
        QTest::keyClick(f.EDT_PESQUISA, Qt::Key_Return);
        QCOMPARE(d.mensagens, QStringList{QStringLiteral("Código não encontrado")});
        QCOMPARE(f.Modelo()->Quantidade(), 0);
        f.EDT_PESQUISA->clear();
        QTest::keyClick(f.EDT_PESQUISA, Qt::Key_Return);
        QCOMPARE(f.Modelo()->Quantidade(), 3);
        QCOMPARE(d.mensagens.size(), 1);
    }
};

QTEST_MAIN(TstManutencao)
#include "tst_manutencao.moc"
