#include "ui/common/figuras.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
QPixmap Desenha(bool confirma, bool desabilitada)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = desabilitada ? QColor(160, 160, 160) : (confirma ? QColor(20, 150, 40) : QColor(210, 30, 30));
    p.setPen(QPen(cor, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (confirma) {
        QPainterPath marca;
        marca.moveTo(3, 10.5);
        marca.lineTo(8, 15.5);
        marca.lineTo(17, 4.5);
        p.drawPath(marca);
    } else {
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
    }
    return pm;
}

QIcon Icone(bool confirma)
{
    QIcon icone;
    icone.addPixmap(Desenha(confirma, false), QIcon::Normal);
    icone.addPixmap(Desenha(confirma, true), QIcon::Disabled);
    return icone;
}
} // namespace

QIcon FiguraConfirma() { return Icone(true); }
QIcon FiguraCancela() { return Icone(false); }
