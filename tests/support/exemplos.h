#pragma once
// The worked room that calculation tests and benchmarks share; header-only, so tests of
// the pure calculation link nothing but calc.
#include "calc/calculo.h"

namespace apoio {

// 10 x 8 m, 3 m high, desk at 0,8 m, luminaires at 3 m, 500 lx, reflectances 80/70/20,
// a luminaire `codigo` of 2 lamps of 3000 lm, 0,62 x 1,2 m.
inline DadosCalculo SalaExemplo(const QString &codigo = QStringLiteral("1"))
{
    DadosCalculo d;
    d.NomeAmbiente = "SALA";
    d.Largura = "8,00";
    d.Comprimento = "10,00";
    d.Altura = "3,00";
    d.PlanoTrabalho = "0,80";
    d.AlturaInstalacao = "3,00";
    d.Teto = "80";
    d.Parede = "70";
    d.Plano = "20";
    d.Iluminancia = "500";
    d.CodigoLuminaria = codigo;
    d.FluxoLampada = "3000";
    d.LampadasPorLuminaria = "2";
    d.LarguraLuminaria = "0,62";
    d.ComprimentoLuminaria = "1,20";
    return d;
}

} // namespace apoio
