#include "ui/maintenance/frm_acessa_menu.h"

#include "ui/common/construcao.h"
#include "ui/common/figuras.h"
#include "ui/common/funcoes.h"
#include "ui/maintenance/frm_menu_acesso.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

TFrmAcessaMenu *FrmAcessaMenu = nullptr;

namespace {

constexpr char kCodigoAcesso[] = "907183";

// Two people, drawn here so no picture file is needed.
QPixmap FiguraPessoas()
{
    QPixmap pm(33, 35);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const auto pessoa = [&](qreal x, qreal y, const QColor &cor) {
        p.setPen(QPen(cor.darker(140), 1));
        p.setBrush(cor);
        p.drawEllipse(QRectF(x + 4, y, 10, 10));
        p.drawRoundedRect(QRectF(x, y + 11, 18, 14), 6, 6);
    };
    pessoa(13, 4, QColor(70, 110, 190));
    pessoa(2, 9, QColor(60, 160, 90));
    return pm;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &rotulo, const QIcon &icone, int x)
{
    auto *b = new QPushButton(icone, rotulo, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, 64, 90, 30);
    b->setAutoDefault(true);
    return b;
}

} // namespace

TFrmAcessaMenu::TFrmAcessaMenu(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmAcessaMenu"));
    setFixedSize(361, 155);

    Panel1 = MolduraFina(this, QStringLiteral("Panel1"));
    Panel2 = PainelColorido(Panel1, QStringLiteral("Panel2"), palette().color(QPalette::Base), QRect(2, 2, 357, 41));
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(11, 2, 33, 35);
    Image1->setScaledContents(true);
    Image1->setPixmap(FiguraPessoas());
    Label1 = new QLabel(QStringLiteral("Informe Senha de Acesso"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FonteVerdana(21));
    Label1->move(56, 8);

    Panel3 = PainelColorido(Panel1, QStringLiteral("Panel3"), QColor(255, 255, 174), QRect(2, 43, 357, 110));
    EDT_SENHA = new QLineEdit(Panel3);
    EDT_SENHA->setObjectName(QStringLiteral("EDT_SENHA"));
    EDT_SENHA->setGeometry(82, 24, 208, 28);
    EDT_SENHA->setEchoMode(QLineEdit::Password);
    EDT_SENHA->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    EDT_SENHA->setFont(FonteVerdana(19));
    EDT_SENHA->setFrame(false);
    BitBtn1 = Botao(Panel3, "BitBtn1", QStringLiteral("&Confirma"), FiguraConfirma(), 82);
    BitBtn2 = Botao(Panel3, "BitBtn2", QStringLiteral("&Cancela"), FiguraCancela(), 199);
    // Panel3 starts at 43: the design's positions are inside it, less its top.
    for (QWidget *w : {static_cast<QWidget *>(EDT_SENHA), static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn2)})
        w->move(w->x(), w->y() - 20);
    setTabOrder(EDT_SENHA, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmAcessaMenu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmAcessaMenu::BitBtn2Click);
    EDT_SENHA->installEventFilter(this);
}

bool TFrmAcessaMenu::SenhaConfere(const QString &digitada)
{
    qsizetype ini = 0, fim = digitada.size();
    while (ini < fim && digitada[ini].unicode() <= ' ')
        ++ini;
    while (fim > ini && digitada[fim - 1].unicode() <= ' ')
        --fim;
    return digitada.mid(ini, fim - ini) == QLatin1String(kCodigoAcesso);
}

bool TFrmAcessaMenu::Acessa(const QString &Senha)
{
    Q_UNUSED(Senha);
    setWindowModality(Qt::ApplicationModal);
    exec();
    // However it was closed, the outcome is read before the window releases itself.
    const bool retorno = vRetornoAcesso;
    deleteLater();
    return retorno;
}

void TFrmAcessaMenu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EDT_SENHA->clear();
    EDT_SENHA->setFocus(Qt::OtherFocusReason);
}

void TFrmAcessaMenu::BitBtn1Click()
{
    vRetornoAcesso = SenhaConfere(EDT_SENHA->text());
    close();
}

void TFrmAcessaMenu::BitBtn2Click()
{
    vRetornoAcesso = false;
    close();
}

bool TFrmAcessaMenu::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == EDT_SENHA && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmAcessaMenu::keyPressEvent(QKeyEvent *e)
{
    // No Esc: the window is left through its two buttons.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void AcessaMenuManutencao()
{
    FrmAcessaMenu = new TFrmAcessaMenu();
    const bool liberado = FrmAcessaMenu->Acessa(QString());
    FrmAcessaMenu = nullptr;
    if (!liberado) {
        Mensagem(QStringLiteral("Acesso ao menu negado"));
        return;
    }
    AbreFormulario(FrmMenuAcesso, true);
}
