#include "ui/common/construcao.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QFont Fonte(const QStringList &familias, int pixels, bool negrito)
{
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
} // namespace

QFont FonteVerdana(int pixels, bool negrito)
{
    return Fonte({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, pixels, negrito);
}

QFont FonteTahoma(int pixels, bool negrito)
{
    return Fonte({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}, pixels, negrito);
}

QFrame *PainelColorido(QWidget *pai, const QString &nome, const QColor &cor, const QRect &geometria)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(nome);
    if (geometria.isValid())
        painel->setGeometry(geometria);
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, cor);
    painel->setPalette(pal);
    return painel;
}

QFrame *MolduraFina(QWidget *janela, const QString &nome)
{
    QFrame *moldura = PainelColorido(janela, nome, Qt::black, janela->rect());
    // The window's layout keeps it over the whole window at any size.
    auto *cobre = new QVBoxLayout(janela);
    cobre->setContentsMargins(0, 0, 0, 0);
    cobre->addWidget(moldura);
    return moldura;
}

TTiraTitulo::TTiraTitulo(QWidget *pai, const QString &nome, const QString &titulo, const QFont &fonte,
                         const QColor &fundo, const QColor &corTitulo, QPoint posicao)
    : QFrame(pai)
{
    setObjectName(nome);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fundo);
    setPalette(pal);
    vTitulo = new QLabel(titulo, this);
    vTitulo->setObjectName(QStringLiteral("LBL_TITULO"));
    vTitulo->setFont(fonte);
    QPalette texto = vTitulo->palette();
    texto.setColor(QPalette::WindowText, corTitulo);
    vTitulo->setPalette(texto);
    vTitulo->move(posicao);
    vTitulo->adjustSize();
}

void TTiraTitulo::DefineGradiente(const QColor &topo, const QColor &base)
{
    vTopo = topo;
    vBase = base;
    setAutoFillBackground(false);
    update();
}

void TTiraTitulo::DefineTitulo(const QString &titulo)
{
    vTitulo->setText(titulo);
    vTitulo->adjustSize();
}

void TTiraTitulo::paintEvent(QPaintEvent *e)
{
    if (vTopo.isValid()) {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, vTopo);
        g.setColorAt(1, vBase);
        p.fillRect(rect(), g);
    }
    QFrame::paintEvent(e);
}

void EstiloGrade(QTableView *grade)
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grade->horizontalHeader()->setFont(FonteVerdana(13, true));
    grade->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255,251,240), "
        "stop:1 rgb(192,192,192)); border: 1px solid gray; padding: 2px; font-weight: bold; }"));
    QPalette pal = grade->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    grade->setPalette(pal);
}

QSize TamanhoNaTela(QSize desejado, const QWidget *referencia)
{
    const QScreen *tela = referencia ? referencia->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return desejado;
    return desejado.boundedTo(tela->availableGeometry().size() - kMolduraJanela);
}

void CentraSobreDono(QWidget *janela)
{
    const QWidget *dono = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    if (!dono)
        return;
    QPoint canto = dono->frameGeometry().center() - QPoint(janela->width() / 2, janela->height() / 2);
    if (const QScreen *tela = dono->screen()) {
        const QRect livre = tela->availableGeometry();
        canto.setX(std::clamp(canto.x(), livre.left(), std::max(livre.left(), livre.right() + 1 - janela->width())));
        canto.setY(std::clamp(canto.y(), livre.top(), std::max(livre.top(), livre.bottom() + 1 - janela->height())));
    }
    janela->move(canto);
}
