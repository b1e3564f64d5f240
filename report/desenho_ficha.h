#pragma once
// The one drawing routine of the report, for preview, printer and PDF alike.
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>

// The page as the report prints it: A4 portrait with the template's margins.
QPageLayout LayoutFicha(const ModeloFicha &modelo);

// Where the template's printable area lands on the chosen sheet, in mm from the sheet's corner:
// at its own size on a sheet that holds it, else shrunk whole to fit, so nothing is ever cut.
QRectF AreaFicha(const ModeloFicha &modelo, const QPageLayout &layout);

// Pages of the report: two when the record carries the calculation memorial, else one.
int PaginasFicha(const TCdsDados &registro);

// Paints page `pagina` (1-based): the template's page, or the memorial under the template's
// header; "Página n de N" at the foot when there is more than one. The painter's origin is the sheet's top left corner (full-page mode) and
// its units are device pixels at dpiX × dpiY. The printable area is the layout's sheet less
// its margins: positions of the template count from its top left corner.
void DesenhaPaginaFicha(QPainter &p, const ModeloFicha &modelo, const TCdsDados &registro,
                        const QPageLayout &layout, double dpiX, double dpiY, int pagina);
// A page of another of the report's documents (a project's schedule) in the report's look: the
// sheet, frame and header of the template, then `conteudo` in drawing units (hundredths of a mm
// from the printable area's corner; `utilMm` its size, the header ending above 23 mm), and
// "Página n de N" at the foot when there is more than one.
using ConteudoPagina = std::function<void(QPainter &p, const QSizeF &utilMm)>;
void DesenhaPaginaPropria(QPainter &p, const ModeloFicha &modelo, const QPageLayout &layout, double dpiX,
                          double dpiY, int pagina, int total, const ConteudoPagina &conteudo);
// The first page.
void DesenhaFicha(QPainter &p, const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout,
                  double dpiX, double dpiY);
// Every page on a paged device (printer, PDF), a new sheet before each but the first.
void DesenhaTodasPaginas(QPainter &p, QPagedPaintDevice &dispositivo, const ModeloFicha &modelo,
                         const TCdsDados &registro, const QPageLayout &layout, double dpiX, double dpiY);

// One element as the template's page draws it, in drawing units (hundredths of a millimetre
// from the printable area's top left corner); the memorial lays its texts out with it.
inline constexpr double kUnidadesPorMm = 100.0;
void DesenhaElementoFicha(QPainter &p, const ElementoFicha &e, const TCdsDados &registro);

// Our own drawings (the maker's logo, the mounting scheme), in logical pixels at 96 dpi.
// Invalid size: no such drawing.
QSizeF TamanhoNaturalFigura(const QString &nome);
void DesenhaFigura(QPainter &p, const QString &nome, const QRectF &alvo);
