// The domain tables the windows show: environment presets, the guide's activities, and the
// luminaire's total flux.
#include "calc/atividades.h"
#include "calc/calculo.h"
#include "calc/luminaria.h"
#include "calc/refletancias.h"

#include <QTest>

class TesteTabelas : public QObject
{
    Q_OBJECT

private slots:
    void refletanciasDoTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("Claro") << "Claro" << QStringList{"80", "70", "20"};
        QTest::newRow("Médio") << "Médio" << QStringList{"70", "50", "20"};
        QTest::newRow("Escuro") << "Escuro" << QStringList{"30", "10", "20"};
        QTest::newRow("Outro: a tabela da luminária") << "Outro" << QStringList{"", "", ""};
        QTest::newRow("desconhecido") << "claro" << QStringList{"", "", ""};
    }
    void refletanciasDoTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, valores);
        const Refletancias r = RefletanciasDoTipo(tipo);
        QCOMPARE((QStringList{r.Teto, r.Parede, r.Plano}), valores);
    }

    // The lists as the window offers them: every preset has its values, the table mode is last,
    // and every cleanliness choice has a factor of its own.
    void listas()
    {
        const QStringList tipos = TiposAmbiente();
        QCOMPARE(tipos, (QStringList{"Claro", "Médio", "Escuro", "Outro"}));
        QCOMPARE(tipos.last(), kTipoAmbienteTabela);
        const QStringList condicoes = CondicoesAmbiente();
        QCOMPARE(condicoes, (QStringList{"Limpo", "Médio", "Sujo"}));
        QList<double> fatores;
        for (const QString &c : condicoes)
            fatores << FatorDepreciacaoDe(c, -1);
        QCOMPARE(fatores, (QList<double>{0.8, 0.7, 0.6}));
    }

    void atividades()
    {
        const QList<Atividade> &a = Atividades();
        QCOMPARE(a.size(), 17);
        QCOMPARE(a.first(), (Atividade{200, "Tarefas com requisitos visuais limitados"}));
        QCOMPARE(a.at(7), (Atividade{500, "Escritório"}));
        QCOMPARE(a.at(15), (Atividade{750, "Supermercado"}));
        QCOMPARE(a.last(), (Atividade{0, "Outro"}));
        for (int i = 0; i + 1 < a.size(); ++i)
            QVERIFY2(a[i].lux > 0 && !AtividadeComIluminanciaDigitada(a[i].nome), qPrintable(a[i].nome));
        QVERIFY(AtividadeComIluminanciaDigitada("Outro"));
        QVERIFY(AtividadeComIluminanciaDigitada("0"));
        QVERIFY(!AtividadeComIluminanciaDigitada(""));
    }

    void fluxoTotal_data()
    {
        QTest::addColumn<qint64>("fluxo");
        QTest::addColumn<qint64>("lampadas");
        QTest::addColumn<QString>("total");
        QTest::newRow("2 x 3200") << qint64(3200) << qint64(2) << "6400";
        QTest::newRow("sem separador de milhar") << qint64(1250000) << qint64(4) << "5000000";
        QTest::newRow("zero") << qint64(0) << qint64(0) << "0";
        QTest::newRow("além de 64 bits, exato") << qint64(9000000000000000000LL) << qint64(100) << "900000000000000000000";
        QTest::newRow("negativo além de 64 bits") << qint64(-9000000000000000000LL) << qint64(3) << "-27000000000000000000";
    }
    void fluxoTotal()
    {
        QFETCH(qint64, fluxo);
        QFETCH(qint64, lampadas);
        QFETCH(QString, total);
        QCOMPARE(FluxoTotalLuminaria(fluxo, lampadas), total);
    }
};

QTEST_GUILESS_MAIN(TesteTabelas)
#include "tst_tabelas.moc"
