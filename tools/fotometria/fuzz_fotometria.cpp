// libFuzzer target over the photometric reader and the factor table it feeds;
// built and run by tools/fuzz_fotometria, not by the build or the test suite.
// Any crash, sanitizer report, hang, oversized allocation or broken invariant
// below is a fault.
#include "calc/fotometria.h"
#include "calc/utilizacao.h"

#include <cmath>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const LeituraFotometria l =
        LeFotometria(QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    if (!l.Valida()) {
        if (l.erro.isEmpty())
            __builtin_trap();
        return 0;
    }
    const Fotometria &f = l.fotometria;
    if (f.verticais.size() < 2 || f.horizontais.empty()
        || f.candelas.size() != f.verticais.size() * f.horizontais.size() || f.lampadas < 1
        || !(f.fluxoLampada > 0) || !std::isfinite(f.FluxoTotal()))
        __builtin_trap();
    for (double c : f.candelas)
        if (!(c >= 0) || !std::isfinite(c))
            __builtin_trap();
    const std::vector<Refletancias> combinacoes(kCombinacoesPadrao.begin(), kCombinacoesPadrao.end());
    for (const LinhaFatores &linha : CalculaTabelaFatores(f, combinacoes))
        for (int v : linha.fatores)
            if (v < 0 || v > 9999)
                __builtin_trap();
    return 0;
}
