#include "calc/utilizacao.h"

#include "calc/numeros.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// The zonal-cavity method (IES Lighting Handbook, "coefficient of utilization";
// IES LM-57, Recommended Procedure for Calculating Coefficients of Utilization):
// the room cavity between the luminaires' plane and the work plane is an
// enclosure of three diffuse surfaces, the ceiling cavity above (its effective
// reflectance), the walls, and the floor cavity below (effective reflectance =
// the work-plane reflectance here). The luminaires' upward flux reaches the
// ceiling cavity; of the downward flux the direct ratio reaches the floor cavity
// and the rest the walls. Interreflection among the three surfaces then gives
// the flux received by the floor cavity, over the lamps' flux: the coefficient
// of utilization.

namespace {

// Zonal multipliers for the downward 10-degree zones 0-10 ... 80-90: the share of
// a zone's flux falling directly on the floor cavity, exp(-A * RCR^B) (IES).
constexpr std::array<double, 9> kZonalA = {0.000, 0.041, 0.070, 0.100, 0.136, 0.190, 0.315, 0.640, 2.100};
constexpr std::array<double, 9> kZonalB = {0.00, 0.98, 1.05, 1.12, 1.16, 1.25, 1.25, 1.25, 0.80};

} // namespace

QString Refletancias::Texto() const
{
    return QStringLiteral("%1/%2/%3").arg(teto).arg(parede).arg(plano);
}

double RazaoDireta(const FluxoZonal &z, double rcr)
{
    double direto = 0;
    double descendente = 0;
    for (std::size_t n = 0; n < kZonalA.size(); ++n) {
        const double multiplicador = rcr > 0 ? std::exp(-kZonalA[n] * std::pow(rcr, kZonalB[n])) : 1.0;
        direto += multiplicador * z.zonas[n];
        descendente += z.zonas[n];
    }
    return descendente > 0 ? direto / descendente : 0.0;
}

double FatorFormaCavidades(double rcr)
{
    // The IES fit of the form factor between two facing cavity planes of a room cavity.
    return 0.026 + 0.503 * std::exp(-0.270 * rcr) + 0.470 * std::exp(-0.119 * rcr);
}

double CoeficienteUtilizacao(const FluxoZonal &z, double rcr, double teto, double parede, double plano)
{
    if (!(z.lampadas > 0))
        return 0;
    const double descendente = z.Descendente() / z.lampadas;
    const double ascendente = z.Ascendente() / z.lampadas;

    // No walls: floor and ceiling cavities face each other alone; the floor gets the
    // downward flux and what the ceiling reflects, over and over.
    if (!(rcr > 0))
        return (descendente + teto * ascendente) / (1 - teto * plano);

    const double d = RazaoDireta(z, rcr);
    const double f = FatorFormaCavidades(rcr);   // ceiling <-> floor
    // Walls to floor (and to ceiling): by reciprocity, with wall area / floor area = RCR / 2,5.
    const double g = 2.5 * (1 - f) / rcr;
    // Flux received (fractions of the lamps' flux) by floor P, ceiling T and walls W:
    //   P = d·down        + ρt·f·T     + ρw·g·W
    //   T = up            + ρp·f·P     + ρw·g·W
    //   W = (1−d)·down    + ρt(1−f)·T  + ρp(1−f)·P + ρw(1−2g)·W
    const double a[3][3] = {
        {1, -teto * f, -parede * g},
        {-plano * f, 1, -parede * g},
        {-plano * (1 - f), -teto * (1 - f), 1 - parede * (1 - 2 * g)},
    };
    const double b[3] = {d * descendente, ascendente, (1 - d) * descendente};
    const auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
               + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    double p[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p[i][j] = j == 0 ? b[i] : a[i][j];
    return det(p) / det(a);            // Cramer's rule for P
}

LinhaFatores CalculaLinhaFatores(const FluxoZonal &z, Refletancias r)
{
    LinhaFatores linha;
    linha.refletancias = r;
    for (std::size_t c = 0; c < kIndicePorColuna.size(); ++c) {
        const double cu = CoeficienteUtilizacao(z, 5.0 / kIndicePorColuna[c], r.teto / 100.0, r.parede / 100.0,
                                                r.plano / 100.0);
        // A broken file (lamps rated far below the light measured) can give any
        // number: kept representable, and the plausibility check points it out.
        const double percentual = ArredondaPar(cu * 100.0);
        linha.fatores[c] = std::isfinite(percentual) ? int(std::clamp(percentual, 0.0, 9999.0)) : 0;
    }
    return linha;
}

std::vector<LinhaFatores> CalculaTabelaFatores(const Fotometria &f, const std::vector<Refletancias> &combinacoes)
{
    const FluxoZonal z = CalculaFluxoZonal(f);
    std::vector<LinhaFatores> tabela;
    tabela.reserve(combinacoes.size());
    for (const Refletancias &r : combinacoes)
        tabela.push_back(CalculaLinhaFatores(z, r));
    return tabela;
}

std::optional<QString> ChecaRefletancias(Refletancias r)
{
    for (int v : {r.teto, r.parede, r.plano})
        if (v < 0 || v > 99)
            return QStringLiteral("Refletância %1 fora de 0 a 99% em %2").arg(v).arg(r.Texto());
    return std::nullopt;
}

LeituraCombinacoes LeCombinacoes(const QString &texto)
{
    LeituraCombinacoes r;
    const QStringList partes = texto.split(QLatin1Char(','));
    for (const QString &parte : partes) {
        const QStringList v = parte.trimmed().split(QLatin1Char('/'));
        Refletancias c;
        bool ok = v.size() == 3;
        int *campos[3] = {&c.teto, &c.parede, &c.plano};
        for (int i = 0; ok && i < 3; ++i) {
            const auto n = LeInteiro(v[i]);
            ok = n && *n >= 0 && *n <= 99;
            if (ok)
                *campos[i] = int(*n);
        }
        if (!ok) {
            r.combinacoes.clear();
            r.erro = QStringLiteral("Combinação de refletâncias inválida: \"%1\"; esperado TETO/PAREDE/PLATRB em "
                                    "porcentagem de 0 a 99, por exemplo 80/70/20")
                         .arg(parte.trimmed());
            return r;
        }
        r.combinacoes.push_back(c);
    }
    return r;
}

std::vector<CelulaImplausivel> ChecaPlausibilidade(const std::vector<LinhaFatores> &linhas)
{
    std::vector<CelulaImplausivel> falhas;
    const auto coluna = [](std::size_t c) { return QStringLiteral("C%1").arg(c + 1); };
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaFatores &l = linhas[i];
        for (std::size_t c = 0; c < l.fatores.size(); ++c) {
            const int v = l.fatores[c];
            if (v == kFatorAusente)
                continue;
            if (v < 1 || v > 150) {
                falhas.push_back({int(i), int(c), QStringLiteral("%1 de %2 é %3: o fator deve estar entre 1 e 150")
                                                      .arg(coluna(c), l.refletancias.Texto()).arg(v)});
                continue;
            }
            if (c > 0 && l.fatores[c - 1] >= 1 && v > l.fatores[c - 1])
                falhas.push_back({int(i), int(c),
                                  QStringLiteral("%1 de %2 (%3) é maior que %4 (%5): o fator não cresce quando o "
                                                 "índice do local diminui")
                                      .arg(coluna(c), l.refletancias.Texto()).arg(v).arg(coluna(c - 1))
                                      .arg(l.fatores[c - 1])});
            // Against every row with all three reflectances at or above this one's.
            for (std::size_t j = 0; j < linhas.size(); ++j) {
                const LinhaFatores &m = linhas[j];
                const Refletancias &a = l.refletancias;
                const Refletancias &b = m.refletancias;
                if (j == i || a == b || b.teto < a.teto || b.parede < a.parede || b.plano < a.plano)
                    continue;
                const int w = m.fatores[c];
                if (w >= 1 && v > w) {
                    falhas.push_back({int(i), int(c),
                                      QStringLiteral("%1 de %2 (%3) é maior que %1 de %4 (%5): o fator não cresce "
                                                     "quando uma refletância diminui")
                                          .arg(coluna(c), a.Texto()).arg(v).arg(b.Texto()).arg(w)});
                    break;
                }
            }
        }
    }
    return falhas;
}

std::vector<CelulaImplausivel> ChecaLinhaNova(const std::vector<LinhaFatores> &outras, const LinhaFatores &nova)
{
    const std::vector<CelulaImplausivel> antes = ChecaPlausibilidade(outras);
    std::vector<LinhaFatores> depois = outras;
    depois.push_back(nova);
    std::vector<CelulaImplausivel> novas;
    for (const CelulaImplausivel &c : ChecaPlausibilidade(depois))
        if (std::find(antes.begin(), antes.end(), c) == antes.end())
            novas.push_back(c);
    return novas;
}

QString TextoImplausiveis(const std::vector<CelulaImplausivel> &falhas, std::size_t maximo)
{
    QStringList linhas;
    for (std::size_t i = 0; i < falhas.size() && i < maximo; ++i)
        linhas << falhas[i].motivo;
    if (falhas.size() > maximo)
        linhas << QStringLiteral("... e mais %1").arg(falhas.size() - maximo);
    return linhas.join(QLatin1Char('\n'));
}
