#include "ui/maintenance/desenho_curva_polar.h"

#include "calc/numeros.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kCorC0(200, 30, 30);
const QColor kCorC90(30, 70, 200);

QFont Fonte(int pixels, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QPainterPath Caminho(const std::vector<QPointF> &pontos, QPointF centro, double escala)
{
    QPainterPath p;
    for (std::size_t i = 0; i < pontos.size(); ++i) {
        const QPointF q = centro + pontos[i] * escala;
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    return p;
}

} // namespace

QImage DesenhaCurvaPolar(const CurvaPolar &curva, const QString &legenda, int lado)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Title strip, the polar field, the caption under it.
    const int topo = 22, base = 30, margemAngulos = 22;
    const double raio = std::min(lado / 2.0 - margemAngulos, (lado - topo - base) / 2.0 - margemAngulos / 2.0);
    const QPointF centro(lado / 2.0, topo + (lado - topo - base) / 2.0);

    p.setFont(Fonte(11, true));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(6, 4, lado / 2, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("cd/1000 lm"));
    // Legend: a short stroke of each plane's line before its name.
    p.setFont(Fonte(10));
    const QFontMetrics fm(p.font());
    const QString nome0 = QStringLiteral("C0-C180"), nome90 = QStringLiteral("C90-C270");
    int x = lado - 6 - fm.horizontalAdvance(nome90) - 22 - 8 - fm.horizontalAdvance(nome0) - 22;
    const auto item = [&](const QString &nome, const QColor &cor, Qt::PenStyle estilo) {
        p.setPen(QPen(cor, 2, estilo));
        p.drawLine(QPointF(x, 12), QPointF(x + 18, 12));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(x + 22, 4, fm.horizontalAdvance(nome) + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, nome);
        x += 22 + fm.horizontalAdvance(nome) + 8;
    };
    item(nome0, kCorC0, Qt::SolidLine);
    item(nome90, kCorC90, Qt::DashLine);

    // Rings and rays every 30 degrees, the angles labelled round the outer ring.
    p.setPen(QPen(QColor(205, 205, 205), 1));
    p.setBrush(Qt::NoBrush);
    const int aneis = std::max(curva.aneis, 1);
    for (int i = 1; i <= aneis; ++i) {
        const double r = raio * i / aneis;
        p.drawEllipse(centro, r, r);
    }
    p.setFont(Fonte(9));
    for (int g = 0; g < 360; g += 30) {
        const double a = g * kPi / 180;
        const QPointF direcao(std::sin(a), std::cos(a)); // 0 at the nadir, down
        p.setPen(QPen(QColor(205, 205, 205), 1));
        p.drawLine(centro, centro + direcao * raio);
        const int mostrado = g <= 180 ? g : 360 - g;
        const QPointF ponto = centro + direcao * (raio + 11);
        p.setPen(QColor(110, 110, 110));
        p.drawText(QRectF(ponto.x() - 16, ponto.y() - 7, 32, 14), Qt::AlignCenter, QStringLiteral("%1°").arg(mostrado));
    }

    if (curva.maximo > 0 && curva.passo > 0) {
        // Ring values up the zenith line, where a downlight leaves room.
        p.setPen(QColor(110, 110, 110));
        for (int i = 1; i <= aneis; ++i) {
            const double r = raio * i / aneis;
            p.drawText(QRectF(centro.x() + 2, centro.y() - r - 1, 60, 12), Qt::AlignLeft | Qt::AlignTop,
                       curva.passo >= 1 ? FormataInteiroMilhar(qint64(std::llround(curva.passo * i)))
                                        : FormataDuasCasas(curva.passo * i));
        }
        const double escala = raio / (curva.passo * aneis);
        p.setPen(QPen(kCorC90, 1.8, Qt::DashLine));
        p.drawPath(Caminho(curva.c90c270, centro, escala));
        p.setPen(QPen(kCorC0, 2));
        p.drawPath(Caminho(curva.c0c180, centro, escala));
    }

    p.setFont(Fonte(10, true));
    p.setPen(QColor(60, 60, 60));
    const QFontMetrics fl(p.font());
    p.drawText(QRect(6, lado - base + 2, lado - 12, base - 4), Qt::AlignCenter,
               fl.elidedText(legenda, Qt::ElideRight, lado - 12));
    return img;
}
