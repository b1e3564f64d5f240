#include "ui/common/frm_pesquisa_padrao.h"

#include "calc/numeros.h"
#include "ui/common/construcao.h"

#include "ui/common/funcoes.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <vector>

TFrmPesquisaPadrao *FrmPesquisaPadrao = nullptr;

class TModeloPesquisa : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    LinhasConsulta r;
    QStringList titulos;

    void Define(LinhasConsulta novo, QStringList novosTitulos)
    {
        beginResetModel();
        r = std::move(novo);
        titulos = std::move(novosTitulos);
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : r.linhas.size(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : titulos.size(); }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (!i.isValid() || i.column() >= r.nomes.size())
            return {};
        const QVariant &v = r.linhas[i.row()][i.column()];
        if (papel == Qt::UserRole)
            return v;
        if (papel == Qt::TextAlignmentRole) {
            const int t = v.typeId();
            const bool numero = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
            return numero && !r.imagem[i.column()] ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        }
        if (papel != Qt::DisplayRole)
            return {};
        if (r.imagem[i.column()])
            return v.toBool() ? QStringLiteral("(IMAGEM)") : QString();
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::Double)
            return FormataMilhar(v.toDouble());
        return v.toString();
    }
    QVariant headerData(int s, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && s < titulos.size())
            return titulos[s];
        return QAbstractTableModel::headerData(s, o, papel);
    }
    bool EhTexto(int coluna) const
    {
        for (const QVariantList &l : r.linhas)
            if (!l[coluna].isNull())
                return l[coluna].typeId() == QMetaType::QString;
        return false;
    }
};

// Keeps the rows whose text columns contain the typed text. A typed whole number is also
// a code (the first field, when it holds numbers): the row of that very code comes first,
// then codes that begin with it, then the rows that only mention it, so typing "15" never
// offers luminaire 10 ("... 150W") ahead of luminaire 15. Within each group the rows keep
// the database's order, or the order of the title the user clicked.
class TFiltroPesquisa : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QList<int> colunasTexto;
    bool codigoNumerico = false;

    void DefineTexto(const QString &t)
    {
        vTexto = t.trimmed();
        Classifica();
    }
    // Ranks every row again (new rows or new text): 0 the code itself, 1 a code that begins
    // with the text, 2 a mention, -1 left out.
    void Classifica()
    {
        const QAbstractItemModel *m = sourceModel();
        vGrupo.assign(size_t(m ? m->rowCount() : 0), 0);
        bool numero = false;
        if (!vTexto.isEmpty()) {
            numero = codigoNumerico;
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
            for (int c : colunasTexto) {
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
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override
    {
        const bool outraRegra = (coluna < 0) != (vColunaUsuario < 0);
        vColunaUsuario = coluna;
        QSortFilterProxyModel::sort(coluna >= 0 ? coluna : 0, coluna >= 0 ? ordem : Qt::AscendingOrder);
        if (outraRegra) // the same column and order as before sorts nothing by itself
            invalidate();
    }
    // Rows are numbered as they stand in the list.
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Vertical && papel == Qt::DisplayRole)
            return secao + 1;
        return QSortFilterProxyModel::headerData(secao, o, papel);
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &) const override
    {
        return Grupo(linha) >= 0;
    }
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override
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

private:
    int Grupo(int linha) const { return linha >= 0 && linha < int(vGrupo.size()) ? vGrupo[size_t(linha)] : 0; }

    QString vTexto;
    std::vector<int> vGrupo;
    int vColunaUsuario = -1;
};

TFrmPesquisaPadrao::TFrmPesquisaPadrao(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmPesquisaPadrao"));
    setFixedSize(972, 378);
    QFrame *moldura = MolduraFina(this, QStringLiteral("PNL_MOLDURA"));

    PNL_TITULO = new TTiraTitulo(moldura, QStringLiteral("PNL_TITULO"), QStringLiteral("Consulta"), FonteVerdana(16, true),
                                 QColor(128, 128, 128), Qt::black, QPoint(9, 7));
    PNL_TITULO->setGeometry(1, 1, 970, 38);

    // Its own light colour: the frame's black must not show behind "Busca".
    PNL_BUSCA = PainelColorido(moldura, QStringLiteral("PNL_BUSCA"), QColor(240, 240, 240), QRect(1, 39, 970, 42));
    QPalette textoBusca = PNL_BUSCA->palette();
    textoBusca.setColor(QPalette::WindowText, Qt::black);
    PNL_BUSCA->setPalette(textoBusca);
    auto *busca = new QLabel(QStringLiteral("Busca"), PNL_BUSCA);
    busca->setObjectName(QStringLiteral("LBL_BUSCA"));
    busca->setFont(FonteVerdana(16, true));
    busca->move(5, 11);
    EDT_PESQUISA = new QLineEdit(PNL_BUSCA);
    EDT_PESQUISA->setObjectName(QStringLiteral("EDT_PESQUISA"));
    EDT_PESQUISA->setGeometry(63, 6, 684, 28);
    EDT_PESQUISA->setFont(FonteVerdana(17, false));

    vModelo = new TModeloPesquisa(this);
    vFiltro = new TFiltroPesquisa(this);
    vFiltro->setSourceModel(vModelo);
    DBG_ = new QTableView(moldura);
    DBG_->setObjectName(QStringLiteral("DBG_"));
    DBG_->setGeometry(1, 81, 970, 296);
    DBG_->setModel(vFiltro);
    DBG_->setFont(FonteVerdana(13, false));
    EstiloGrade(DBG_);
    DBG_->verticalHeader()->setMinimumWidth(24);
    DBG_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette g = DBG_->palette();
    g.setColor(QPalette::Window, QColor(240, 240, 240)); // the corner between the scroll bars, not the frame's black
    DBG_->setPalette(g);
    // Unsorted until a title is clicked: the database's order.
    DBG_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBG_->setSortingEnabled(true);

    setTabOrder(EDT_PESQUISA, DBG_);
    for (QWidget *w : {static_cast<QWidget *>(EDT_PESQUISA), static_cast<QWidget *>(DBG_), DBG_->viewport()})
        w->installEventFilter(this);
    connect(EDT_PESQUISA, &QLineEdit::textChanged, this, &TFrmPesquisaPadrao::EDT_PESQUISAChange);
    connect(DBG_, &QTableView::doubleClicked, this, [this](const QModelIndex &) { Aceita(); });
}

QString TFrmPesquisaPadrao::Pesquisa(const Consulta &QryPesquisa)
{
    vConsulta = QryPesquisa;
    vAceito = false;
    vAberto = false;
    vModelo->Define({}, {});
    setWindowModality(Qt::ApplicationModal);
    exec();
    if (!vAceito || vModelo->r.nomes.isEmpty())
        return {};
    const QModelIndex atual = DBG_->currentIndex();
    if (!atual.isValid())
        return {};
    const QVariant v = vFiltro->mapToSource(atual).siblingAtColumn(0).data(Qt::UserRole);
    return v.isNull() ? QString() : v.toString();
}

void TFrmPesquisaPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!vAberto) {
        vAberto = true;
        FormShow();
    }
}

void TFrmPesquisaPadrao::FormShow()
{
    auto lidas = LeConsulta(ConexaoPrograma(), vConsulta);
    if (!lidas)
        Mensagem(QStringLiteral("Não foi possível consultar: %1").arg(lidas.Motivo()));
    LinhasConsulta r = lidas.ValorOu({});
    QStringList titulos;
    for (const QString &nome : r.nomes) {
        QString titulo = nome;
        for (const CampoConsulta &c : vConsulta.campos)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
                titulo = c.TituloExibido();
        titulos << titulo;
    }
    vModelo->Define(std::move(r), titulos);
    vFiltro->colunasTexto.clear();
    for (int c = 0; c < vModelo->columnCount(); ++c)
        if (!vModelo->r.imagem[c] && vModelo->EhTexto(c))
            vFiltro->colunasTexto << c;
    vFiltro->codigoNumerico = vModelo->columnCount() > 0 && !vModelo->r.imagem[0] && !vModelo->EhTexto(0);
    vFiltro->Classifica();
    DBG_->resizeColumnsToContents();
    for (int c = 0; c < vModelo->columnCount(); ++c)
        DBG_->setColumnWidth(c, std::clamp(DBG_->columnWidth(c), 60, 360));
    if (vFiltro->rowCount() > 0)
        DBG_->setCurrentIndex(vFiltro->index(0, 0));
    EDT_PESQUISA->setFocus(Qt::OtherFocusReason);
}

void TFrmPesquisaPadrao::EDT_PESQUISAChange(const QString &texto)
{
    vFiltro->DefineTexto(texto);
    if (vFiltro->rowCount() > 0)
        DBG_->setCurrentIndex(vFiltro->index(0, 0));
}

void TFrmPesquisaPadrao::Aceita()
{
    vAceito = true;
    accept();
}

void TFrmPesquisaPadrao::Abandona()
{
    vAceito = false;
    reject();
}

void TFrmPesquisaPadrao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Abandona();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // only the grid and the search field accept
    QDialog::keyPressEvent(e);
}

// The window sees every key first: Esc leaves wherever the focus is; Enter in the search
// field or the grid accepts the current row.
bool TFrmPesquisaPadrao::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) {
            Abandona();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Aceita();
            return true;
        }
        // Up and down in the search field move through the rows.
        if (obj == EDT_PESQUISA && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            QApplication::sendEvent(DBG_, e);
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
