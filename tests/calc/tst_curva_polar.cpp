// The polar curve's geometry: the intensity in any plane from the planes a file keeps, whatever
// its symmetry layout, in cd/klm, and the rings that hold the peak.
#include "calc/curva_polar.h"
#include "tests/calc/fotometria_gera.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Symmetric about both C0-C180 and C90-C270 (so every layout can hold it), different in the two
// planes drawn, with some light upwards.
double Luz(double c, double g)
{
    const double rad = kPi / 180;
    if (g <= 90)
        return 800 * std::cos(g * rad) * (1 + 0.5 * std::cos(2 * c * rad));
    return -100 * std::cos(g * rad);
}

} // namespace

class TstCurvaPolar : public QObject {
    Q_OBJECT

private slots:
    void mesmaCurvaEmQualquerDisposicao_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        const std::vector<double> g = gera::Passos(0, 180, 5);
        const auto ies = [&](double de, double ate, double passo) {
            return gera::Ies("IESNA:LM-63-2002", 2000, g, gera::Passos(de, ate, passo), Luz);
        };
        QTest::newRow("quadrante 0-90") << ies(0, 90, 15);
        QTest::newRow("meia volta 0-180") << ies(0, 180, 15);
        QTest::newRow("meia volta 90-270") << ies(90, 270, 15);
        QTest::newRow("volta inteira 0-345") << ies(0, 345, 15);
        QTest::newRow("volta inteira 0-360") << ies(0, 360, 15);
    }

    // Each path point is the distribution's own value in cd per 1000 lm of the lamps
    // (2000 lm here), on the side of its plane; the peak and the rings follow.
    void mesmaCurvaEmQualquerDisposicao()
    {
        QFETCH(QByteArray, arquivo);
        const LeituraFotometria l = LeFotometria(arquivo);
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        const CurvaPolar curva = CalculaCurvaPolar(l.fotometria);
        QCOMPARE(curva.c0c180.size(), std::size_t(361));
        QCOMPARE(curva.c90c270.size(), std::size_t(361));
        // Point i: gamma 180 - i on the negative plane for i <= 180, then gamma i - 180 on the positive.
        const auto confere = [](const std::vector<QPointF> &p, double positivo, double negativo) {
            for (int i = 0; i <= 360; i += 5) {
                const bool lado = i > 180;
                const double gama = lado ? i - 180 : 180 - i;
                const double esperado = Luz(lado ? positivo : negativo, gama) / 2;
                const QPointF q(esperado * std::sin(gama * kPi / 180) * (lado ? 1 : -1), esperado * std::cos(gama * kPi / 180));
                if (std::hypot(p[std::size_t(i)].x() - q.x(), p[std::size_t(i)].y() - q.y()) > 1e-3)
                    return QStringLiteral("ponto %1: (%2, %3), esperado (%4, %5)")
                        .arg(i).arg(p[std::size_t(i)].x()).arg(p[std::size_t(i)].y()).arg(q.x()).arg(q.y());
            }
            return QString();
        };
        QString falha = confere(curva.c0c180, 0, 180);
        QVERIFY2(falha.isEmpty(), qPrintable(QStringLiteral("C0-C180 ") + falha));
        falha = confere(curva.c90c270, 90, 270);
        QVERIFY2(falha.isEmpty(), qPrintable(QStringLiteral("C90-C270 ") + falha));
        QVERIFY(std::abs(curva.maximo - 600) < 1e-6); // 800 x 1,5 at the nadir of C0, per 1000 lm
        QCOMPARE(curva.passo, 200.0);
        QCOMPARE(curva.aneis, 3);
    }

    // Between stored planes the intensity is linear in the plane angle; past the last plane
    // of a whole turn it closes back to the first.
    void entrePlanos()
    {
        const std::vector<double> g{0, 90, 180};
        const auto luz = [](double c, double) { return c == 0 ? 100.0 : c == 90 ? 300.0 : c == 180 ? 500.0 : 700.0; };
        const LeituraFotometria l = LeFotometria(gera::Ies("IESNA:LM-63-2002", 1000, g, {0, 90, 180, 270}, luz));
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        QCOMPARE(IntensidadeEm(l.fotometria, 45, 0), 200.0);
        QCOMPARE(IntensidadeEm(l.fotometria, 315, 0), 400.0);
        QCOMPARE(IntensidadeEm(l.fotometria, -45, 45), 400.0);
    }
};

QTEST_APPLESS_MAIN(TstCurvaPolar)
#include "tst_curva_polar.moc"
