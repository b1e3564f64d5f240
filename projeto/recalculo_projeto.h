#pragma once
// A project against the catalogue as it is today: each room's luminaire read again (once per
// code), its factor table fingerprinted, and every room recalculated as the main window would
// calculate it (calc/projeto.h CalculaAmbiente, the factor from data/cavidade.h).
#include "calc/projeto.h"
#include "calc/resultado.h"

#include <QHash>
#include <QSqlDatabase>

#include <optional>

// The catalogue's luminaires as rooms keep them, read once per code while this lives.
class CatalogoProjeto {
public:
    explicit CatalogoProjeto(QSqlDatabase conexao) : vConexao(std::move(conexao)) {}

    // The luminaire `codigo` today, as the main window's labels would show it, with the
    // fingerprint of its factor table; none when the catalogue has no such luminaire (or the text
    // is no code). Failure: the catalogue could not be read (the database's words).
    Resultado<std::optional<LuminariaAmbiente>> Luminaria(const QString &codigo);

private:
    QSqlDatabase vConexao;
    QHash<int, std::optional<LuminariaAmbiente>> vLidas;
};

// Recalculates every room (RecalculaAmbiente) and marks the project modified when any room is
// marked. A catalogue that cannot be read leaves the project as it was and answers
// "Não foi possível recalcular o projeto: " with the cause.
Resultado<> RecalculaProjeto(Projeto &projeto, const QSqlDatabase &conexao);
