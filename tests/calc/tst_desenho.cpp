#include "calc/desenho.h"

#include <QTest>

class TesteDesenho : public QObject
{
    Q_OBJECT

private slots:
    void ambiente_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRect>("ambiente");
        // 490 x 390, limited to 302 - 10 high, centred: 424 - 245, 151 - 146.
        QTest::newRow("10 x 8 limitada") << 8.0 << 10.0 << QSize(849, 302) << QRect(179, 5, 490, 292);
        QTest::newRow("4 x 3") << 3.0 << 4.0 << QSize(849, 302) << QRect(329, 81, 190, 140);
        // 4,02 x 50 is 200,99999999999997 in binary: the decimal 201 is cut, not 200.
        QTest::newRow("fracao cortada") << 4.02 << 8.04 << QSize(849, 302) << QRect(228, 56, 392, 191);
        QTest::newRow("enorme") << 1e14 << 1e14 << QSize(849, 302) << QRect(5, 5, 839, 292);
        QTest::newRow("menor que a margem") << 0.1 << 0.1 << QSize(849, 302) << QRect(424, 151, 0, 0);
        QTest::newRow("area minuscula") << 8.0 << 10.0 << QSize(4, 4) << QRect(2, 2, 0, 0);
    }
    void ambiente()
    {
        QFETCH(double, largura);
        QFETCH(double, comprimento);
        QFETCH(QSize, area);
        QFETCH(QRect, ambiente);
        QCOMPARE(DimensionaAmbiente(largura, comprimento, area), ambiente);
    }

    void luminarias()
    {
        const GeometriaDesenho g = CalculaDesenho(8, 10, 5, 4, false, QSize(849, 302));
        QCOMPARE(g.luminaria, QSize(12, 26));
        QCOMPARE(g.passoHorizontal, 120); // 478 / 4 = 119,5 -> 120
        QCOMPARE(g.passoVertical, 53);    // 266 / 5 = 53,2
        QList<int> esquerdas, topos;
        for (qint64 c = 0; c < g.colunas; ++c)
            esquerdas << g.Luminaria(0, c).left();
        for (qint64 l = 0; l < g.linhas; ++l)
            topos << g.Luminaria(l, 0).top();
        QCOMPARE(esquerdas, (QList<int>{60, 180, 300, 420}));
        QCOMPARE(topos, (QList<int>{26, 79, 132, 185, 238})); // offset 26,5 -> 26
        QCOMPARE(g.Luminaria(4, 3), QRect(420, 238, 12, 26));
        QCOMPARE(g.LuminariaNaArea(4, 3), QRect(599, 243, 12, 26));

        const GeometriaDesenho r = CalculaDesenho(8, 10, 5, 4, true, QSize(849, 302));
        QCOMPARE(r.ambiente, g.ambiente);
        QCOMPARE(r.luminaria, QSize(26, 12));
        QCOMPARE(r.passoHorizontal, 116); // 464 / 4
        QCOMPARE(r.deslocHorizontal, 58);
        QCOMPARE(r.passoVertical, 56); // 280 / 5
        QCOMPARE(r.deslocVertical, 28);
        QCOMPARE(r.Luminaria(1, 1), QRect(174, 84, 26, 12));
    }

    // The painter's ranges agree with a place-by-place test, for positive,
    // zero and negative steps (a room smaller than a luminaire).
    void faixasVisiveis_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<qint64>("linhas");
        QTest::addColumn<qint64>("colunas");
        QTest::addColumn<bool>("rotacao");
        QTest::newRow("5x4") << 8.0 << 10.0 << qint64(5) << qint64(4) << false;
        QTest::newRow("100x100") << 8.0 << 10.0 << qint64(100) << qint64(100) << true;
        QTest::newRow("passo zero") << 8.0 << 10.0 << qint64(700) << qint64(900) << false;
        QTest::newRow("passo negativo") << 0.3 << 0.4 << qint64(7) << qint64(3) << false;
    }
    void faixasVisiveis()
    {
        QFETCH(double, largura);
        QFETCH(double, comprimento);
        QFETCH(qint64, linhas);
        QFETCH(qint64, colunas);
        QFETCH(bool, rotacao);
        const GeometriaDesenho g = CalculaDesenho(largura, comprimento, linhas, colunas, rotacao, QSize(849, 302));
        const QList<QRect> regioes = {QRect(0, 0, g.ambiente.width(), g.ambiente.height()), QRect(0, 100, 50, 10),
                                      QRect(-40, -40, 45, 45), QRect(117, 30, 1, 1), QRect(1000, 1000, 5, 5)};
        for (const QRect &regiao : regioes) {
            const FaixaIndices fl = g.LinhasEm(regiao);
            const FaixaIndices fc = g.ColunasEm(regiao);
            for (qint64 l = 0; l < linhas; ++l) {
                const QRect r = g.Luminaria(l, 0);
                const bool encontra = r.top() < regiao.bottom() + 1 && r.bottom() + 1 > regiao.top();
                const bool listada = l >= fl.inicio && l <= fl.fim;
                // With a zero step only the first of the coinciding rows is listed.
                QCOMPARE(listada, encontra && (g.passoVertical != 0 || l == 0));
            }
            for (qint64 c = 0; c < colunas; ++c) {
                const QRect r = g.Luminaria(0, c);
                const bool encontra = r.left() < regiao.right() + 1 && r.right() + 1 > regiao.left();
                const bool listada = c >= fc.inicio && c <= fc.fim;
                QCOMPARE(listada, encontra && (g.passoHorizontal != 0 || c == 0));
            }
        }
    }

    // A million places are described, not built.
    void gradeEnorme()
    {
        const GeometriaDesenho g = CalculaDesenho(8, 10, 1000, 1000, false, QSize(849, 302));
        QCOMPARE(g.Quantidade(), qint64(1000000));
        QCOMPARE(g.passoVertical, 0);   // 266 / 1000
        QCOMPARE(g.passoHorizontal, 0); // 478 / 1000
        QCOMPARE(g.LinhasEm(QRect(0, 0, 490, 292)).Quantidade(), qint64(1));
        QCOMPARE(g.Luminaria(999, 999), QRect(0, 0, 12, 26));
        const GeometriaDesenho grande = CalculaDesenho(8, 10, 999999999999999, 1, false, QSize(849, 302));
        QCOMPARE(grande.Luminaria(999999999999998, 0).top(), 0);
    }
};

QTEST_GUILESS_MAIN(TesteDesenho)
#include "tst_desenho.moc"
