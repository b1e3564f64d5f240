#pragma once
// The luminaire picker. TFrmPesquisa: a borderless window with a title strip and a grid
// over CDS_PESQ_, whose column titles are copied from the source query's fields when
// shown. TFrmPesquisaLuminaria: the catalogue and the current row's two pictures; it
// answers what the user chose (Escolhe) and leaves applying it to its caller.
#include "calc/resultado.h"
#include "data/dm_dados.h"

#include <QImage>

#include <QAbstractTableModel>
#include <QDialog>
#include <QVariant>
#include <QVector>

class QFrame;
class QLabel;
class QTableView;
class TFaixaTitulo;
class TQuadroFigura;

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

// CDS_PESQ_: the rows the provider read, one QVariant per field of the source query.
class TCdsPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefineCampos(const QList<CampoConsulta> &campos) { vCampos = campos; }
    const QList<CampoConsulta> &Campos() const { return vCampos; }
    int IndiceCampo(const QString &nome) const;
    void Carrega(QVector<QVector<QVariant>> linhas);
    QVariant Campo(int linha, const QString &nome) const;
    void DefineLinhaAtual(int linha);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<CampoConsulta> vCampos;
    QVector<QVector<QVariant>> vLinhas;
    int vLinhaAtual = -1;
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
    TCdsPesquisa *CDS_PESQ_;

protected:
    // The source query whose fields give CDS_PESQ_'s titles, and its rows (the provider).
    virtual Consulta ConsultaOrigem() const = 0;
    virtual Resultado<QVector<QVector<QVariant>>> LeLinhas() = 0;
    // The base show step: titles and display widths from the source query, then open CDS_PESQ_.
    virtual bool FormShow();
    virtual void LinhaAtualMudou(int linha) { Q_UNUSED(linha); }

    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    int LinhaAtual() const;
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

    TQuadroFigura *IMGLUM;
    TQuadroFigura *IMGCUR;

    // Pictures read from the catalogue since the window opened (benchmarks watch it).
    int FigurasLidas() const { return vFigurasLidas; }

protected:
    Consulta ConsultaOrigem() const override;
    Resultado<QVector<QVector<QVariant>>> LeLinhas() override;
    bool FormShow() override;
    void LinhaAtualMudou(int linha) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void AjustaLarguras();
    // The pictures of one row, read on demand.
    Resultado<> LeFiguras(int linha);

    EscolhaLuminaria vEscolha;
    int vLinhaFiguras = -1;
    QByteArray vBytesLuminaria, vBytesCurva;
    int vFigurasLidas = 0;
};
