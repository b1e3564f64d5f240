#include "ui/common/frm_dialogo.h"

#include "ui/common/construcao.h"
#include "ui/common/figuras.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

TFrmDialogo *FrmDialogo = nullptr;

namespace {

QPushButton *Botao(QWidget *pai, const char *nome, const QString &rotulo, const QIcon &icone, int esquerda)
{
    auto *botao = new QPushButton(icone, rotulo, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setGeometry(esquerda, 5, 90, 39);
    botao->setIconSize(QSize(20, 20));
    botao->setFont(FonteTahoma(12, true));
    botao->setAutoDefault(true);
    return botao;
}
} // namespace

TFrmDialogo::TFrmDialogo(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmDialogo"));
    setWindowTitle(QStringLiteral("K-ORD"));
    setFixedSize(490, 237);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false); // the caller reads the answer, then destroys it

    // PNL_FUNDO: black, its 2-pixel border framing the whole dialog.
    QFrame *fundo = MolduraFina(this, QStringLiteral("PNL_FUNDO"));
    const QColor amarelo(255, 255, 128);
    QFrame *titulo = PainelColorido(fundo, QStringLiteral("PNL_TITULO"), amarelo, QRect(2, 2, 486, 37));
    LBL_MSG = new QLabel(titulo);
    LBL_MSG->setObjectName(QStringLiteral("LBL_MSG"));
    LBL_MSG->move(7, 8);
    LBL_MSG->setFont(FonteVerdana(19));
    LBL_MSG->setStyleSheet(QStringLiteral("color: black;"));

    QFrame *caixa = PainelColorido(fundo, QStringLiteral("PNL_CAIXA_MEMO"), Qt::white, QRect(2, 39, 486, 148));
    MEM_MENSAGEM = new QTextEdit(caixa);
    MEM_MENSAGEM->setObjectName(QStringLiteral("MEM_MENSAGEM"));
    MEM_MENSAGEM->setGeometry(caixa->rect());
    MEM_MENSAGEM->setFrameShape(QFrame::NoFrame);
    MEM_MENSAGEM->setReadOnly(true);
    MEM_MENSAGEM->setTextInteractionFlags(Qt::NoTextInteraction);
    MEM_MENSAGEM->setFocusPolicy(Qt::NoFocus);
    MEM_MENSAGEM->setAttribute(Qt::WA_TransparentForMouseEvents);
    MEM_MENSAGEM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MEM_MENSAGEM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MEM_MENSAGEM->setWordWrapMode(QTextOption::WordWrap);
    MEM_MENSAGEM->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
    MEM_MENSAGEM->setFont(FonteVerdana(16, true));
    // Nothing in the text area takes the focus or can be selected.
    caixa->setFocusPolicy(Qt::NoFocus);

    QFrame *barra = PainelColorido(fundo, QStringLiteral("PNL_BOTAO"), amarelo, QRect(2, 187, 486, 48));
    BTN_SIM = Botao(barra, "BTN_SIM", QStringLiteral("&Sim"), FiguraConfirma(), 297);
    BTN_NAO = Botao(barra, "BTN_NAO", QStringLiteral("&Não"), FiguraCancela(), 393);
    BTN_OK = Botao(barra, "BTN_OK", QStringLiteral("&Ok"), FiguraConfirma(), 201);
    setTabOrder(BTN_SIM, BTN_NAO);
    setTabOrder(BTN_NAO, BTN_OK);
    for (QPushButton *b : {BTN_SIM, BTN_NAO, BTN_OK})
        b->installEventFilter(this);

    connect(BTN_SIM, &QPushButton::clicked, this, &TFrmDialogo::BTN_SIMClick);
    connect(BTN_OK, &QPushButton::clicked, this, &TFrmDialogo::BTN_OKClick);
    connect(BTN_NAO, &QPushButton::clicked, this, &TFrmDialogo::BTN_NAOClick);
}

void TFrmDialogo::BTN_SIMClick()
{
    vRetornoMsg = true;
    close();
}

void TFrmDialogo::BTN_OKClick()
{
    vRetornoMsg = true;
    close();
}

void TFrmDialogo::BTN_NAOClick()
{
    vRetornoMsg = false;
    close();
}

void TFrmDialogo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        vRetornoMsg = false;
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The window sees every key first: Esc closes wherever the focus is.
bool TFrmDialogo::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        keyPressEvent(static_cast<QKeyEvent *>(e));
        return true;
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmDialogo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // First visible button in tab order: Sim in a question, Ok in a message.
    QPushButton *primeiro = BTN_SIM->isVisibleTo(this) ? BTN_SIM : BTN_OK;
    primeiro->setDefault(true);
    primeiro->setFocus(Qt::OtherFocusReason);
}

bool TFrmDialogo::Executa(const QString &titulo, const QString &Msg, bool pergunta)
{
    QWidget *dono = QApplication::activeWindow();
    auto *dialogo = new TFrmDialogo(dono);
    FrmDialogo = dialogo;
    dialogo->LBL_MSG->setText(titulo);
    dialogo->LBL_MSG->adjustSize();
    dialogo->BTN_SIM->setVisible(pergunta);
    dialogo->BTN_NAO->setVisible(pergunta);
    dialogo->BTN_OK->setVisible(!pergunta);
    // One empty line from the design, then a space and the message.
    dialogo->MEM_MENSAGEM->setPlainText(QStringLiteral("\n ") + Msg);
    QTextCursor cursor(dialogo->MEM_MENSAGEM->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centro);

    dialogo->exec();
    const bool resposta = dialogo->vRetornoMsg;
    FrmDialogo = nullptr;
    delete dialogo;
    return resposta;
}

bool TFrmDialogo::DlgMensagem(const QString &Msg)
{
    return Executa(QStringLiteral("Atenção"), Msg, false);
}

bool TFrmDialogo::DlgConfirma(const QString &Msg)
{
    return Executa(QStringLiteral("Pergunta"), Msg, true);
}
