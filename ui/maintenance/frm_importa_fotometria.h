#pragma once
// "Importar fotometria": what a photometric file holds and the utilization factors computed
// from it for one luminaire, every combination it already has (the catalogue's fifteen when
// it has none), implausible cells in red. Gravar writes them all in one transaction.
#include "calc/fotometria.h"
#include "calc/utilizacao.h"
#include "data/importa_fotometria.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The open-file dialog for photometric files (IES or EULUMDAT; any name: the content tells).
QString EscolheArquivoFotometria(QWidget *pai);

// The file `escolhe` gives, read. None when the choice was cancelled, or when the file cannot be
// read: then the reader's message (naming the line) is shown, followed by `semEfeito`.
struct FotometriaEscolhida {
    QString caminho;
    Fotometria fotometria;
};
std::optional<FotometriaEscolhida> LeFotometriaEscolhida(const std::function<QString()> &escolhe, const QString &semEfeito);

// The texts both maintenance windows show for a file's luminaire.
QString TextoFluxoLampada(const Fotometria &f);   // "3.250 lm", absolute photometry said so
QString TextoDimensoes(const Fotometria &f);      // "comprimento 1,20 m × largura 0,30 m × altura 0,08 m"

class TFrmImportaFotometria : public QDialog {
    Q_OBJECT
public:
    // `luminaria`: the code the window starts with (empty: none yet).
    TFrmImportaFotometria(QSqlDatabase conexao, const QString &arquivo, Fotometria fotometria, const QString &luminaria,
                          QWidget *parent = nullptr);

    QLineEdit *EDT_LUMINARIA;
    QPushButton *BTN_PESQUISA_LUMINARIA; // the luminaire lookup
    QLabel *LBL_DESCRICAO;
    QLabel *LBL_FABRICANTE;
    QLabel *LBL_LAMPADAS;
    QLabel *LBL_FLUXO_LAMPADA;
    QLabel *LBL_FLUXO_TOTAL;
    QLabel *LBL_DIMENSOES;
    QTableWidget *GRD_FATORES;
    QLabel *LBL_AVISO;
    QPushButton *BTN_GRAVAR;
    QPushButton *BTN_CANCELAR;

    const std::vector<LinhaFatores> &Linhas() const { return vLinhas; }
    const std::vector<CelulaImplausivel> &Implausiveis() const { return vImplausiveis; }
    // After a successful Gravar: the luminaire and what was written.
    qint64 Luminaria() const { return vLuminaria; }
    std::optional<ResumoImportacao> Resumo() const { return vResumo; }

    // Reads the luminaire in EDT_LUMINARIA and computes its rows again.
    void AtualizaLuminaria();

private:
    void MontaTela(const QString &arquivo);
    void MostraLinhas(const std::vector<bool> &substitui);
    void Grava();

    QSqlDatabase vConexao;
    Fotometria vFotometria;
    FluxoZonal vZonal;
    std::vector<LinhaFatores> vLinhas;
    std::vector<CelulaImplausivel> vImplausiveis;
    qint64 vLuminaria = 0;
    bool vLuminariaExiste = false;
    std::optional<ResumoImportacao> vResumo;
};
