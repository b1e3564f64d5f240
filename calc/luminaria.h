#pragma once
// Figures of one catalogue luminaire.
#include <QString>
#include <QtGlobal>

// Lumens of the whole luminaire (flux per lamp x lamps), exact even beyond 64 bits, as text
// without grouping ("6400").
QString FluxoTotalLuminaria(qint64 fluxoLampada, qint64 lampadas);
