#include "ui/main/figuras_principal.h"

#include "ui/common/construcao.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

QPixmap Tela(int l = 64, int a = 56)
{
    QPixmap px(l, a);
    px.fill(Qt::transparent);
    return px;
}

} // namespace

QIcon FiguraSelecaoLuminaria()
{
    QPixmap px = Tela();
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // light cone
    QPainterPath cone;
    cone.moveTo(20, 20);
    cone.lineTo(44, 20);
    cone.lineTo(58, 54);
    cone.lineTo(6, 54);
    cone.closeSubpath();
    QLinearGradient luz(0, 20, 0, 54);
    luz.setColorAt(0, QColor(255, 236, 120, 230));
    luz.setColorAt(1, QColor(255, 236, 120, 20));
    p.fillPath(cone, luz);
    // housing
    p.setPen(QPen(QColor(40, 60, 90), 2));
    p.setBrush(QColor(90, 110, 140));
    p.drawRoundedRect(QRectF(12, 10, 40, 10), 3, 3);
    p.drawLine(32, 2, 32, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 200));
    p.drawRect(QRectF(16, 19, 32, 3));
    return QIcon(px);
}

QIcon FiguraInformacao()
{
    QPixmap px = Tela();
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(26, 20, 30);
    g.setColorAt(0, QColor(90, 160, 240));
    g.setColorAt(1, QColor(20, 70, 160));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 40, 110), 2));
    p.drawEllipse(QRectF(8, 4, 48, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(28, 12, 8, 8));
    p.drawRoundedRect(QRectF(28, 23, 8, 21), 2, 2);
    return QIcon(px);
}

QIcon FiguraRelatorio()
{
    QPixmap px = Tela();
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath folha;
    folha.moveTo(14, 2);
    folha.lineTo(40, 2);
    folha.lineTo(52, 14);
    folha.lineTo(52, 54);
    folha.lineTo(14, 54);
    folha.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(folha);
    p.setPen(QPen(QColor(170, 170, 170), 1.5));
    for (int y = 20; y <= 30; y += 5)
        p.drawLine(19, y, 47, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 20));
    p.drawRoundedRect(QRectF(8, 34, 40, 16), 2, 2);
    QFont f = FonteVerdana(11, true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(8, 34, 40, 16), Qt::AlignCenter, QStringLiteral("PDF"));
    return QIcon(px);
}

QIcon FiguraCalcula()
{
    QPixmap px = Tela(32, 32);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 50, 90), 1.5));
    p.setBrush(QColor(70, 100, 150));
    p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 240, 200));
    p.drawRect(QRectF(8, 5, 16, 6));
    p.setBrush(Qt::white);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(8 + c * 6, 14 + l * 5, 4, 3));
    return QIcon(px);
}

QIcon FiguraReticencias()
{
    QPixmap px = Tela(16, 16);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(2 + i * 5, 10, 2.4, 2.4));
    return QIcon(px);
}

TFaixaTitulo::TFaixaTitulo(Estilo estilo, QWidget *parent) : QWidget(parent), vEstilo(estilo) {}

void TFaixaTitulo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient g(0, 0, r.width(), r.height());
    if (vEstilo == Estilo::Titulo) {
        g.setColorAt(0, QColor(235, 242, 252));
        g.setColorAt(1, QColor(175, 200, 235));
        p.fillRect(r, g);
        return;
    }
    g.setColorAt(0, QColor(12, 32, 70));
    g.setColorAt(0.6, QColor(22, 70, 130));
    g.setColorAt(1, QColor(40, 120, 170));
    p.fillRect(r, g);
    // a lamp's glow at the left, the name beside it
    const qreal h = r.height();
    QRadialGradient brilho(h * 0.7, h * 0.5, h * 0.55);
    brilho.setColorAt(0, QColor(255, 240, 150, 255));
    brilho.setColorAt(0.35, QColor(255, 220, 90, 180));
    brilho.setColorAt(1, QColor(255, 220, 90, 0));
    p.setBrush(brilho);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(h * 0.7, h * 0.5), h * 0.55, h * 0.55);
    QFont f = FonteVerdana(int(h * 0.42), true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(h * 1.45, 0, r.width(), h * 0.66), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Veltra"));
    QFont s = FonteVerdana(int(h * 0.15));
    p.setFont(s);
    p.setPen(QColor(200, 225, 250));
    p.drawText(QRectF(h * 1.47, h * 0.68, r.width(), h * 0.3), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Cálculo luminotécnico pelo método dos lúmens"));
}
