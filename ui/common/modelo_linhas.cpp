#include "ui/common/modelo_linhas.h"

#include "calc/numeros.h"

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

void TModeloLinhas::Redefine(QList<QVariantList> linhas)
{
    beginResetModel();
    vLinhas = std::move(linhas);
    endResetModel();
}

void TModeloLinhas::Substitui(int linha, const QVariantList &valores)
{
    if (linha < 0 || linha >= vLinhas.size())
        return;
    vLinhas[linha] = valores;
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void TModeloLinhas::Acrescenta(const QVariantList &valores)
{
    beginInsertRows({}, int(vLinhas.size()), int(vLinhas.size()));
    vLinhas.append(valores);
    endInsertRows();
}

void TModeloLinhas::Remove(int linha)
{
    if (linha < 0 || linha >= vLinhas.size())
        return;
    beginRemoveRows({}, linha, linha);
    vLinhas.removeAt(linha);
    endRemoveRows();
}

QVariant TModeloLinhas::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= vLinhas.size() || coluna < 0 || coluna >= vColunas.size())
        return {};
    const int i = vColunas[coluna].valor >= 0 ? vColunas[coluna].valor : coluna;
    return vLinhas[linha].value(i);
}

bool TModeloLinhas::EhTexto(int coluna) const
{
    for (int linha = 0; linha < vLinhas.size(); ++linha) {
        const QVariant v = Valor(linha, coluna);
        if (!v.isNull())
            return v.typeId() == QMetaType::QString;
    }
    return false;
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
    return pai.isValid() ? 0 : int(vLinhas.size());
}

int TModeloLinhas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(vColunas.size());
}

QVariant TModeloLinhas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= vLinhas.size() || indice.column() >= vColunas.size())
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

// ---------------------------------------------------------------------------------------------

void TFiltroLinhas::DefineColunasTexto(QList<int> colunas, bool codigoNumerico)
{
    vColunasTexto = std::move(colunas);
    vCodigoNumerico = codigoNumerico;
}

void TFiltroLinhas::DefineColunasDoModelo(const TModeloLinhas &modelo)
{
    QList<int> texto;
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (!modelo.Colunas()[c].imagem && modelo.EhTexto(c))
            texto << c;
    DefineColunasTexto(texto, modelo.columnCount() > 0 && !modelo.Colunas()[0].imagem && !modelo.EhTexto(0));
}

void TFiltroLinhas::DefineTexto(const QString &texto)
{
    vTexto = texto.trimmed();
    Classifica();
}

void TFiltroLinhas::Classifica()
{
    const QAbstractItemModel *m = sourceModel();
    vGrupo.assign(size_t(m ? m->rowCount() : 0), 0);
    bool numero = false;
    if (!vTexto.isEmpty()) {
        numero = vCodigoNumerico;
        for (const QChar ch : vTexto)
            numero = numero && ch.isDigit();
    }
    for (int linha = 0; !vTexto.isEmpty() && linha < int(vGrupo.size()); ++linha) {
        int grupo = -1;
        if (numero) {
            const QString codigo = m->index(linha, 0).data(Qt::DisplayRole).toString();
            if (codigo == vTexto)
                grupo = 0;
            else if (codigo.startsWith(vTexto))
                grupo = 1;
        }
        for (int c : vColunasTexto) {
            if (grupo >= 0)
                break;
            if (m->index(linha, c).data(Qt::DisplayRole).toString().contains(vTexto, Qt::CaseInsensitive))
                grupo = 2;
        }
        vGrupo[size_t(linha)] = grupo;
    }
    invalidate();
}

// The view asks for a title's order (-1: none); the groups always come first.
void TFiltroLinhas::sort(int coluna, Qt::SortOrder ordem)
{
    const bool outraRegra = (coluna < 0) != (vColunaUsuario < 0);
    vColunaUsuario = coluna;
    QSortFilterProxyModel::sort(coluna >= 0 ? coluna : 0, coluna >= 0 ? ordem : Qt::AscendingOrder);
    if (outraRegra) // the same column and order as before sorts nothing by itself
        invalidate();
}

QVariant TFiltroLinhas::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Vertical && papel == Qt::DisplayRole)
        return secao + 1;
    return QSortFilterProxyModel::headerData(secao, o, papel);
}

bool TFiltroLinhas::filterAcceptsRow(int linha, const QModelIndex &) const
{
    return Grupo(linha) >= 0;
}

bool TFiltroLinhas::lessThan(const QModelIndex &a, const QModelIndex &b) const
{
    const int ga = Grupo(a.row()), gb = Grupo(b.row());
    if (ga != gb) // a descending order reverses the answer: keep the groups in place
        return sortOrder() == Qt::DescendingOrder ? ga > gb : ga < gb;
    if (vColunaUsuario < 0)
        return a.row() < b.row();
    const QVariant va = a.data(Qt::UserRole), vb = b.data(Qt::UserRole);
    if (va.isNull() || vb.isNull())
        return va.isNull() && !vb.isNull();
    if (va.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(va.toString(), vb.toString()) < 0;
    return QVariant::compare(va, vb) == QPartialOrdering::Less;
}
