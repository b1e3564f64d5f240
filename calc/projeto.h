#pragma once
// A project: the rooms of a building, each with every input of the main window and the figures
// of its last calculation. Pure: the file is read and written by projeto/arquivo_projeto.h and
// the catalogue is asked by projeto/recalculo_projeto.h.
//
// Inputs are kept as the window's controls show them (texts, "8,00", "1.250"), so a room goes
// from the window to the project and back without a conversion of its own; the file stores them
// as numbers and gives them back in the same display forms.
#include "calc/calculo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Most rooms a project holds (a building, not a city: the file refuses more).
inline constexpr qsizetype kMaisAmbientes = 2000;

// The luminaire a room was calculated with: the catalogue's values as the main window's labels
// show them (LBL_CODIGO, LBL_DESCRICAO, LBL_FLUXO, LBL_QTDE, LBL_LARGURA, LBL_COMPRIMENTO) and a
// fingerprint of its utilization-factor table at that time. No luminaire: every field blank (the
// labels' "(...)" placeholders are no values).
struct LuminariaAmbiente {
    QString Codigo;       // "12"; blank: none selected
    QString Descricao;
    QString FluxoLampada; // lumens per lamp, "3000"; blank when the catalogue leaves it blank
    QString Lampadas;     // lamps per luminaire, "2"
    QString Largura;      // metres, "0,62"
    QString Comprimento;  // metres, "1,20"
    QString TabelaFator;  // ImpressaoTabelaFator of its rows; blank: not known

    bool operator==(const LuminariaAmbiente &) const = default;
    // The same catalogue values, the fingerprint aside.
    bool MesmosDados(const LuminariaAmbiente &o) const;
};

// Every input of the main window for one room.
struct EntradasAmbiente {
    QString NomeAmbiente;               // Ednomamb
    QString Largura = "0,00";           // Edlargura ... Edaltinst, metres
    QString Comprimento = "0,00";
    QString Altura = "0,00";
    QString PlanoTrabalho = "0,00";
    QString AlturaInstalacao = "0,00";
    QString CondicaoAmbiente = "Limpo"; // cbcondamb
    QString TipoAmbiente = "Claro";     // cntipoamb
    QString Teto = "80";                // cbteto, cbparede, cbplantrab: whole percent or blank
    QString Parede = "70";
    QString Plano = "20";
    QString Atividade;                  // cenivilum
    QString Iluminancia;                // Ediluminacao: whole lux
    LuminariaAmbiente Luminaria;
    QString Linhas = "0";               // EDT_LINHA, EDT_COLUNA
    QString Colunas = "0";
    bool Rotacao = false;               // CHK_ROTACAO

    bool operator==(const EntradasAmbiente &) const = default;
};

// What the last calculation of a room produced: the numbers, which of them (as ExecucaoCalculo
// says), and the message that stopped it. The drawing is made again from these when needed.
struct FigurasAmbiente {
    bool temIndiceFator = false;
    bool temGrade = false;
    bool temQtdeLampadas = false;
    bool temDistribuicao = false;
    ResultadoCalculo resultado;
    QString falha; // blank: it ran to the end
};
bool operator==(const FigurasAmbiente &a, const FigurasAmbiente &b);
FigurasAmbiente FigurasDe(const ExecucaoCalculo &x);

// One room of a project.
struct Ambiente {
    EntradasAmbiente entradas;
    std::optional<FigurasAmbiente> figuras; // none: never calculated

    // Set by the recalculation of an opened project, never saved: why the room is marked and the
    // figures and luminaire the file held, shown beside the new ones.
    bool luminariaAusente = false; // its luminaire is no longer in the catalogue
    bool luminariaMudou = false;   // the catalogue's values of its luminaire changed
    bool tabelaMudou = false;      // its utilization-factor table changed
    bool figurasMudaram = false;   // the new figures differ from the saved ones
    std::optional<FigurasAmbiente> figurasSalvas;
    std::optional<LuminariaAmbiente> luminariaSalva;

    bool operator==(const Ambiente &) const = default;
    bool Marcado() const { return luminariaAusente || luminariaMudou || tabelaMudou || figurasMudaram; }
    // The marks in the user's words, one line each.
    QStringList Avisos() const;
};

// The calculation's inputs for a room (the depreciation factor from its cleanliness).
DadosCalculo DadosDe(const EntradasAmbiente &e);

// The calculation the main window runs for a room it loads: the full calculation, then, when the
// room's rows and columns are not the grid it proposes (the user set them and laid them out
// again), the re-layout with them. A saved grid that no longer fits the new count gives way to the
// proposed one. `leFator` and `areaDesenho` as CalculaDados takes them.
ExecucaoCalculo CalculaAmbiente(const EntradasAmbiente &e, const LeitorFator &leFator, QSize areaDesenho = {});

// Recalculates a room opened from a file against the catalogue as it is today: `hoje` is its
// luminaire's values now (TabelaFator filled), none when the catalogue no longer has it. The new
// values replace the luminaire's in the inputs; the room is marked where anything changed, with the
// saved figures and luminaire kept beside. A room without a luminaire is calculated as it stands;
// a room never calculated stays uncalculated (its luminaire is still read again).
void RecalculaAmbiente(Ambiente &a, const std::optional<LuminariaAmbiente> &hoje, const LeitorFator &leFator);

// The project: at least one room, in the user's order, the file it came from and whether it
// changed since it was opened or saved.
class Projeto {
public:
    // A new project: unnamed, one empty room, not modified.
    Projeto();

    QString Arquivo() const { return vArquivo; }         // blank: never saved
    void DefineArquivo(const QString &arquivo) { vArquivo = arquivo; }
    // The file's name without folder and extension; "Sem título" while unnamed.
    QString Nome() const;

    bool Modificado() const { return vModificado; }
    void MarcaModificado() { vModificado = true; }
    void MarcaSalvo() { vModificado = false; }

    const QList<Ambiente> &Ambientes() const { return vAmbientes; }
    qsizetype Quantidade() const { return vAmbientes.size(); }
    const Ambiente &AmbienteEm(qsizetype i) const { return vAmbientes.at(i); }

    // Each answers false (changing nothing) for an index outside the list, a full project or the
    // deletion of the last room; a change marks the project modified.
    bool DefineAmbiente(qsizetype i, const Ambiente &a);  // modified only when it differs
    bool Adiciona(const Ambiente &a = {});                // at the end
    bool Duplica(qsizetype i);                            // the copy right after the original
    bool Exclui(qsizetype i);
    bool Move(qsizetype de, qsizetype para);              // de's room ends at para

    // Replaces every room at once (a file read); `ambientes` must not be empty.
    void DefineAmbientes(QList<Ambiente> ambientes);

private:
    QList<Ambiente> vAmbientes;
    QString vArquivo;
    bool vModificado = false;
};
