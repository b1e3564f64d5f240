// Prints the median time of a full calculation with its factor lookup on a
// temporary sample catalogue (goal: under 1 ms) and what those calculations wrote to disk
// (goal: nothing, the catalogue's forced writes on as the user's file has them), the
// calculation alone, and the geometry of a 1000 x 1000 grid.
#include "calc/calculo.h"
#include "data/cavidade.h"
#include "bench/metas.h"
#include "tests/support/apoio.h"

#include <QGuiApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Median in microseconds.
template <typename F>
double MedianaMicros(int vezes, F &&f)
{
    return apoio::MedianaNs(vezes, f) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    // The sample catalogue draws its pictures: a headless GUI application is enough.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
    if (!banco.Valido()) {
        std::fprintf(stderr, "catálogo temporário: %s\n", qPrintable(banco.Erro()));
        return 1;
    }
    const DadosCalculo d = apoio::SalaExemplo();
    const QSize area(849, 302);

    const LeitorFator catalogo = LeitorCavidade(banco.Conexao());
    const ExecucaoCalculo prova = CalculaDados(d, TipoCalculo::Geral, catalogo, area);
    if (prova.falha) {
        std::fprintf(stderr, "cálculo parou: %s\n", qPrintable(prova.falha->mensagem));
        return 1;
    }

    volatile qint64 soma = 0;
    const double escritosAntes = bench::BytesEscritos();
    const double completo = MedianaMicros(2000, [&] {
        soma = soma + CalculaDados(d, TipoCalculo::Geral, catalogo, area).resultado.NumLuminarias;
    });
    const double escritos = bench::BytesEscritos() - escritosAntes;
    const LeitorFator fixo = [](const ConsultaFator &) { return Resultado<qint64>(45); };
    const double semBanco = MedianaMicros(20000, [&] {
        soma = soma + CalculaDados(d, TipoCalculo::Geral, fixo, area).resultado.NumLuminarias;
    });
    const double geometria = MedianaMicros(20000, [&] {
        const GeometriaDesenho g = CalculaDesenho(8, 10, 1000, 1000, false, area);
        const QRect tudo(0, 0, g.ambiente.width(), g.ambiente.height());
        soma = soma + g.LinhasEm(tudo).Quantidade() * g.ColunasEm(tudo).Quantidade();
    });
    // What a painter would pay to walk every place of that grid, for comparison.
    const GeometriaDesenho g = CalculaDesenho(8, 10, 1000, 1000, false, area);
    const double todos = MedianaMicros(21, [&] {
        qint64 s = 0;
        for (qint64 l = 0; l < g.linhas; ++l)
            for (qint64 c = 0; c < g.colunas; ++c)
                s += g.Luminaria(l, c).left();
        soma = soma + s;
    });

    bench::Metas metas;
    std::printf("catálogo: amostra (%lld luminárias, %lld linhas de fator)\n",
                banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")).toLongLong(),
                banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_IES")).toLongLong());
    metas.Abaixo("cálculo completo com consulta do fator (mediana de 2000)", completo, 1000, "µs");
    metas.Abaixo("bytes escritos em disco nesses 2000 cálculos", escritos, 1, "B");
    bench::Metas::Mostra("cálculo completo sem banco (mediana de 20000)", semBanco, "µs");
    bench::Metas::Mostra("geometria 1000 x 1000 com faixas visíveis (mediana)", geometria, "µs");
    bench::Metas::Mostra("percorrer 1.000.000 de lugares pelo acessor (mediana)", todos, "µs");
    return metas.Fim();
}
