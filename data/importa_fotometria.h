#pragma once
// A luminaire's utilization-factor table as stored (to compare and check what is typed or
// imported) and the import of a whole computed table in one transaction.
#include "calc/resultado.h"
#include "calc/utilizacao.h"

#include <QSqlDatabase>

#include <vector>

// One TB_IES row of a luminaire. Empty factors come back as kFatorAusente; `completa` is false
// when a reflectance is empty (such a row takes part in no comparison between rows).
struct LinhaFatoresArmazenada {
    qint64 codigo = 0;                 // IDCODIGO
    LinhaFatores linha;
    bool completa = true;
};

// The luminaire's rows in code order. Failure: the database's text.
Resultado<std::vector<LinhaFatoresArmazenada>> LeFatoresLuminaria(const QSqlDatabase &conexao, qint64 luminaria);

struct ResumoImportacao {
    int substituidas = 0;              // combinations that had rows (all of them rewritten)
    int incluidas = 0;                 // combinations added, each a new row drawn from GEN_TB_IES_ID
};

// Writes every row for the luminaire in one transaction: the factors of its rows with the
// same three reflectances are replaced, combinations it lacks are added, its other rows are
// kept. All or nothing: a refusal (no such luminaire, the catalogue file gone, the database's
// refusal) leaves the table as it was and says why.
Resultado<ResumoImportacao> GravaFatoresImportados(const QSqlDatabase &conexao, qint64 luminaria,
                                                    const std::vector<LinhaFatores> &linhas);
