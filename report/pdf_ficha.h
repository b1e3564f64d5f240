#pragma once
// The report as a PDF: drawn by the report's one renderer, then finished with libqpdf for
// what Qt's writer cannot set (subject, viewer preferences).
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <optional>

inline constexpr const char *TituloPdfFicha = "Ficha Técnica";
inline constexpr const char *AssuntoPdfFicha = "Norvik PDF";

// The whole PDF file, or nothing with the cause in `erro`.
std::optional<QByteArray> GeraPdfFicha(const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout,
                                       QString *erro = nullptr);

// Writes `bytes` to `caminho`, replacing a file already there, never leaving a half-written
// one. Nothing when it worked, else a message for the user.
std::optional<QString> GravaArquivoPdf(const QString &caminho, const QByteArray &bytes);
