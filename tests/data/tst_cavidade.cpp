#include "data/cavidade.h"

#include "tests/support/apoio.h"

#include <QTest>

namespace {

const QString kSemFator = "Não existe fator UT correspondente aos valores informados. Verifique";
const QString kIlegivel = "Não foi possível ler o fator UT no catálogo: ";

ConsultaFator Consulta(const QString &coluna, const QString &teto = "80", const QString &parede = "70",
                       const QString &plano = "20", const QString &luminaria = "1")
{
    return ConsultaFator{luminaria, teto, parede, plano, 2.02, coluna};
}

} // namespace

Q_DECLARE_METATYPE(ConsultaFator)

class TesteCavidade : public QObject
{
    Q_OBJECT

    std::unique_ptr<apoio::BancoTemporario> vBanco;
    LeitorFator vLote; // one batch reader for every row: its prepared statements serve them all

private slots:
    void initTestCase()
    {
        vBanco = std::make_unique<apoio::BancoTemporario>();
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        QVERIFY(vBanco->InsereLuminaria(1, "L1"));
        QVERIFY(vBanco->InsereLuminaria(2, "L2"));
        // Luminaire 1, 80/70/20: C1..C10 = 71..80, then a second row for the same combination.
        QVERIFY(vBanco->InsereFator(1, 1, 80, 70, 20, {71, 72, 73, 74, 75, 76, 77, 78, 79, 80}));
        QVERIFY(vBanco->InsereFator(2, 1, 80, 70, 20, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        // Luminaire 2, same combination: its own factors; C4 zero, C5 empty.
        QVERIFY(vBanco->InsereFator(3, 2, 80, 70, 20, {61, 62, 63, 0}));
        vLote = LeitorCavidadeLote(vBanco->Conexao());
    }
    void cleanupTestCase()
    {
        vLote = {};
        vBanco.reset();
    }

    void leitura_data()
    {
        QTest::addColumn<ConsultaFator>("consulta");
        QTest::addColumn<qlonglong>("percentual"); // 0: the message
        for (int c = 1; c <= 10; ++c)
            QTest::newRow(qPrintable(QString("C%1 primeira linha").arg(c))) << Consulta(QString("C%1").arg(c)) << qlonglong(70 + c);
        QTest::newRow("outra luminaria") << Consulta("C3", "80", "70", "20", "2") << qlonglong(63);
        QTest::newRow("fator zero") << Consulta("C4", "80", "70", "20", "2") << qlonglong(0);
        QTest::newRow("fator vazio") << Consulta("C5", "80", "70", "20", "2") << qlonglong(0);
        QTest::newRow("sem linha") << Consulta("C3", "80", "70", "10") << qlonglong(0);
        QTest::newRow("luminaria sem tabela") << Consulta("C3", "80", "70", "20", "3") << qlonglong(0);
        // Our parsing, not the driver's: "80,0" is 80, " 80 " too; "80,5" is no whole number.
        QTest::newRow("80,0") << Consulta("C3", "80,0") << qlonglong(73);
        QTest::newRow("brancos") << Consulta("C3", " 80 ") << qlonglong(73);
        QTest::newRow("80,5") << Consulta("C3", "80,5") << qlonglong(0);
        QTest::newRow("letras") << Consulta("C3", "80", "abc") << qlonglong(0);
        QTest::newRow("sem luminaria") << Consulta("C3", "80", "70", "20", "(...)") << qlonglong(0);
        QTest::newRow("codigo enorme") << Consulta("C3", "80", "70", "20", "4294967297") << qlonglong(0);
        QTest::newRow("coluna fora da lista") << Consulta("C1 FROM TB_IES --") << qlonglong(0);
    }
    void leitura()
    {
        QFETCH(ConsultaFator, consulta);
        QFETCH(qlonglong, percentual);
        const Resultado<qint64> l = CalculaCavidade(vBanco->Conexao(), consulta);
        QCOMPARE(l.Ok(), percentual != 0);
        if (l)
            QCOMPARE(*l, percentual);
        else
            QCOMPARE(l.Motivo(), kSemFator);
        const Resultado<qint64> lote = vLote(consulta);
        QCOMPARE(lote.ValorOu(0), l.ValorOu(0));
        QCOMPARE(lote.Motivo(), l.Motivo());
    }

    // The whole calculation with the catalogue as its factor reader.
    void calculoComCatalogo()
    {
        DadosCalculo d = apoio::SalaExemplo();
        const LeitorFator catalogo = LeitorCavidade(vBanco->Conexao());
        const ExecucaoCalculo x = CalculaDados(d, TipoCalculo::Geral, catalogo, QSize(849, 302));
        QVERIFY(!x.falha);
        QCOMPARE(x.resultado.FatorUT, 0.73); // C3 of the first row
        d.Plano = "10";
        const ExecucaoCalculo sem = CalculaDados(d, TipoCalculo::Geral, catalogo, QSize(849, 302));
        QCOMPARE(sem.falha->mensagem, kSemFator);
        QCOMPARE(sem.falha->entrada, Entrada::Nenhuma);
        QVERIFY(!sem.temIndiceFator && !sem.temGrade && !sem.temQtdeLampadas && !sem.temDistribuicao);
    }

    // A catalogue that cannot be read is never passed off as a missing factor: its own message,
    // with the database's words. Last: it breaks the catalogue.
    void falhaDoBanco()
    {
        apoio::BancoTemporario &banco = *vBanco;
        vLote = {}; // its statements would hold the table
        QVERIFY(banco.Executa("DROP TABLE TB_IES"));
        const QString tabela = CalculaCavidade(banco.Conexao(), Consulta("C3")).Motivo();
        QVERIFY2(tabela.startsWith(kIlegivel) && tabela.contains("TB_IES"), qPrintable(tabela));

        QSqlDatabase fechada = banco.Conexao();
        fechada.close();
        QCOMPARE(CalculaCavidade(fechada, Consulta("C3")).Motivo(), kIlegivel + "sem conexão com o banco de dados");
    }
};

QTEST_GUILESS_MAIN(TesteCavidade)
#include "tst_cavidade.moc"
