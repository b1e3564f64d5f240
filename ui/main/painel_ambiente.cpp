#include "ui/main/painel_ambiente.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <utility>
#include <vector>

namespace {
const QColor kCorAmbiente(255, 0, 0);
const QColor kCorLuminaria(255, 255, 0);
// The thin flat frame: a slightly darker edge of each rectangle's own colour.
const QColor kBordaAmbiente(160, 0, 0);
const QColor kBordaLuminaria(120, 110, 0);
} // namespace

TPainelAmbiente::TPainelAmbiente(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PnlAmbiente"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(40, 40);
}

void TPainelAmbiente::CriaPainel()
{
    vDesenho = GeometriaDesenho{};
    vDesenho.ambiente = QRect(0, 0, 1, 0);
    vVisivel = false;
    update();
}

void TPainelAmbiente::DefineDesenho(const GeometriaDesenho &desenho)
{
    vDesenho = desenho;
    vVisivel = true;
    update();
}

void TPainelAmbiente::DefineDesatualizado(bool desatualizado)
{
    if (vDesatualizado == desatualizado)
        return;
    vDesatualizado = desatualizado;
    update();
}

// The splitter or the window moved: the room stays whole and centred in what is left.
void TPainelAmbiente::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (vVisivel && vDesenho.area.isValid() && vDesenho.area != contentsRect().size()) {
        vDesenho = vDesenho.ParaArea(contentsRect().size());
        update();
    }
}

// The region is painted as one picture, pixel by pixel, with the colours that drawing
// the room and then every luminaire rectangle row by row would leave. Each pixel takes
// the last rectangle drawn over it: the one of the highest covering row and, in it, of
// the highest covering column. Rows and columns are independent, so each pixel row and
// each pixel column is looked up once, and the cost is that of the pixels shown,
// whatever the number of places (a 1000 x 1000 grid overlaps into a few hundred pixels).
void TPainelAmbiente::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    vPintadas = 0;
    if (!vVisivel)
        return;
    const QRect amb = vDesenho.ambiente;
    if (amb.width() <= 0 || amb.height() <= 0)
        return;
    const QRect pedido = e->rect() & amb;
    if (pedido.isEmpty())
        return;
    const QRect regiao = pedido.translated(-amb.topLeft()); // room rectangle's coordinates
    const FaixaIndices linhas = vDesenho.LinhasEm(regiao);
    const FaixaIndices colunas = vDesenho.ColunasEm(regiao);
    vPintadas = linhas.Quantidade() * colunas.Quantidade();

    // 0: no luminaire, 1: a luminaire's inside, 2: its frame.
    auto eixo = [](int inicio, int tamanho, int ladoAmbiente, auto faixaEm, auto origem, int lado) {
        std::vector<quint8> v(size_t(tamanho), 0);
        std::vector<bool> borda(size_t(tamanho), false);
        for (int i = 0; i < tamanho; ++i) {
            const int pos = inicio + i;
            borda[size_t(i)] = pos == 0 || pos == ladoAmbiente - 1;
            const FaixaIndices f = faixaEm(pos);
            if (f.Vazia())
                continue;
            const int o = origem(f.fim);
            v[size_t(i)] = (pos == o || pos == o + lado - 1) ? 2 : 1;
        }
        return std::pair{v, borda};
    };
    const QSize lum = vDesenho.luminaria;
    const auto [ys, bordaY] = eixo(
        regiao.top(), regiao.height(), amb.height(),
        [&](int y) { return lum.isEmpty() ? FaixaIndices{} : vDesenho.LinhasEm(QRect(0, y, 1, 1)); },
        [&](qint64 r) { return vDesenho.Luminaria(r, 0).top(); }, lum.height());
    const auto [xs, bordaX] = eixo(
        regiao.left(), regiao.width(), amb.width(),
        [&](int x) { return lum.isEmpty() ? FaixaIndices{} : vDesenho.ColunasEm(QRect(x, 0, 1, 1)); },
        [&](qint64 c) { return vDesenho.Luminaria(0, c).left(); }, lum.width());

    const QRgb cores[2][3] = {{kCorAmbiente.rgb(), kCorLuminaria.rgb(), kBordaLuminaria.rgb()},
                              {kBordaAmbiente.rgb(), kCorLuminaria.rgb(), kBordaLuminaria.rgb()}};
    QImage figura(pedido.size(), QImage::Format_RGB32);
    for (int y = 0; y < figura.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(figura.scanLine(y));
        const quint8 vy = ys[size_t(y)];
        for (int x = 0; x < figura.width(); ++x) {
            const quint8 vx = xs[size_t(x)];
            const int lumi = (vy && vx) ? ((vy == 2 || vx == 2) ? 2 : 1) : 0;
            linha[x] = cores[(bordaY[size_t(y)] || bordaX[size_t(x)]) && lumi == 0 ? 1 : 0][lumi];
        }
    }
    if (vDesatualizado) {
        // Stale: the same drawing in pale greys, so nobody reads it as the current layout.
        p.setOpacity(0.35);
        p.drawImage(pedido.topLeft(), figura.convertToFormat(QImage::Format_Grayscale8));
        return;
    }
    p.drawImage(pedido.topLeft(), figura);
}
