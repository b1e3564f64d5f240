#pragma once
// The calculation report ("CÁLCULO LUMINOTÉCNICO"): what the main window's report command runs.
//
// How the main window uses it (JvBitmapButton3Click):
//     DadosRelatorio d;             // the texts the controls display now
//     d.NomeAmbiente = Ednomamb->text(); ... d.CodigoLuminaria = LBL_CODIGO->text();
//     d.Linhas = EDT_LINHA->text(); d.Colunas = EDT_COLUNA->text();
//     d.Memorial = ...; d.Desatualizado = ...; // the last results and whether inputs changed since
//     GeraFichaTecnica(d, this);    // shows a message or the modal preview
#include "calc/falha.h"
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"

#include <QString>
#include <QWidget>
#include <optional>

inline constexpr const char *MsgModeloAusente = "Arquivo de impressão indisponível, entre em contato com o suporte";
inline constexpr const char *MsgDadosIndisponiveis = "Dados indisponíveis, execute o processamento do cálculo";
inline constexpr const char *MsgCalculoDesatualizado =
    "Os dados foram alterados depois do último cálculo. Processe o cálculo novamente para gerar a ficha técnica";
inline constexpr const char *MsgVisualizacaoIndisponivel =
    "Visualização da ficha técnica indisponível, entre em contato com o suporte";

// The main window's displayed texts, copied as they stand (already formatted there).
struct DadosRelatorio {
    QString NomeAmbiente;      // Ednomamb
    QString Largura;           // Edlargura
    QString Comprimento;       // Edcomprimento
    QString Altura;            // Edaltura
    QString AlturaInstalacao;  // Edaltinst
    QString PlanoTrabalho;     // Edplantrab
    QString IndiceTeto;        // cbteto
    QString IndiceParede;      // cbparede
    QString IndicePiso;        // cbplantrab
    QString FatorPerda;        // cbcondamb
    QString FluxoLuminoso;     // LBL_FLUXO
    QString ModeloLuminaria;   // LBL_DESCRICAO
    QString QtdeLuminaria;     // lbresult_numlum
    QString Iluminancia;       // Ediluminacao
    QString DistLargLum;       // LBL_LARG_LUM_DISTRIB
    QString DistCompLum;       // LBL_COMP_LUM_DISTRIB
    QString DistLargLumParede; // LBL_LARG_DISTANCIA_PAREDE
    QString DistCompLumParede; // LBL_COMP_DISTANCIA_PAREDE
    QString CodigoLuminaria;   // LBL_CODIGO (finds the picture)
    QString Linhas;            // EDT_LINHA (checks only)
    QString Colunas;           // EDT_COLUNA (checks only)
    // The calculation memorial (second page); none: the first page alone.
    std::optional<MemorialCalculo> Memorial;
    // An input changed after the calculation: the results shown are not those of the inputs.
    bool Desatualizado = false;
};

// The template beside the program: <program folder>/FichaTecnica.fr3.
QString CaminhoModeloFicha(const QString &pasta = {});

// The report's checks, in their order: template present, rows, columns, results up to date.
std::optional<Falha> ChecaModeloFicha(const QString &caminhoModelo);
std::optional<Falha> ChecaPosicionamento(const QString &texto); // EDT_LINHA or EDT_COLUNA
std::optional<Falha> ChecaFichaTecnica(const DadosRelatorio &dados, const QString &caminhoModelo);

// Fills CDS_DADOS_ (the texts, then the picture through QRY_LUM_) and stores the record.
// Any failure: MsgVisualizacaoIndisponivel (the cause for developers in `causa`).
std::optional<Falha> PreparaRegistroFicha(const DadosRelatorio &dados, QString *causa = nullptr);
// PreparaRegistroFicha, then reads the template. Any failure: MsgVisualizacaoIndisponivel (the cause for developers in `causa`).
std::optional<Falha> PreparaFichaTecnica(const DadosRelatorio &dados, const QString &caminhoModelo,
                                         ModeloFicha &modelo, QString *causa = nullptr);

// The report command: checks, prepares and opens the modal preview; a failure is shown
// through Mensagem and nothing else happens. Returns when the preview closes.
void GeraFichaTecnica(const DadosRelatorio &dados, QWidget *pai = nullptr, const QString &caminhoModelo = {});
