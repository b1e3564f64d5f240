#pragma once
// The catalogue file a connection opened, remembered by its identity on disk, so a write can
// be refused when the file at that path was deleted or replaced meanwhile: the engine keeps
// writing to the file it holds open, and a change saved there would be lost without a word.
#include "calc/resultado.h"

class QSqlDatabase;

// Remembers the file `conexao` has just opened (its databaseName).
void RegistraArquivoCatalogo(const QSqlDatabase &conexao);
// Refused, with the cause in the user's words, when the file at the path is gone or is another file.
// Connections never registered (a server database, a test's own) pass.
Resultado<> ChecaArquivoCatalogo(const QSqlDatabase &conexao);
