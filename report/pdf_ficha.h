#pragma once
// The report as a PDF: drawn by the report's one renderer, then finished with libqpdf for
// what Qt's writer cannot set (subject, viewer preferences).
#include "calc/resultado.h"
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>

inline constexpr const char *TituloPdfFicha = "Ficha Técnica";
inline constexpr const char *AssuntoPdfFicha = "Norvik PDF";

class QPainter;
class QPagedPaintDevice;

// Any of the report's documents as a PDF: `desenha` paints every page (a new sheet before each
// but the first) at `dpi`, then the file is finished as the report's are. The whole file, or the cause.
using DesenhoPdf = std::function<void(QPainter &p, QPagedPaintDevice &dispositivo, double dpi)>;
Resultado<QByteArray> GeraPdfDocumento(const QPageLayout &layout, const DesenhoPdf &desenha,
                                       const QString &titulo = QString::fromUtf8(TituloPdfFicha));

// The whole PDF file, or the cause.
Resultado<QByteArray> GeraPdfFicha(const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout);

// Writes `bytes` to `caminho`, replacing a file already there, never leaving a half-written
// one nor a damaged old one: refused, with a message for the user naming the cause (the
// folder, the file or the disk), where that cannot be promised.
Resultado<> GravaArquivoPdf(const QString &caminho, const QByteArray &bytes);
