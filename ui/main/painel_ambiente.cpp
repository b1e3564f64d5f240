#include "ui/main/painel_ambiente.h"

#include <QPaintEvent>
#include <QPainter>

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
    p.setClipRect(pedido);
    p.fillRect(amb, kCorAmbiente);
    p.setPen(kBordaAmbiente);
    p.drawRect(amb.adjusted(0, 0, -1, -1));

    // The places meeting the repainted region, in the room rectangle's coordinates.
    const QRect regiao = pedido.translated(-amb.topLeft());
    const FaixaIndices linhas = vDesenho.LinhasEm(regiao);
    const FaixaIndices colunas = vDesenho.ColunasEm(regiao);
    if (linhas.Vazia() || colunas.Vazia())
        return;
    p.setPen(kBordaLuminaria);
    p.setBrush(kCorLuminaria);
    for (qint64 l = linhas.inicio; l <= linhas.fim; ++l) {
        for (qint64 c = colunas.inicio; c <= colunas.fim; ++c) {
            const QRect r = vDesenho.LuminariaNaArea(l, c);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            ++vPintadas;
        }
    }
}
