#include "ui/maintenance/frm_menu_acesso.h"

#include "ui/common/construcao.h"
#include "ui/common/figuras.h"
#include "ui/common/funcoes.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmMenuAcesso *FrmMenuAcesso = nullptr;

TFrmMenuAcesso::TFrmMenuAcesso(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmMenuAcesso"));
    resize(290, 99);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Light));
    Panel1->setPalette(pal);
    Panel1->setToolTip(QStringLiteral("Clique aqui para fechar"));
    auto *titulo = new QLabel(QStringLiteral("Selecione uma Opção"), Panel1);
    titulo->setFont(FonteVerdana(16, true));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setObjectName(QStringLiteral("LBL_TITULO"));
    BTN_FECHAR = new QPushButton(FiguraCancela(), QString(), Panel1);
    BTN_FECHAR->setObjectName(QStringLiteral("BTN_FECHAR"));
    BTN_FECHAR->setFlat(true);
    BTN_FECHAR->setFocusPolicy(Qt::NoFocus);
    BTN_FECHAR->setToolTip(QStringLiteral("Clique aqui para fechar"));

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    TRV_ = new QTreeWidget(Panel2);
    TRV_->setObjectName(QStringLiteral("TRV_"));
    TRV_->setHeaderHidden(true);
    TRV_->setRootIsDecorated(false);
    TRV_->setIndentation(25);
    TRV_->setFrameShape(QFrame::Box);
    TRV_->setToolTip(QStringLiteral("Clique no item desejado"));
    TRV_->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(255,255,136); }"));
    TRV_->setFont(FonteVerdana(19));
    TRV_->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Luminária")}));
    TRV_->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("IES")}));
    TRV_->setCurrentItem(TRV_->topLevelItem(0));
    auto *l = new QVBoxLayout(Panel2);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(TRV_);

    connect(BTN_FECHAR, &QPushButton::clicked, this, &TFrmMenuAcesso::BTN_FECHARClick);
    TRV_->installEventFilter(this);
    TRV_->viewport()->installEventFilter(this);
    installEventFilter(this);
}

void TFrmMenuAcesso::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Panel1->setGeometry(0, 0, width(), 38);
    Panel1->findChild<QLabel *>(QStringLiteral("LBL_TITULO"))->setGeometry(0, 0, width(), 38);
    BTN_FECHAR->setGeometry(width() - 31, 4, 27, 23);
    Panel2->setGeometry(0, 38, width(), height() - 38);
}

void TFrmMenuAcesso::TRV_Click()
{
    if (TRV_->indexOfTopLevelItem(TRV_->currentItem()) == 0)
        AbreFormulario(ManLuminaria, true);
    if (TRV_->indexOfTopLevelItem(TRV_->currentItem()) == 1)
        AbreFormulario(ManIes, true);
}

void TFrmMenuAcesso::BTN_FECHARClick()
{
    close();
}

void TFrmMenuAcesso::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmMenuAcesso::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
        if (obj == TRV_ && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            TRV_Click();
            return true;
        }
    }
    // Any click inside the list: the tree selects the entry under the mouse first.
    if (obj == TRV_->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
        QTimer::singleShot(0, this, [this] { TRV_Click(); });
    return QDialog::eventFilter(obj, e);
}
