#include "data/cavidade.h"

#include "tests/support/apoio.h"

#include <QFile>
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
    }
    void cleanupTestCase()
    {
        vBanco.reset();
    }

    // The lookup reads in a read-only transaction: calculations write nothing to any file
    // (the catalogue's forced writes are on, as in the user's file).
    void consultasNaoEscrevemNoDisco()
    {
        const auto escritos = [] {
            QFile io(QStringLiteral("/proc/self/io"));
            if (!io.open(QIODevice::ReadOnly))
                return qlonglong(-1);
            for (const QByteArray &linha : io.readAll().split('\n'))
                if (linha.startsWith("wchar:"))
                    return linha.mid(6).trimmed().toLongLong();
            return qlonglong(-1);
        };
        const LeitorFator leitor = LeitorCavidade(vBanco->Conexao());
        QCOMPARE(leitor(Consulta("C1")).ValorOu(0), 71); // the statement's first use, before counting
        const qlonglong antes = escritos();
        QVERIFY(antes >= 0);
        qint64 soma = 0;
        for (int i = 0; i < 50; ++i)
            soma += leitor(Consulta(QString("C%1").arg(1 + i % 10))).ValorOu(0);
        QCOMPARE(escritos() - antes, 0);
        QCOMPARE(soma, qint64(5 * (71 + 72 + 73 + 74 + 75 + 76 + 77 + 78 + 79 + 80)));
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
