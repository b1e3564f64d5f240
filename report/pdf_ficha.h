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

// A report as the preview shows, prints and exports it: whatever it holds, it paints every
// page on any paged device laid out as that device's layout says (the user may set the page up).
struct DocumentoRelatorio {
    QPageLayout layout; // the layout it is made for
    std::function<void(QPainter &p, QPagedPaintDevice &dispositivo, const QPageLayout &layout, double dpiX, double dpiY)>
        desenha;
    QString titulo = QString::fromUtf8(TituloPdfFicha); // the PDF's title, the printer's document name
    QString arquivoSugerido = QStringLiteral("Ficha Tecnica.pdf"); // the export's file name; a bare name goes to Documents
};
// The one-room report as a document (its own copy of the record).
DocumentoRelatorio DocumentoFicha(const ModeloFicha &modelo, const TCdsDados &registro);
// The document's PDF laid out as `layout`, or the cause.
Resultado<QByteArray> GeraPdfRelatorio(const DocumentoRelatorio &documento, const QPageLayout &layout);

// Writes `bytes` to `caminho`, replacing a file already there, never leaving a half-written
// one nor a damaged old one: refused, with a message for the user naming the cause (the
// folder, the file or the disk), where that cannot be promised.
Resultado<> GravaArquivoPdf(const QString &caminho, const QByteArray &bytes);
