#include "report/pdf_ficha.h"

#include "report/desenho_ficha.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstring>

namespace {

// Qt's writer: title, every page drawn by the report's renderer.
QByteArray DesenhaPdf(QPageLayout layout, const DesenhoPdf &desenha, const QString &titulo)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&buffer);
        escritor.setTitle(titulo);
        escritor.setCreator(QStringLiteral("Veltra"));
        escritor.setResolution(1200);
        layout.setMode(QPageLayout::FullPageMode);
        escritor.setPageLayout(layout);
        QPainter p;
        if (!p.begin(&escritor))
            return {};
        desenha(p, escritor, escritor.resolution());
        p.end();
    }
    return bytes;
}

// Subject and viewer preferences: hide tool bar and menu bar, keep the window's controls,
// fit the window to the page, do not centre it, do not scale when printing.
QByteArray AjustaPdf(const QByteArray &pdf)
{
    QPDF documento;
    documento.setSuppressWarnings(true);
    documento.processMemoryFile("ficha", pdf.constData(), size_t(pdf.size()));

    QPDFObjectHandle trailer = documento.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = documento.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Subject", QPDFObjectHandle::newUnicodeString(AssuntoPdfFicha));

    QPDFObjectHandle raiz = documento.getRoot();
    QPDFObjectHandle preferencias = QPDFObjectHandle::newDictionary();
    preferencias.replaceKey("/HideToolbar", QPDFObjectHandle::newBool(true));
    preferencias.replaceKey("/HideMenubar", QPDFObjectHandle::newBool(true));
    preferencias.replaceKey("/HideWindowUI", QPDFObjectHandle::newBool(false));
    preferencias.replaceKey("/FitWindow", QPDFObjectHandle::newBool(true));
    preferencias.replaceKey("/CenterWindow", QPDFObjectHandle::newBool(false));
    preferencias.replaceKey("/PrintScaling", QPDFObjectHandle::newName("/None"));
    raiz.replaceKey("/ViewerPreferences", preferencias);
    // No outline: the viewer opens on the page alone.
    raiz.removeKey("/Outlines");
    raiz.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseNone"));

    QPDFWriter escritor(documento);
    escritor.setOutputMemory();
    escritor.setStaticID(false);
    escritor.write();
    const std::shared_ptr<Buffer> saida = escritor.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(saida->getBuffer()), qsizetype(saida->getSize()));
}

} // namespace

Resultado<QByteArray> GeraPdfFicha(const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout)
{
    return GeraPdfRelatorio(DocumentoFicha(modelo, registro), layout);
}

DocumentoRelatorio DocumentoFicha(const ModeloFicha &modelo, const TCdsDados &registro)
{
    DocumentoRelatorio d;
    d.layout = LayoutFicha(modelo);
    d.desenha = [modelo, registro](QPainter &p, QPagedPaintDevice &dispositivo, const QPageLayout &layout, double dpiX,
                                   double dpiY) { DesenhaTodasPaginas(p, dispositivo, modelo, registro, layout, dpiX, dpiY); };
    return d;
}

Resultado<QByteArray> GeraPdfRelatorio(const DocumentoRelatorio &documento, const QPageLayout &layout)
{
    return GeraPdfDocumento(
        layout,
        [&](QPainter &p, QPagedPaintDevice &dispositivo, double dpi) { documento.desenha(p, dispositivo, layout, dpi, dpi); },
        documento.titulo);
}

Resultado<QByteArray> GeraPdfDocumento(const QPageLayout &layout, const DesenhoPdf &desenha, const QString &titulo)
{
    const QByteArray desenhado = DesenhaPdf(layout, desenha, titulo);
    if (desenhado.isEmpty())
        return Erro{QStringLiteral("o PDF não pôde ser desenhado")};
    try {
        return AjustaPdf(desenhado);
    } catch (const std::exception &e) {
        return Erro{QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return Erro{QStringLiteral("falha desconhecida ao ajustar o PDF")};
    }
}

Resultado<> GravaArquivoPdf(const QString &caminho, const QByteArray &bytes)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    auto falha = [&](const QString &causa) {
        return Erro{QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2.").arg(nome, causa)};
    };
    const QFileInfo info(caminho);
    if (info.isDir())
        return falha(QStringLiteral("já existe uma pasta com este nome"));
    if (!info.absoluteDir().exists())
        return falha(QStringLiteral("a pasta não existe"));
    // The new file is written beside the old one and renamed over it, so a failed write
    // (full disk, lost device) leaves the old file whole. Where the folder takes no new file
    // that cannot be done, and writing over the old file in place could leave it cut short:
    // the export is refused before the old file is touched.
    const bool existe = info.exists();
    if (!QFileInfo(info.absolutePath()).isWritable())
        return falha(existe ? QStringLiteral("sem permissão para gravar nesta pasta (o arquivo existente não foi alterado)")
                            : QStringLiteral("sem permissão para gravar nesta pasta"));
    if (existe && !info.isWritable())
        return falha(QStringLiteral("o arquivo existente está protegido contra gravação (somente leitura ou de outro usuário)"));

    QSaveFile arquivo(caminho);
    arquivo.setDirectWriteFallback(false);
    errno = 0;
    if (!arquivo.open(QIODevice::WriteOnly)) {
        const int e = errno;
        if (e == ENOSPC || e == EDQUOT)
            return falha(QStringLiteral("não há espaço suficiente no disco"));
        if (e == EACCES || e == EPERM || e == EROFS)
            return falha(QStringLiteral("sem permissão para gravar nesta pasta"));
        return falha(arquivo.errorString());
    }
    errno = 0;
    const bool escreveu = arquivo.write(bytes) == bytes.size() && arquivo.flush();
    const int erroEscrita = errno;
    if (!escreveu || !arquivo.commit()) {
        const int e = erroEscrita ? erroEscrita : errno;
        arquivo.cancelWriting();
        if (e == ENOSPC || e == EDQUOT || arquivo.error() == QFileDevice::ResourceError)
            return falha(QStringLiteral("não há espaço suficiente no disco"));
        if (e == EACCES || e == EPERM || e == EROFS)
            return falha(QStringLiteral("sem permissão para gravar neste arquivo"));
        return falha(QStringLiteral("a gravação falhou"));
    }
    return {};
}
