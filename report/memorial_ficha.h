#pragma once
// The report's second page: the calculation memorial (the method's figures, the achieved
// illuminance, the warnings) and a plan of the room to scale with its dimension lines.
#include "report/cds_dados.h"
#include "report/memorial.h"

#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

// One line of the memorial: a caption and its value as printed ("" for a heading or a note).
struct LinhaMemorial {
    enum class Tipo { Titulo, Valor, Nota };
    Tipo tipo = Tipo::Valor;
    QString rotulo;
    QString valor;
};

// The memorial's texts: room and luminaire (left column), method and distances (right column),
// and the warnings (across the page). The record gives the room as the first page prints it.
QList<LinhaMemorial> ColunaAmbienteMemorial(const MemorialCalculo &m, const TCdsDados &r);
QList<LinhaMemorial> ColunaCalculoMemorial(const MemorialCalculo &m);
QStringList AvisosMemorial(const MemorialCalculo &m);

// The plan's scale bar: a round length in metres whose drawing at 1:escala is 10 to 50 mm.
double BarraEscala(qint64 escala);

// Draws the memorial below the header, in drawing units (hundredths of a millimetre from the
// printable area's corner) over a printable area of `utilMm`.
void DesenhaMemorial(QPainter &p, const MemorialCalculo &m, const TCdsDados &r, const QSizeF &utilMm);

// The plan of the room at 1:escala with its luminaires and dimension lines, the room's top left
// corner at `cantoMm` (drawing units as above).
void DesenhaPlanta(QPainter &p, const MemorialCalculo &m, const QPointF &cantoMm, qint64 escala);
