#include "ui/main/fbusca.h"

#include "ui/common/construcao.h"
#include "ui/main/figuras_principal.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

void TGradeBusca::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit Escolhe();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TGradeBusca::mousePressEvent(QMouseEvent *e)
{
    // The lux column is a title column: a click there does not move the current cell.
    if (indexAt(e->position().toPoint()).column() == 0)
        return;
    QTableWidget::mousePressEvent(e);
}

void TGradeBusca::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (indexAt(e->position().toPoint()).isValid() || e->button() == Qt::LeftButton)
        emit Escolhe();
}

Tfbusca::Tfbusca(QWidget *pai) : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fbusca"));
    setAccessibleName(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO"));
    setModal(true);
    MontaTela();

    connect(Grid, &TGradeBusca::Escolhe, this, &Tfbusca::TomaEscolha);
    // Only the activity column can hold the current cell.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.column() == 0)
                    Grid->setCurrentCell(atual.row(), 1);
            });
}

void Tfbusca::MontaTela()
{
    setFixedSize(448 + 2, 299 + 2);
    QFrame *moldura = MolduraFina(this, QStringLiteral("PNL_MOLDURA"));
    auto *v = new QVBoxLayout(moldura);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);

    auto *titulo = new TFaixaTitulo(TFaixaTitulo::Estilo::Titulo, moldura);
    titulo->setObjectName(QStringLiteral("IMG_TITULO"));
    titulo->setFixedHeight(39);
    auto *ht = new QVBoxLayout(titulo);
    ht->setContentsMargins(4, 4, 4, 4);
    Edbusca = new QLineEdit(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO"), titulo);
    Edbusca->setObjectName(QStringLiteral("Edbusca"));
    Edbusca->setEnabled(false);
    Edbusca->setFocusPolicy(Qt::NoFocus);
    Edbusca->setFrame(false);
    Edbusca->setAlignment(Qt::AlignCenter);
    QFont ft = FonteTahoma(12, true);
    ft.setPointSize(9);
    Edbusca->setFont(ft);
    Edbusca->setStyleSheet(QStringLiteral("QLineEdit { color: blue; background: transparent; }"));
    ht->addWidget(Edbusca);
    v->addWidget(titulo);

    QFrame *corpo = PainelColorido(moldura, QStringLiteral("PNL_CORPO"), QColor(166, 202, 240)); // sky blue
    auto *vc = new QVBoxLayout(corpo);
    vc->setContentsMargins(10, 10, 10, 10);
    MontaGrade(corpo);
    vc->addWidget(Grid);
    v->addWidget(corpo, 1);
}

void Tfbusca::MontaGrade(QWidget *corpo)
{
    Grid = new TGradeBusca(int(Atividades().size()), 2, corpo);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(QStringLiteral("Tipo de Atividade"));
    QFont fg = FonteVerdana(12);
    fg.setPointSize(8);
    Grid->setFont(fg);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Lux"), QStringLiteral("Tipo de Atividade")});
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->horizontalHeader()->setFixedHeight(20);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->setColumnWidth(0, 64);
    Grid->setColumnWidth(1, 364);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(true);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setTabKeyNavigation(false);
    Grid->setMouseTracking(true);
    Grid->setStyleSheet(QStringLiteral("QTableWidget::item:hover { background: #ffffc0; color: black; }"));
}

std::optional<Atividade> Tfbusca::Escolhe(QWidget *pai)
{
    Tfbusca busca(pai);
    busca.exec();
    return busca.Escolhida();
}

void Tfbusca::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
    CentraSobreDono(this);
}

void Tfbusca::FormShow()
{
    const QList<Atividade> &atividades = Atividades();
    for (int i = 0; i < atividades.size(); ++i) {
        auto *lux = new QTableWidgetItem(QString::number(atividades[i].lux));
        lux->setFlags(Qt::ItemIsEnabled);
        lux->setBackground(QColor(236, 233, 216));
        lux->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *atividade = new QTableWidgetItem(atividades[i].nome);
        atividade->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid->setItem(i, 0, lux);
        Grid->setItem(i, 1, atividade);
    }
    // The scroll bar takes its width from the activity column, never from the lux, and no
    // column runs under it.
    layout()->activate();
    Grid->setColumnWidth(1, std::max(100, Grid->viewport()->width() - Grid->columnWidth(0)));
    Grid->setCurrentCell(0, 1);
    Grid->setFocus();
}

void Tfbusca::TomaEscolha()
{
    const int linha = Grid->currentRow();
    if (linha < 0 || linha >= Atividades().size())
        return;
    vEscolhida = Atividades().at(linha);
    accept();
}

void Tfbusca::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
