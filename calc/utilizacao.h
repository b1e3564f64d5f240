#pragma once
// Utilization factors from a luminaire's photometry, by the IES zonal-cavity
// method (coefficient of utilization), and the plausibility check every
// stored factor table gets. Pure: QtCore only.
//
//   const FluxoZonal z = CalculaFluxoZonal(fotometria);          // fotometria.h
//   for (const Refletancias &r : kCombinacoesPadrao)
//       LinhaFatores linha = CalculaLinhaFatores(z, r);           // C1..C10 as tb_ies stores them
//
// A factor is the flux reaching the work plane over the lamps' flux, in whole
// percent. Each column is computed at the lowest room index of its band, so a
// stored factor never overstates its band (see kIndicePorColuna).

#include "calc/fotometria.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Ceiling, wall and work-plane reflectance in whole percent (TETO, PAREDE, PLATRB).
struct Refletancias {
    int teto = 0;
    int parede = 0;
    int plano = 0;
    bool operator==(const Refletancias &) const = default;
    QString Texto() const;             // "80/70/20"
};

// The fifteen combinations of the sample catalogue's tables, which hold the
// three presets of the main window (80/70/20, 70/50/20, 30/10/20): what a
// luminaire's table carries when it has none of its own.
inline constexpr std::array<Refletancias, 15> kCombinacoesPadrao = {{
    {80, 70, 20}, {80, 70, 10}, {80, 50, 20}, {80, 50, 10}, {80, 30, 10}, {70, 70, 20}, {70, 50, 20}, {70, 50, 10},
    {70, 30, 10}, {50, 50, 10}, {50, 30, 10}, {50, 10, 10}, {30, 30, 10}, {30, 10, 20}, {30, 10, 10},
}};

// Room index K at which each column C1..C10 is computed: the lowest index of
// the band the column serves (C8 and C9 both at 0,60, as 0,60-0,69 reads C8):
//
//   column   C1    C2    C3    C4    C5    C6    C7    C8    C9    C10
//   K       5,00  2,50  2,00  1,25  1,00  0,80  0,70  0,60  0,60  0,50
//
// The room cavity ratio is 5 / K.
inline constexpr std::array<double, 10> kIndicePorColuna = {5.00, 2.50, 2.00, 1.25, 1.00, 0.80, 0.70, 0.60, 0.60, 0.50};

// One row of a luminaire's table: the reflectances and C1..C10 in whole percent.
struct LinhaFatores {
    Refletancias refletancias;
    std::array<int, 10> fatores{};
    bool operator==(const LinhaFatores &) const = default;
};

// Reflectances as fractions (each below 1). `rcr` = 5 / K, 0 for an endless room.
// Direct ratio: the share of the downward flux that reaches the floor cavity unreflected.
double RazaoDireta(const FluxoZonal &z, double rcr);
// Form factor from the ceiling cavity to the floor cavity of the room cavity.
double FatorFormaCavidades(double rcr);
// Coefficient of utilization as a fraction of the lamps' flux.
double CoeficienteUtilizacao(const FluxoZonal &z, double rcr, double teto, double parede, double plano);

// C1..C10 for one combination, rounded to whole percent.
LinhaFatores CalculaLinhaFatores(const FluxoZonal &z, Refletancias r);
std::vector<LinhaFatores> CalculaTabelaFatores(const Fotometria &f, const std::vector<Refletancias> &combinacoes);

// Reflectances accepted for a calculation: whole percent from 0 to 99.
std::optional<QString> ChecaRefletancias(Refletancias r);

// "80/70/20,80/50/20": the combinations, or the message for the first bad one.
struct LeituraCombinacoes {
    std::vector<Refletancias> combinacoes;
    QString erro;
};
LeituraCombinacoes LeCombinacoes(const QString &texto);

// ---- Plausibility of a stored table (by hand or imported) ------------------------------------
//
// Every factor between 1 and 150; none rising as K falls (C1 >= C2 >= ... >= C10);
// none rising as a reflectance falls (a row whose three reflectances are all at
// or below another's never has a larger factor in the same column). A factor
// passed as 0 is reported as out of range; one passed as kFatorAusente (a cell
// left empty, which the calculation reports when it needs it) is not checked.
inline constexpr int kFatorAusente = -1;

struct CelulaImplausivel {
    int linha = 0;                     // index into the rows given
    int coluna = 0;                    // 0 for C1 ... 9 for C10
    QString motivo;                    // Portuguese, for the user
    bool operator==(const CelulaImplausivel &) const = default;
};
std::vector<CelulaImplausivel> ChecaPlausibilidade(const std::vector<LinhaFatores> &linhas);
// What saving `nova` beside `outras` (the rest of the luminaire's table) breaks that was not
// broken before: cells of `nova` itself (linha == outras.size()) and cells of other rows it
// makes implausible.
std::vector<CelulaImplausivel> ChecaLinhaNova(const std::vector<LinhaFatores> &outras, const LinhaFatores &nova);
// The reasons one a line, the first `maximo` of them and how many more.
QString TextoImplausiveis(const std::vector<CelulaImplausivel> &falhas, std::size_t maximo = 8);
