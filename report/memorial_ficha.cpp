#include "report/memorial_ficha.h"

#include "calc/desenho.h"
#include "calc/numeros.h"
#include "report/desenho_ficha.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double U = kUnidadesPorMm;
// Beyond this many places the plan shows the area the grid covers instead of each luminaire:
// at any scale that fits the page they would print as one blot, and slowly.
constexpr qint64 kMaisLuminariasDesenhadas = 5000;

const QColor kCorAviso(0xb0, 0x00, 0x00);
const QColor kCorNota(0x44, 0x44, 0x44);
const QColor kCorCota(0x1d, 0x46, 0x80);

void Texto(QPainter &p, const QRectF &caixaMm, const QString &texto, double tamanho = 9, bool negrito = false,
           Qt::Alignment alinhamento = Qt::AlignLeft, const QColor &cor = Qt::black, int rotacao = 0)
{
    ElementoFicha e;
    e.caixa = caixaMm;
    e.texto = texto;
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    e.cor = cor;
    e.rotacao = rotacao;
    DesenhaElementoFicha(p, e, TCdsDados());
}

QString Metros(double v)
{
    return FormataMilhar(v) + QStringLiteral(" m");
}

LinhaMemorial Titulo(const QString &t)
{
    return {LinhaMemorial::Tipo::Titulo, t, {}};
}
LinhaMemorial Valor(const QString &rotulo, const QString &valor)
{
    return {LinhaMemorial::Tipo::Valor, rotulo, valor};
}
LinhaMemorial Nota(const QString &t)
{
    return {LinhaMemorial::Tipo::Nota, t, {}};
}

// Lines from `topo` (mm) down; answers where the column ends.
double DesenhaColuna(QPainter &p, const QList<LinhaMemorial> &linhas, double esquerda, double largura, double topo)
{
    double y = topo;
    for (const LinhaMemorial &l : linhas) {
        switch (l.tipo) {
        case LinhaMemorial::Tipo::Titulo:
            if (y > topo)
                y += 1.5;
            Texto(p, QRectF(esquerda, y, largura, 5), l.rotulo, 10, true);
            y += 5.2;
            break;
        case LinhaMemorial::Tipo::Valor:
            Texto(p, QRectF(esquerda, y, largura, 4.4), l.rotulo);
            Texto(p, QRectF(esquerda, y, largura, 4.4), l.valor, 9, true, Qt::AlignRight);
            y += 4.4;
            break;
        case LinhaMemorial::Tipo::Nota:
            Texto(p, QRectF(esquerda + 4, y, largura - 4, 4), l.rotulo, 8, false, Qt::AlignLeft, kCorNota);
            y += 4;
            break;
        }
    }
    return y;
}

// Dimension lines: the line with slashed ends, extension lines from the room's edge, the
// figure over the line (left of it, reading upwards, when vertical). Positions in drawing units.
void Barra(QPainter &p, QPointF ponto)
{
    const double t = 0.9 * U;
    p.drawLine(ponto + QPointF(-t, t), ponto + QPointF(t, -t));
}

void CotaHorizontal(QPainter &p, double x1, double x2, double y, double borda, const QString &texto)
{
    p.setPen(QPen(kCorCota, 0.15 * U));
    p.drawLine(QPointF(x1 - 1.5 * U, y), QPointF(x2 + 1.5 * U, y));
    for (const double x : {x1, x2}) {
        p.drawLine(QPointF(x, y - 1.5 * U), QPointF(x, borda - 0.8 * U));
        Barra(p, QPointF(x, y));
    }
    Texto(p, QRectF(x1 / U, y / U - 4.3, (x2 - x1) / U, 4), texto, 8, false, Qt::AlignHCenter, kCorCota);
}

void CotaVertical(QPainter &p, double y1, double y2, double x, double borda, const QString &texto)
{
    p.setPen(QPen(kCorCota, 0.15 * U));
    p.drawLine(QPointF(x, y1 - 1.5 * U), QPointF(x, y2 + 1.5 * U));
    for (const double y : {y1, y2}) {
        p.drawLine(QPointF(x - 1.5 * U, y), QPointF(borda - 0.8 * U, y));
        Barra(p, QPointF(x, y));
    }
    Texto(p, QRectF(x / U - 4.3, y1 / U, 4, (y2 - y1) / U), texto, 8, false, Qt::AlignHCenter, kCorCota, 90);
}

} // namespace

QList<LinhaMemorial> ColunaAmbienteMemorial(const MemorialCalculo &m, const TCdsDados &r)
{
    auto campo = [&](const char *nome) { return r.Texto(QLatin1String(nome)); };
    QList<LinhaMemorial> l;
    l << Titulo(QStringLiteral("Ambiente"));
    l << Valor(QStringLiteral("Nome:"), campo("NOME_AMBIENTE"));
    l << Valor(QStringLiteral("Comprimento (C):"), campo("COMPRIMENTO") + QStringLiteral(" m"));
    l << Valor(QStringLiteral("Largura (L):"), campo("LARGURA") + QStringLiteral(" m"));
    l << Valor(QStringLiteral("Área (A = C × L):"), FormataMilhar(m.Comprimento * m.Largura) + QStringLiteral(" m²"));
    l << Valor(QStringLiteral("Altura do ambiente:"), campo("ALTURA") + QStringLiteral(" m"));
    l << Valor(QStringLiteral("Altura de instalação:"), campo("ALTURA_INSTALACAO") + QStringLiteral(" m"));
    l << Valor(QStringLiteral("Plano de trabalho:"), campo("PLANO_TRABALHO") + QStringLiteral(" m"));
    const auto instalacao = LeDecimal(campo("ALTURA_INSTALACAO")), plano = LeDecimal(campo("PLANO_TRABALHO"));
    if (instalacao && plano)
        l << Valor(QStringLiteral("Altura útil (h):"), Metros(*instalacao - *plano));
    l << Valor(QStringLiteral("Refletâncias (teto/parede/piso):"),
               QStringLiteral("%1 / %2 / %3 %").arg(campo("INDICE_TETO"), campo("INDICE_PAREDE"), campo("INDICE_PISO")));
    l << Valor(QStringLiteral("Condição do ambiente:"), campo("FATOR_PERDA"));
    l << Valor(QStringLiteral("Iluminância pedida (E):"), campo("ILUMINANCIA") + QStringLiteral(" lx"));
    l << Titulo(QStringLiteral("Luminária"));
    l << Valor(QStringLiteral("Modelo:"), campo("MODELO_LUMINARIA"));
    l << Valor(QStringLiteral("Código:"), m.CodigoLuminaria.trimmed());
    l << Valor(QStringLiteral("Lâmpadas por luminária:"), FormataDecimal(m.LampadasPorLuminaria));
    l << Valor(QStringLiteral("Fluxo por lâmpada (φ):"), campo("FLUXO_LUMINOSO") + QStringLiteral(" lm"));
    l << Valor(QStringLiteral("Largura × comprimento:"),
               FormataMilhar(m.LarguraLuminaria) + QStringLiteral(" × ") + Metros(m.ComprimentoLuminaria));
    return l;
}

QList<LinhaMemorial> ColunaCalculoMemorial(const MemorialCalculo &m)
{
    const ResultadoCalculo &r = m.resultado;
    QList<LinhaMemorial> l;
    l << Titulo(QStringLiteral("Cálculo (método dos lúmens)"));
    l << Valor(QStringLiteral("Índice do recinto (K):"), FormataDecimal(r.Indice));
    l << Nota(QStringLiteral("K = C × L / (h × (C + L)); coluna %1 da tabela").arg(r.Coluna));
    l << Valor(QStringLiteral("Fator de utilização (Fu):"), FormataDecimal(r.FatorUT));
    l << Valor(QStringLiteral("Fator de depreciação (Fd):"), FormataDecimal(r.FatorDepreciacao));
    l << Valor(QStringLiteral("Lâmpadas calculadas:"), FormataMilhar(r.LampadasCalculadas));
    l << Nota(QStringLiteral("E × A / (φ × Fu × Fd), arredondado ao número par"));
    l << Valor(QStringLiteral("Lâmpadas:"), FormataInteiro(r.QtdeLampadas));
    l << Valor(QStringLiteral("Luminárias:"), FormataInteiro(r.NumLuminarias));
    l << Valor(QStringLiteral("Grade distribuída:"), QStringLiteral("%1 linhas × %2 colunas")
                                                     .arg(FormataInteiroMilhar(r.Linhas), FormataInteiroMilhar(r.Colunas)));
    l << Valor(QStringLiteral("Rotação das luminárias:"),
               m.Rotacao ? QStringLiteral("giradas em 90°") : QStringLiteral("sem rotação"));
    l << Valor(QStringLiteral("Iluminância obtida:"), FormataInteiroMilhar(r.IluminanciaObtida) + QStringLiteral(" lx"));
    l << Nota(QStringLiteral("linhas × colunas × lâmpadas × φ × Fu × Fd / A"));
    const double fluxo = std::min(r.FluxoInstalado, double(kMaiorContagem));
    l << Valor(QStringLiteral("Fluxo total instalado:"), FormataInteiroMilhar(qint64(ArredondaPar(fluxo))) + QStringLiteral(" lm"));
    l << Titulo(QStringLiteral("Distâncias"));
    l << Valor(QStringLiteral("Entre eixos, no comprimento:"), Metros(r.DistCompLum));
    l << Valor(QStringLiteral("Entre eixos, na largura:"), Metros(r.DistLargLum));
    l << Valor(QStringLiteral("Parede a eixo, no comprimento:"), Metros(r.DistCompParede));
    l << Valor(QStringLiteral("Parede a eixo, na largura:"), Metros(r.DistLargParede));
    return l;
}

QStringList AvisosMemorial(const MemorialCalculo &m)
{
    return AvisosResultado(m.resultado);
}

double BarraEscala(qint64 escala)
{
    if (escala <= 0)
        return 0;
    const double mmPorMetro = 1000.0 / double(escala);
    double metros = 0.1;
    for (int i = 0; i < 60; ++i) {
        for (const double base : {1.0, 2.0, 5.0})
            if (base * metros * mmPorMetro >= 10)
                return base * metros;
        metros *= 10;
    }
    return 0;
}

void DesenhaPlanta(QPainter &p, const MemorialCalculo &m, const QPointF &cantoMm, qint64 escala)
{
    if (escala <= 0)
        return;
    const ResultadoCalculo &r = m.resultado;
    const PlantaAmbiente planta = CalculaPlanta(m.Largura, m.Comprimento, m.LarguraLuminaria,
                                                m.ComprimentoLuminaria, r.Linhas, r.Colunas, m.Rotacao);
    const double k = 1000.0 / double(escala); // mm of paper per metre of room
    auto ponto = [&](QPointF metros) { return QPointF((cantoMm.x() + metros.x() * k) * U, (cantoMm.y() + metros.y() * k) * U); };
    auto retangulo = [&](const QRectF &metros) { return QRectF(ponto(metros.topLeft()), ponto(metros.bottomRight())); };
    const QRectF sala = retangulo(QRectF(QPointF(0, 0), planta.ambiente));

    p.save();
    p.setClipRect(sala.adjusted(-0.3 * U, -0.3 * U, 0.3 * U, 0.3 * U));
    p.setBrush(QColor(0xfb, 0xfd, 0xff));
    p.setPen(Qt::NoPen);
    p.drawRect(sala);
    const qint64 lugares = planta.linhas * planta.colunas;
    if (lugares > 0) {
        // Axes of the first row and column, where the dimension lines meet them.
        p.setPen(QPen(QColor(0x88, 0x88, 0x88), 0.12 * U, Qt::DashDotLine));
        const QPointF eixo = ponto(planta.Eixo(0, 0));
        p.drawLine(QPointF(eixo.x(), sala.top()), QPointF(eixo.x(), sala.bottom()));
        p.drawLine(QPointF(sala.left(), eixo.y()), QPointF(sala.right(), eixo.y()));
        p.setPen(QPen(QColor(0x78, 0x6e, 0x00), 0.15 * U));
        p.setBrush(QColor(0xff, 0xf0, 0x8c));
        if (lugares <= kMaisLuminariasDesenhadas) {
            for (qint64 i = 0; i < planta.linhas; ++i)
                for (qint64 j = 0; j < planta.colunas; ++j)
                    p.drawRect(retangulo(planta.Luminaria(i, j)));
        } else {
            p.setBrush(QBrush(QColor(0xb8, 0xa0, 0x00), Qt::BDiagPattern));
            p.drawRect(retangulo(planta.Luminaria(0, 0).united(planta.Luminaria(planta.linhas - 1, planta.colunas - 1))));
        }
    }
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 0.5 * U));
    p.drawRect(sala);

    // Along the length above the room, along the width left of it: wall to first axis, first
    // axis to the next (or back to the wall when there is one column), and the whole side.
    if (planta.colunas > 0) {
        const double x0 = sala.left(), x1 = x0 + r.DistCompParede * k * U, x2 = x1 + r.DistCompLum * k * U;
        CotaHorizontal(p, x0, x1, sala.top() - 5 * U, sala.top(), FormataMilhar(r.DistCompParede));
        CotaHorizontal(p, x1, planta.colunas > 1 ? x2 : sala.right(), sala.top() - 5 * U, sala.top(),
                       FormataMilhar(planta.colunas > 1 ? r.DistCompLum : r.DistCompParede));
    }
    CotaHorizontal(p, sala.left(), sala.right(), sala.top() - 10.5 * U, sala.top() - 5 * U, FormataMilhar(m.Comprimento));
    if (planta.linhas > 0) {
        const double y0 = sala.top(), y1 = y0 + r.DistLargParede * k * U, y2 = y1 + r.DistLargLum * k * U;
        CotaVertical(p, y0, y1, sala.left() - 5 * U, sala.left(), FormataMilhar(r.DistLargParede));
        CotaVertical(p, y1, planta.linhas > 1 ? y2 : sala.bottom(), sala.left() - 5 * U, sala.left(),
                     FormataMilhar(planta.linhas > 1 ? r.DistLargLum : r.DistLargParede));
    }
    CotaVertical(p, sala.top(), sala.bottom(), sala.left() - 10.5 * U, sala.left() - 5 * U, FormataMilhar(m.Largura));

    // The scale, written and as a bar (the bar stays true on a sheet that shrinks the page).
    const double base = sala.bottom() / U + 2.5;
    Texto(p, QRectF(sala.left() / U, base, 40, 4.4), QStringLiteral("ESCALA 1:%1").arg(FormataInteiroMilhar(escala)), 9, true);
    const double barra = BarraEscala(escala);
    if (barra > 0) {
        const double x0 = sala.left() / U + 40, x1 = x0 + barra * k;
        p.setPen(QPen(Qt::black, 0.2 * U));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(QPointF(x0 * U, (base + 1.2) * U), QPointF((x0 + x1) / 2 * U, (base + 2.2) * U)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF((x0 + x1) / 2 * U, (base + 1.2) * U), QPointF(x1 * U, (base + 2.2) * U)));
        Texto(p, QRectF(x1 + 1, base, 30, 4), FormataDecimal(barra) + QStringLiteral(" m"), 8);
    }
    if (lugares > kMaisLuminariasDesenhadas)
        Texto(p, QRectF(sala.left() / U, base + 4.4, 170, 4),
              QStringLiteral("Área ocupada pela grade de %1 × %2 luminárias")
                  .arg(FormataInteiroMilhar(planta.linhas), FormataInteiroMilhar(planta.colunas)),
              8, false, Qt::AlignLeft, kCorNota);
    p.restore();
}

void DesenhaMemorial(QPainter &p, const MemorialCalculo &m, const TCdsDados &r, const QSizeF &utilMm)
{
    const double largura = utilMm.width();
    Texto(p, QRectF(2, 23.6, 90, 5), QStringLiteral("Memorial de cálculo"), 12, true);
    if (m.DataHora.isValid())
        Texto(p, QRectF(largura / 2, 24.2, largura / 2 - 2, 5),
              QStringLiteral("Calculado em %1").arg(m.DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm"))), 9, false,
              Qt::AlignRight);
    const double coluna = (largura - 8) / 2;
    const double topo = 31;
    const double fimEsquerda = DesenhaColuna(p, ColunaAmbienteMemorial(m, r), 2, coluna, topo);
    const double fimDireita = DesenhaColuna(p, ColunaCalculoMemorial(m), 6 + coluna, coluna, topo);

    double y = std::max(fimEsquerda, fimDireita) + 2.5;
    Texto(p, QRectF(2, y, largura - 4, 5), QStringLiteral("Avisos"), 10, true);
    y += 5.2;
    const QStringList avisos = AvisosMemorial(m);
    if (avisos.isEmpty()) {
        Texto(p, QRectF(2, y, largura - 4, 4.4),
              QStringLiteral("Nenhum aviso: as luminárias cabem lado a lado e a iluminância obtida atende à pedida."));
        y += 4.4;
    }
    for (const QString &a : avisos) {
        Texto(p, QRectF(2, y, largura - 4, 4.4), a, 9, true, Qt::AlignLeft, kCorAviso);
        y += 4.4;
    }
    Texto(p, QRectF(2, y, largura - 4, 4.4),
          QStringLiteral("Os resultados acima foram calculados com os dados impressos nesta ficha."), 8, false,
          Qt::AlignLeft, kCorNota);
    y += 6;

    // The plan in what is left above the page number, room for the dimension lines around it.
    Texto(p, QRectF(2, y, 90, 5), QStringLiteral("Planta do ambiente"), 10, true);
    const QRectF caixa(QPointF(2 + 14, y + 6 + 12), QPointF(largura - 4, utilMm.height() - 8 - 9));
    const qint64 escala = EscalaQueCabe(m.Largura, m.Comprimento, caixa.size());
    if (escala <= 0)
        return;
    const double comprimentoMm = m.Comprimento * 1000.0 / double(escala);
    DesenhaPlanta(p, m, QPointF(caixa.left() + std::max(0.0, (caixa.width() - comprimentoMm) / 2), caixa.top()), escala);
}
