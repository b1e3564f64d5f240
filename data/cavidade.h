#pragma once
// The utilization-factor lookup: one column of the selected luminaire's
// tb_ies row for the room's three reflectances.

#include "calc/calculo.h"

#include <QSqlDatabase>

// First row the database returns, in percent. No row, an empty or zero factor and a text that
// is no whole number answer "Não existe fator UT correspondente aos valores informados. Verifique";
// a catalogue that cannot be read (no connection, a failed statement, an I/O error) answers
// "Não foi possível ler o fator UT no catálogo: " with the cause.
Resultado<qint64> CalculaCavidade(const QSqlDatabase &conexao, const ConsultaFator &consulta);

// The lookup on `conexao` as the calculation's factor reader:
//     CalculaDados(d, TipoCalculo::Geral, LeitorCavidade(ConexaoPrograma()), area)
LeitorFator LeitorCavidade(const QSqlDatabase &conexao);

