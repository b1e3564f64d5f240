#include "calc/calculo.h"

#include <cmath>

namespace {

const QString kValorValido = QStringLiteral("Informe um valor válido");
const QString kMsgIndice = QStringLiteral("Indíce para cálculo não foi encontrado. Verifique");
const QString kMsgFator = QStringLiteral("Não existe fator UT correspondente aos valores informados. Verifique");
const QString kMsgAlturaInstalacao = QStringLiteral(
    "Altura do ambiente não pode ser menor do que a altura de instalação com o plano de trabalho");
const QString kMsgLinhas = QStringLiteral("Informe o número de linhas para cálculo do posicionamento das luminárias");
const QString kMsgColunas = QStringLiteral("Informe o número de colunas para cálculo do posicionamento das luminárias");
const QString kMsgDistribuicao =
    QStringLiteral("Distribuição das luminárias não pode ser maior que o número de luminárias");

Falha FalhaEm(const QString &mensagem, Entrada entrada, bool abrePesquisa = false)
{
    return Falha::Em(entrada, mensagem, abrePesquisa);
}

// A number field's value: a number, not negative. The keys typed into these
// fields allow neither a minus sign nor letters, so anything else came from
// elsewhere and is no valid value.
std::optional<double> ValorCampo(const QString &texto)
{
    const auto v = LeDecimal(texto);
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

// Another field's value in an exit check: what it holds, its default 0 otherwise.
double ValorOuZero(const QString &texto)
{
    return LeDecimal(texto).value_or(0.0);
}

bool Inteiro(double v)
{
    return v == std::floor(v);
}

// The value of a number field that an opening check reads, or the failure.
std::optional<Falha> LeCampo(const QString &texto, Entrada entrada, double &valor)
{
    const auto v = ValorCampo(texto);
    if (!v)
        return FalhaEm(kValorValido, entrada);
    valor = *v;
    return std::nullopt;
}

std::optional<Falha> ChecaRefletancia(const QString &texto, const QString &mensagem, Entrada entrada)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return FalhaEm(mensagem, entrada);
    return std::nullopt;
}

// Checks 10 and 11: a label of the selected luminaire that must hold a positive number.
std::optional<Falha> ChecaValorLuminaria(const QString &texto, const QString &mensagem)
{
    const QString t = texto.trimmed();
    const auto v = LeDecimal(t);
    if (t.isEmpty() || t == QLatin1String("(...)") || !v || *v <= 0)
        return FalhaEm(mensagem, Entrada::Nenhuma, true);
    return std::nullopt;
}

// Rows or columns as the re-layout reads them from the grid the user set.
std::optional<Falha> LeGrade(const QString &texto, const QString &mensagem, Entrada entrada, qint64 &valor)
{
    if (texto.trimmed().isEmpty())
        return FalhaEm(mensagem, entrada);
    const auto v = LeDecimal(texto);
    if (!v)
        return FalhaEm(kValorValido, entrada);
    if (*v < 1)
        return FalhaEm(mensagem, entrada);
    if (!Inteiro(*v))
        return FalhaEm(kValorValido, entrada);
    valor = qint64(*v);
    return std::nullopt;
}

// Half to even on whole numbers, exactly.
qint64 DivideParInteiro(qint64 a, qint64 b) // a >= 0, b > 0
{
    const qint64 q = a / b;
    const qint64 resto = a % b;
    const qint64 falta = b - resto; // compares 2 x resto with b without overflow
    if (resto > falta || (resto == falta && q % 2 != 0))
        return q + 1;
    return q;
}

} // namespace

// ---- Inputs -------------------------------------------------------------------

double FatorDepreciacaoDe(const QString &condicao, double atual)
{
    if (condicao == QLatin1String("Limpo"))
        return 0.8;
    if (condicao == QStringLiteral("Médio"))
        return 0.7;
    if (condicao == QLatin1String("Sujo"))
        return 0.6;
    return atual;
}

bool HaLuminariaSelecionada(const QString &codigoLuminaria)
{
    const QString t = codigoLuminaria.trimmed();
    return !t.isEmpty() && t != QLatin1String("(...)");
}

// ---- Field-exit checks ------------------------------------------------------------

std::optional<Falha> ValidaDados(const QString &texto, Entrada entrada)
{
    if (texto.trimmed().isEmpty() || !ValorCampo(texto))
        return FalhaEm(kValorValido, entrada);
    return std::nullopt;
}

std::optional<Falha> ChecaTamanho(const DadosCalculo &d, Entrada entrada)
{
    // With no luminaire, or one whose size is unknown, there is nothing to compare.
    if (!HaLuminariaSelecionada(d.CodigoLuminaria))
        return std::nullopt;
    if (entrada == Entrada::Largura) {
        const auto lum = LeDecimal(d.LarguraLuminaria);
        if (lum && ValorOuZero(d.Largura) < *lum)
            return FalhaEm(QStringLiteral("Largura do ambiente deve ser maior que a largura da luminária selecionada"),
                           entrada);
    } else if (entrada == Entrada::Comprimento) {
        const auto lum = LeDecimal(d.ComprimentoLuminaria);
        if (lum && ValorOuZero(d.Comprimento) < *lum)
            return FalhaEm(
                QStringLiteral("Comprimento do ambiente deve ser maior que o comprimento da luminária selecionada"),
                entrada);
    }
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaNomeAmbiente(const DadosCalculo &d)
{
    if (d.NomeAmbiente.trimmed().isEmpty())
        return FalhaEm(QStringLiteral("Informe o nome do ambiente"), Entrada::NomeAmbiente);
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaLargura(const DadosCalculo &d)
{
    const Entrada c = Entrada::Largura;
    if (auto f = ValidaDados(d.Largura, c))
        return f;
    return ChecaTamanho(d, c);
}

std::optional<Falha> ChecaSaidaComprimento(const DadosCalculo &d)
{
    const Entrada c = Entrada::Comprimento;
    if (auto f = ValidaDados(d.Comprimento, c))
        return f;
    return ChecaTamanho(d, c);
}

std::optional<Falha> ChecaSaidaAltura(const DadosCalculo &d)
{
    return ValidaDados(d.Altura, Entrada::Altura);
}

std::optional<Falha> ChecaSaidaPlanoTrabalho(const DadosCalculo &d)
{
    const Entrada c = Entrada::PlanoTrabalho;
    if (auto f = ValidaDados(d.PlanoTrabalho, c))
        return f;
    if (ValorOuZero(d.PlanoTrabalho) > ValorOuZero(d.Altura))
        return FalhaEm(QStringLiteral("Plano de trabalho deve ser menor do que a altura do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaAlturaInstalacao(const DadosCalculo &d)
{
    const Entrada c = Entrada::AlturaInstalacao;
    if (auto f = ValidaDados(d.AlturaInstalacao, c))
        return f;
    // Measured from the floor, as the room index takes it: only a luminaire
    // above the ceiling is refused here.
    if (ValorOuZero(d.Altura) < ValorOuZero(d.AlturaInstalacao))
        return FalhaEm(kMsgAlturaInstalacao, c);
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaIluminacao(const DadosCalculo &d)
{
    if (d.Iluminancia == QLatin1String("0") || d.Iluminancia.trimmed().isEmpty())
        return FalhaEm(QStringLiteral("O nível de iluminação deve ser preenchido"), Entrada::Nenhuma);
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaCampo(const DadosCalculo &d, Entrada entrada)
{
    switch (entrada) {
    case Entrada::NomeAmbiente:
        return ChecaSaidaNomeAmbiente(d);
    case Entrada::Largura:
        return ChecaSaidaLargura(d);
    case Entrada::Comprimento:
        return ChecaSaidaComprimento(d);
    case Entrada::Altura:
        return ChecaSaidaAltura(d);
    case Entrada::PlanoTrabalho:
        return ChecaSaidaPlanoTrabalho(d);
    case Entrada::AlturaInstalacao:
        return ChecaSaidaAlturaInstalacao(d);
    case Entrada::Iluminancia:
        return ChecaSaidaIluminacao(d);
    default:
        return std::nullopt;
    }
}

// ---- Opening checks ------------------------------------------------------------------

std::optional<Falha> ChecaNomeAmbiente(const DadosCalculo &d)
{
    if (d.NomeAmbiente.isEmpty()) // blanks pass here
        return FalhaEm(QStringLiteral("Infome o nome do ambiente"), Entrada::NomeAmbiente);
    return std::nullopt;
}

std::optional<Falha> ChecaLarguraAmbiente(const DadosCalculo &d)
{
    const Entrada c = Entrada::Largura;
    double v = 0;
    if (auto f = LeCampo(d.Largura, c, v))
        return f;
    if (v == 0)
        return FalhaEm(QStringLiteral("Informe a largura do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaComprimentoAmbiente(const DadosCalculo &d)
{
    const Entrada c = Entrada::Comprimento;
    double v = 0;
    if (auto f = LeCampo(d.Comprimento, c, v))
        return f;
    if (v == 0)
        return FalhaEm(QStringLiteral("Informe o comprimento do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaAlturaInstalacao(const DadosCalculo &d)
{
    const Entrada c = Entrada::AlturaInstalacao;
    double v = 0;
    if (auto f = LeCampo(d.AlturaInstalacao, c, v))
        return f;
    if (v == 0)
        return FalhaEm(QStringLiteral("Informe a altura de instalação do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaAlturaAmbiente(const DadosCalculo &d)
{
    double altura = 0, plano = 0, instalacao = 0;
    if (auto f = LeCampo(d.Altura, Entrada::Altura, altura))
        return f;
    if (auto f = LeCampo(d.PlanoTrabalho, Entrada::PlanoTrabalho, plano))
        return f;
    if (auto f = LeCampo(d.AlturaInstalacao, Entrada::AlturaInstalacao, instalacao))
        return f;
    // From the floor, like the room index; at or below the work plane the index refuses it.
    if (instalacao > altura)
        return FalhaEm(kMsgAlturaInstalacao, Entrada::AlturaInstalacao);
    return std::nullopt;
}

std::optional<Falha> ChecaRefletanciaTeto(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Teto, QStringLiteral("Informe refletância do teto"), Entrada::Teto);
}

std::optional<Falha> ChecaRefletanciaParede(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Parede, QStringLiteral("Informe refletância do parede"), Entrada::Parede);
}

std::optional<Falha> ChecaRefletanciaPlano(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Plano, QStringLiteral("Informe refletância do plano de trabalho"),
                            Entrada::Plano);
}

std::optional<Falha> ChecaIluminancia(const DadosCalculo &d)
{
    if (d.Iluminancia.isEmpty())
        return FalhaEm(QStringLiteral("Selecione o nível de iluminação para prosseguir com o cálculo"),
                       Entrada::Atividade);
    const auto v = ValorCampo(d.Iluminancia);
    if (!v || !Inteiro(*v))
        return FalhaEm(kValorValido, Entrada::Iluminancia);
    return std::nullopt;
}

std::optional<Falha> ChecaFluxoLampada(const DadosCalculo &d)
{
    return ChecaValorLuminaria(d.FluxoLampada, QStringLiteral("Selecione uma luminária. Fluxo luminoso estar zerado"));
}

std::optional<Falha> ChecaLampadasPorLuminaria(const DadosCalculo &d)
{
    return ChecaValorLuminaria(d.LampadasPorLuminaria,
                               QStringLiteral("Selecione uma luminária. Quantidade de lâmpadas estar zerada"));
}

std::optional<Falha> ChecaAbertura(const DadosCalculo &d)
{
    using Checagem = std::optional<Falha> (*)(const DadosCalculo &);
    static constexpr Checagem checagens[] = {
        ChecaNomeAmbiente,    ChecaLarguraAmbiente,  ChecaComprimentoAmbiente, ChecaAlturaInstalacao,
        ChecaAlturaAmbiente,  ChecaRefletanciaTeto,  ChecaRefletanciaParede,   ChecaRefletanciaPlano,
        ChecaIluminancia,     ChecaFluxoLampada,     ChecaLampadasPorLuminaria,
    };
    for (Checagem c : checagens)
        if (auto f = c(d))
            return f;
    return std::nullopt;
}

// ---- Room index and factor column -------------------------------------------------------

std::optional<double> CalculaIndice(double largura, double comprimento, double planoTrabalho,
                                    double alturaInstalacao)
{
    const double h = alturaInstalacao - planoTrabalho;
    const double divisor = h * (comprimento + largura);
    if (!(h > 0) || !(divisor > 0))
        return std::nullopt;
    const double indice = comprimento * largura / divisor;
    if (!std::isfinite(indice))
        return std::nullopt;
    return ArredondaDuasCasas(indice);
}

QString ColunaPorIndice(double indice)
{
    if (!(indice >= 0.5))
        return QString();
    if (indice >= 5)
        return QStringLiteral("C1");
    // The index has two decimals: compare hundredths, not doubles.
    const qint64 c = std::llround(indice * 100);
    if (c < 50)
        return QString();
    if (c < 60)
        return QStringLiteral("C10");
    if (c < 70)
        return QStringLiteral("C8"); // as the stored tables are read; C9 serves no band
    if (c < 80)
        return QStringLiteral("C7");
    if (c < 100)
        return QStringLiteral("C6");
    if (c < 125)
        return QStringLiteral("C5");
    if (c < 200)
        return QStringLiteral("C4");
    if (c < 250)
        return QStringLiteral("C3");
    if (c < 500)
        return QStringLiteral("C2");
    return QStringLiteral("C1");
}

// ---- Counts, grid, spacings ------------------------------------------------------------------

std::optional<qint64> CalculaLampadas(double iluminancia, double area, double fluxo, double fatorUT,
                                      double fatorDepreciacao)
{
    const double divisor = fluxo * fatorUT * fatorDepreciacao;
    if (!(divisor > 0) || !std::isfinite(divisor))
        return std::nullopt;
    const double lampadas = iluminancia * area / divisor;
    if (!std::isfinite(lampadas) || lampadas < 0)
        return std::nullopt;
    const double r = ArredondaPar(lampadas);
    if (r >= double(kMaiorContagem)) // room left for the step to an even count
        return std::nullopt;
    qint64 n = qint64(r);
    if (n % 2 != 0)
        ++n;
    return n;
}

std::optional<qint64> CalculaLuminarias(qint64 lampadas, double lampadasPorLuminaria)
{
    if (!(lampadasPorLuminaria > 0) || !std::isfinite(lampadasPorLuminaria) || lampadas < 0)
        return std::nullopt;
    if (Inteiro(lampadasPorLuminaria) && lampadasPorLuminaria <= double(kMaiorContagem))
        return DivideParInteiro(lampadas, qint64(lampadasPorLuminaria));
    const double r = ArredondaPar(double(lampadas) / lampadasPorLuminaria);
    if (!std::isfinite(r) || r > double(kMaiorContagem))
        return std::nullopt;
    return qint64(r);
}

Grade CalculaGrade(qint64 numLuminarias)
{
    if (numLuminarias <= 0)
        return {};
    qint64 r = qint64(std::sqrt(double(numLuminarias)));
    while (r * r > numLuminarias)
        --r;
    while ((r + 1) * (r + 1) <= numLuminarias)
        ++r;
    if (r * r == numLuminarias)
        return {r, r};
    return {DivideParInteiro(numLuminarias, r), r};
}

Espacamentos CalculaEspacamentos(double largura, double comprimento, double larguraLuminaria,
                                 double comprimentoLuminaria, qint64 linhas, qint64 colunas, bool rotacao)
{
    Espacamentos e;
    if (linhas < 1 || colunas < 1)
        return e;
    e.DistCompLum = comprimento / double(colunas);
    e.DistLargLum = largura / double(linhas);
    e.DistCompParede = e.DistCompLum / 2;
    e.DistLargParede = e.DistLargLum / 2;
    const double noComprimento = rotacao ? comprimentoLuminaria : larguraLuminaria;
    const double naLargura = rotacao ? larguraLuminaria : comprimentoLuminaria;
    // Compared as shown, so that a grid that just fits (0,62 in 0,62) is not called overlapping.
    e.NaoCabeComprimento = ValorDecimal(e.DistCompLum) < ValorDecimal(noComprimento);
    e.NaoCabeLargura = ValorDecimal(e.DistLargLum) < ValorDecimal(naLargura);
    return e;
}

qint64 CalculaIluminanciaObtida(qint64 linhas, qint64 colunas, double lampadasPorLuminaria, double fluxo,
                                double fatorUT, double fatorDepreciacao, double area)
{
    if (linhas < 1 || colunas < 1 || !(area > 0))
        return 0;
    const double lux = double(linhas) * double(colunas) * lampadasPorLuminaria * fluxo * fatorUT * fatorDepreciacao / area;
    if (!std::isfinite(lux) || lux <= 0)
        return 0;
    return lux >= double(kMaiorContagem) ? kMaiorContagem : qint64(ArredondaPar(lux));
}

double CalculaFluxoInstalado(qint64 linhas, qint64 colunas, double lampadasPorLuminaria, double fluxo)
{
    if (linhas < 1 || colunas < 1)
        return 0;
    const double lm = double(linhas) * double(colunas) * lampadasPorLuminaria * fluxo;
    return std::isfinite(lm) && lm > 0 ? lm : 0;
}

QStringList AvisosResultado(const ResultadoCalculo &r)
{
    QStringList avisos;
    if (r.NaoCabeComprimento)
        avisos << QStringLiteral("Atenção: as luminárias não cabem lado a lado no comprimento");
    if (r.NaoCabeLargura)
        avisos << QStringLiteral("Atenção: as luminárias não cabem lado a lado na largura");
    if (r.IluminanciaObtida < r.IluminanciaPedida)
        avisos << QStringLiteral("Atenção: a iluminância obtida (%1 lx) é menor que a pedida (%2 lx)")
                      .arg(FormataInteiroMilhar(r.IluminanciaObtida), FormataInteiroMilhar(r.IluminanciaPedida));
    return avisos;
}

QStringList AvisosResultadoCurtos(const ResultadoCalculo &r)
{
    QStringList avisos;
    if (r.NaoCabeComprimento)
        avisos << QStringLiteral("Não cabem no comprimento");
    if (r.NaoCabeLargura)
        avisos << QStringLiteral("Não cabem na largura");
    if (r.IluminanciaObtida < r.IluminanciaPedida)
        avisos << QStringLiteral("Abaixo dos %1 lx pedidos").arg(FormataInteiroMilhar(r.IluminanciaPedida));
    return avisos;
}

// ---- The calculation ----------------------------------------------------------------------------

ExecucaoCalculo CalculaDados(const DadosCalculo &d, TipoCalculo tipo, const LeitorFator &leFator,
                             QSize areaDesenho)
{
    ExecucaoCalculo x;
    if ((x.falha = ChecaAbertura(d)))
        return x;

    // The opening checks have vouched for these.
    const double largura = *ValorCampo(d.Largura);
    const double comprimento = *ValorCampo(d.Comprimento);
    ResultadoCalculo &r = x.resultado;

    if (tipo == TipoCalculo::Geral) {
        const auto indice = CalculaIndice(largura, comprimento, *ValorCampo(d.PlanoTrabalho),
                                          *ValorCampo(d.AlturaInstalacao));
        const QString coluna = indice ? ColunaPorIndice(*indice) : QString();
        if (coluna.isEmpty()) {
            x.falha = FalhaEm(kMsgIndice, Entrada::Nenhuma);
            return x;
        }
        const Resultado<qint64> fator = leFator ? leFator(ConsultaFator{d.CodigoLuminaria, d.Teto, d.Parede, d.Plano,
                                                                         *indice, coluna})
                                                : Resultado<qint64>(Erro{kMsgFator});
        if (!fator || *fator <= 0) {
            x.falha = FalhaEm(fator ? kMsgFator : fator.Motivo(), Entrada::Nenhuma);
            return x;
        }
        r.Indice = *indice;
        r.FatorUT = *fator / 100.0;

        const double fd = d.FatorDepreciacao;
        if (!(fd > 0) || !std::isfinite(fd)) {
            x.falha = FalhaEm(kValorValido, Entrada::CondicaoAmbiente);
            return x;
        }
        // A count beyond reach (a huge illuminance or room) is refused before anything is written.
        const auto lampadas = CalculaLampadas(*ValorCampo(d.Iluminancia), comprimento * largura,
                                              *LeDecimal(d.FluxoLampada), r.FatorUT, fd);
        const auto luminarias = lampadas ? CalculaLuminarias(*lampadas, *LeDecimal(d.LampadasPorLuminaria))
                                         : std::nullopt;
        if (!luminarias) {
            x.falha = FalhaEm(kValorValido, Entrada::Iluminancia);
            return x;
        }
        const Grade grade = CalculaGrade(*luminarias);
        r.Coluna = coluna;
        r.FatorDepreciacao = fd;
        r.LampadasCalculadas = *ValorCampo(d.Iluminancia) * comprimento * largura / (*LeDecimal(d.FluxoLampada) * r.FatorUT * fd);
        r.QtdeLampadas = *lampadas;
        r.NumLuminarias = *luminarias;
        r.Linhas = grade.Linhas;
        r.Colunas = grade.Colunas;
        x.temIndiceFator = true;
        x.temGrade = true;

        if (r.Linhas < 1) {
            x.falha = FalhaEm(kMsgLinhas, Entrada::Linhas);
            return x;
        }
        if (r.Colunas < 1) {
            x.falha = FalhaEm(kMsgColunas, Entrada::Colunas);
            return x;
        }
        x.temQtdeLampadas = true;
    } else {
        const qint64 numLuminarias = std::max<qint64>(LeInteiro(d.NumLuminarias).value_or(0), 0);
        qint64 linhas = 0, colunas = 0;
        if ((x.falha = LeGrade(d.Linhas, kMsgLinhas, Entrada::Linhas, linhas)))
            return x;
        if ((x.falha = LeGrade(d.Colunas, kMsgColunas, Entrada::Colunas, colunas)))
            return x;
        if (linhas > numLuminarias / colunas) { // linhas x colunas > luminárias, without the product
            x.falha = FalhaEm(kMsgDistribuicao, Entrada::Linhas);
            return x;
        }
        r.NumLuminarias = numLuminarias;
        r.Linhas = linhas;
        r.Colunas = colunas;
    }

    // A luminaire whose size the catalogue leaves blank takes no room.
    const Espacamentos e = CalculaEspacamentos(largura, comprimento, LeDecimal(d.LarguraLuminaria).value_or(0),
                                               LeDecimal(d.ComprimentoLuminaria).value_or(0), r.Linhas,
                                               r.Colunas, d.Rotacao);
    r.DistCompLum = e.DistCompLum;
    r.DistLargLum = e.DistLargLum;
    r.DistCompParede = e.DistCompParede;
    r.DistLargParede = e.DistLargParede;
    r.NaoCabeComprimento = e.NaoCabeComprimento;
    r.NaoCabeLargura = e.NaoCabeLargura;
    // The re-layout keeps the factor of the last full calculation, as it keeps its count.
    const double fatorUT = tipo == TipoCalculo::Geral ? r.FatorUT : LeDecimal(d.FatorUT).value_or(0);
    r.IluminanciaObtida = CalculaIluminanciaObtida(r.Linhas, r.Colunas, *LeDecimal(d.LampadasPorLuminaria),
                                                   *LeDecimal(d.FluxoLampada), fatorUT, d.FatorDepreciacao,
                                                   comprimento * largura);
    r.IluminanciaPedida = qint64(*ValorCampo(d.Iluminancia));
    r.FluxoInstalado = CalculaFluxoInstalado(r.Linhas, r.Colunas, *LeDecimal(d.LampadasPorLuminaria),
                                             *LeDecimal(d.FluxoLampada));
    x.temDistribuicao = true;
    x.desenho = CalculaDesenho(largura, comprimento, r.Linhas, r.Colunas, d.Rotacao, areaDesenho);
    return x;
}
