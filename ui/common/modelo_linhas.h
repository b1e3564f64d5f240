#pragma once
// The one rows model of every grid over catalogue rows (the generic lookup, the picker, the
// maintenance grid): columns with titles, rows of values fetched on demand, picture columns
// held as has-picture flags.
#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include "calc/resultado.h"

#include <functional>
#include <optional>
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

// Where rows come from on demand: each call gives up to `n` more rows; fewer only at the end.
using OrigemLinhas = std::function<Resultado<QList<QVariantList>>(int n)>;

// Rows are held compactly (one flat array of values) and fetched a batch at a time as the
// view scrolls (canFetchMore / fetchMore), so a list opens with its first screenful whatever
// the table's size. Narrowing and ordering are the origin's work (a query, or a caller that
// holds every row and passes the ones to show to MostraIndice): a title click asks AoOrdenar
// for new rows.
class TModeloLinhas : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int kLote = 100; // rows per fetch: a few screenfuls

    void DefineColunas(QList<ColunaLinhas> colunas);
    const QList<ColunaLinhas> &Colunas() const { return vColunas; }
    int IndiceColuna(const QString &nome) const; // by field name, any case; -1 when absent
    void DefineFonte(const QFont &fonte) { vFonte = fonte; }

    // Replaces the rows by those of `origem`, reading its first batch at once.
    Resultado<> Abre(OrigemLinhas origem);
    // Every row at once (small fixed lists).
    void Redefine(QList<QVariantList> linhas);
    // No rows and no origin; the memory goes back to the system.
    void Libera();
    // Rows appended here are skipped when the origin brings them later (same value at `chave`).
    void DefineChave(int chave) { vChave = chave; }
    void Substitui(int linha, const QVariantList &valores);
    void Acrescenta(const QVariantList &valores);
    void Remove(int linha);
    QVariantList Linha(int linha) const;
    int Quantidade() const
    {
        if (vValorIndice)
            return vMostradas;
        return vLargura ? int(vCelulas.size() / size_t(vLargura)) : 0;
    }
    bool TemMais() const { return bool(vOrigem) || vMostradas < int(vIndexadas.size()); }
    // Keeps the rows whose group (`grupo` of the row's values) is not negative, lower groups
    // first, each group in the rows' present order. Only once every row is in hand.
    void Reagrupa(const std::function<int(const QVariantList &)> &grupo);
    // Rows held elsewhere (a lookup's rows in memory): `valor` answers a value of one of them
    // (by its position there and the field's), `linhas` which are shown, in order. They are
    // handed to the view a batch at a time as it scrolls, as fetched rows are.
    using ValorIndice = std::function<QVariant(int linha, int campo)>;
    void MostraIndice(ValorIndice valor, std::vector<int> linhas);
    // Fetches until `linhas` rows are held or the origin ends.
    void BuscaAte(int linhas);
    // The failure that stopped fetching, if any.
    std::optional<Erro> Falha() const { return vFalha; }
    // The raw value under a column (Qt::UserRole gives the same through the model).
    QVariant Valor(int linha, int coluna) const;

    // A row marked in the row titles ("▶"), the others blank; -1 before any: rows are numbered.
    void DefineLinhaMarcada(int linha);

    // A title clicked: the caller reads the rows again in that order (-1: none).
    std::function<void(int coluna, Qt::SortOrder ordem)> AoOrdenar;
    int ColunaOrdem() const { return vColunaOrdem; }
    Qt::SortOrder Ordem() const { return vOrdem; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    void Guarda(const QVariantList &valores);
    void DeixaIndice();
    const QVariant *Celulas(int linha) const { return vCelulas.data() + size_t(linha) * size_t(vLargura); }

    QList<ColunaLinhas> vColunas;
    std::vector<QVariant> vCelulas; // row after row, vLargura values each
    ValorIndice vValorIndice;       // set: the rows are vIndexadas, held elsewhere
    std::vector<int> vIndexadas;
    int vMostradas = 0;             // of vIndexadas, those the view has
    int vLargura = 0;
    OrigemLinhas vOrigem;
    std::optional<Erro> vFalha;
    int vChave = -1;
    QSet<QString> vAcrescentadas; // keys of rows appended here
    QFont vFonte;
    bool vMarcando = false;
    int vLinhaMarcada = -1;
    int vColunaOrdem = -1;
    Qt::SortOrder vOrdem = Qt::AscendingOrder;
};
