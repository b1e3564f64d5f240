// The lookup once its rows are in memory: typing gives the rows the database query gives, in
// its order; reading them never keeps the window from answering.
#include "data/dm_dados.h"
#include "data/manutencao.h"
#include "tests/support/apoio.h"
#include "tests/support/modal.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/modelo_linhas.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using apoio::BancoTemporario;

namespace {

// A row as text, each value with its type: the grid's display depends on both.
QString Descreve(const QVariantList &linha)
{
    QStringList s;
    for (const QVariant &v : linha)
        s << QStringLiteral("%1:%2%3").arg(QString::fromLatin1(v.typeName()), v.isNull() ? QStringLiteral("nulo ") : QString(),
                                            v.toString());
    return s.join(QLatin1Char('|'));
}

// Every row the grid can show (read on to the end), as Descreve gives them.
QStringList LinhasDaGrade(QTableView *grade)
{
    auto *m = qobject_cast<TModeloLinhas *>(grade->model());
    m->BuscaAte(1000000);
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QVariantList valores;
        for (int c = 0; c < m->columnCount(); ++c)
            valores << m->index(r, c).data(Qt::UserRole);
        linhas << Descreve(valores);
    }
    return linhas;
}

} // namespace

class TstPesquisaMemoria : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vBanco = std::make_unique<BancoTemporario>();
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        // Codes out of order, codes and texts sharing digits, any case, accents, empty columns.
        QVERIFY(vBanco->InsereLuminaria(150, QStringLiteral("PROJETOR 50W")));
        QVERIFY(vBanco->InsereLuminaria(5, QStringLiteral("CALHA SOBREPOR")));
        QVERIFY(vBanco->InsereLuminaria(3, QStringLiteral("PAINEL LED")));
        QVERIFY(vBanco->InsereLuminaria(9, QStringLiteral("calha embutir")));
        QVERIFY(vBanco->InsereLuminaria(10, QStringLiteral("HIGH BAY LED 150W")));
        QVERIFY(vBanco->InsereLuminaria(15, QStringLiteral("ARANDELA 12W")));
        QVERIFY(vBanco->InsereLuminaria(1515, QStringLiteral("LUMINÁRIA DE EMERGÊNCIA")));
        QVERIFY(vBanco->InsereLuminaria(21, QStringLiteral("luminária de embutir, iluminação")));
        QVERIFY(vBanco->Executa("INSERT INTO TB_LUMINARIA (ID, CODSAP) VALUES (151, 'X0151')"));
        QVERIFY(vBanco->Executa("UPDATE TB_LUMINARIA SET IMGLUM = ? WHERE ID = 3", {QByteArray("BM123")}));
        QVERIFY(vBanco->Executa("UPDATE TB_LUMINARIA SET FLXLAM = NULL, LARGLAM = NULL WHERE ID = 9"));
    }

    void memoriaComoBanco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas"); // how many the database gives: the comparison is not of nothing
        QTest::newRow("vazio") << "" << 9;
        QTest::newRow("código") << "15" << 5;
        QTest::newRow("código que só há como prefixo") << "1" << 6;
        QTest::newRow("código entre brancos") << " 150 " << 2;
        QTest::newRow("zero à esquerda: só menção") << "015" << 1;
        QTest::newRow("outra caixa") << "Calha" << 2;
        QTest::newRow("Sapiens") << "t15" << 3;
        QTest::newRow("sem resultado") << "inexistente" << 0;
        QTest::newRow("acento em outra caixa") << "luminária" << 2;
        QTest::newRow("acento maiúsculo") << "EMERGÊNCIA" << 1;
        QTest::newRow("cedilha") << "ILUMINAÇÃO" << 1;
        QTest::newRow("fora do catálogo") << "ő" << 0;
    }
    void memoriaComoBanco()
    {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        const auto colunas = DescreveConsulta(vBanco->Conexao(), DmDados->QP_LUMINARIA_);
        QVERIFY2(colunas, qPrintable(colunas.Motivo()));
        auto cursor = AbreConsulta(vBanco->Conexao(), DmDados->QP_LUMINARIA_, *colunas, texto);
        QVERIFY2(cursor, qPrintable(cursor.Motivo()));
        const auto lidas = (*cursor)->Proximas(1000);
        QVERIFY2(lidas, qPrintable(lidas.Motivo()));
        QStringList banco;
        for (const QVariantList &l : *lidas)
            banco << Descreve(l);
        QCOMPARE(banco.size(), linhas);

        QStringList memoria;
        bool completo = false;
        apoio::QuandoModal<TFrmPesquisaPadrao>([&](TFrmPesquisaPadrao *f) {
            QTRY_VERIFY(f->IndiceCompleto());
            completo = true;
            for (const QChar ch : texto) { // key by key; what no key types here, as if composed
                if (ch.unicode() < 128)
                    QTest::keyClick(f->EDT_PESQUISA, char(ch.unicode()));
                else
                    f->EDT_PESQUISA->insert(QString(ch));
            }
            memoria = LinhasDaGrade(f->DBG_);
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Escape);
        });
        AbrePesquisa(DmDados->QP_LUMINARIA_);
        QVERIFY(completo);
        QCOMPARE(memoria, banco);
    }

    // Thousands of rows: the window shows its first screenful and answers a key before they
    // are all in memory; they are read over many turns of its event loop, then typing narrows
    // in memory.
    void leituraNaoBloqueia()
    {
        BancoTemporario grande;
        QVERIFY2(grande.Valido(), qPrintable(grande.Erro()));
        QVERIFY(grande.Executa("INSERT INTO TB_LUMINARIA (ID, DESLUM, CODSAP) "
                               "WITH RECURSIVE R AS (SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < 99) "
                               "SELECT A.N * 100 + B.N + 1, 'PAINEL ' || (A.N * 100 + B.N + 1), 'S' || (A.N * 100 + B.N + 1) "
                               "FROM R A CROSS JOIN R B WHERE A.N < 50"));
        QCOMPARE(grande.Valor("SELECT COUNT(*) FROM TB_LUMINARIA").toInt(), 5000);

        int voltasLendo = 0, primeiras = -1, antes = -1, depois = -1;
        QTimer volta;
        volta.setInterval(0);
        QPointer<TFrmPesquisaPadrao> janela;
        connect(&volta, &QTimer::timeout, [&] {
            if (!janela)
                janela = qobject_cast<TFrmPesquisaPadrao *>(QApplication::activeModalWidget());
            if (!janela || !janela->isVisible())
                return;
            if (!janela->IndiceCompleto()) {
                if (++voltasLendo == 1) {
                    primeiras = janela->DBG_->model()->rowCount();
                    janela->EDT_PESQUISA->setText(QStringLiteral("painel 4999"));
                    antes = janela->DBG_->model()->rowCount();
                }
                return;
            }
            volta.stop();
            janela->EDT_PESQUISA->setText(QStringLiteral("s4999"));
            depois = janela->DBG_->model()->rowCount();
            janela->reject();
        });
        volta.start();
        AbrePesquisa(DmDados->QP_LUMINARIA_);
        QVERIFY2(primeiras > 0 && primeiras < 5000, qPrintable(QString::number(primeiras)));
        QCOMPARE(antes, 1);
        QVERIFY2(voltasLendo >= 5, qPrintable(QString::number(voltasLendo)));
        QCOMPARE(depois, 1);
    }

    void cleanupTestCase() { vBanco.reset(); }

private:
    std::unique_ptr<BancoTemporario> vBanco;
};

QTEST_MAIN(TstPesquisaMemoria)
#include "tst_pesquisa_memoria.moc"
