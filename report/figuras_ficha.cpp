// Our own drawings for the report, painted as vectors so they stay sharp in print and PDF.
#include "report/desenho_ficha.h"

#include <QPainterPath>

namespace {

constexpr const char *kLogotipo = "logotipo";
constexpr const char *kEsquema = "esquema_montagem";

void DesenhaLogotipo(QPainter &p)
{
    const QColor azul(0x1f, 0x3a, 0x68), amarelo(0xf5, 0xb8, 0x00);
    // A lamp sending light downwards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe9, 0x9a));
    QPainterPath luz;
    luz.moveTo(22, 30);
    luz.lineTo(42, 30);
    luz.lineTo(54, 64);
    luz.lineTo(10, 64);
    luz.closeSubpath();
    p.drawPath(luz);
    p.setBrush(azul);
    QPainterPath cupula;
    cupula.moveTo(14, 31);
    cupula.cubicTo(14, 12, 50, 12, 50, 31);
    cupula.closeSubpath();
    p.drawPath(cupula);
    p.drawRect(QRectF(29, 6, 6, 9));
    p.setBrush(amarelo);
    p.drawEllipse(QPointF(32, 32), 6, 5);

    // The lettering is part of the picture: drawn as outlines, not as text of the page. The
    // outlines are made once: a project's report draws the logo on every one of its pages.
    auto contorno = [](const QString &texto, int pixels, bool negrito, QPointF base) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(pixels);
        f.setBold(negrito);
        QPainterPath c;
        c.addText(base, f, texto);
        return c;
    };
    thread_local const QPainterPath nome = contorno(QStringLiteral("NORVIK"), 27, true, QPointF(60, 40));
    thread_local const QPainterPath subtitulo = contorno(QStringLiteral("iluminação técnica"), 11, false, QPointF(61, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(azul);
    p.drawPath(nome);
    p.setBrush(QColor(0x55, 0x5f, 0x6d));
    p.drawPath(subtitulo);
    p.setPen(QPen(amarelo, 2.5));
    p.drawLine(QPointF(61, 46), QPointF(166, 46));
}

void Seta(QPainter &p, QPointF de, QPointF para)
{
    const QLineF linha(de, para);
    p.setPen(QPen(Qt::black, 1.4));
    p.drawLine(linha);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const auto &[ponta, rumo] : {std::pair{de, QLineF(de, para).unitVector()}, std::pair{para, QLineF(para, de).unitVector()}}) {
        const QPointF d(rumo.dx(), rumo.dy());
        const QPointF n(-d.y(), d.x());
        const QPointF base = ponta + d * 10;
        p.drawPolygon(QPolygonF{ponta, base + n * 3.5, base - n * 3.5});
    }
}

void DesenhaEsquema(QPainter &p)
{
    // Plan of a room's corner: walls meet at the top left; two rows and two columns of
    // luminaires. Distances along the top (room length) and down the left side (width).
    const double paredeX = 50, paredeY = 60, espessura = 14;
    const double faceX = paredeX + espessura, faceY = paredeY + espessura;
    const double colunas[2] = {178, 302}, linhas[2] = {164, 322};

    p.fillRect(QRectF(0, 0, 427, 416), Qt::white);
    p.fillRect(QRectF(faceX, faceY, 427 - faceX, 416 - faceY), QColor(0xdc, 0xf4, 0xf7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8c, 0x8c, 0x8c));
    p.drawRect(QRectF(paredeX, paredeY, 427 - paredeX, espessura));
    p.drawRect(QRectF(paredeX, paredeY, espessura, 416 - paredeY));
    // Hatching of the cut walls.
    p.save();
    QPainterPath paredes;
    paredes.addRect(QRectF(paredeX, paredeY, 427 - paredeX, espessura));
    paredes.addRect(QRectF(paredeX, paredeY, espessura, 416 - paredeY));
    p.setClipPath(paredes);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    for (double x = paredeX - 416; x < 427; x += 8)
        p.drawLine(QPointF(x, 416), QPointF(x + 416, 0));
    p.restore();

    // Axes of the luminaires.
    QPen eixo(QColor(0x60, 0x60, 0x60), 0.8, Qt::DashDotLine);
    p.setPen(eixo);
    for (double x : colunas)
        p.drawLine(QPointF(x, 48), QPointF(x, 416));
    for (double y : linhas)
        p.drawLine(QPointF(38, y), QPointF(427, y));

    // Luminaires, upright, each with two lamps.
    for (double x : colunas)
        for (double y : linhas) {
            const QRectF corpo(x - 17, y - 42, 34, 84);
            p.setPen(QPen(Qt::black, 1.6));
            p.setBrush(Qt::white);
            p.drawRect(corpo);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xdd, 0x55));
            p.drawRect(QRectF(x - 11, y - 36, 7, 72));
            p.drawRect(QRectF(x + 4, y - 36, 7, 72));
        }

    // Extension lines from the walls' inner faces, then the four dimension arrows.
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(faceX, 48), QPointF(faceX, paredeY));
    p.drawLine(QPointF(38, faceY), QPointF(paredeX, faceY));
    const double cotaY = 55, cotaX = 45;
    Seta(p, {faceX, cotaY}, {colunas[0], cotaY});
    Seta(p, {colunas[0], cotaY}, {colunas[1], cotaY});
    Seta(p, {cotaX, faceY}, {cotaX, linhas[0]});
    Seta(p, {cotaX, linhas[0]}, {cotaX, linhas[1]});
}

} // namespace

QSizeF TamanhoNaturalFigura(const QString &nome)
{
    if (nome == QLatin1String(kLogotipo))
        return {172, 70};
    if (nome == QLatin1String(kEsquema))
        return {427, 416};
    return {};
}

void DesenhaFigura(QPainter &p, const QString &nome, const QRectF &alvo)
{
    const QSizeF natural = TamanhoNaturalFigura(nome);
    if (!natural.isValid() || natural.isEmpty())
        return;
    p.save();
    p.translate(alvo.topLeft());
    p.scale(alvo.width() / natural.width(), alvo.height() / natural.height());
    p.setClipRect(QRectF(QPointF(0, 0), natural), Qt::IntersectClip);
    if (nome == QLatin1String(kLogotipo))
        DesenhaLogotipo(p);
    else
        DesenhaEsquema(p);
    p.restore();
}
