#include "report/relatorio.h"

#include "calc/numeros.h"
#include "data/consultas_ficha.h"
#include "data/dm_dados.h"
#include "report/frm_visualiza_ficha.h"
#include "ui/common/funcoes.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Copia {
    const char *campo;
    QString DadosRelatorio::*texto;
};

// The eighteen texts in the layout's order.
const Copia kCopias[] = {
    {"NOME_AMBIENTE", &DadosRelatorio::NomeAmbiente},
    {"LARGURA", &DadosRelatorio::Largura},
    {"COMPRIMENTO", &DadosRelatorio::Comprimento},
    {"ALTURA", &DadosRelatorio::Altura},
    {"ALTURA_INSTALACAO", &DadosRelatorio::AlturaInstalacao},
    {"PLANO_TRABALHO", &DadosRelatorio::PlanoTrabalho},
    {"INDICE_TETO", &DadosRelatorio::IndiceTeto},
    {"INDICE_PAREDE", &DadosRelatorio::IndiceParede},
    {"INDICE_PISO", &DadosRelatorio::IndicePiso},
    {"FATOR_PERDA", &DadosRelatorio::FatorPerda},
    {"FLUXO_LUMINOSO", &DadosRelatorio::FluxoLuminoso},
    {"MODELO_LUMINARIA", &DadosRelatorio::ModeloLuminaria},
    {"QTDE_LUMINARIA", &DadosRelatorio::QtdeLuminaria},
    {"ILUMINANCIA", &DadosRelatorio::Iluminancia},
    {"DIST_LARG_LUM", &DadosRelatorio::DistLargLum},
    {"DIST_COMP_LUM", &DadosRelatorio::DistCompLum},
    {"DIST_LARG_LUM_PAREDE", &DadosRelatorio::DistLargLumParede},
    {"DIST_COMP_LUM_PAREDE", &DadosRelatorio::DistCompLumParede},
};

Falha FalhaDe(const char *mensagem)
{
    return Falha{QString::fromUtf8(mensagem)};
}

} // namespace

QString CaminhoModeloFicha(const QString &pasta)
{
    return QDir(pasta.isEmpty() ? TDmDados::PastaPrograma() : pasta).filePath(QString::fromLatin1(NomeArquivoModelo));
}

std::optional<Falha> ChecaModeloFicha(const QString &caminhoModelo)
{
    if (!QFileInfo::exists(caminhoModelo))
        return FalhaDe(MsgModeloAusente);
    return std::nullopt;
}

std::optional<Falha> ChecaPosicionamento(const QString &texto)
{
    const QString t = texto.trimmed();
    const auto n = LeInteiro(t);
    if (t.isEmpty() || !n || *n <= 0)
        return FalhaDe(MsgDadosIndisponiveis);
    return std::nullopt;
}

std::optional<Falha> ChecaFichaTecnica(const DadosRelatorio &dados, const QString &caminhoModelo)
{
    if (auto f = ChecaModeloFicha(caminhoModelo))
        return f;
    if (auto f = ChecaPosicionamento(dados.Linhas))
        return f;
    if (auto f = ChecaPosicionamento(dados.Colunas))
        return f;
    // New inputs beside old results would be a wrong sheet.
    if (dados.Desatualizado)
        return FalhaDe(MsgCalculoDesatualizado);
    return std::nullopt;
}

std::optional<Falha> PreparaRegistroFicha(const DadosRelatorio &dados, QString *causa)
{
    auto falha = [&](const QString &porque) {
        if (causa)
            *causa = porque;
        return FalhaDe(MsgVisualizacaoIndisponivel);
    };
    TCdsDados &cds = CDS_DADOS_();
    cds.NovoRegistro();
    for (const Copia &c : kCopias)
        cds.DefineTexto(QLatin1String(c.campo), dados.*(c.texto));
    const auto imagem = QRY_LUM_(ConexaoPrograma(), dados.CodigoLuminaria);
    if (!imagem)
        return falha(imagem.Motivo());
    if (*imagem)
        cds.DefineImagem(**imagem);
    cds.DefineMemorial(dados.Memorial);
    cds.Grava();
    return std::nullopt;
}

std::optional<Falha> PreparaFichaTecnica(const DadosRelatorio &dados, const QString &caminhoModelo,
                                         ModeloFicha &modelo, QString *causa)
{
    auto falha = [&](const QString &porque) {
        if (causa)
            *causa = porque;
        return FalhaDe(MsgVisualizacaoIndisponivel);
    };
    if (auto f = PreparaRegistroFicha(dados, causa))
        return f;
    QString erro;
    auto lido = LeArquivoModeloFicha(caminhoModelo, &erro);
    if (!lido)
        return falha(erro);
    modelo = std::move(*lido);
    return std::nullopt;
}

void GeraFichaTecnica(const DadosRelatorio &dados, QWidget *pai, const QString &caminhoModelo)
{
    const QString caminho = caminhoModelo.isEmpty() ? CaminhoModeloFicha() : caminhoModelo;
    if (auto f = ChecaFichaTecnica(dados, caminho)) {
        Mensagem(f->mensagem);
        return;
    }
    try {
        ModeloFicha modelo;
        if (auto f = PreparaFichaTecnica(dados, caminho, modelo)) {
            Mensagem(f->mensagem);
            return;
        }
        TFrmVisualizaFicha previa(modelo, CDS_DADOS_(), pai);
        previa.exec();
    } catch (...) {
        Mensagem(QString::fromUtf8(MsgVisualizacaoIndisponivel));
    }
}
