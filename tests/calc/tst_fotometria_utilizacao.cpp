// Utilization factors by the zonal-cavity method: the properties a wrong method
// breaks, checked on distributions of every kind read through the real reader,
// and the plausibility check of stored tables.
#include "calc/calculo.h"
#include "calc/utilizacao.h"
#include "tests/calc/fotometria_gera.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(LinhaFatores)
Q_DECLARE_METATYPE(CelulaImplausivel)

namespace {

constexpr double kGrau = std::numbers::pi / 180;

double CosPositivo(double gama) { return gama < 90 ? std::cos(gama * kGrau) : 0.0; }

// Distributions of every kind, turned about the vertical axis, in cd for 1000 lm lamps.
const std::vector<std::pair<const char *, gera::Distribuicao>> &Distribuicoes()
{
    static const std::vector<std::pair<const char *, gera::Distribuicao>> d = {
        {"facho estreito", [](double, double g) { return 4000 * std::pow(CosPositivo(g), 20); }},
        {"lambertiana", [](double, double g) { return 300 * CosPositivo(g); }},
        {"asa de morcego", [](double, double g) {
             return 250 * CosPositivo(g) * (0.3 + std::pow(std::sin(2 * g * kGrau), 2));
         }},
        {"rasante", [](double, double g) { return g <= 90 ? 150 * std::sqrt(std::sin(g * kGrau)) : 0.0; }},
        {"indireta", [](double, double g) { return 280 * CosPositivo(180 - g); }},
        {"direta-indireta", [](double, double g) { return 170 * CosPositivo(g) + 90 * CosPositivo(180 - g) + 5; }},
    };
    return d;
}

FluxoZonal Zonal(const gera::Distribuicao &cd, double lumens = 1000)
{
    const LeituraFotometria l = LeFotometria(
        gera::Ies("IESNA:LM-63-2002", lumens, gera::Passos(0, 180, 2.5), {0}, cd));
    return CalculaFluxoZonal(l.fotometria);
}

// Form factor between two directly facing squares of side a at distance c
// (parallel rectangles; e.g. Siegel & Howell, Thermal Radiation Heat Transfer).
// A square room cavity has RCR = 10 c / a.
double FatorFormaQuadrados(double rcr)
{
    const double x = 10 / rcr;
    const double x2 = x * x;
    const double r = std::sqrt(1 + x2);
    return 2 / (std::numbers::pi * x2)
           * (std::log((1 + x2) / std::sqrt(1 + 2 * x2)) + 2 * x * r * std::atan(x / r) - 2 * x * std::atan(x));
}

// Flux reaching the floor of a square room cavity lit by a Lambertian ceiling
// (a Lambertian downlight spread evenly over it), followed reflection by
// reflection with exact form factors until nothing is left.
double UtilizacaoExata(double rcr, double teto, double parede, double plano)
{
    const double f = FatorFormaQuadrados(rcr);
    const double g = 2.5 * (1 - f) / rcr;            // wall to floor, wall to ceiling
    double piso = f, forro = 0, paredes = 1 - f;     // what arrives in this round
    double total = 0;
    for (int volta = 0; volta < 100000 && piso + forro + paredes > 1e-13; ++volta) {
        total += piso;
        const double dePiso = plano * piso, deForro = teto * forro, deParedes = parede * paredes;
        piso = f * deForro + g * deParedes;
        forro = f * dePiso + g * deParedes;
        paredes = (1 - f) * (dePiso + deForro) + (1 - 2 * g) * deParedes;
    }
    return total;
}

std::vector<Refletancias> Padrao() { return {kCombinacoesPadrao.begin(), kCombinacoesPadrao.end()}; }

} // namespace

class TesteUtilizacao : public QObject
{
    Q_OBJECT

private slots:
    void distribuicoes_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < int(Distribuicoes().size()); ++i)
            QTest::newRow(Distribuicoes()[std::size_t(i)].first) << i;
    }

    // With no walls the floor gets the downward flux and what the ceiling returns,
    // over and over: (down + ρt·up) / (1 − ρt·ρp); a vanishing cavity ratio tends to it.
    void cavidadeZero_data() { distribuicoes_data(); }
    void cavidadeZero()
    {
        QFETCH(int, indice);
        // Lamps of 1250 lm: the luminaire gives less than its lamps.
        const FluxoZonal z = Zonal(Distribuicoes()[std::size_t(indice)].second, 1250);
        const double baixo = z.Descendente() / 1250, cima = z.Ascendente() / 1250;
        QVERIFY(baixo + cima < 1);
        for (const Refletancias &r : Padrao()) {
            const double t = r.teto / 100.0, w = r.parede / 100.0, p = r.plano / 100.0;
            const double esperado = (baixo + t * cima) / (1 - t * p);
            QVERIFY(std::abs(CoeficienteUtilizacao(z, 0, t, w, p) - esperado) < 1e-12);
            QVERIFY2(std::abs(CoeficienteUtilizacao(z, 1e-5, t, w, p) - esperado) < 1e-4, qPrintable(r.Texto()));
        }
    }

    // A black room keeps only what falls straight on the floor: the direct ratio
    // of the downward flux.
    void salaNegra_data() { distribuicoes_data(); }
    void salaNegra()
    {
        QFETCH(int, indice);
        const FluxoZonal z = Zonal(Distribuicoes()[std::size_t(indice)].second);
        const double baixo = z.Descendente() / z.lampadas;
        const LinhaFatores linha = CalculaLinhaFatores(z, {0, 0, 0});
        for (std::size_t c = 0; c < kIndicePorColuna.size(); ++c) {
            const double rcr = 5 / kIndicePorColuna[c];
            const double direto = RazaoDireta(z, rcr) * baixo;
            QVERIFY(std::abs(CoeficienteUtilizacao(z, rcr, 0, 0, 0) - direto) < 1e-12);
            QCOMPARE(linha.fatores[c], int(std::lround(direto * 100)));
        }
    }

    // Less room (K falls, the cavity ratio rises) or darker surfaces never give
    // more light. One real exception is left out: under a ceiling darker than
    // the walls, a narrow beam gains as walls close in (what the floor returns
    // comes back off bright walls instead of dying in a black ceiling); no
    // catalogue combination has such a ceiling.
    void nuncaCresceAoEscurecer_data() { distribuicoes_data(); }
    void nuncaCresceAoEscurecer()
    {
        QFETCH(int, indice);
        const FluxoZonal z = Zonal(Distribuicoes()[std::size_t(indice)].second);
        const auto cu = [&](double rcr, int t, int w, int p) {
            return CoeficienteUtilizacao(z, rcr, t / 100.0, w / 100.0, p / 100.0);
        };
        for (int t = 0; t <= 90; t += 10)
            for (int w = 0; w <= 90; w += 10)
                for (int p = 0; p <= 50; p += 10)
                    for (double rcr = 0; rcr <= 12; rcr += 0.25) {
                        const double v = cu(rcr, t, w, p);
                        const QString onde = QStringLiteral("%1/%2/%3 RCR %4").arg(t).arg(w).arg(p).arg(rcr);
                        QVERIFY2(v >= 0, qPrintable(onde));
                        if (t >= w)
                            QVERIFY2(cu(rcr + 0.25, t, w, p) <= v + 1e-12, qPrintable(onde));
                        if (t < 90)
                            QVERIFY2(cu(rcr, t + 10, w, p) >= v - 1e-12, qPrintable(onde));
                        if (w < 90)
                            QVERIFY2(cu(rcr, t, w + 10, p) >= v - 1e-12, qPrintable(onde));
                        if (p < 50)
                            QVERIFY2(cu(rcr, t, w, p + 10) >= v - 1e-12, qPrintable(onde));
                    }
        // And so the table stored from it passes the check every stored table
        // gets; but a luminaire with no downward light has nothing for a black
        // room, and a zero factor is no factor: that row is rightly pointed out.
        std::vector<LinhaFatores> tabela;
        for (const Refletancias &r : Padrao())
            tabela.push_back(CalculaLinhaFatores(z, r));
        const Refletancias negra{0, 0, 0};
        for (const CelulaImplausivel &falha : ChecaPlausibilidade(tabela))
            QVERIFY2(z.Descendente() == 0 && tabela[std::size_t(falha.linha)].refletancias == negra,
                     qPrintable(falha.motivo));
    }

    // Each column is computed at the lowest room index of the band the
    // calculation reads it for: no index of the band gets a factor above the
    // light it would really receive.
    void colunaNaoExcedeSuaFaixa_data() { distribuicoes_data(); }
    void colunaNaoExcedeSuaFaixa()
    {
        QFETCH(int, indice);
        const FluxoZonal z = Zonal(Distribuicoes()[std::size_t(indice)].second);
        for (const Refletancias &r : Padrao()) {
            const LinhaFatores linha = CalculaLinhaFatores(z, r);
            for (int centesimos = 50; centesimos <= 1000; ++centesimos) {
                const double k = centesimos / 100.0;
                const int coluna = ColunaPorIndice(k).mid(1).toInt() - 1;
                const double real = 100 * CoeficienteUtilizacao(z, 5 / k, r.teto / 100.0, r.parede / 100.0,
                                                                r.plano / 100.0);
                QVERIFY2(linha.fatores[std::size_t(coluna)] <= real + 0.5,
                         qPrintable(QStringLiteral("%1 K %2").arg(r.Texto()).arg(k)));
            }
        }
    }

    // A perfectly diffuse downlight spread over the ceiling is a Lambertian
    // ceiling: its direct ratio is the ceiling-to-floor form factor, and its
    // utilization the three-surface interreflection with exact form factors.
    // The method's zonal multipliers and form-factor fit are approximations of
    // these: within 3 points over the whole range of room indices.
    void lambertianaComoFatorDeForma()
    {
        const FluxoZonal z = Zonal([](double, double g) { return 1000 / std::numbers::pi * CosPositivo(g); });
        QVERIFY(std::abs(z.Total() - 1000) < 0.5);
        for (double k : kIndicePorColuna) {
            const double rcr = 5 / k;
            QVERIFY2(std::abs(RazaoDireta(z, rcr) - FatorFormaQuadrados(rcr)) < 0.03, qPrintable(QString::number(k)));
            for (const Refletancias &r : Padrao()) {
                const double t = r.teto / 100.0, w = r.parede / 100.0, p = r.plano / 100.0;
                QVERIFY2(std::abs(CoeficienteUtilizacao(z, rcr, t, w, p) - UtilizacaoExata(rcr, t, w, p)) < 0.03,
                         qPrintable(QStringLiteral("%1 K %2").arg(r.Texto()).arg(k)));
            }
        }
    }

    // The IES Lighting Handbook's tabulated form factors between the ceiling
    // and floor cavities, room cavity ratio 0 to 10 (the table the method's
    // fit stands for). The fit the method uses reproduces it to the table's
    // last digit; the exact form factor of a square room, which the
    // Lambertian test relies on, to half a hundredth.
    void fatorDeFormaTabelado()
    {
        const double tabela[] = {1.000, 0.827, 0.689, 0.579, 0.489, 0.415, 0.355, 0.306, 0.265, 0.231, 0.202};
        for (int rcr = 0; rcr <= 10; ++rcr) {
            QVERIFY2(std::abs(FatorFormaCavidades(rcr) - tabela[rcr]) < 0.0015, qPrintable(QString::number(rcr)));
            if (rcr > 0)
                QVERIFY2(std::abs(FatorFormaQuadrados(rcr) - tabela[rcr]) < 0.005, qPrintable(QString::number(rcr)));
        }
    }

    // A published table against the file it was computed from. No maker's sheet
    // giving both its candela values and its table could be read in public
    // sources; this table was computed by a commercial photometric program from
    // a maker's laboratory file, both published in
    // https://github.com/echowuzangye/CU-calculations-based-on-IES-file :
    // ies/7.IES (commit 9d6f3eed, a LED downlight, absolute photometry, so the
    // factors are over the luminaire's own flux) is fotometria/
    // downlight_led_absoluto_2013.ies; ies/CU_table_7.ies.png (commit 7362d5bb),
    // floor cavity 20%, RCR 0 to 10, is the table below. Every cell within 1.
    void tabelaPublicada()
    {
        QFile arquivo(QStringLiteral(FOTOMETRIA_FIXTURES "/downlight_led_absoluto_2013.ies"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const LeituraFotometria l = LeFotometria(arquivo.readAll());
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        const FluxoZonal z = CalculaFluxoZonal(l.fotometria);

        // Ceiling / wall columns of the table.
        const int colunas[][2] = {{80, 70}, {80, 50}, {80, 30}, {80, 10}, {70, 70}, {70, 50},
                                  {70, 30}, {70, 10}, {50, 50}, {50, 30}, {50, 10}, {30, 50},
                                  {30, 30}, {30, 10}, {10, 50}, {10, 30}, {10, 10}, {0, 0}};
        const int tabela[11][18] = {
            {119, 119, 119, 119, 116, 116, 116, 116, 111, 111, 111, 106, 106, 106, 102, 102, 102, 100},
            {111, 107, 103, 100, 108, 105, 101, 99, 100, 98, 95, 97, 94, 93, 93, 91, 90, 88},
            {102, 95, 90, 85, 100, 93, 88, 84, 90, 86, 82, 87, 83, 80, 84, 81, 78, 76},
            {94, 85, 78, 73, 92, 84, 77, 72, 81, 75, 71, 78, 74, 70, 76, 72, 68, 66},
            {87, 77, 69, 63, 85, 75, 68, 63, 73, 67, 62, 71, 65, 61, 69, 64, 60, 58},
            {81, 69, 61, 55, 79, 68, 61, 55, 66, 60, 55, 64, 59, 54, 63, 58, 53, 52},
            {75, 63, 55, 49, 73, 62, 55, 49, 60, 54, 49, 59, 53, 48, 57, 52, 48, 46},
            {70, 58, 50, 44, 68, 57, 49, 44, 55, 49, 44, 54, 48, 43, 53, 47, 43, 41},
            {66, 53, 45, 40, 64, 52, 45, 40, 51, 44, 39, 50, 44, 39, 49, 43, 39, 37},
            {61, 49, 41, 36, 60, 48, 41, 36, 47, 41, 36, 46, 40, 36, 45, 40, 36, 34},
            {58, 45, 38, 33, 57, 45, 38, 33, 44, 37, 33, 43, 37, 33, 42, 37, 33, 31},
        };
        for (int rcr = 0; rcr <= 10; ++rcr)
            for (int c = 0; c < 18; ++c) {
                const auto [teto, parede] = colunas[c];
                const long calculado = std::lround(100 * CoeficienteUtilizacao(z, rcr, teto / 100.0, parede / 100.0, 0.2));
                QVERIFY2(std::abs(calculado - tabela[rcr][c]) <= 1,
                         qPrintable(QStringLiteral("RCR %1, %2/%3/20: %4, publicado %5")
                                        .arg(rcr).arg(teto).arg(parede).arg(calculado).arg(tabela[rcr][c])));
            }
    }

    // One light written in every layout its symmetry allows, IES and EULUMDAT,
    // reads the same distribution and gives the same table.
    void mesmaLuzEmQualquerDisposicao_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QByteArray>("referencia");    // the whole turn, 0 to 360
        QTest::addColumn<int>("familia");

        const std::vector<double> v = gera::Passos(0, 180, 5);
        const auto volta = [&](const gera::Distribuicao &cd) {
            return gera::Ies("IESNA:LM-63-2002", 1000, v, gera::Passos(0, 360, 15), cd);
        };
        const auto ies = [&](const gera::Distribuicao &cd, double de, double ate) {
            return gera::Ies("IESNA:LM-63-2002", 1000, v, gera::Passos(de, ate, 15), cd);
        };
        const auto ldt = [&](int isym, const gera::Distribuicao &cd) { return gera::Eulumdat(isym, 24, v, cd); };
        for (int familia = 0; familia < 4; ++familia) {
            const gera::Distribuicao cd = Familia(familia);
            const QByteArray ref = volta(cd);
            const char *nome[] = {"eixo", "quadrantes", "C0-C180", "C90-C270"};
            const auto linha = [&](const char *disposicao, const QByteArray &arquivo) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(nome[familia], disposicao)))
                    << arquivo << ref << familia;
            };
            linha("IES 0 a 345", ies(cd, 0, 345));
            linha("EULUMDAT Isym 0", ldt(0, cd));
            if (familia == 0) {
                linha("IES um plano", ies(cd, 0, 0));
                linha("EULUMDAT Isym 1", ldt(1, cd));
            }
            if (familia <= 1) {
                linha("IES 0 a 90", ies(cd, 0, 90));
                linha("EULUMDAT Isym 4", ldt(4, cd));
            }
            if (familia <= 2) {
                linha("IES 0 a 180", ies(cd, 0, 180));
                linha("EULUMDAT Isym 2", ldt(2, cd));
            }
            if (familia != 2) {
                linha("IES 90 a 270", ies(cd, 90, 270));
                linha("EULUMDAT Isym 3", ldt(3, cd));
            }
        }
    }
    void mesmaLuzEmQualquerDisposicao()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QByteArray, referencia);
        QFETCH(int, familia);
        const LeituraFotometria l = LeFotometria(arquivo);
        const LeituraFotometria ref = LeFotometria(referencia);
        QVERIFY2(l.Valida(), qPrintable(l.erro));
        QVERIFY2(ref.Valida(), qPrintable(ref.erro));
        // Each plane kept holds the light of its own angle (EULUMDAT's C270-C0-C90
        // half is held as its mirror, C90-C180-C270).
        const Fotometria &f = l.fotometria;
        const gera::Distribuicao cd = Familia(familia);
        for (std::size_t h = 0; h < f.horizontais.size(); ++h)
            for (std::size_t v = 0; v < f.verticais.size(); ++v)
                QVERIFY2(std::abs(f.Candela(h, v) - cd(f.horizontais[h], f.verticais[v])) < 1e-3,
                         qPrintable(QStringLiteral("C%1 gama %2").arg(f.horizontais[h]).arg(f.verticais[v])));
        const FluxoZonal z = CalculaFluxoZonal(f);
        const FluxoZonal zr = CalculaFluxoZonal(ref.fotometria);
        for (std::size_t i = 0; i < z.zonas.size(); ++i)
            QVERIFY2(std::abs(z.zonas[i] - zr.zonas[i]) < 1e-6, qPrintable(QString::number(i)));
        QCOMPARE(CalculaTabelaFatores(f, Padrao()), CalculaTabelaFatores(ref.fotometria, Padrao()));
    }

    void plausibilidade_data()
    {
        QTest::addColumn<QList<LinhaFatores>>("tabela");
        QTest::addColumn<QList<CelulaImplausivel>>("falhas");
        const LinhaFatores a{{80, 50, 20}, {68, 65, 61, 56, 50, 47, 43, 40, 39, 37}};
        const LinhaFatores b{{70, 50, 20}, {66, 63, 59, 54, 48, 44, 41, 38, 37, 35}};
        const LinhaFatores c{{80, 30, 10}, {66, 63, 57, 52, 46, 42, 39, 36, 35, 33}};

        QTest::newRow("coerente") << QList<LinhaFatores>{a, b, c} << QList<CelulaImplausivel>{};
        LinhaFatores x = a;
        x.fatores[9] = 0;
        QTest::newRow("zero") << QList<LinhaFatores>{x} << QList<CelulaImplausivel>{
            {0, 9, "C10 de 80/50/20 é 0: o fator deve estar entre 1 e 150"}};
        // Left empty in a typed row: not checked, in itself or against its neighbours.
        x = a;
        x.fatores[0] = kFatorAusente;
        x.fatores[5] = kFatorAusente;
        QTest::newRow("ausente") << QList<LinhaFatores>{x, b} << QList<CelulaImplausivel>{};
        x = a;
        x.fatores[0] = 151;
        QTest::newRow("acima de 150") << QList<LinhaFatores>{x} << QList<CelulaImplausivel>{
            {0, 0, "C1 de 80/50/20 é 151: o fator deve estar entre 1 e 150"}};
        x = a;
        x.fatores[4] = 57;                 // C5 above C4 (56): a typing slip
        QTest::newRow("cresce com K menor") << QList<LinhaFatores>{x} << QList<CelulaImplausivel>{
            {0, 4, "C5 de 80/50/20 (57) é maior que C4 (56): o fator não cresce quando o índice do local diminui"}};
        x = b;
        x.fatores[2] = 62;                 // 70/50/20 above 80/50/20 (61)
        QTest::newRow("cresce com teto menor") << QList<LinhaFatores>{a, x} << QList<CelulaImplausivel>{
            {1, 2, "C3 de 70/50/20 (62) é maior que C3 de 80/50/20 (61): o fator não cresce quando uma "
                   "refletância diminui"}};
        // 80/30/10 against 70/50/20: one reflectance up, another down, nothing to compare.
        LinhaFatores y = c;
        y.fatores = b.fatores;
        y.fatores[0] = 67;
        QTest::newRow("refletancias cruzadas") << QList<LinhaFatores>{b, y} << QList<CelulaImplausivel>{};
    }
    void plausibilidade()
    {
        QFETCH(QList<LinhaFatores>, tabela);
        QFETCH(QList<CelulaImplausivel>, falhas);
        const auto achadas = ChecaPlausibilidade({tabela.begin(), tabela.end()});
        QCOMPARE(QList<CelulaImplausivel>(achadas.begin(), achadas.end()), falhas);
    }

    // A row saved beside the rest of its table: what it breaks, on itself or on a row it
    // now outranks, and never what was broken before it.
    void linhaNova()
    {
        const LinhaFatores a{{80, 50, 20}, {68, 65, 61, 56, 50, 47, 43, 40, 39, 37}};
        LinhaFatores b{{70, 50, 20}, {66, 63, 59, 54, 48, 44, 41, 38, 37, 35}};
        b.fatores[9] = 0;                                   // already out of range
        LinhaFatores nova = a;
        nova.refletancias = {80, 70, 20};
        nova.fatores[3] = 55;                               // below 80/50/20's C4 (56)
        const std::vector<CelulaImplausivel> falhas = ChecaLinhaNova({a, b}, nova);
        QCOMPARE(QList<CelulaImplausivel>(falhas.begin(), falhas.end()),
                 (QList<CelulaImplausivel>{{0, 3, "C4 de 80/50/20 (56) é maior que C4 de 80/70/20 (55): o fator não "
                                                  "cresce quando uma refletância diminui"}}));
        QCOMPARE(TextoImplausiveis(falhas, 0), QStringLiteral("... e mais 1"));
    }

    void combinacoes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("lidas");        // as Texto(), comma separated; empty on error
        QTest::addColumn<QString>("erro");
        const QString modelo = QStringLiteral("Combinação de refletâncias inválida: \"%1\"; esperado "
                                              "TETO/PAREDE/PLATRB em porcentagem de 0 a 99, por exemplo 80/70/20");
        QTest::newRow("duas") << "80/70/20,30/10/20" << "80/70/20,30/10/20" << "";
        QTest::newRow("brancos") << " 80 / 70 / 20 , 0/0/0" << "80/70/20,0/0/0" << "";
        QTest::newRow("falta uma") << "80/70" << "" << modelo.arg("80/70");
        QTest::newRow("100%") << "80/70/20,100/50/20" << "" << modelo.arg("100/50/20");
        QTest::newRow("negativa") << "80/-5/20" << "" << modelo.arg("80/-5/20");
        QTest::newRow("letras") << "a/b/c" << "" << modelo.arg("a/b/c");
        QTest::newRow("virgula sobrando") << "80/70/20," << "" << modelo.arg("");
    }
    void combinacoes()
    {
        QFETCH(QString, texto);
        QFETCH(QString, lidas);
        QFETCH(QString, erro);
        const LeituraCombinacoes c = LeCombinacoes(texto);
        QStringList t;
        for (const Refletancias &r : c.combinacoes)
            t << r.Texto();
        QCOMPARE(t.join(','), lidas);
        QCOMPARE(c.erro, erro);
    }

    // A stored row may hold any whole percent; 100% has no interreflection that ends.
    void refletanciasCalculaveis()
    {
        QCOMPARE(ChecaRefletancias({99, 0, 99}), std::nullopt);
        QCOMPARE(ChecaRefletancias({80, 100, 20}), QString("Refletância 100 fora de 0 a 99% em 80/100/20"));
        QCOMPARE(ChecaRefletancias({-1, 50, 20}), QString("Refletância -1 fora de 0 a 99% em -1/50/20"));
    }

private:
    // 0: about the axis; 1: quadrants; 2: mirrored on C0-C180; 3: on C90-C270.
    static gera::Distribuicao Familia(int familia)
    {
        const auto g = [](double gama) { return gama <= 90 ? 40 + 400 * std::pow(std::cos(gama * kGrau), 1.2)
                                                           : 40 + 100 * -std::cos(gama * kGrau); };
        switch (familia) {
        case 1: return [g](double c, double gama) { return g(gama) * (1 + 0.3 * std::cos(2 * gera::Quadrante(c) * kGrau)); };
        case 2: return [g](double c, double gama) { return g(gama) * (1 + 0.3 * std::cos(gera::MeiaVoltaC0C180(c) * kGrau)); };
        case 3: return [g](double c, double gama) { return g(gama) * (1 + 0.3 * std::sin(gera::MeiaVoltaC90C270(c) * kGrau)); };
        default: return [g](double, double gama) { return g(gama); };
        }
    }
};

QTEST_APPLESS_MAIN(TesteUtilizacao)
#include "tst_fotometria_utilizacao.moc"
