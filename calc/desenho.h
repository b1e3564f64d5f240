#pragma once
// Geometry of the room drawing, in pixels: the red room rectangle inside the
// drawing area (PnlAmbiente) and the yellow luminaire rectangles inside it.
//
// A grid is described, never listed: origin, steps, size and counts, with an
// accessor per place. A 1000 x 1000 grid costs the same as a 2 x 2 one; the
// painter asks only for the places that fall inside what it repaints.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QSize>
#include <QtGlobal>

// 50 pixels per metre, less 10 on each side.
inline constexpr int kPixelsPorMetro = 50;
inline constexpr int kMargemAmbiente = 10;
// Luminaire rectangle, upright (width x height); turned by 90 degrees it is 26 x 12.
inline constexpr int kLarguraLuminariaPx = 12;
inline constexpr int kAlturaLuminariaPx = 26;

// Inclusive index range; empty when fim < inicio.
struct FaixaIndices {
    qint64 inicio = 0;
    qint64 fim = -1;
    bool Vazia() const { return fim < inicio; }
    qint64 Quantidade() const { return Vazia() ? 0 : fim - inicio + 1; }
};

struct GeometriaDesenho {
    QRect ambiente;                  // room rectangle in the drawing area's coordinates
    QSize luminaria;                 // every luminaire rectangle (12 x 26, or 26 x 12 turned)
    int passoVertical = 0;           // between the tops of two neighbouring rows
    int passoHorizontal = 0;         // between the lefts of two neighbouring columns
    int deslocVertical = 0;          // top of the first row, in the room rectangle
    int deslocHorizontal = 0;        // left of the first column, in the room rectangle
    qint64 linhas = 0;
    qint64 colunas = 0;
    // What the pixels were made from, so the drawing can be made again for another area.
    double larguraMetros = 0;
    double comprimentoMetros = 0;
    bool rotacao = false;
    QSize area;

    qint64 Quantidade() const;
    // The same room and grid laid out for `novaArea`.
    GeometriaDesenho ParaArea(QSize novaArea) const;       // linhas x colunas (never overflows: counts are bounded)

    // Luminaire rectangle of one place (0-based), in the room rectangle's coordinates.
    QRect Luminaria(qint64 linha, qint64 coluna) const;
    // The same in the drawing area's coordinates.
    QRect LuminariaNaArea(qint64 linha, qint64 coluna) const;

    // Rows and columns whose rectangles meet `regiao` (room rectangle's coordinates).
    // Where a step is 0 every row (column) lies on the same pixels, so only the
    // first is reported: painting it paints them all.
    FaixaIndices LinhasEm(const QRect &regiao) const;
    FaixaIndices ColunasEm(const QRect &regiao) const;
};

// Room rectangle sized from the room (metres), limited to the area side by side
// and centred in it. Sides never go below 0.
QRect DimensionaAmbiente(double largura, double comprimento, QSize area);

// Room rectangle and the grid of luminaire rectangles for `linhas` x `colunas` places.
GeometriaDesenho CalculaDesenho(double largura, double comprimento, qint64 linhas, qint64 colunas,
                                bool rotacao, QSize area);

// ---- The report's plan: the room to scale, in metres ---------------------------------------
// x runs along the room's length (left to right), y along its width (top to bottom), as in
// the window's drawing. Axes stand where the axis distances put them: the first half a
// distance from the wall, the next a whole distance on.
struct PlantaAmbiente {
    QSizeF ambiente;                 // length x width
    QSizeF luminaria;                // extent along the length x along the width (turned when rotated)
    double passoX = 0, passoY = 0;   // between axes
    qint64 linhas = 0, colunas = 0;

    QPointF Eixo(qint64 linha, qint64 coluna) const;
    QRectF Luminaria(qint64 linha, qint64 coluna) const; // centred on its axes, real size
};

// Unturned, a luminaire lies with its width along the room's length and its length along the
// room's width; the rotation swaps them.
PlantaAmbiente CalculaPlanta(double largura, double comprimento, double larguraLuminaria,
                             double comprimentoLuminaria, qint64 linhas, qint64 colunas, bool rotacao);

// The scale denominator N (1:N, from the architectural series 1:10, 1:20, 1:25, 1:50, 1:75,
// 1:100, 1:200, 1:250, 1:500, 1:750, 1:1000, ...) nearest to full size at which a room of
// comprimento x largura metres fits a box of caixaMm (length across, width down); 0 for a
// room with no extent.
qint64 EscalaQueCabe(double largura, double comprimento, QSizeF caixaMm);
