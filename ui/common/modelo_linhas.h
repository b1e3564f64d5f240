#pragma once
// The one rows model of every grid over catalogue rows (the generic lookup, the maintenance
// grid): columns with titles, rows of values, picture columns held as has-picture flags, and
// the proxy that narrows rows by typed text and sorts by a clicked title.
#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

struct ColunaLinhas {
    QString nome;            // the field's name in the rows' source
    QString titulo;          // what the grid's title shows
    int valor = -1;          // position of the value in a row; -1: the column's own position
    bool imagem = false;     // the value is a has-picture flag: "(IMAGEM)" or nothing
    // The text shown; by default numbers in the user's locale ("1.250,50" for decimals).
    std::function<QString(const QVariant &)> formata = {};
    Qt::Alignment alinhamento = {}; // none: numbers to the right, anything else as the grid's default
};

class TModeloLinhas : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefineColunas(QList<ColunaLinhas> colunas);
    const QList<ColunaLinhas> &Colunas() const { return vColunas; }
    int IndiceColuna(const QString &nome) const; // by field name, any case; -1 when absent
    void DefineFonte(const QFont &fonte) { vFonte = fonte; }

    void Redefine(QList<QVariantList> linhas);
    void Substitui(int linha, const QVariantList &valores);
    void Acrescenta(const QVariantList &valores);
    void Remove(int linha);
    const QVariantList &Linha(int linha) const { return vLinhas[linha]; }
    int Quantidade() const { return int(vLinhas.size()); }
    // The raw value under a column (Qt::UserRole gives the same through the model).
    QVariant Valor(int linha, int coluna) const;
    // True when the column's first non-null value is a text.
    bool EhTexto(int coluna) const;

    // A row marked in the row titles ("▶"), the others blank; -1 before any: rows are numbered.
    void DefineLinhaMarcada(int linha);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QList<ColunaLinhas> vColunas;
    QList<QVariantList> vLinhas;
    QFont vFonte;
    bool vMarcando = false;
    int vLinhaMarcada = -1;
};

// Keeps the rows whose text columns contain the typed text (any case). A typed whole number is
// also a code (the first column, when it holds numbers): the row of that very code comes first,
// then codes that begin with it, then the rows that only mention it, so typing "15" never
// offers luminaire 10 ("... 150W") ahead of luminaire 15. Within each group the rows keep the
// source's order, or the order of the title the user clicked. Rows are numbered as they stand.
class TFiltroLinhas : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Which columns the text narrows (text columns of a TModeloLinhas when not told).
    void DefineColunasTexto(QList<int> colunas, bool codigoNumerico);
    // From the source's columns: its text columns; a code when the first column holds numbers.
    void DefineColunasDoModelo(const TModeloLinhas &modelo);
    void DefineTexto(const QString &texto);
    // Ranks every row again (new rows or new text).
    void Classifica();

    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &) const override;
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override;

private:
    int Grupo(int linha) const { return linha >= 0 && linha < int(vGrupo.size()) ? vGrupo[size_t(linha)] : 0; }

    QList<int> vColunasTexto;
    bool vCodigoNumerico = false;
    QString vTexto;
    std::vector<int> vGrupo; // 0 the code itself, 1 a code that begins with the text, 2 a mention, -1 left out
    int vColunaUsuario = -1;
};
