#pragma once
// The one drawing routine of the report, for preview, printer and PDF alike.
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>

// The page as the report prints it: A4 portrait with the template's margins.
QPageLayout LayoutFicha(const ModeloFicha &modelo);

// Where the template's printable area lands on the chosen sheet, in mm from the sheet's corner:
// at its own size on a sheet that holds it, else shrunk whole to fit, so nothing is ever cut.
QRectF AreaFicha(const ModeloFicha &modelo, const QPageLayout &layout);

// Paints one page. The painter's origin is the sheet's top left corner (full-page mode) and
// its units are device pixels at dpiX × dpiY. The printable area is the layout's sheet less
// its margins: positions of the template count from its top left corner.
void DesenhaFicha(QPainter &p, const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout,
                  double dpiX, double dpiY);

// Our own drawings (the maker's logo, the mounting scheme), in logical pixels at 96 dpi.
// Invalid size: no such drawing.
QSizeF TamanhoNaturalFigura(const QString &nome);
void DesenhaFigura(QPainter &p, const QString &nome, const QRectF &alvo);
