#pragma once
// The project file (docs/projeto.md): JSON, versioned, human-readable. Reading trusts nothing:
// every field is checked for presence, type and range, and a refusal names the file and the
// problem in the user's words. Writing is atomic: a temporary file beside the old one is renamed
// over it only once complete, so a crash or a full disk leaves the old file as it was.
#include "calc/projeto.h"
#include "calc/resultado.h"

#include <QByteArray>
#include <QString>

// The format this program writes and the newest it reads.
inline constexpr int kVersaoFormatoProjeto = 1;
// What the "formato" field holds.
inline constexpr const char *kFormatoProjeto = "veltra-projeto";
// The usual extension, without the dot.
inline constexpr const char *kExtensaoProjeto = "veltra";
// A file larger than this is refused before it is read (500 rooms take about 1 MB).
inline constexpr qint64 kMaiorArquivoProjeto = 16 * 1024 * 1024;
// Longest text field (names, descriptions, activities, messages).
inline constexpr qsizetype kMaiorTextoProjeto = 1000;

// The file's content for a project (UTF-8, indented).
QByteArray ProjetoEmJson(const Projeto &projeto);
// The rooms of a file's content, checked; the refusal says the problem alone (no file name).
Resultado<QList<Ambiente>> AmbientesDoJson(const QByteArray &json);

// Reads and checks a project file: the project has that file, is not modified and holds the
// figures as saved (no recalculation: projeto/recalculo_projeto.h).
// Refusal: 'Não foi possível abrir o projeto "ARQUIVO": problema.'
Resultado<Projeto> AbreProjeto(const QString &arquivo);

// Writes the project to `arquivo` atomically; only a content this program reads back is written.
// The project itself is left alone: on success the caller sets its file and marks it saved.
// Refusal: 'Não foi possível salvar o projeto "ARQUIVO": problema.' and the old file is intact.
Resultado<> SalvaProjeto(const Projeto &projeto, const QString &arquivo);
