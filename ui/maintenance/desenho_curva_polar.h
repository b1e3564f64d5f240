#pragma once
// The polar intensity curve of a luminaire drawn as its curve picture (IMGCUR): the
// C0-C180 and C90-C270 planes in candela per 1000 lumens, rings and angles labelled.
#include "calc/curva_polar.h"

#include <QImage>
#include <QString>

inline constexpr int kLadoCurvaPolar = 320;

// A square picture `lado` pixels wide; `legenda` (the maker's text) goes under the curve.
QImage DesenhaCurvaPolar(const CurvaPolar &curva, const QString &legenda, int lado = kLadoCurvaPolar);
