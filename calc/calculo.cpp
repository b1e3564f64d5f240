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

Falha FalhaEm(const QString &mensagem, const QString &controle, bool abrePesquisa = false)
{
    return Falha{mensagem, controle, abrePesquisa};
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
std::optional<Falha> LeCampo(const QString &texto, const QString &controle, double &valor)
{
    const auto v = ValorCampo(texto);
    if (!v)
        return FalhaEm(kValorValido, controle);
    valor = *v;
    return std::nullopt;
}

std::optional<Falha> ChecaRefletancia(const QString &texto, const QString &mensagem, const QString &controle)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return FalhaEm(mensagem, controle);
    return std::nullopt;
}

// Checks 10 and 11: a label of the selected luminaire that must hold a positive number.
std::optional<Falha> ChecaValorLuminaria(const QString &texto, const QString &mensagem)
{
    const QString t = texto.trimmed();
    const auto v = LeDecimal(t);
    if (t.isEmpty() || t == QLatin1String("(...)") || !v || *v <= 0)
        return FalhaEm(mensagem, QString(), true);
    return std::nullopt;
}

// Rows or columns as the re-layout reads them from EDT_LINHA / EDT_COLUNA.
std::optional<Falha> LeGrade(const QString &texto, const QString &mensagem, const QString &controle, qint64 &valor)
{
    if (texto.trimmed().isEmpty())
        return FalhaEm(mensagem, controle);
    const auto v = LeDecimal(texto);
    if (!v)
        return FalhaEm(kValorValido, controle);
    if (*v < 1)
        return FalhaEm(mensagem, controle);
    if (!Inteiro(*v))
        return FalhaEm(kValorValido, controle);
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

std::optional<Falha> ValidaDados(const QString &texto, const QString &controle)
{
    if (texto.trimmed().isEmpty() || !ValorCampo(texto))
        return FalhaEm(kValorValido, controle);
    return std::nullopt;
}

std::optional<Falha> ChecaTamanho(const DadosCalculo &d, const QString &controle)
{
    // With no luminaire, or one whose size is unknown, there is nothing to compare.
    if (!HaLuminariaSelecionada(d.CodigoLuminaria))
        return std::nullopt;
    if (controle == QLatin1String("Edlargura")) {
        const auto lum = LeDecimal(d.LarguraLuminaria);
        if (lum && ValorOuZero(d.Largura) < *lum)
            return FalhaEm(QStringLiteral("Largura do ambiente deve ser maior que a largura da luminária selecionada"),
                           controle);
    } else if (controle == QLatin1String("Edcomprimento")) {
        const auto lum = LeDecimal(d.ComprimentoLuminaria);
        if (lum && ValorOuZero(d.Comprimento) < *lum)
            return FalhaEm(
                QStringLiteral("Comprimento do ambiente deve ser maior que o comprimento da luminária selecionada"),
                controle);
    }
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaNomeAmbiente(const DadosCalculo &d)
{
    if (d.NomeAmbiente.trimmed().isEmpty())
        return FalhaEm(QStringLiteral("Informe o nome do ambiente"), QStringLiteral("Ednomamb"));
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaLargura(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edlargura");
    if (auto f = ValidaDados(d.Largura, c))
        return f;
    return ChecaTamanho(d, c);
}

std::optional<Falha> ChecaSaidaComprimento(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edcomprimento");
    if (auto f = ValidaDados(d.Comprimento, c))
        return f;
    return ChecaTamanho(d, c);
}

std::optional<Falha> ChecaSaidaAltura(const DadosCalculo &d)
{
    return ValidaDados(d.Altura, QStringLiteral("Edaltura"));
}

std::optional<Falha> ChecaSaidaPlanoTrabalho(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edplantrab");
    if (auto f = ValidaDados(d.PlanoTrabalho, c))
        return f;
    if (ValorOuZero(d.PlanoTrabalho) > ValorOuZero(d.Altura))
        return FalhaEm(QStringLiteral("Plano de trabalho deve ser menor do que a altura do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaAlturaInstalacao(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edaltinst");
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
        return FalhaEm(QStringLiteral("O nível de iluminação deve ser preenchido"), QString());
    return std::nullopt;
}

std::optional<Falha> ChecaSaidaCampo(const DadosCalculo &d, const QString &controle)
{
    if (controle == QLatin1String("Ednomamb"))
        return ChecaSaidaNomeAmbiente(d);
    if (controle == QLatin1String("Edlargura"))
        return ChecaSaidaLargura(d);
    if (controle == QLatin1String("Edcomprimento"))
        return ChecaSaidaComprimento(d);
    if (controle == QLatin1String("Edaltura"))
        return ChecaSaidaAltura(d);
    if (controle == QLatin1String("Edplantrab"))
        return ChecaSaidaPlanoTrabalho(d);
    if (controle == QLatin1String("Edaltinst"))
        return ChecaSaidaAlturaInstalacao(d);
    if (controle == QLatin1String("Ediluminacao"))
        return ChecaSaidaIluminacao(d);
    return std::nullopt;
}

// ---- Opening checks ------------------------------------------------------------------

std::optional<Falha> ChecaNomeAmbiente(const DadosCalculo &d)
{
    if (d.NomeAmbiente.isEmpty()) // blanks pass here
        return FalhaEm(QStringLiteral("Infome o nome do ambiente"), QStringLiteral("Ednomamb"));
    return std::nullopt;
}

std::optional<Falha> ChecaLarguraAmbiente(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edlargura");
    double v = 0;
    if (auto f = LeCampo(d.Largura, c, v))
        return f;
    if (v == 0)
        return FalhaEm(QStringLiteral("Informe a largura do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaComprimentoAmbiente(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edcomprimento");
    double v = 0;
    if (auto f = LeCampo(d.Comprimento, c, v))
        return f;
    if (v == 0)
        return FalhaEm(QStringLiteral("Informe o comprimento do ambiente"), c);
    return std::nullopt;
}

std::optional<Falha> ChecaAlturaInstalacao(const DadosCalculo &d)
{
    const QString c = QStringLiteral("Edaltinst");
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
    if (auto f = LeCampo(d.Altura, QStringLiteral("Edaltura"), altura))
        return f;
    if (auto f = LeCampo(d.PlanoTrabalho, QStringLiteral("Edplantrab"), plano))
        return f;
    if (auto f = LeCampo(d.AlturaInstalacao, QStringLiteral("Edaltinst"), instalacao))
        return f;
    // From the floor, like the room index; at or below the work plane the index refuses it.
    if (instalacao > altura)
        return FalhaEm(kMsgAlturaInstalacao, QStringLiteral("Edaltinst"));
    return std::nullopt;
}

std::optional<Falha> ChecaRefletanciaTeto(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Teto, QStringLiteral("Informe refletância do teto"), QStringLiteral("cbteto"));
}

std::optional<Falha> ChecaRefletanciaParede(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Parede, QStringLiteral("Informe refletância do parede"), QStringLiteral("cbparede"));
}

std::optional<Falha> ChecaRefletanciaPlano(const DadosCalculo &d)
{
    return ChecaRefletancia(d.Plano, QStringLiteral("Informe refletância do plano de trabalho"),
                            QStringLiteral("cbplantrab"));
}

std::optional<Falha> ChecaIluminancia(const DadosCalculo &d)
{
    if (d.Iluminancia.isEmpty())
        return FalhaEm(QStringLiteral("Selecione o nível de iluminação para prosseguir com o cálculo"),
                       QStringLiteral("cenivilum"));
    const auto v = ValorCampo(d.Iluminancia);
    if (!v || !Inteiro(*v))
        return FalhaEm(kValorValido, QStringLiteral("Ediluminacao"));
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
    const double aoLongoDasColunas = rotacao ? largura : comprimento;
    const double aoLongoDasLinhas = rotacao ? comprimento : largura;
    e.DistCompLum = (aoLongoDasColunas - larguraLuminaria * double(colunas)) / double(colunas);
    e.DistLargLum = (aoLongoDasLinhas - comprimentoLuminaria * double(linhas)) / double(linhas);
    e.DistCompParede = e.DistCompLum / 2;
    e.DistLargParede = e.DistLargLum / 2;
    return e;
}

// ---- The calculation ----------------------------------------------------------------------------

QList<QPair<QString, QString>> ExecucaoCalculo::Escritas() const
{
    QList<QPair<QString, QString>> e;
    const ResultadoCalculo &r = resultado;
    if (escreveIndiceFator) {
        e.append({QStringLiteral("LBL_INDICE"), FormataDecimal(r.Indice)});
        e.append({QStringLiteral("LBL_FATOR_UT"), FormataDecimal(r.FatorUT)});
    }
    if (escreveGrade) {
        e.append({QStringLiteral("EDT_LINHA"), FormataInteiroMilhar(r.Linhas)});
        e.append({QStringLiteral("EDT_COLUNA"), FormataInteiroMilhar(r.Colunas)});
    }
    if (escreveQtdeLampadas)
        e.append({QStringLiteral("QTDE_LAMP"), FormataInteiro(r.QtdeLampadas)});
    if (desenha) {
        e.append({QStringLiteral("lbresult_numlum"), FormataInteiro(r.NumLuminarias)});
        e.append({QStringLiteral("LBL_COMP_LUM_DISTRIB"), FormataDuasCasas(r.DistCompLum)});
        e.append({QStringLiteral("LBL_LARG_LUM_DISTRIB"), FormataDuasCasas(r.DistLargLum)});
        e.append({QStringLiteral("LBL_COMP_DISTANCIA_PAREDE"), FormataDuasCasas(r.DistCompParede)});
        e.append({QStringLiteral("LBL_LARG_DISTANCIA_PAREDE"), FormataDuasCasas(r.DistLargParede)});
    }
    return e;
}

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
            x.falha = FalhaEm(kMsgIndice, QString());
            return x;
        }
        LeituraFator fator;
        if (leFator)
            fator = leFator(ConsultaFator{d.CodigoLuminaria, d.Teto, d.Parede, d.Plano, *indice, coluna});
        if (fator.percentual <= 0) {
            x.falha = fator.falha.value_or(FalhaEm(kMsgFator, QString()));
            return x;
        }
        r.Indice = *indice;
        r.FatorUT = fator.percentual / 100.0;

        const double fd = d.FatorDepreciacao;
        if (!(fd > 0) || !std::isfinite(fd)) {
            x.falha = FalhaEm(kValorValido, QStringLiteral("cbcondamb"));
            return x;
        }
        // A count beyond reach (a huge illuminance or room) is refused before anything is written.
        const auto lampadas = CalculaLampadas(*ValorCampo(d.Iluminancia), comprimento * largura,
                                              *LeDecimal(d.FluxoLampada), r.FatorUT, fd);
        const auto luminarias = lampadas ? CalculaLuminarias(*lampadas, *LeDecimal(d.LampadasPorLuminaria))
                                         : std::nullopt;
        if (!luminarias) {
            x.falha = FalhaEm(kValorValido, QStringLiteral("Ediluminacao"));
            return x;
        }
        const Grade grade = CalculaGrade(*luminarias);
        r.QtdeLampadas = *lampadas;
        r.NumLuminarias = *luminarias;
        r.Linhas = grade.Linhas;
        r.Colunas = grade.Colunas;
        x.escreveIndiceFator = true;
        x.escreveGrade = true;

        if (r.Linhas < 1) {
            x.falha = FalhaEm(kMsgLinhas, QStringLiteral("EDT_LINHA"));
            return x;
        }
        if (r.Colunas < 1) {
            x.falha = FalhaEm(kMsgColunas, QStringLiteral("EDT_COLUNA"));
            return x;
        }
        x.escreveQtdeLampadas = true;
    } else {
        const qint64 numLuminarias = std::max<qint64>(LeInteiro(d.NumLuminarias).value_or(0), 0);
        qint64 linhas = 0, colunas = 0;
        if ((x.falha = LeGrade(d.Linhas, kMsgLinhas, QStringLiteral("EDT_LINHA"), linhas)))
            return x;
        if ((x.falha = LeGrade(d.Colunas, kMsgColunas, QStringLiteral("EDT_COLUNA"), colunas)))
            return x;
        if (linhas > numLuminarias / colunas) { // linhas x colunas > luminárias, without the product
            x.falha = FalhaEm(kMsgDistribuicao, QStringLiteral("EDT_LINHA"));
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
    x.desenha = true;
    x.desenho = CalculaDesenho(largura, comprimento, r.Linhas, r.Colunas, d.Rotacao, areaDesenho);
    return x;
}
