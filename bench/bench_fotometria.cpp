// Photometric import: prints the median time to read a 1° x 1° file (181
// vertical x 361 horizontal angles, IES; 360 planes x 181 angles, EULUMDAT)
// and compute its whole utilization-factor table (16 combinations x 10
// columns). Goal: read and table under 20 ms.
#include "calc/fotometria.h"
#include "calc/utilizacao.h"
#include "tests/calc/fotometria_gera.h"
#include "tests/support/apoio.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A wide asymmetric office luminaire, so no plane repeats another.
double Intensidade(double c, double gama)
{
    const double r = std::numbers::pi / 180;
    const double baixo = gama < 90 ? 900 * std::pow(std::cos(gama * r), 1.4) : 0.0;
    const double cima = gama > 90 ? 150 * -std::cos(gama * r) : 0.0;
    return (baixo + cima) * (1 + 0.2 * std::cos(c * r) + 0.05 * std::sin(2 * c * r)) + 3;
}

} // namespace

int main()
{
    QTemporaryDir pasta;
    const QString ies = pasta.filePath(QStringLiteral("um_grau.ies"));
    const QString ldt = pasta.filePath(QStringLiteral("um_grau.ldt"));
    for (const auto &[caminho, conteudo] :
         {std::pair{ies, gera::Ies("IESNA:LM-63-2002", 3000, gera::Passos(0, 180, 1), gera::Passos(0, 360, 1),
                                   Intensidade)},
          std::pair{ldt, gera::Eulumdat(0, 360, gera::Passos(0, 180, 1), Intensidade, 3000)}}) {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
            return 1;
        }
    }
    // The catalogue's fifteen and a black room: sixteen, as the goal is stated.
    std::vector<Refletancias> combinacoes(kCombinacoesPadrao.begin(), kCombinacoesPadrao.end());
    combinacoes.push_back({0, 0, 0});

    for (const QString &caminho : {ies, ldt}) {
        const LeituraFotometria prova = LeArquivoFotometria(caminho);
        if (!prova.Valida()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(caminho), qPrintable(prova.erro));
            return 1;
        }
        volatile int soma = 0;
        const double leitura = apoio::MedianaNs(50, [&] {
            soma = soma + int(LeArquivoFotometria(caminho).fotometria.candelas.size());
        }) / 1e6;
        const double tabela = apoio::MedianaNs(200, [&] {
            soma = soma + CalculaTabelaFatores(prova.fotometria, combinacoes).front().fatores[0];
        }) / 1e6;
        const double tudo = apoio::MedianaNs(50, [&] {
            soma = soma + CalculaTabelaFatores(LeArquivoFotometria(caminho).fotometria, combinacoes).back().fatores[9];
        }) / 1e6;
        std::printf("%s, %zu x %zu ângulos (%lld KB):\n", qPrintable(NomeFormato(prova.fotometria.formato)),
                    prova.fotometria.verticais.size(), prova.fotometria.horizontais.size(),
                    qlonglong(QFile(caminho).size() / 1024));
        std::printf("  leitura (mediana de 50):                 %6.2f ms\n", leitura);
        std::printf("  tabela 16 x 10 (mediana de 200):         %6.3f ms\n", tabela);
        std::printf("  leitura e tabela (mediana de 50):        %6.2f ms (meta < 20 ms)\n", tudo);
    }
    return 0;
}
