#pragma once
// The luminaire picker. TFrmPesquisa: a borderless window with a title strip and a grid
// over CDS_PESQ_ (the shared rows model), whose column titles are copied from the source
// query's fields when shown. TFrmPesquisaLuminaria: the catalogue and the current row's two pictures; it
// answers what the user chose (Escolhe) and leaves applying it to its caller.
#include "calc/resultado.h"
#include "data/dm_dados.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QVariant>

#include <functional>

class QFrame;
class QLabel;
class QTableView;
class TFaixaTitulo;
class TModeloLinhas;
class TVistaImagem;

// The chosen luminaire: every value at once, texts as the main window shows them.
struct LuminariaEscolhida {
    QString codigo, descricao, fluxo, qtde, largura, comprimento;
    QImage imagemLuminaria, imagemCurva; // null: no picture
};

// What the picker answers: a luminaire, "none" (a row with no code: clear the luminaire),
// or nothing (closed without a choice, or the catalogue could not be read).
struct EscolhaLuminaria {
    enum class Tipo { Cancelada, Nenhuma, Luminaria };
    Tipo tipo = Tipo::Cancelada;
    LuminariaEscolhida luminaria; // with Tipo::Luminaria
};

class TFrmPesquisa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisa(QWidget *parent = nullptr);

    // Shows the window modally over its parent's window; false when the rows could not be read
    // (the user was told why and the window never opened).
    bool Executa();

    QFrame *Panel1;
    TFaixaTitulo *Image1;
    QLabel *LBL_TITULO;
    QFrame *Panel2;
    QTableView *DBGrid1;
    // The rows the provider read, one value per field of the source query.
    TModeloLinhas *CDS_PESQ_;

protected:
    // The source query whose fields give CDS_PESQ_'s titles, and its rows (the provider),
    // fetched as the grid scrolls.
    virtual Consulta ConsultaOrigem() const = 0;
    virtual Resultado<std::function<Resultado<QList<QVariantList>>(int)>> AbreLinhas() = 0;
    // The base show step: titles and display widths from the source query, then open CDS_PESQ_.
    virtual bool FormShow();
    virtual void LinhaAtualMudou(int linha) { Q_UNUSED(linha); }

    void keyPressEvent(QKeyEvent *e) override;
    int LinhaAtual() const;
    // The value of field `nome` in row `linha` (invalid outside the rows or the fields).
    QVariant Campo(int linha, const QString &nome) const;

private:
    void MontaTela();
};

class TFrmPesquisaLuminaria : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesquisaLuminaria(QWidget *pai);

    // Shows the picker over `pai` and answers the user's choice.
    static EscolhaLuminaria Escolhe(QWidget *pai);

    // Takes the current row as the choice and closes the picker; a row whose pictures
    // cannot be read is told and the picker stays open.
    void CapturaCodigo();
    const EscolhaLuminaria &Escolha() const { return vEscolha; }

    TVistaImagem *IMGLUM;
    TVistaImagem *IMGCUR;

    // Pictures read from the catalogue since the window opened (benchmarks watch it).
    int FigurasLidas() const { return vFigurasLidas; }

protected:
    Consulta ConsultaOrigem() const override;
    Resultado<std::function<Resultado<QList<QVariantList>>(int)>> AbreLinhas() override;
    bool FormShow() override;
    void LinhaAtualMudou(int linha) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void MontaTelaLuminaria();
    void AjustaLarguras();
    // The pictures of one row, read on demand.
    Resultado<> LeFiguras(int linha);

    EscolhaLuminaria vEscolha;
    int vLinhaFiguras = -1;
    QByteArray vBytesLuminaria, vBytesCurva;
    int vFigurasLidas = 0;
};
