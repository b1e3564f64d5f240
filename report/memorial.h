#pragma once
// What the report's second page, the calculation memorial, is made from: the results of the
// last calculation and the numbers they were computed from. The first page's texts (room,
// reflectances, cleanliness, model) come from the report record as the window shows them.
#include "calc/calculo.h"

#include <QDateTime>

struct MemorialCalculo {
    ResultadoCalculo resultado;          // the last full calculation, with its last re-layout
    double Largura = 0;                  // room, m
    double Comprimento = 0;
    double LarguraLuminaria = 0;         // luminaire, m
    double ComprimentoLuminaria = 0;
    double FluxoLampada = 0;             // lm per lamp
    double LampadasPorLuminaria = 0;
    bool Rotacao = false;                // the grid laid out with the luminaires turned
    QString CodigoLuminaria;
    QDateTime DataHora;                  // when the results were computed
};
