#include "ui/common/modelo_linhas.h"

#include "calc/numeros.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
bool EhNumero(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}
} // namespace

void TModeloLinhas::DefineColunas(QList<ColunaLinhas> colunas)
{
    beginResetModel();
    vColunas = std::move(colunas);
    endResetModel();
}

int TModeloLinhas::IndiceColuna(const QString &nome) const
{
    for (int i = 0; i < vColunas.size(); ++i)
        if (vColunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TModeloLinhas::Guarda(const QVariantList &valores)
{
    if (vLargura == 0)
        vLargura = std::max<int>(int(valores.size()), std::max<int>(1, int(vColunas.size())));
    for (int i = 0; i < vLargura; ++i)
        vCelulas.push_back(valores.value(i));
}

void TModeloLinhas::DeixaIndice()
{
    vValorIndice = {};
    std::vector<int>().swap(vIndexadas);
    vMostradas = 0;
}

void TModeloLinhas::MostraIndice(ValorIndice valor, std::vector<int> linhas)
{
    beginResetModel();
    vOrigem = {};
    vFalha.reset();
    std::vector<QVariant>().swap(vCelulas);
    vLargura = 0;
    vAcrescentadas.clear();
    vLinhaMarcada = -1;
    vValorIndice = std::move(valor);
    vIndexadas = std::move(linhas);
    vMostradas = std::min<int>(kLote, int(vIndexadas.size()));
    endResetModel();
}

Resultado<> TModeloLinhas::Abre(OrigemLinhas origem)
{
    beginResetModel();
    DeixaIndice();
    vCelulas.clear();
    vLargura = 0;
    vAcrescentadas.clear();
    vFalha.reset();
    vOrigem = std::move(origem);
    vLinhaMarcada = -1;
    endResetModel();
    BuscaAte(kLote);
    if (vFalha)
        return *vFalha;
    return {};
}

void TModeloLinhas::Redefine(QList<QVariantList> linhas)
{
    beginResetModel();
    DeixaIndice();
    vOrigem = {};
    vFalha.reset();
    vCelulas.clear();
    vLargura = 0;
    vAcrescentadas.clear();
    for (const QVariantList &l : linhas)
        Guarda(l);
    endResetModel();
}

void TModeloLinhas::Libera()
{
    beginResetModel();
    DeixaIndice();
    vOrigem = {};
    std::vector<QVariant>().swap(vCelulas);
    vLargura = 0;
    vAcrescentadas.clear();
    vLinhaMarcada = -1;
    endResetModel();
#ifdef __GLIBC__
    malloc_trim(0); // many small blocks freed: hand the pages back
#endif
}

void TModeloLinhas::Reagrupa(const std::function<int(const QVariantList &)> &grupo)
{
    beginResetModel();
    std::vector<std::vector<int>> grupos;
    for (int l = 0; l < Quantidade(); ++l) {
        const int g = grupo(Linha(l));
        if (g < 0)
            continue;
        if (size_t(g) >= grupos.size())
            grupos.resize(size_t(g) + 1);
        grupos[size_t(g)].push_back(l);
    }
    if (vValorIndice) {
        std::vector<int> novas;
        for (const auto &linhas : grupos)
            for (int l : linhas)
                novas.push_back(vIndexadas[size_t(l)]);
        vIndexadas.swap(novas);
        vMostradas = int(vIndexadas.size());
        vLinhaMarcada = -1;
        endResetModel();
        return;
    }
    std::vector<QVariant> novas;
    for (const auto &linhas : grupos)
        for (int l : linhas) {
            const QVariant *c = Celulas(l);
            novas.insert(novas.end(), c, c + vLargura);
        }
    vCelulas.swap(novas);
    vLinhaMarcada = -1;
    endResetModel();
}

void TModeloLinhas::BuscaAte(int linhas)
{
    while (TemMais() && Quantidade() < linhas)
        fetchMore({});
}

bool TModeloLinhas::canFetchMore(const QModelIndex &pai) const
{
    return !pai.isValid() && TemMais();
}

void TModeloLinhas::fetchMore(const QModelIndex &pai)
{
    if (pai.isValid())
        return;
    if (vValorIndice) {
        const int ate = std::min<int>(vMostradas + kLote, int(vIndexadas.size()));
        if (ate > vMostradas) {
            beginInsertRows({}, vMostradas, ate - 1);
            vMostradas = ate;
            endInsertRows();
        }
        return;
    }
    if (!vOrigem)
        return;
    auto lidas = vOrigem(kLote);
    if (!lidas) {
        vFalha = Erro{lidas.Motivo()};
        vOrigem = {};
        return;
    }
    if (lidas->size() < kLote)
        vOrigem = {}; // the end: the cursor and its transaction go
    QList<QVariantList> novas;
    novas.reserve(lidas->size());
    for (QVariantList &l : *lidas)
        if (vChave < 0 || vAcrescentadas.isEmpty() || !vAcrescentadas.contains(l.value(vChave).toString()))
            novas << std::move(l);
    if (novas.isEmpty())
        return;
    const int inicio = Quantidade();
    beginInsertRows({}, inicio, inicio + int(novas.size()) - 1);
    vCelulas.reserve(vCelulas.size() + size_t(novas.size()) * size_t(std::max(vLargura, 1)));
    for (const QVariantList &l : novas)
        Guarda(l);
    endInsertRows();
}

void TModeloLinhas::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna == vColunaOrdem && (coluna < 0 || ordem == vOrdem))
        return;
    vColunaOrdem = coluna;
    vOrdem = ordem;
    if (AoOrdenar)
        AoOrdenar(coluna, ordem);
}

QVariantList TModeloLinhas::Linha(int linha) const
{
    if (linha < 0 || linha >= Quantidade())
        return {};
    if (vValorIndice) {
        QVariantList valores;
        for (int c = 0; c < vColunas.size(); ++c)
            valores << vValorIndice(vIndexadas[size_t(linha)], vColunas[c].valor >= 0 ? vColunas[c].valor : c);
        return valores;
    }
    const QVariant *c = Celulas(linha);
    return QVariantList(c, c + vLargura);
}

void TModeloLinhas::Substitui(int linha, const QVariantList &valores)
{
    if (linha < 0 || linha >= Quantidade() || vValorIndice) // rows held elsewhere are not changed here
        return;
    QVariant *c = vCelulas.data() + size_t(linha) * size_t(vLargura);
    for (int i = 0; i < vLargura; ++i)
        c[i] = valores.value(i);
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void TModeloLinhas::Acrescenta(const QVariantList &valores)
{
    if (vValorIndice)
        return; // rows held elsewhere are not changed here
    const int n = Quantidade();
    beginInsertRows({}, n, n);
    Guarda(valores);
    if (vChave >= 0 && vOrigem)
        vAcrescentadas.insert(valores.value(vChave).toString());
    endInsertRows();
}

void TModeloLinhas::Remove(int linha)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    beginRemoveRows({}, linha, linha);
    if (vValorIndice) {
        vIndexadas.erase(vIndexadas.begin() + linha);
        --vMostradas;
        endRemoveRows();
        return;
    }
    const auto inicio = vCelulas.begin() + std::ptrdiff_t(linha) * vLargura;
    vCelulas.erase(inicio, inicio + vLargura);
    endRemoveRows();
}

QVariant TModeloLinhas::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0 || coluna >= vColunas.size())
        return {};
    const int i = vColunas[coluna].valor >= 0 ? vColunas[coluna].valor : coluna;
    if (vValorIndice)
        return vValorIndice(vIndexadas[size_t(linha)], i);
    return i < vLargura ? Celulas(linha)[i] : QVariant();
}

void TModeloLinhas::DefineLinhaMarcada(int linha)
{
    const int antes = vLinhaMarcada;
    vMarcando = true;
    vLinhaMarcada = linha;
    if (antes >= 0)
        emit headerDataChanged(Qt::Vertical, antes, antes);
    if (linha >= 0)
        emit headerDataChanged(Qt::Vertical, linha, linha);
}

int TModeloLinhas::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Quantidade();
}

int TModeloLinhas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(vColunas.size());
}

QVariant TModeloLinhas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= Quantidade() || indice.column() >= vColunas.size())
        return {};
    const ColunaLinhas &c = vColunas[indice.column()];
    const QVariant v = Valor(indice.row(), indice.column());
    switch (papel) {
    case Qt::UserRole:
        return v;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (c.imagem)
            return v.toBool() ? QStringLiteral("(IMAGEM)") : QString();
        if (c.formata)
            return c.formata(v);
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::Double)
            return FormataMilhar(v.toDouble());
        return v.toString();
    case Qt::TextAlignmentRole:
        if (c.alinhamento)
            return QVariant::fromValue(c.alinhamento);
        return EhNumero(v) && !c.imagem ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::FontRole:
        return vFonte == QFont() ? QVariant() : QVariant(vFonte);
    default:
        return {};
    }
}

QVariant TModeloLinhas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel == Qt::DisplayRole && orientacao == Qt::Horizontal)
        return secao >= 0 && secao < vColunas.size() ? vColunas[secao].titulo : QString();
    if (papel == Qt::DisplayRole && orientacao == Qt::Vertical && vMarcando)
        return secao == vLinhaMarcada ? QStringLiteral("▶") : QString();
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

