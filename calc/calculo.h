#pragma once
// The lumen-method calculation, pure: no window, no database.
//
// How the main window uses it
// ---------------------------
// 1. Read the fields' texts as they are into a DadosCalculo, plus the depreciation
//    factor and the rotation box's state. Nothing is parsed by the window.
// 2. Field exit: `if (auto f = ChecaSaidaCampo(d, entrada))` show f->mensagem with
//    Mensagem, focus the control of f->entrada unless it is Entrada::Nenhuma, return.
//    Leaving the room's name with a name and !HaLuminariaSelecionada(d.CodigoLuminaria)
//    opens the picker (window logic). Cleanliness: FatorDepreciacaoDe(text, current).
// 3. Calculate / rotate:
//        const ExecucaoCalculo r = CalculaDados(d, TipoCalculo::Geral,
//            leitor,                          // data/cavidade.h gives one, a LeitorFator
//            areaDoDesenho);
//    Show the results r says it produced (temIndiceFator, temGrade, temQtdeLampadas,
//    temDistribuicao, in that order), replace the drawing by r.desenho when
//    temDistribuicao; then, if r.falha, show it as in 2 and open the picker when
//    falha->abrePesquisa. A stopped calculation has produced nothing after a failed
//    opening check, index or factor lookup; index, factor, rows and columns after the
//    full calculation's rows/columns check.
//    The re-layout (TipoCalculo::Posicionamento) needs no factor reader.
//
// Every count is bounded (kMaiorContagem) and every value finite: inputs that
// would break this are refused with "Informe um valor válido".

#include "calc/desenho.h"
#include "calc/falha.h"
#include "calc/numeros.h"
#include "calc/resultado.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The inputs of one calculation, as the main window's controls show them.
struct DadosCalculo {
    QString NomeAmbiente;
    QString Largura = "0";           // m
    QString Comprimento = "0";       // m
    QString Altura = "0";            // m
    QString PlanoTrabalho = "0";     // m
    QString AlturaInstalacao = "0";  // m, from the floor
    QString Teto;                    // percent, exactly as shown (not trimmed)
    QString Parede;
    QString Plano;
    QString CondicaoAmbiente = "Limpo";
    double FatorDepreciacao = 0.8;
    QString Iluminancia;             // whole lux
    QString CodigoLuminaria;         // "(...)" or blank: none selected
    QString FluxoLampada;            // lumens per lamp
    QString LampadasPorLuminaria;
    QString LarguraLuminaria;        // metres
    QString ComprimentoLuminaria;    // metres
    QString Linhas = "0";            // the grid the user set (re-layout)
    QString Colunas = "0";
    bool Rotacao = false;
    QString NumLuminarias = "0";     // the count shown, which the re-layout keeps
    QString FatorUT = "0";           // the factor shown, which the re-layout keeps
};

struct ResultadoCalculo {
    double Indice = 0;               // two decimals
    double FatorUT = 0;              // stored percent / 100
    qint64 QtdeLampadas = 0;
    qint64 NumLuminarias = 0;
    qint64 Linhas = 0;
    qint64 Colunas = 0;
    // Axis distances in metres, unrounded (shown with FormataMilhar): between axes along the
    // room's length and width, and from the wall to the first axis.
    double DistCompLum = 0;
    double DistLargLum = 0;
    double DistCompParede = 0;
    double DistLargParede = 0;
    bool NaoCabeComprimento = false; // luminaires overlap along the length
    bool NaoCabeLargura = false;     // along the width
    qint64 IluminanciaObtida = 0;    // whole lux the grid laid out gives
    qint64 IluminanciaPedida = 0;    // whole lux asked for
    // What the memorial shows of the method (full calculation; the re-layout leaves them 0).
    QString Coluna;                  // factor column read for the index ("C1".."C10")
    double FatorDepreciacao = 0;     // the factor the count was divided by
    double LampadasCalculadas = 0;   // lamps before rounding
    double FluxoInstalado = 0;       // lumens of the grid laid out: places x lamps x flux
};

// The warnings a result carries, one line each, in the user's words.
QStringList AvisosResultado(const ResultadoCalculo &r);
// The same warnings, in the same order, short enough for one line of the result panel.
QStringList AvisosResultadoCurtos(const ResultadoCalculo &r);

// "G" (full calculation) and "P" (re-layout with the rows and columns the user set).
enum class TipoCalculo { Geral, Posicionamento };

// Counts above this are refused: 15 digits, exact in a double and far inside qint64.
inline constexpr qint64 kMaiorContagem = 999999999999999;

// ---- Inputs ---------------------------------------------------------------

// Depreciation factor of a cleanliness text; a text matching none keeps `atual`.
double FatorDepreciacaoDe(const QString &condicao, double atual);

// No luminaire while the code shows "(...)" or blanks.
bool HaLuminariaSelecionada(const QString &codigoLuminaria);

// ---- Field-exit checks (the field being left) -------------------------------

std::optional<Falha> ValidaDados(const QString &texto, Entrada entrada); // blank or no number
std::optional<Falha> ChecaTamanho(const DadosCalculo &d, Entrada entrada); // Largura / Comprimento
std::optional<Falha> ChecaSaidaNomeAmbiente(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaLargura(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaComprimento(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaAltura(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaPlanoTrabalho(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaAlturaInstalacao(const DadosCalculo &d);
std::optional<Falha> ChecaSaidaIluminacao(const DadosCalculo &d); // focus stays: Entrada::Nenhuma
// The one of the above for `entrada`; an input with no exit check passes.
std::optional<Falha> ChecaSaidaCampo(const DadosCalculo &d, Entrada entrada);

// ---- Opening checks of every calculation, in order --------------------------

std::optional<Falha> ChecaNomeAmbiente(const DadosCalculo &d);          // 1
std::optional<Falha> ChecaLarguraAmbiente(const DadosCalculo &d);       // 2
std::optional<Falha> ChecaComprimentoAmbiente(const DadosCalculo &d);   // 3
std::optional<Falha> ChecaAlturaInstalacao(const DadosCalculo &d);      // 4
std::optional<Falha> ChecaAlturaAmbiente(const DadosCalculo &d);        // 5
std::optional<Falha> ChecaRefletanciaTeto(const DadosCalculo &d);       // 6
std::optional<Falha> ChecaRefletanciaParede(const DadosCalculo &d);     // 7
std::optional<Falha> ChecaRefletanciaPlano(const DadosCalculo &d);      // 8
std::optional<Falha> ChecaIluminancia(const DadosCalculo &d);           // 9
std::optional<Falha> ChecaFluxoLampada(const DadosCalculo &d);          // 10
std::optional<Falha> ChecaLampadasPorLuminaria(const DadosCalculo &d);  // 11
// The eleven in order; the first failure.
std::optional<Falha> ChecaAbertura(const DadosCalculo &d);

// ---- Room index and factor column -------------------------------------------

// Room index rounded to two decimals; none when the installation height is at
// or below the work plane (or the room has no extent).
std::optional<double> CalculaIndice(double largura, double comprimento, double planoTrabalho,
                                    double alturaInstalacao);
// "C1".."C10" for a rounded index; empty below 0,50. 0,60-0,69 reads C8; C9 is never read.
QString ColunaPorIndice(double indice);

// What the factor lookup needs.
struct ConsultaFator {
    QString CodigoLuminaria;
    QString Teto, Parede, Plano;     // texts as the fields show them
    double Indice = 0;               // rounded
    QString Coluna;                  // "C1".."C10"
};
// What it answers: the stored factor in percent, or the message to show (the focus stays).
// A factor of 0 or less counts as none found.
using LeitorFator = std::function<Resultado<qint64>(const ConsultaFator &)>;

// ---- Counts, grid, spacings --------------------------------------------------

// Illuminance of a grid, whole lux: places x lamps x flux x factor x depreciation / area.
qint64 CalculaIluminanciaObtida(qint64 linhas, qint64 colunas, double lampadasPorLuminaria, double fluxo,
                                double fatorUT, double fatorDepreciacao, double area);

// Lumens of a grid: places x lamps per luminaire x flux per lamp (0 for an empty grid).
double CalculaFluxoInstalado(qint64 linhas, qint64 colunas, double lampadasPorLuminaria, double fluxo);

// Lamps: illuminance x area / (flux x factor x depreciation), halves to even,
// an odd result made even. None when the count would pass kMaiorContagem.
std::optional<qint64> CalculaLampadas(double iluminancia, double area, double fluxo, double fatorUT,
                                      double fatorDepreciacao);
// Lamps / lamps per luminaire, halves to even. None when above kMaiorContagem.
std::optional<qint64> CalculaLuminarias(qint64 lampadas, double lampadasPorLuminaria);

struct Grade {
    qint64 Linhas = 0;
    qint64 Colunas = 0;
};
// Square root whole: r x r; otherwise columns = r cut, rows = luminaires / columns halves to even.
Grade CalculaGrade(qint64 numLuminarias);

struct Espacamentos {
    double DistCompLum = 0, DistLargLum = 0, DistCompParede = 0, DistLargParede = 0;
    bool NaoCabeComprimento = false, NaoCabeLargura = false;
};
// Axis distances: length / columns and width / rows, half of each from the wall. The rotation
// turns the luminaires, not the room: it only swaps which luminaire side lies along the length
// (its width unturned) for the fit check. Luminaire dimensions in metres, like the room's.
Espacamentos CalculaEspacamentos(double largura, double comprimento, double larguraLuminaria,
                                 double comprimentoLuminaria, qint64 linhas, qint64 colunas, bool rotacao);

// ---- The calculation ----------------------------------------------------------

struct ExecucaoCalculo {
    std::optional<Falha> falha;          // why it stopped; empty when it ran to the end
    // Which results it produced, in the order it produces them.
    bool temIndiceFator = false;         // Indice, FatorUT
    bool temGrade = false;               // Linhas, Colunas (the grid proposed)
    bool temQtdeLampadas = false;        // QtdeLampadas
    bool temDistribuicao = false;        // NumLuminarias, the four spacings, the fit and achieved
                                         // illuminance, and the drawing
    ResultadoCalculo resultado;
    GeometriaDesenho desenho;            // valid when temDistribuicao
};

// `leFator` is asked once, in the full calculation only, after the opening
// checks and the index; `areaDesenho` is the drawing's client size.
ExecucaoCalculo CalculaDados(const DadosCalculo &d, TipoCalculo tipo, const LeitorFator &leFator,
                             QSize areaDesenho);
