#pragma once
// The utilization-factor lookup: one column of the selected luminaire's
// tb_ies row for the room's three reflectances.

#include "calc/calculo.h"

#include <QSqlDatabase>

// On the data module's connection (DmDados->CONEXAO_()). Fits LeitorFator:
//     CalculaDados(d, TipoCalculo::Geral, CalculaCavidade, area)
LeituraFator CalculaCavidade(const ConsultaFator &consulta);

// The same on a given connection.
// First row the database returns; no row, an empty or zero factor, a text that
// is no whole number, and a database failure all answer 0 with
// "Não existe fator UT correspondente aos valores informados. Verifique".
LeituraFator CalculaCavidadeEm(const QSqlDatabase &conexao, const ConsultaFator &consulta);
