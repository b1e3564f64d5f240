#include "calc/desenho.h"

#include "calc/numeros.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int LimitaInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Side in pixels: metres x 50 with the fraction cut off, less 10; limited to
// the area's side less 10.
qint64 Lado(double metros, int ladoArea)
{
    double px = std::trunc(ValorDecimal(metros * kPixelsPorMetro));
    if (!std::isfinite(px))
        px = 0;
    px = std::min(px, 1e12) - kMargemAmbiente;
    qint64 lado = qint64(px);
    if (ladoArea < lado)
        lado = qint64(ladoArea) - kMargemAmbiente;
    return std::max<qint64>(lado, 0);
}

qint64 DivPiso(qint64 a, qint64 b) // b > 0
{
    qint64 q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

qint64 DivTeto(qint64 a, qint64 b) // b > 0
{
    return -DivPiso(-a, b);
}

// Indices i in [0, n) with [desloc + i*passo, +tamanho) meeting [ini, fim).
FaixaIndices Faixa(qint64 desloc, qint64 passo, qint64 tamanho, qint64 n, qint64 ini, qint64 fim)
{
    FaixaIndices f;
    if (n <= 0 || tamanho <= 0 || fim <= ini)
        return f;
    if (passo == 0) {
        if (desloc < fim && desloc + tamanho > ini)
            f.inicio = f.fim = 0;
        return f;
    }
    qint64 a, b;
    if (passo > 0) {
        a = DivPiso(ini - tamanho - desloc, passo) + 1;
        b = DivTeto(fim - desloc, passo) - 1;
    } else {
        const qint64 s = -passo;
        a = DivPiso(desloc - fim, s) + 1;
        b = DivTeto(desloc + tamanho - ini, s) - 1;
    }
    f.inicio = std::max<qint64>(a, 0);
    f.fim = std::min<qint64>(b, n - 1);
    return f;
}

} // namespace

qint64 GeometriaDesenho::Quantidade() const
{
    return linhas * colunas;
}

GeometriaDesenho GeometriaDesenho::ParaArea(QSize novaArea) const
{
    return CalculaDesenho(larguraMetros, comprimentoMetros, linhas, colunas, rotacao, novaArea);
}

QRect GeometriaDesenho::Luminaria(qint64 linha, qint64 coluna) const
{
    // |step| >= 1 only while the count is below twice the room's side, so the
    // products stay near the room's pixels; the clamp only guards misuse.
    const qint64 topo = deslocVertical + linha * passoVertical;
    const qint64 esquerda = deslocHorizontal + coluna * passoHorizontal;
    return QRect(LimitaInt(esquerda), LimitaInt(topo), luminaria.width(), luminaria.height());
}

QRect GeometriaDesenho::LuminariaNaArea(qint64 linha, qint64 coluna) const
{
    return Luminaria(linha, coluna).translated(ambiente.topLeft());
}

FaixaIndices GeometriaDesenho::LinhasEm(const QRect &regiao) const
{
    return Faixa(deslocVertical, passoVertical, luminaria.height(), linhas, regiao.top(),
                 qint64(regiao.top()) + regiao.height());
}

FaixaIndices GeometriaDesenho::ColunasEm(const QRect &regiao) const
{
    return Faixa(deslocHorizontal, passoHorizontal, luminaria.width(), colunas, regiao.left(),
                 qint64(regiao.left()) + regiao.width());
}

QRect DimensionaAmbiente(double largura, double comprimento, QSize area)
{
    // The room's length runs left to right, its width top to bottom.
    const int altura = int(Lado(largura, area.height()));
    const int larguraPx = int(Lado(comprimento, area.width()));
    const int esquerda = area.width() / 2 - larguraPx / 2;
    const int topo = area.height() / 2 - altura / 2;
    return QRect(esquerda, topo, larguraPx, altura);
}

GeometriaDesenho CalculaDesenho(double largura, double comprimento, qint64 linhas, qint64 colunas,
                                bool rotacao, QSize area)
{
    GeometriaDesenho g;
    g.larguraMetros = largura;
    g.comprimentoMetros = comprimento;
    g.rotacao = rotacao;
    g.area = area;
    g.ambiente = DimensionaAmbiente(largura, comprimento, area);
    g.luminaria = rotacao ? QSize(kAlturaLuminariaPx, kLarguraLuminariaPx)
                          : QSize(kLarguraLuminariaPx, kAlturaLuminariaPx);
    g.linhas = std::max<qint64>(linhas, 0);
    g.colunas = std::max<qint64>(colunas, 0);
    if (g.linhas > 0) {
        const double passo = ArredondaPar(double(g.ambiente.height() - g.luminaria.height()) / double(g.linhas));
        g.passoVertical = int(passo);
        g.deslocVertical = int(ArredondaPar(passo / 2));
    }
    if (g.colunas > 0) {
        const double passo = ArredondaPar(double(g.ambiente.width() - g.luminaria.width()) / double(g.colunas));
        g.passoHorizontal = int(passo);
        g.deslocHorizontal = int(ArredondaPar(passo / 2));
    }
    return g;
}

QPointF PlantaAmbiente::Eixo(qint64 linha, qint64 coluna) const
{
    return QPointF((double(coluna) + 0.5) * passoX, (double(linha) + 0.5) * passoY);
}

QRectF PlantaAmbiente::Luminaria(qint64 linha, qint64 coluna) const
{
    const QPointF c = Eixo(linha, coluna);
    return QRectF(c.x() - luminaria.width() / 2, c.y() - luminaria.height() / 2, luminaria.width(),
                  luminaria.height());
}

PlantaAmbiente CalculaPlanta(double largura, double comprimento, double larguraLuminaria,
                             double comprimentoLuminaria, qint64 linhas, qint64 colunas, bool rotacao)
{
    PlantaAmbiente p;
    p.ambiente = QSizeF(std::max(comprimento, 0.0), std::max(largura, 0.0));
    const double w = std::max(larguraLuminaria, 0.0), l = std::max(comprimentoLuminaria, 0.0);
    p.luminaria = rotacao ? QSizeF(l, w) : QSizeF(w, l);
    p.linhas = std::max<qint64>(linhas, 0);
    p.colunas = std::max<qint64>(colunas, 0);
    if (p.colunas > 0)
        p.passoX = p.ambiente.width() / double(p.colunas);
    if (p.linhas > 0)
        p.passoY = p.ambiente.height() / double(p.linhas);
    return p;
}

qint64 EscalaQueCabe(double largura, double comprimento, QSizeF caixaMm)
{
    if (!(largura > 0) || !(comprimento > 0) || !std::isfinite(largura) || !std::isfinite(comprimento)
        || caixaMm.isEmpty())
        return 0;
    // Millimetres of paper per metre of room at 1:N are 1000 / N.
    const double minimo = std::max(comprimento * 1000 / caixaMm.width(), largura * 1000 / caixaMm.height());
    static const qint64 serie[] = {10, 20, 25, 50, 75};
    for (qint64 potencia = 1; potencia <= qint64(1e15); potencia *= 10)
        for (const qint64 base : serie) {
            const qint64 n = base * potencia;
            if (double(n) >= minimo)
                return n;
        }
    return 0;
}
