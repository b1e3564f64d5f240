#pragma once
// Makes catalogue database files from db/: an empty one from the schema (tests use this),
// or the sample catalogue (the build uses this beside the program).
#include <QString>
#include <optional>

namespace catalogo {

// Points FIREBIRD_LOCK at a folder of the user's own, unless it is set already.
void PreparaAmbienteFirebird();

// Creates a new database at `destino` (which must not exist) holding the schema of
// `pastaDb`/schema.sql. Returns the failure text, or nothing on success.
std::optional<QString> CriaBancoVazio(const QString &destino, const QString &pastaDb);

// Creates `destino` with the schema and the sample catalogue of `pastaDb`
// (amostra_luminarias.csv, amostra_ies.csv), pictures drawn here and stored as BMP files.
std::optional<QString> CriaBancoAmostra(const QString &destino, const QString &pastaDb);

// A large made-up catalogue for benchmarks: `luminarias` luminaires ("LUMINARIA DE TESTE n"),
// `fatores` utilization-factor rows each (distinct reflectance combinations, at most 16), and
// two ~100 KB pictures on the first `figuras` luminaires. Forced writes are turned off first:
// a throw-away file needs no synchronous writes, and building it would otherwise write many
// times its size.
struct OpcoesGrande {
    int luminarias = 100000;
    int fatores = 16;
    int figuras = 1000;
};
std::optional<QString> CriaBancoGrande(const QString &destino, const QString &pastaDb, const OpcoesGrande &opcoes);

// Turns the file's forced writes off (gfix -write async). Failure text or nothing.
std::optional<QString> DesligaEscritaForcada(const QString &arquivo);

} // namespace catalogo
