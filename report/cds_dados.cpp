#include "report/cds_dados.h"

const QList<CampoFicha> &CamposFicha()
{
    static const QList<CampoFicha> campos{
        {"NOME_AMBIENTE", 20},     {"LARGURA", 10},       {"COMPRIMENTO", 10},   {"ALTURA", 10},
        {"ALTURA_INSTALACAO", 10}, {"PLANO_TRABALHO", 20}, {"INDICE_TETO", 10},  {"INDICE_PAREDE", 10},
        {"INDICE_PISO", 10},       {"FATOR_PERDA", 10},   {"FLUXO_LUMINOSO", 10}, {"MODELO_LUMINARIA", 40},
        {"QTDE_LUMINARIA", 10},    {"ILUMINANCIA", 10},   {"DIST_LARG_LUM", 10}, {"DIST_COMP_LUM", 20},
        {"DIST_LARG_LUM_PAREDE", 10}, {"DIST_COMP_LUM_PAREDE", 10}, {CampoImagemLuminaria, 0},
    };
    return campos;
}

namespace {
int LarguraDe(const QString &campo)
{
    for (const CampoFicha &c : CamposFicha())
        if (campo == QLatin1String(c.nome))
            return c.largura;
    return -1;
}
} // namespace

void TCdsDados::NovoRegistro()
{
    vTextos.clear();
    vImagem.clear();
    vMemorial.reset();
    vGravado = false;
}

bool TCdsDados::DefineTexto(const QString &campo, const QString &valor)
{
    const int largura = LarguraDe(campo);
    if (largura <= 0)
        return false;
    QString cortado = valor.left(largura);
    if (!cortado.isEmpty() && cortado.back().isHighSurrogate()) // never half a character
        cortado.chop(1);
    vTextos.insert(campo, cortado);
    return true;
}

bool TCdsDados::CampoExiste(const QString &campo)
{
    return LarguraDe(campo) >= 0;
}

TCdsDados &CDS_DADOS_()
{
    static TCdsDados dados;
    return dados;
}
