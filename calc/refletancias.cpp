#include "calc/refletancias.h"

namespace {

struct Predefinido {
    const char *tipo, *teto, *parede, *plano;
};
const Predefinido kPredefinidos[] = {
    {"Claro", "80", "70", "20"},
    {"Médio", "70", "50", "20"},
    {"Escuro", "30", "10", "20"},
};

} // namespace

QStringList TiposAmbiente()
{
    QStringList tipos;
    for (const auto &p : kPredefinidos)
        tipos << QString::fromUtf8(p.tipo);
    tipos << kTipoAmbienteTabela;
    return tipos;
}

Refletancias RefletanciasDoTipo(const QString &tipo)
{
    for (const auto &p : kPredefinidos)
        if (tipo == QString::fromUtf8(p.tipo))
            return {QString::fromUtf8(p.teto), QString::fromUtf8(p.parede), QString::fromUtf8(p.plano)};
    return {};
}

QStringList CondicoesAmbiente()
{
    return {QStringLiteral("Limpo"), QStringLiteral("Médio"), QStringLiteral("Sujo")};
}
