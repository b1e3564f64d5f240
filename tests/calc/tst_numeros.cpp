#include "calc/numeros.h"

#include <QTest>
#include <clocale>

class TesteNumeros : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A machine locale with a decimal comma must not change what a text means.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }

    void leDecimal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("virgula") << "2,5" << true << 2.5;
        QTest::newRow("inteiro") << "80" << true << 80.0;
        QTest::newRow("milhar") << "1.250,50" << true << 1250.5;
        QTest::newRow("milhares") << "1.000.000" << true << 1e6;
        QTest::newRow("brancos") << "  0,45 " << true << 0.45;
        QTest::newRow("negativo") << "-0,25" << true << -0.25;
        QTest::newRow("so fracao") << ",5" << true << 0.5;
        QTest::newRow("virgula final") << "5," << true << 5.0;
        QTest::newRow("zero negativo") << "-0" << true << 0.0;
        QTest::newRow("15 digitos") << "999.999.999.999.999" << true << 999999999999999.0;
        QTest::newRow("ponto decimal") << "2.5" << false << 0.0;
        QTest::newRow("grupo curto") << "1.25" << false << 0.0;
        QTest::newRow("grupo longo") << "1.2500" << false << 0.0;
        QTest::newRow("primeiro grupo longo") << "1250.000" << false << 0.0;
        QTest::newRow("letras") << "abc" << false << 0.0;
        QTest::newRow("vazio") << "" << false << 0.0;
        QTest::newRow("brancos so") << "   " << false << 0.0;
        QTest::newRow("so sinal") << "-" << false << 0.0;
        QTest::newRow("so virgula") << "," << false << 0.0;
        QTest::newRow("duas virgulas") << "1,2,3" << false << 0.0;
        QTest::newRow("expoente") << "1e308" << false << 0.0;
        QTest::newRow("nan") << "NaN" << false << 0.0;
        QTest::newRow("infinito") << "inf" << false << 0.0;
        QTest::newRow("mais") << "+2" << false << 0.0;
        QTest::newRow("16 digitos") << "1000000000000000" << false << 0.0;
        QTest::newRow("400 digitos") << QString(400, QLatin1Char('9')) << false << 0.0;
        QTest::newRow("letra no fim") << "2,5x" << false << 0.0;
    }
    void leDecimal()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        const auto v = LeDecimal(texto);
        QCOMPARE(v.has_value(), valido);
        if (valido) {
            QCOMPARE(*v, valor);
            QVERIFY(!std::signbit(*v) || valor < 0);
        }
    }

    void leInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("simples") << "500" << true << qint64(500);
        QTest::newRow("milhar") << "1.000" << true << qint64(1000);
        QTest::newRow("brancos") << " 7 " << true << qint64(7);
        QTest::newRow("negativo") << "-3" << true << qint64(-3);
        QTest::newRow("decimal") << "500,0" << false << qint64(0);
        QTest::newRow("fracao") << "500,5" << false << qint64(0);
        QTest::newRow("vazio") << "" << false << qint64(0);
        QTest::newRow("letras") << "12a" << false << qint64(0);
        QTest::newRow("enorme") << "99999999999999999999999" << false << qint64(0);
    }
    void leInteiro()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(qint64, valor);
        const auto v = LeInteiro(texto);
        QCOMPARE(v.has_value(), valido);
        if (valido)
            QCOMPARE(*v, valor);
    }

    // A key: whole numbers that fit an INTEGER column, nothing else.
    void leCodigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("valor");
        QTest::newRow("simples") << "15" << true << 15;
        QTest::newRow("brancos") << " 7 " << true << 7;
        QTest::newRow("maior inteiro") << "2147483647" << true << 2147483647;
        QTest::newRow("acima do inteiro") << "2147483648" << false << 0;
        QTest::newRow("decimal") << "15,0" << false << 0;
        QTest::newRow("reticências") << "(...)" << false << 0;
    }
    void leCodigo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(int, valor);
        const auto v = LeCodigo(texto);
        QCOMPARE(v.has_value(), valido);
        if (valido)
            QCOMPARE(*v, valor);
    }

    void arredondamentos_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("par");
        QTest::addColumn<double>("duasCasas");
        QTest::newRow("1,875 mostrado") << 1.875 << 2.0 << 1.88;
        QTest::newRow("-1,875") << -1.875 << -2.0 << -1.88;
        QTest::newRow("1,876") << 1.876 << 2.0 << 1.88;
        QTest::newRow("2,0202") << 80.0 / 39.6 << 2.0 << 2.02;
        QTest::newRow("0,125 com ruido") << 0.1 * 1.25 << 0.0 << 0.13;
        QTest::newRow("26,5") << 26.5 << 26.0 << 26.5;
        QTest::newRow("27,5") << 27.5 << 28.0 << 27.5;
        QTest::newRow("-26,5") << -26.5 << -26.0 << -26.5;
        QTest::newRow("119,5") << 478.0 / 4 << 120.0 << 119.5;
        QTest::newRow("26,5 com ruido") << 0.265 * 100 << 26.0 << 26.5;
        QTest::newRow("0,005") << 0.005 << 0.0 << 0.01;
        QTest::newRow("0,0049") << 0.0049 << 0.0 << 0.0;
        QTest::newRow("minusculo") << 1e-300 << 0.0 << 0.0;
        QTest::newRow("grande") << 123456789012.345 << 123456789012.0 << 123456789012.35;
        QTest::newRow("enorme") << 1e20 << 1e20 << 1e20;
    }
    void arredondamentos()
    {
        QFETCH(double, valor);
        QFETCH(double, par);
        QFETCH(double, duasCasas);
        QCOMPARE(ArredondaPar(valor), par);
        QCOMPARE(ArredondaDuasCasas(valor), duasCasas);
    }

    void formatos_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("duasCasas");
        QTest::addColumn<QString>("milhar");
        QTest::newRow("0,45") << 0.45 << "0,45" << "0,45" << "0,45";
        QTest::newRow("2") << 2.0 << "2" << "2" << "2,00";
        QTest::newRow("-0,25") << -0.25 << "-0,25" << "-0,25" << "-0,25";
        QTest::newRow("1,875") << 1.875 << "1,875" << "1,88" << "1,88";
        QTest::newRow("1,5") << 1.5 << "1,5" << "1,5" << "1,50";
        QTest::newRow("1250,5") << 1250.5 << "1250,5" << "1250,5" << "1.250,50";
        QTest::newRow("0,62") << 0.62 << "0,62" << "0,62" << "0,62";
        QTest::newRow("-0,001") << -0.001 << "-0,001" << "0" << "0,00";
        QTest::newRow("ruido") << (10 - 2.48) / 4 << "1,88" << "1,88" << "1,88";
    }
    void formatos()
    {
        QFETCH(double, valor);
        QFETCH(QString, decimal);
        QFETCH(QString, duasCasas);
        QFETCH(QString, milhar);
        QCOMPARE(FormataDecimal(valor), decimal);
        QCOMPARE(FormataDuasCasas(valor), duasCasas);
        QCOMPARE(FormataMilhar(valor), milhar);
    }

    void inteiros()
    {
        QCOMPARE(FormataInteiro(1250), QStringLiteral("1250"));
        QCOMPARE(FormataInteiro(-3), QStringLiteral("-3"));
        QCOMPARE(FormataInteiroMilhar(1250), QStringLiteral("1.250"));
        QCOMPARE(FormataInteiroMilhar(19), QStringLiteral("19"));
    }
};

QTEST_GUILESS_MAIN(TesteNumeros)
#include "tst_numeros.moc"
