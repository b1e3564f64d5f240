#include "report/desenho_ficha.h"

#include "report/memorial_ficha.h"
#include "ui/common/imagem.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Drawing units: hundredths of a millimetre. Fonts are sized in these units (pixel size),
// so a text measures the same on every device.
constexpr double U = kUnidadesPorMm;

QString FamiliaFonte(const QString &nome)
{
    // Liberation Sans has Arial's widths, which the layout assumes.
    if (nome.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return nome;
}

QFont FonteDe(const ElementoFicha &e)
{
    QFont f(FamiliaFonte(e.fonte));
    f.setPixelSize(std::max(1, int(std::lround(e.tamanho * 25.4 / 72.0 * U))));
    f.setBold(e.negrito);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QRectF EmUnidades(const QRectF &mm)
{
    return QRectF(mm.x() * U, mm.y() * U, mm.width() * U, mm.height() * U);
}

// A report text keeps a small gap to its box, as report memos do (2 × 1 pixels at 96 dpi).
constexpr double kFolgaX = 2 * 25.4 / 96 * U;
constexpr double kFolgaY = 1 * 25.4 / 96 * U;

void DesenhaTexto(QPainter &p, const ElementoFicha &e, const TCdsDados &r)
{
    const QString texto = e.campo.isEmpty() ? e.texto : r.Texto(e.campo);
    if (texto.isEmpty())
        return;
    const QFont fonte = FonteDe(e);
    p.setFont(fonte);
    p.setPen(e.cor);
    QRectF caixa = EmUnidades(e.caixa);
    const bool deitado = e.rotacao == 90;
    // Upright box in which the text is laid: for a turned text its width is the box's height.
    QSizeF tamanho = deitado ? QSizeF(caixa.height(), caixa.width()) : caixa.size();
    if (e.cresce) {
        const double natural = QFontMetricsF(fonte).horizontalAdvance(texto) + 2 * kFolgaX;
        if (natural > tamanho.width())
            tamanho.setWidth(natural);
    }
    p.save();
    if (deitado) {
        // Reads upwards: the text's baseline runs from the box's bottom to its top.
        p.translate(caixa.left(), caixa.bottom());
        p.rotate(-90);
    } else {
        p.translate(caixa.topLeft());
    }
    const QRectF area(kFolgaX, kFolgaY, tamanho.width() - 2 * kFolgaX, tamanho.height() - 2 * kFolgaY);
    // One line: a text longer than its box runs past it on the side its alignment leaves
    // open, neither cut nor wrapped onto what lies below.
    const int bandeiras = int(e.alinhamento) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    p.drawText(area, bandeiras, texto);
    p.restore();
}

// A project's report draws the same few pictures on hundreds of pages: the last one decoded
// is kept rather than decoded again for each.
QImage ImagemDoRegistro(const QByteArray &bytes)
{
    thread_local QByteArray ultimos;
    thread_local QImage imagem;
    if (bytes.isEmpty())
        return {};
    if (bytes.constData() != ultimos.constData() && bytes != ultimos) {
        imagem = LeImagemArmazenada(bytes);
        ultimos = bytes;
    }
    return imagem;
}

void DesenhaImagemNaCaixa(QPainter &p, const QRectF &caixa, const QSizeF &natural, const ElementoFicha &e,
                          const std::function<void(const QRectF &)> &desenha)
{
    if (natural.isEmpty() || caixa.isEmpty())
        return;
    QSizeF tamanho;
    if (e.ajuste == AjusteImagem::Natural)
        tamanho = QSizeF(natural.width() * 25.4 / 96 * U, natural.height() * 25.4 / 96 * U);
    else
        tamanho = natural.scaled(caixa.size(), Qt::KeepAspectRatio);
    QPointF origem = caixa.topLeft();
    if (e.centraliza && e.ajuste == AjusteImagem::Proporcional)
        origem += QPointF((caixa.width() - tamanho.width()) / 2, (caixa.height() - tamanho.height()) / 2);
    p.save();
    p.setClipRect(caixa, Qt::IntersectClip);
    desenha(QRectF(origem, tamanho));
    p.restore();
}

} // namespace

void DesenhaElementoFicha(QPainter &p, const ElementoFicha &e, const TCdsDados &r)
{
    switch (e.tipo) {
    case TipoElemento::Texto:
        DesenhaTexto(p, e, r);
        break;
    case TipoElemento::Linha: {
        const QRectF c = EmUnidades(e.caixa);
        p.setPen(QPen(e.cor, e.espessura * U, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c.topLeft(), c.topRight());
        break;
    }
    case TipoElemento::Retangulo:
        p.setPen(e.contorno.isValid() ? QPen(e.contorno, e.espessura * U) : QPen(Qt::NoPen));
        p.setBrush(e.preenchimento.isValid() ? QBrush(e.preenchimento) : QBrush(Qt::NoBrush));
        p.drawRect(EmUnidades(e.caixa));
        p.setBrush(Qt::NoBrush);
        break;
    case TipoElemento::Imagem: {
        const QImage imagem = ImagemDoRegistro(r.Imagem());
        DesenhaImagemNaCaixa(p, EmUnidades(e.caixa), imagem.size(), e,
                             [&](const QRectF &alvo) { p.drawImage(alvo, imagem); });
        break;
    }
    case TipoElemento::Figura:
        DesenhaImagemNaCaixa(p, EmUnidades(e.caixa), TamanhoNaturalFigura(e.figura), e,
                             [&](const QRectF &alvo) { DesenhaFigura(p, e.figura, alvo); });
        break;
    }
}

namespace {

// The template's header: what stands above its first line across the page, and that line.
// The memorial repeats it, so both pages look alike whatever the template draws there.
QList<ElementoFicha> CabecalhoModelo(const ModeloFicha &modelo, double larguraUtil)
{
    double linha = -1;
    for (const ElementoFicha &e : modelo.elementos)
        if (e.tipo == TipoElemento::Linha && e.caixa.width() >= 0.9 * larguraUtil) {
            linha = e.caixa.top();
            break;
        }
    QList<ElementoFicha> r;
    if (linha < 0)
        return r;
    for (const ElementoFicha &e : modelo.elementos)
        if (e.campo.isEmpty() && e.tipo != TipoElemento::Imagem && e.caixa.top() <= linha)
            r << e;
    return r;
}

void DesenhaNumeroPagina(QPainter &p, const QRectF &util, int pagina, int total)
{
    ElementoFicha e;
    e.caixa = QRectF(util.width() / U - 62, util.height() / U - 6.5, 60, 5);
    e.tamanho = 9;
    e.alinhamento = Qt::AlignRight;
    e.texto = QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
    DesenhaElementoFicha(p, e, TCdsDados());
}

} // namespace

QPageLayout LayoutFicha(const ModeloFicha &modelo)
{
    const QPageSize tamanho(modelo.folha, QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch);
    QPageLayout layout(tamanho, QPageLayout::Portrait, modelo.margens, QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QRectF AreaFicha(const ModeloFicha &modelo, const QPageLayout &layout)
{
    const QRectF folha = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margens = layout.margins(QPageLayout::Millimeter);
    const QRectF livre = folha.marginsRemoved(margens);
    const QSizeF conteudo(modelo.folha.width() - modelo.margens.left() - modelo.margens.right(),
                          modelo.folha.height() - modelo.margens.top() - modelo.margens.bottom());
    if (livre.isEmpty() || conteudo.isEmpty())
        return QRectF(livre.topLeft(), conteudo);
    // Never enlarged; shrunk whole where the sheet (landscape, smaller paper, wider margins)
    // leaves less room than the template's page, and then centred across the sheet.
    const double escala = std::min({1.0, livre.width() / conteudo.width(), livre.height() / conteudo.height()});
    const QSizeF tamanho = conteudo * escala;
    const double x = escala < 1.0 ? livre.left() + (livre.width() - tamanho.width()) / 2 : livre.left();
    return QRectF(QPointF(x, livre.top()), tamanho);
}

int PaginasFicha(const TCdsDados &registro)
{
    return registro.Memorial() ? 2 : 1;
}

void DesenhaFicha(QPainter &p, const ModeloFicha &modelo, const TCdsDados &registro, const QPageLayout &layout,
                  double dpiX, double dpiY)
{
    DesenhaPaginaFicha(p, modelo, registro, layout, dpiX, dpiY, 1);
}

void DesenhaTodasPaginas(QPainter &p, QPagedPaintDevice &dispositivo, const ModeloFicha &modelo,
                         const TCdsDados &registro, const QPageLayout &layout, double dpiX, double dpiY)
{
    const int total = PaginasFicha(registro);
    for (int pagina = 1; pagina <= total; ++pagina) {
        if (pagina > 1 && !dispositivo.newPage())
            return;
        DesenhaPaginaFicha(p, modelo, registro, layout, dpiX, dpiY, pagina);
    }
}

namespace {
// The sheet, frame, header (unless the content draws the template's page itself), content and
// page number of any page.
void DesenhaFolha(QPainter &p, const ModeloFicha &modelo, const QPageLayout &layout, double dpiX, double dpiY,
                  int pagina, int total, bool cabecalho, const ConteudoPagina &conteudo)
{
    const QRectF area = AreaFicha(modelo, layout);
    const double escala = area.width() / (modelo.folha.width() - modelo.margens.left() - modelo.margens.right());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(dpiX / 25.4 / U, dpiY / 25.4 / U);
    p.translate(area.left() * U, area.top() * U);
    p.scale(escala, escala);
    const QRectF util(0, 0, (modelo.folha.width() - modelo.margens.left() - modelo.margens.right()) * U,
                      (modelo.folha.height() - modelo.margens.top() - modelo.margens.bottom()) * U);
    if (modelo.moldura) {
        p.setPen(QPen(Qt::black, modelo.espessuraMoldura * U));
        p.setBrush(Qt::NoBrush);
        p.drawRect(util);
    }
    if (cabecalho)
        for (const ElementoFicha &e : CabecalhoModelo(modelo, util.width() / U))
            DesenhaElementoFicha(p, e, TCdsDados());
    if (conteudo)
        conteudo(p, QSizeF(util.width() / U, util.height() / U));
    if (total > 1)
        DesenhaNumeroPagina(p, util, pagina, total);
    p.restore();
}
} // namespace

void DesenhaPaginaFicha(QPainter &p, const ModeloFicha &modelo, const TCdsDados &registro,
                        const QPageLayout &layout, double dpiX, double dpiY, int pagina)
{
    const int total = PaginasFicha(registro);
    if (pagina <= 1) {
        DesenhaFolha(p, modelo, layout, dpiX, dpiY, 1, total, false, [&](QPainter &q, const QSizeF &) {
            for (const ElementoFicha &e : modelo.elementos)
                DesenhaElementoFicha(q, e, registro);
        });
        return;
    }
    DesenhaFolha(p, modelo, layout, dpiX, dpiY, pagina, total, registro.Memorial().has_value(),
                 [&](QPainter &q, const QSizeF &utilMm) {
                     if (registro.Memorial())
                         DesenhaMemorial(q, *registro.Memorial(), registro, utilMm);
                 });
}

void DesenhaPaginaPropria(QPainter &p, const ModeloFicha &modelo, const QPageLayout &layout, double dpiX,
                          double dpiY, int pagina, int total, const ConteudoPagina &conteudo)
{
    DesenhaFolha(p, modelo, layout, dpiX, dpiY, pagina, total, true, conteudo);
}
