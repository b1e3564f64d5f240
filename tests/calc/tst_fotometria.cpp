// The photometric reader: the four sample files a maker could send, every IES
// version and line ending, and the bad files staff will meet, each with the
// exact message the user reads.
#include "calc/fotometria.h"
#include "tests/calc/fotometria_gera.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <numbers>

namespace {

QString Fixture(const QString &nome)
{
    return QStringLiteral(FOTOMETRIA_FIXTURES "/") + nome;
}

QByteArray Conteudo(const QString &nome)
{
    QFile f(Fixture(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small valid IES file; line 4 holds the counts, 6 the vertical angles,
// 7 the horizontal ones, 8 the candelas.
QByteArray IesMinimo(const QByteArray &tilt = "TILT=NONE", const QByteArray &contagens = "1 1000 1 3 1 1 2 0.5 0.5 0.1",
                     const QByteArray &verticais = "0 45 90", const QByteArray &horizontais = "0",
                     const QByteArray &candelas = "300 200 0")
{
    return "IESNA:LM-63-2002\n[MANUFAC] X\n" + tilt + "\n" + contagens + "\n1 1 20\n" + verticais + "\n" + horizontais
           + "\n" + candelas + "\n";
}

} // namespace

class TesteFotometria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A machine locale with a decimal comma must not change how numbers are read.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
    }

    void arquivosDeFabricante_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<FormatoFotometria>("formato");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lampada");
        QTest::addColumn<qint64>("lampadas");
        QTest::addColumn<double>("fluxoLampada");    // -1: absolute, the luminaire's own
        QTest::addColumn<QList<double>>("dimensoes");  // largura, comprimento, altura (m)
        QTest::addColumn<QList<double>>("planos");     // count, first, last
        QTest::addColumn<int>("verticais");
        QTest::addColumn<QList<double>>("candela");    // plane index, vertical index, cd

        // CRLF, Latin-1 keywords, [MORE], keywords of the maker's own, feet.
        QTest::newRow("IES 2002 calha") << "calha_2002.ies" << FormatoFotometria::Ies2002
            << "Luminárias Exemplo Ltda. - Calha de sobrepor 2 x 32 W com aletas em alumínio - CX-232"
            << "Fluorescente T8 32 W" << qint64(2) << 2700.0 << QList<double>{0.3048, 1.2192, 0.0762}
            << QList<double>{3, 0, 90} << 19 << QList<double>{1, 0, 1650};
        // No keywords, TILT=INCLUDE, one plane (turned about the axis), metres.
        QTest::newRow("IES 1986 downlight") << "downlight_1986.ies" << FormatoFotometria::Ies1986
            << "DOWNLIGHT DE EMBUTIR 1 X 26 W REFLETOR FACETADO, VIDRO JATEADO" << "" << qint64(1) << 1800.0
            << QList<double>{0.2, 0.2, 0.12} << QList<double>{1, 0, 0} << 10 << QList<double>{0, 1, 866};
        // Absolute photometry, the whole turn, UTF-8 keywords.
        QTest::newRow("IES 2019 absoluta") << "painel_absoluto_2019.ies" << FormatoFotometria::Ies2019
            << "Luminárias Exemplo Ltda. - Painel LED 60 x 60 - PL-6060" << "" << qint64(1) << -1.0
            << QList<double>{0.6, 0.6, 0.05} << QList<double>{5, 0, 360} << 37 << QList<double>{1, 0, 1045};
        // CRLF, decimal commas, quadrant symmetry, intensities per 1000 lm of 2 x 2600 lm.
        QTest::newRow("EULUMDAT pendente") << "pendente.ldt" << FormatoFotometria::Eulumdat
            << "Luminárias Exemplo Ltda. - Pendente direto-indireto 2 x 28 W - PD-228" << "T5 28 W" << qint64(2)
            << 2600.0 << QList<double>{0.3, 1.2, 0.06} << QList<double>{7, 0, 90} << 37
            << QList<double>{0, 0, 156.0 * 5.2};
    }
    void arquivosDeFabricante()
    {
        QFETCH(QString, arquivo);
        QFETCH(FormatoFotometria, formato);
        QFETCH(QString, texto);
        QFETCH(QString, lampada);
        QFETCH(qint64, lampadas);
        QFETCH(double, fluxoLampada);
        QFETCH(QList<double>, dimensoes);
        QFETCH(QList<double>, planos);
        QFETCH(int, verticais);
        QFETCH(QList<double>, candela);

        const LeituraFotometria l = LeArquivoFotometria(Fixture(arquivo));
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        const Fotometria &f = l.fotometria;
        QCOMPARE(f.formato, formato);
        QCOMPARE(f.TextoFabricante(), texto);
        QCOMPARE(f.lampada, lampada);
        QCOMPARE(f.lampadas, lampadas);
        if (fluxoLampada < 0) {
            QVERIFY(f.absoluta);
            QCOMPARE(f.fluxoLampada, CalculaFluxoZonal(f).Total() / double(f.lampadas));
        } else {
            QVERIFY(!f.absoluta);
            QCOMPARE(f.fluxoLampada, fluxoLampada);
        }
        QCOMPARE(f.largura, dimensoes[0]);
        QCOMPARE(f.comprimento, dimensoes[1]);
        QCOMPARE(f.altura, dimensoes[2]);
        QCOMPARE(double(f.horizontais.size()), planos[0]);
        QCOMPARE(f.horizontais.front(), planos[1]);
        QCOMPARE(f.horizontais.back(), planos[2]);
        QCOMPARE(int(f.verticais.size()), verticais);
        QCOMPARE(f.verticais.front(), 0.0);
        QCOMPARE(f.candelas.size(), f.verticais.size() * f.horizontais.size());
        QCOMPARE(f.Candela(std::size_t(candela[0]), std::size_t(candela[1])), candela[2]);
    }

    // Told by content: the extension says nothing.
    void formatoPeloConteudo()
    {
        QTemporaryDir pasta;
        QVERIFY(QFile::copy(Fixture("pendente.ldt"), pasta.filePath("pendente.ies")));
        QVERIFY(QFile::copy(Fixture("calha_2002.ies"), pasta.filePath("calha.ldt")));
        QCOMPARE(LeArquivoFotometria(pasta.filePath("pendente.ies")).fotometria.formato, FormatoFotometria::Eulumdat);
        QCOMPARE(LeArquivoFotometria(pasta.filePath("calha.ldt")).fotometria.formato, FormatoFotometria::Ies2002);
        QCOMPARE(LeArquivoFotometria(pasta.filePath("nenhum.ies")).erro,
                 "Arquivo não encontrado: " + pasta.filePath("nenhum.ies"));
    }

    // Every IES version and every line ending read the same light.
    void versoesEQuebrasDeLinha_data()
    {
        QTest::addColumn<QByteArray>("versao");
        QTest::addColumn<QByteArray>("quebra");
        QTest::addColumn<FormatoFotometria>("formato");
        QTest::newRow("1986 LF") << QByteArray() << QByteArray("\n") << FormatoFotometria::Ies1986;
        QTest::newRow("1991 CRLF") << QByteArray("IESNA91") << QByteArray("\r\n") << FormatoFotometria::Ies1991;
        QTest::newRow("1995 CR") << QByteArray("IESNA:LM-63-1995") << QByteArray("\r") << FormatoFotometria::Ies1995;
        QTest::newRow("2002 LF") << QByteArray("IESNA:LM-63-2002") << QByteArray("\n") << FormatoFotometria::Ies2002;
        QTest::newRow("2019 CRLF") << QByteArray("IES:LM-63-2019") << QByteArray("\r\n") << FormatoFotometria::Ies2019;
    }
    void versoesEQuebrasDeLinha()
    {
        QFETCH(QByteArray, versao);
        QFETCH(QByteArray, quebra);
        QFETCH(FormatoFotometria, formato);
        const auto cd = [](double c, double g) { return g <= 90 ? 500 * std::cos(g * std::numbers::pi / 180) + c : 10.0; };
        const std::vector<double> v = gera::Passos(0, 180, 5);
        const std::vector<double> h = gera::Passos(0, 90, 22.5);
        const LeituraFotometria referencia = LeFotometria(gera::Ies("IESNA:LM-63-2002", 1500, v, h, cd));
        const LeituraFotometria l = LeFotometria(gera::Ies(versao, 1500, v, h, cd, quebra));
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        QCOMPARE(l.fotometria.formato, formato);
        QCOMPARE(l.fotometria.verticais, referencia.fotometria.verticais);
        QCOMPARE(l.fotometria.horizontais, referencia.fotometria.horizontais);
        QCOMPARE(l.fotometria.candelas, referencia.fotometria.candelas);
        QCOMPARE(l.fotometria.fluxoLampada, 1500.0);
    }

    // Keyword lines come in Latin-1 from most makers, in UTF-8 from some.
    void textoLatin1OuUtf8()
    {
        const QByteArray latin1 = QString("[MANUFAC] Luminárias Ação").toLatin1();
        const QByteArray utf8 = QString("[MANUFAC] Luminárias Ação").toUtf8();
        for (const QByteArray &linha : {latin1, utf8}) {
            QByteArray ies = IesMinimo();
            ies.replace("[MANUFAC] X", linha);
            const LeituraFotometria l = LeFotometria(ies);
            QVERIFY2(l.Valida(), qPrintable(l.erro));
            QCOMPARE(l.fotometria.fabricante, QString("Luminárias Ação"));
        }
    }

    void arquivoRuim_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("vazio") << QByteArray()
            << "Arquivo vazio: esperada uma fotometria IES (LM-63) ou EULUMDAT";
        QTest::newRow("so brancos") << QByteArray(" \r\n\t\n")
            << "Arquivo vazio: esperada uma fotometria IES (LM-63) ou EULUMDAT";
        QTest::newRow("binario") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)
            << "O arquivo não é texto (tem bytes binários): esperada uma fotometria IES (LM-63) ou EULUMDAT";
        QTest::newRow("outro texto") << QByteArray("Lista de compras\nleite\n2\n")
            << "Linha 1: esperado o início de uma fotometria IES (linha IESNA, ou rótulos e a linha TILT=) "
               "ou EULUMDAT (fabricante, tipo 0 a 3, simetria 0 a 4)";
        QTest::newRow("sem TILT") << QByteArray("IESNA:LM-63-2002\n[MANUFAC] X\n")
            << "Linha 3: esperada a linha TILT=NONE ou TILT=INCLUDE, mas o arquivo termina na linha 2";
        QTest::newRow("TILT em arquivo") << IesMinimo("TILT=lampada.tlt")
            << "Linha 3: a inclinação está em outro arquivo (TILT=lampada.tlt), que não é lido; "
               "esperado TILT=NONE ou TILT=INCLUDE com os dados neste arquivo";
        QTest::newRow("TILT incompleto") << IesMinimo("TILT=INCLUDE\n1\n2000")
            << "Linha 5: o número de ângulos de inclinação deve ser um inteiro de 1 a 1801, encontrado 2000";
        QTest::newRow("truncado") << IesMinimo().chopped(3)
            << "Linha 8: o arquivo termina antes dos dados: as contagens da linha 4 pedem 7 valores "
               "(ângulos e intensidades) e só há 6";
        QTest::newRow("termina nas contagens") << QByteArray("IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3\n")
            << "Linha 3: esperado o número de ângulos horizontais, mas o arquivo termina aqui";
        QTest::newRow("milhoes de verticais") << IesMinimo("TILT=NONE", "1 1000 1 5000000 1 1 2 0.5 0.5 0.1")
            << "Linha 4: o número de ângulos verticais deve ser um inteiro de 2 a 1801, encontrado 5000000";
        QTest::newRow("milhoes de horizontais") << IesMinimo("TILT=NONE", "1 1000 1 3 2000000 1 2 0.5 0.5 0.1")
            << "Linha 4: o número de ângulos horizontais deve ser um inteiro de 1 a 3601, encontrado 2000000";
        // The largest counts allowed, and a file that does not hold them: refused before allocating.
        QTest::newRow("contagens sem dados") << IesMinimo("TILT=NONE", "1 1000 1 1801 3601 1 2 0.5 0.5 0.1")
            << "Linha 8: o arquivo termina antes dos dados: as contagens da linha 4 pedem 6490803 valores "
               "(ângulos e intensidades) e só há 7";
        QTest::newRow("lampadas por extenso") << IesMinimo("TILT=NONE", "dois 1000 1 3 1 1 2 0.5 0.5 0.1")
            << "Linha 4: esperado o número de lâmpadas, encontrado \"dois\"";
        QTest::newRow("fluxo zero") << IesMinimo("TILT=NONE", "1 0 1 3 1 1 2 0.5 0.5 0.1")
            << "Linha 4: o fluxo por lâmpada deve ser positivo, ou -1 na fotometria absoluta; encontrado 0";
        QTest::newRow("tipo B") << IesMinimo("TILT=NONE", "1 1000 1 3 1 2 2 0.5 0.5 0.1")
            << "Linha 4: fotometria tipo B (projetores) não serve ao fator de utilização, que pede a fotometria tipo C";
        QTest::newRow("candela negativa") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "300 -5 0")
            << "Linha 8: intensidade negativa (-5) no plano 0°, ângulo 45°";
        QTest::newRow("candela NaN") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "300 NaN 0")
            << "Linha 8: esperada a intensidade (cd) do plano 0°, ângulo 45°, encontrado \"NaN\"";
        QTest::newRow("candela infinita") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "300 1e999 0")
            << "Linha 8: esperada a intensidade (cd) do plano 0°, ângulo 45°, encontrado \"1e999\"";
        QTest::newRow("candela grande demais") << IesMinimo("TILT=NONE", "1 1000 1e300 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "300 1e10 0")
            << "Linha 8: intensidade grande demais (10000000000 vezes 1e+300) no plano 0°, ângulo 45°";
        QTest::newRow("fluxo sem medida") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "1.7e308 1.7e308 0")
            << "As intensidades do arquivo são grandes demais para somar o fluxo da luminária";
        QTest::newRow("verticais fora de ordem") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 90 45")
            << "Linha 6: ângulos verticais fora de ordem: 45° depois de 90° (devem crescer)";
        QTest::newRow("vertical acima de 180") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 190")
            << "Linha 6: ângulo vertical 190° fora de 0° a 180°";
        QTest::newRow("horizontais fora de ordem")
            << IesMinimo("TILT=NONE", "1 1000 1 3 2 1 2 0.5 0.5 0.1", "0 45 90", "90 0", "300 200 0 300 200 0")
            << "Linha 7: ângulos horizontais fora de ordem: 0° depois de 90° (devem crescer)";
        QTest::newRow("horizontais de 0 a 120")
            << IesMinimo("TILT=NONE", "1 1000 1 3 2 1 2 0.5 0.5 0.1", "0 45 90", "0 120", "300 200 0 300 200 0")
            << "Linha 7: ângulos horizontais de 0° a 120°: esperado de 0 a 0, 90, 180 ou 360, ou de 90 a 270";
        QTest::newRow("sem luz") << IesMinimo("TILT=NONE", "1 1000 1 3 1 1 2 0.5 0.5 0.1", "0 45 90", "0", "0 0 0")
            << "Todas as intensidades do arquivo são zero: não há luz para calcular o fator de utilização";

        const std::vector<double> g = gera::Passos(0, 180, 10);
        const auto uniforme = [](double, double) { return 123.0; };
        QByteArray ldt = gera::Eulumdat(4, 12, g, uniforme);
        QTest::newRow("EULUMDAT simetria e planos") << ldt.replace("\r\n12\r\n", "\r\n10\r\n")
            << "Linha 4: 10 planos C (Mc) não se dividem pela simetria 4 (Isym): esperado múltiplo de 4";
        ldt = gera::Eulumdat(1, 1, g, uniforme);
        QTest::newRow("EULUMDAT planos por extenso") << ldt.replace("\r\n1\r\n360,0000\r\n", "\r\num\r\n360,0000\r\n")
            << "Linha 4: esperado o número de planos C (Mc), encontrado \"um\"";
        ldt = gera::Eulumdat(1, 1, g, [](double, double gama) { return gama == 30 ? -1.5 : 123.0; });
        QTest::newRow("EULUMDAT intensidade negativa") << ldt
            << "Linha 66: intensidade negativa (-1.5) no plano 0°, ângulo 30°";
        ldt = gera::Eulumdat(1, 1, g, uniforme);
        QTest::newRow("EULUMDAT truncado") << ldt.left(ldt.indexOf("123,0000"))
            << "Linha 62: o arquivo termina antes dos dados: as contagens da linha 4 pedem 39 valores "
               "(ângulos e intensidades) e só há 20";
        QTest::newRow("EULUMDAT sem lâmpadas") << ldt.left(ldt.indexOf("LED"))
            << "Linha 28: esperado o tipo das lâmpadas do conjunto 1, mas o arquivo termina na linha 27";
    }
    void arquivoRuim()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        const LeituraFotometria l = LeFotometria(conteudo);
        QVERIFY(!l.Valida());
        QCOMPARE(l.erro, mensagem);
    }

    // A file cut anywhere is either still whole (trailing text lost) or refused
    // with a message: never a crash, never a silent half-read table.
    void cortadoEmQualquerPonto_data()
    {
        QTest::addColumn<QString>("arquivo");
        for (const char *a : {"calha_2002.ies", "downlight_1986.ies", "painel_absoluto_2019.ies", "pendente.ldt"})
            QTest::newRow(a) << QString(a);
    }
    void cortadoEmQualquerPonto()
    {
        QFETCH(QString, arquivo);
        const QByteArray inteiro = Conteudo(arquivo);
        QVERIFY(!inteiro.isEmpty());
        const LeituraFotometria completo = LeFotometria(inteiro);
        QVERIFY(completo.Valida());
        for (qsizetype n = 0; n < inteiro.size(); ++n) {
            const LeituraFotometria l = LeFotometria(inteiro.left(n));
            if (l.Valida()) {
                // Only the last value may have lost digits.
                QCOMPARE(l.fotometria.candelas.size(), completo.fotometria.candelas.size());
                continue;
            }
            QVERIFY2(l.erro.startsWith("Linha ") || l.erro.startsWith("Arquivo vazio")
                         || l.erro.startsWith("Todas as intensidades"),
                     qPrintable(QString::number(n) + ": " + l.erro));
        }
    }
};

QTEST_APPLESS_MAIN(TesteFotometria)
#include "tst_fotometria.moc"
