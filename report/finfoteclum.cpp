#include "report/finfoteclum.h"

#include "calc/luminaria.h"
#include "calc/numeros.h"
#include "data/dm_dados.h"
#include "ui/common/construcao.h"
#include "ui/common/figuras.h"
#include "ui/common/funcoes.h"
#include "ui/common/imagem.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

QString Inteiro(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? FormataInteiro(n) : v.toString();
}

} // namespace

std::optional<Falha> ChecaLuminariaSelecionada(const QString &codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty() || t == QLatin1String("(...)"))
        return Falha{QString::fromUtf8(MsgSelecioneLuminaria)};
    return std::nullopt;
}

void InformacoesTecnicasLuminaria(const QString &codigo, QWidget *pai)
{
    if (auto f = ChecaLuminariaSelecionada(codigo)) {
        Mensagem(f->mensagem);
        return;
    }
    Tfinfoteclum janela(codigo, pai);
    janela.exec();
}

QString TotalFluxoLuminaria(const QVariant &FLXLAM, const QVariant &QTDLAM)
{
    return FluxoTotalLuminaria(FLXLAM.isNull() ? 0 : FLXLAM.toLongLong(), QTDLAM.isNull() ? 0 : QTDLAM.toLongLong());
}

Tfinfoteclum::Tfinfoteclum(const QString &codigo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), vCodigo(codigo)
{
    setObjectName(QStringLiteral("finfoteclum"));
    setWindowTitle(QStringLiteral("Informações técnicas da luminária"));
    setModal(true);
    setFixedSize(468, 417);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto *barra = new TTiraTitulo(this, QStringLiteral("IMG_TITULO"), QStringLiteral("Informações técnicas da luminária"),
                                  FonteVerdana(13, true), QColor(0xd4, 0xd4, 0xd4), Qt::black, QPoint(98, 5));
    barra->DefineGradiente(QColor(0xfb, 0xfb, 0xfb), QColor(0xd4, 0xd4, 0xd4));
    barra->setGeometry(0, 0, width(), 31);

    BTN_FECHAR = new QToolButton(this);
    BTN_FECHAR->setObjectName(QStringLiteral("BTN_FECHAR"));
    BTN_FECHAR->setAutoRaise(true);
    BTN_FECHAR->setIcon(FiguraCancela());
    BTN_FECHAR->setIconSize(QSize(14, 14));
    BTN_FECHAR->setToolTip(QStringLiteral("Clique aqui para fechar"));
    BTN_FECHAR->setGeometry(439, 5, 25, 20);
    BTN_FECHAR->setFocusPolicy(Qt::NoFocus);
    connect(BTN_FECHAR, &QToolButton::clicked, this, [this] { BTN_FECHARClick(); });

    Rotulo(QStringLiteral("Código:"), 24, 49);
    vId = Valor(QStringLiteral("LBL_ID"), 76, 49);
    Rotulo(QStringLiteral("Nome da luminária:"), 24, 67, true)->setFont(FonteTahoma(11, true));
    vDeslum = Valor(QStringLiteral("LBL_DESLUM"), 138, 67, 303);
    Rotulo(QStringLiteral("Quantidade de lâmpadas:"), 24, 86);
    vQtdlam = Valor(QStringLiteral("LBL_QTDLAM"), 189, 86);
    Rotulo(QStringLiteral("Fluxo luminoso da lâmpada:"), 24, 105);
    vFlxlam = Valor(QStringLiteral("LBL_FLXLAM"), 189, 105);
    Rotulo(QStringLiteral("Fluxo luminoso total da luminária:"), 24, 125);
    LBL_TOT_LUM = Valor(QStringLiteral("LBL_TOT_LUM"), 226, 125);
    LBL_TOT_LUM->setText(QStringLiteral("..."));
    LBL_TOT_LUM->adjustSize();
    Rotulo(QStringLiteral("Tipo de lâmpada:"), 24, 144);
    lbtiplamp = Valor(QStringLiteral("lbtiplamp"), 130, 144, 265);

    vFoto = new TVistaImagem(this, TVistaImagem::Ajuste::Proporcional);
    vFoto->setObjectName(QStringLiteral("IMG_FOTO"));
    vFoto->setGeometry(8, 184, 217, 195);
    vCurva = new TVistaImagem(this, TVistaImagem::Ajuste::Proporcional);
    vCurva->setObjectName(QStringLiteral("IMG_CURVA"));
    vCurva->setGeometry(245, 184, 217, 195);
    Rotulo(QStringLiteral("Foto da luminária"), 67, 387, true);
    Rotulo(QStringLiteral("Curva fotométrica"), 303, 387, true);

    CentraSobreDono(this);
    // The window sees every key first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QLabel *Tfinfoteclum::Rotulo(const QString &texto, int x, int y, bool negrito, const QString &nome, int largura)
{
    auto *l = new QLabel(texto, this);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    l->setFont(FonteVerdana(11, negrito));
    l->move(x, y);
    l->adjustSize();
    if (largura > 0)
        l->resize(largura, l->height());
    return l;
}

QLabel *Tfinfoteclum::Valor(const QString &nome, int x, int y, int largura)
{
    auto *l = new QLabel(this);
    l->setObjectName(nome);
    l->setFont(FonteTahoma(11, true));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->resize(largura > 0 ? largura : 120, QFontMetrics(l->font()).height() + 2);
    return l;
}

void Tfinfoteclum::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!vAberto) {
        vAberto = true;
        FormShow();
    }
}

void Tfinfoteclum::FormShow()
{
    const auto r = QRY_DADOS_(ConexaoPrograma(), vCodigo);
    if (!r) {
        // The values stay empty; the window stays open.
        Mensagem(QStringLiteral("Não foi possível ler a luminária no catálogo: %1").arg(r.Motivo()));
        return;
    }
    const DadosLuminaria d = r->value_or(DadosLuminaria{});
    vId->setText(Inteiro(d.ID));
    vDeslum->setText(d.DESLUM.toString());
    vQtdlam->setText(Inteiro(d.QTDLAM));
    vFlxlam->setText(Inteiro(d.FLXLAM));
    lbtiplamp->setText(d.TIPLAM.toString());
    vFoto->DefineImagem(LeImagemArmazenada(d.IMGLUM));
    vCurva->DefineImagem(LeImagemArmazenada(d.IMGCUR));
    QRY_DADOS_AfterOpen(d);
}

void Tfinfoteclum::QRY_DADOS_AfterOpen(const DadosLuminaria &d)
{
    LBL_TOT_LUM->setText(TotalFluxoLuminaria(d.FLXLAM, d.QTDLAM));
    LBL_TOT_LUM->adjustSize();
}

bool Tfinfoteclum::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void Tfinfoteclum::BTN_FECHARClick()
{
    close();
}

bool Tfinfoteclum::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

void Tfinfoteclum::keyPressEvent(QKeyEvent *e)
{
    if (!FormKeyDown(e))
        QDialog::keyPressEvent(e);
}

void Tfinfoteclum::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
