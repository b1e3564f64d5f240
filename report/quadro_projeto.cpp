#include "report/quadro_projeto.h"

#include "calc/numeros.h"
#include "report/desenho_ficha.h"
#include "report/pdf_ficha.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace {
constexpr double U = kUnidadesPorMm;
constexpr double kLinhaMm = 4.2;   // one line of a row
constexpr double kTopoMm = 31;     // below the header and the title
constexpr double kRodapeMm = 10;   // above the page number

struct Coluna {
    const char *titulo;
    double largura; // mm; the last takes the rest
    Qt::Alignment alinhamento;
};
const Coluna kColunas[] = {{"Ambiente", 34, Qt::AlignLeft},  {"Área (m²)", 15, Qt::AlignRight},
                           {"Luminária", 42, Qt::AlignLeft}, {"Qtde (grade)", 19, Qt::AlignRight},
                           {"Pedida (lx)", 17, Qt::AlignRight}, {"Obtida (lx)", 17, Qt::AlignRight},
                           {"Avisos", 0, Qt::AlignLeft}};

// A cell's text cut with an ellipsis to its column (the schedule's texts never run into the next),
// measured in the face and size the report draws it with.
QString Cabe(const QString &texto, double larguraMm, double tamanho, bool negrito)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(tamanho * 25.4 / 72.0 * U))));
    f.setBold(negrito);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return QFontMetricsF(f).elidedText(texto, Qt::ElideRight, (larguraMm - 1) * U);
}

void Texto(QPainter &p, const QRectF &caixaMm, const QString &texto, double tamanho = 8, bool negrito = false,
           Qt::Alignment alinhamento = Qt::AlignLeft, const QColor &cor = Qt::black)
{
    ElementoFicha e;
    e.caixa = caixaMm;
    e.texto = Cabe(texto, caixaMm.width(), tamanho, negrito);
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    e.cor = cor;
    DesenhaElementoFicha(p, e, TCdsDados());
}

double AlturaLinha(const LinhaQuadro &l)
{
    return kLinhaMm * std::max<qsizetype>(1, l.avisos.size()) + 0.8;
}

// Rows per page: as many as fit below the title, at least one.
QList<QList<qsizetype>> Paginas(const QList<LinhaQuadro> &linhas, double alturaUtilMm)
{
    QList<QList<qsizetype>> paginas{{}};
    double y = kTopoMm + kLinhaMm + 1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const double h = AlturaLinha(linhas[i]);
        if (!paginas.last().isEmpty() && y + h > alturaUtilMm - kRodapeMm) {
            paginas.append(QList<qsizetype>{});
            y = kTopoMm + kLinhaMm + 1;
        }
        paginas.last() << i;
        y += h;
    }
    return paginas;
}

void DesenhaQuadro(QPainter &p, const QString &nome, const QList<LinhaQuadro> &linhas, const QList<qsizetype> &indices,
                   const QSizeF &utilMm)
{
    const double largura = utilMm.width() - 4;
    Texto(p, QRectF(2, 23.6, 110, 5), QStringLiteral("Quadro de ambientes"), 12, true);
    Texto(p, QRectF(largura / 2, 24.2, largura / 2, 5), QStringLiteral("Projeto: %1").arg(nome), 9, false,
          Qt::AlignRight);
    double x = 2, y = kTopoMm;
    QList<double> xs;
    for (const Coluna &c : kColunas) {
        xs << x;
        x += c.largura;
    }
    xs << 2 + largura;
    auto linhaHorizontal = [&](double yMm) {
        p.setPen(QPen(Qt::black, 0.2 * U));
        p.drawLine(QPointF(2 * U, yMm * U), QPointF((2 + largura) * U, yMm * U));
    };
    for (int c = 0; c < int(std::size(kColunas)); ++c)
        Texto(p, QRectF(xs[c] + 0.5, y, xs[c + 1] - xs[c] - 1, kLinhaMm), QString::fromUtf8(kColunas[c].titulo), 8,
              true, kColunas[c].alinhamento);
    y += kLinhaMm + 0.5;
    linhaHorizontal(y);
    y += 0.5;
    for (const qsizetype i : indices) {
        const LinhaQuadro &l = linhas[i];
        const QString textos[] = {l.ambiente, l.area, l.luminaria, l.grade, l.pedida, l.obtida};
        for (int c = 0; c < 6; ++c)
            Texto(p, QRectF(xs[c] + 0.5, y, xs[c + 1] - xs[c] - 1, kLinhaMm), textos[c], 8, c == 0,
                  kColunas[c].alinhamento);
        double ya = y;
        for (const QString &a : l.avisos) {
            Texto(p, QRectF(xs[6] + 0.5, ya, xs[7] - xs[6] - 1, kLinhaMm), a, 7, false, Qt::AlignLeft,
                  QColor(170, 0, 0));
            ya += kLinhaMm;
        }
        y += AlturaLinha(l);
        p.setPen(QPen(QColor(180, 180, 180), 0.1 * U));
        p.drawLine(QPointF(2 * U, (y - 0.4) * U), QPointF((2 + largura) * U, (y - 0.4) * U));
    }
}
} // namespace

QList<LinhaQuadro> LinhasQuadro(const Projeto &projeto)
{
    QList<LinhaQuadro> linhas;
    for (qsizetype i = 0; i < projeto.Quantidade(); ++i) {
        const Ambiente &a = projeto.AmbienteEm(i);
        const EntradasAmbiente &e = a.entradas;
        LinhaQuadro l;
        l.ambiente = QStringLiteral("%1. %2").arg(i + 1).arg(e.NomeAmbiente.trimmed().isEmpty()
                                                                 ? QStringLiteral("(sem nome)")
                                                                 : e.NomeAmbiente.trimmed());
        const auto larg = LeDecimal(e.Largura), comp = LeDecimal(e.Comprimento);
        l.area = larg && comp ? FormataMilhar(*larg * *comp) : QString();
        l.luminaria = HaLuminariaSelecionada(e.Luminaria.Codigo)
                          ? QStringLiteral("%1 %2").arg(e.Luminaria.Codigo.trimmed(), e.Luminaria.Descricao)
                          : QStringLiteral("(nenhuma)");
        l.pedida = e.Iluminancia;
        if (a.figuras && a.figuras->temDistribuicao) {
            const ResultadoCalculo &r = a.figuras->resultado;
            l.grade = QStringLiteral("%1 (%2 x %3)")
                          .arg(FormataInteiroMilhar(r.NumLuminarias), FormataInteiroMilhar(r.Linhas),
                               FormataInteiroMilhar(r.Colunas));
            l.obtida = FormataInteiroMilhar(r.IluminanciaObtida);
            l.avisos = AvisosResultadoCurtos(r);
        } else if (a.figuras && !a.figuras->falha.isEmpty()) {
            l.avisos << a.figuras->falha;
        } else {
            l.avisos << QStringLiteral("Não calculado");
        }
        l.avisos << a.Avisos();
        linhas << l;
    }
    return linhas;
}

std::optional<DadosRelatorio> DadosRelatorioDe(const Ambiente &a)
{
    if (!a.figuras || !a.figuras->temDistribuicao)
        return std::nullopt;
    const EntradasAmbiente &e = a.entradas;
    const ResultadoCalculo &r = a.figuras->resultado;
    DadosRelatorio d;
    d.NomeAmbiente = e.NomeAmbiente;
    d.Largura = e.Largura;
    d.Comprimento = e.Comprimento;
    d.Altura = e.Altura;
    d.AlturaInstalacao = e.AlturaInstalacao;
    d.PlanoTrabalho = e.PlanoTrabalho;
    d.IndiceTeto = e.Teto;
    d.IndiceParede = e.Parede;
    d.IndicePiso = e.Plano;
    d.FatorPerda = e.CondicaoAmbiente;
    d.FluxoLuminoso = e.Luminaria.FluxoLampada;
    d.ModeloLuminaria = e.Luminaria.Descricao;
    d.QtdeLuminaria = FormataInteiro(r.NumLuminarias);
    d.Iluminancia = e.Iluminancia;
    d.DistLargLum = FormataMilhar(r.DistLargLum);
    d.DistCompLum = FormataMilhar(r.DistCompLum);
    d.DistLargLumParede = FormataMilhar(r.DistLargParede);
    d.DistCompLumParede = FormataMilhar(r.DistCompParede);
    d.CodigoLuminaria = e.Luminaria.Codigo;
    d.Linhas = FormataInteiroMilhar(r.Linhas);
    d.Colunas = FormataInteiroMilhar(r.Colunas);
    MemorialCalculo m;
    m.resultado = r;
    m.Largura = LeDecimal(e.Largura).value_or(0);
    m.Comprimento = LeDecimal(e.Comprimento).value_or(0);
    m.LarguraLuminaria = LeDecimal(e.Luminaria.Largura).value_or(0);
    m.ComprimentoLuminaria = LeDecimal(e.Luminaria.Comprimento).value_or(0);
    m.FluxoLampada = LeDecimal(e.Luminaria.FluxoLampada).value_or(0);
    m.LampadasPorLuminaria = LeDecimal(e.Luminaria.Lampadas).value_or(0);
    m.Rotacao = e.Rotacao;
    m.CodigoLuminaria = e.Luminaria.Codigo;
    m.DataHora = QDateTime::currentDateTime();
    d.Memorial = m;
    return d;
}

Resultado<DocumentoRelatorio> DocumentoProjeto(const Projeto &projeto, const QString &caminhoModelo)
{
    const QString caminho = caminhoModelo.isEmpty() ? CaminhoModeloFicha() : caminhoModelo;
    if (const auto f = ChecaModeloFicha(caminho))
        return Erro{f->mensagem};
    QString erro;
    auto lido = LeArquivoModeloFicha(caminho, &erro);
    if (!lido)
        return Erro{erro};
    const ModeloFicha modelo = std::move(*lido);
    // Every room's record first: a room that cannot be printed stops the report with its reason.
    QList<TCdsDados> registros;
    for (qsizetype i = 0; i < projeto.Quantidade(); ++i) {
        const auto dados = DadosRelatorioDe(projeto.AmbienteEm(i));
        if (!dados)
            continue;
        QString causa;
        if (const auto f = PreparaRegistroFicha(*dados, &causa))
            return Erro{QStringLiteral("Ambiente %1: %2").arg(i + 1).arg(causa.isEmpty() ? f->mensagem : causa)};
        registros << CDS_DADOS_();
    }
    const QList<LinhaQuadro> linhas = LinhasQuadro(projeto);
    const double alturaUtil = modelo.folha.height() - modelo.margens.top() - modelo.margens.bottom();
    const QList<QList<qsizetype>> paginas = Paginas(linhas, alturaUtil);
    DocumentoRelatorio d;
    d.layout = LayoutFicha(modelo);
    d.titulo = projeto.Nome();
    d.arquivoSugerido = projeto.Nome() + QStringLiteral(".pdf");
    if (!projeto.Arquivo().isEmpty())
        d.arquivoSugerido = QFileInfo(projeto.Arquivo()).absoluteDir().filePath(d.arquivoSugerido);
    d.desenha = [modelo, linhas, paginas, registros, nome = projeto.Nome()](
                    QPainter &p, QPagedPaintDevice &dispositivo, const QPageLayout &layout, double dpiX, double dpiY) {
        for (qsizetype n = 0; n < paginas.size(); ++n) {
            if (n > 0 && !dispositivo.newPage())
                return;
            DesenhaPaginaPropria(p, modelo, layout, dpiX, dpiY, int(n + 1), int(paginas.size()),
                                 [&](QPainter &q, const QSizeF &util) { DesenhaQuadro(q, nome, linhas, paginas[n], util); });
        }
        for (const TCdsDados &r : registros) {
            if (!dispositivo.newPage())
                return;
            DesenhaTodasPaginas(p, dispositivo, modelo, r, layout, dpiX, dpiY);
        }
    };
    return d;
}

Resultado<QByteArray> GeraPdfProjeto(const Projeto &projeto, const QString &caminhoModelo)
{
    const auto documento = DocumentoProjeto(projeto, caminhoModelo);
    if (!documento)
        return Erro{documento.Motivo()};
    return GeraPdfRelatorio(*documento, documento->layout);
}
