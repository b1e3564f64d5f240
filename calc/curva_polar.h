#pragma once
// The geometry of a luminaire's polar intensity curve: the two vertical planes through
// C0-C180 and C90-C270, in candela per 1000 lumens of the lamps, as points of a plane drawing
// with the nadir down. Pure: QtCore only; ui/maintenance/desenho_curva_polar.h paints it.
#include "calc/fotometria.h"

#include <QPointF>

#include <vector>

// Candela in the plane C (degrees, any value: taken modulo 360) at the vertical angle gamma
// (0 nadir .. 180 zenith), from the planes the file holds and their symmetry, interpolated
// linearly between planes and between vertical angles; 0 outside the measured vertical angles.
double IntensidadeEm(const Fotometria &f, double c, double gamma);

struct CurvaPolar {
    // One closed path per plane pair, in cd/klm: x = I sin(gamma) (C0 or C90 side positive,
    // C180 or C270 negative), y = I cos(gamma) (positive down, towards the nadir). Each runs
    // from the zenith on the negative side through the nadir to the zenith on the positive
    // side, one point per degree.
    std::vector<QPointF> c0c180;
    std::vector<QPointF> c90c270;
    double maximo = 0;   // the largest intensity on either path, cd/klm
    double passo = 0;    // the value between two rings: 1, 2 or 5 times a power of ten
    int aneis = 0;       // rings drawn: aneis * passo >= maximo
};

// Nothing to draw (empty paths) when the lamps' flux is not positive.
CurvaPolar CalculaCurvaPolar(const Fotometria &f);
