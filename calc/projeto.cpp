#include "calc/projeto.h"

#include "calc/numeros.h"

#include <QFileInfo>

bool LuminariaAmbiente::MesmosDados(const LuminariaAmbiente &o) const
{
    return Codigo == o.Codigo && Descricao == o.Descricao && FluxoLampada == o.FluxoLampada && Lampadas == o.Lampadas
           && Largura == o.Largura && Comprimento == o.Comprimento;
}

bool operator==(const FigurasAmbiente &a, const FigurasAmbiente &b)
{
    const ResultadoCalculo &x = a.resultado, &y = b.resultado;
    return a.temIndiceFator == b.temIndiceFator && a.temGrade == b.temGrade && a.temQtdeLampadas == b.temQtdeLampadas
           && a.temDistribuicao == b.temDistribuicao && a.falha == b.falha && x.Indice == y.Indice
           && x.FatorUT == y.FatorUT && x.QtdeLampadas == y.QtdeLampadas && x.NumLuminarias == y.NumLuminarias
           && x.Linhas == y.Linhas && x.Colunas == y.Colunas && x.DistCompLum == y.DistCompLum
           && x.DistLargLum == y.DistLargLum && x.DistCompParede == y.DistCompParede
           && x.DistLargParede == y.DistLargParede && x.NaoCabeComprimento == y.NaoCabeComprimento
           && x.NaoCabeLargura == y.NaoCabeLargura && x.IluminanciaObtida == y.IluminanciaObtida
           && x.IluminanciaPedida == y.IluminanciaPedida;
}

FigurasAmbiente FigurasDe(const ExecucaoCalculo &x)
{
    FigurasAmbiente f;
    f.temIndiceFator = x.temIndiceFator;
    f.temGrade = x.temGrade;
    f.temQtdeLampadas = x.temQtdeLampadas;
    f.temDistribuicao = x.temDistribuicao;
    f.resultado = x.resultado;
    if (x.falha)
        f.falha = x.falha->mensagem;
    return f;
}

QStringList Ambiente::Avisos() const
{
    QStringList avisos;
    const QString codigo = (luminariaSalva ? *luminariaSalva : entradas.Luminaria).Codigo.trimmed();
    if (luminariaAusente)
        avisos << QStringLiteral("A luminária %1 não existe mais no catálogo").arg(codigo);
    if (luminariaMudou)
        avisos << QStringLiteral("Os dados da luminária %1 mudaram no catálogo").arg(codigo);
    if (tabelaMudou)
        avisos << QStringLiteral("A tabela de fatores de utilização da luminária %1 mudou").arg(codigo);
    if (figurasMudaram)
        avisos << QStringLiteral("Os resultados mudaram desde que o projeto foi salvo");
    return avisos;
}

DadosCalculo DadosDe(const EntradasAmbiente &e)
{
    DadosCalculo d;
    d.NomeAmbiente = e.NomeAmbiente;
    d.Largura = e.Largura;
    d.Comprimento = e.Comprimento;
    d.Altura = e.Altura;
    d.PlanoTrabalho = e.PlanoTrabalho;
    d.AlturaInstalacao = e.AlturaInstalacao;
    d.Teto = e.Teto;
    d.Parede = e.Parede;
    d.Plano = e.Plano;
    d.CondicaoAmbiente = e.CondicaoAmbiente;
    d.FatorDepreciacao = FatorDepreciacaoDe(e.CondicaoAmbiente, d.FatorDepreciacao);
    d.Iluminancia = e.Iluminancia;
    d.CodigoLuminaria = e.Luminaria.Codigo;
    d.FluxoLampada = e.Luminaria.FluxoLampada;
    d.LampadasPorLuminaria = e.Luminaria.Lampadas;
    d.LarguraLuminaria = e.Luminaria.Largura;
    d.ComprimentoLuminaria = e.Luminaria.Comprimento;
    d.Linhas = e.Linhas;
    d.Colunas = e.Colunas;
    d.Rotacao = e.Rotacao;
    return d;
}

ExecucaoCalculo CalculaAmbiente(const EntradasAmbiente &e, const LeitorFator &leFator, QSize areaDesenho)
{
    DadosCalculo d = DadosDe(e);
    ExecucaoCalculo geral = CalculaDados(d, TipoCalculo::Geral, leFator, areaDesenho);
    if (!geral.temDistribuicao)
        return geral;
    const auto linhas = LeInteiro(e.Linhas), colunas = LeInteiro(e.Colunas);
    if (!linhas || !colunas || (*linhas == geral.resultado.Linhas && *colunas == geral.resultado.Colunas))
        return geral;
    // The grid the user set, laid out as the window's re-layout does after a full calculation.
    d.NumLuminarias = FormataInteiro(geral.resultado.NumLuminarias);
    d.FatorUT = FormataDecimal(geral.resultado.FatorUT);
    const ExecucaoCalculo grade = CalculaDados(d, TipoCalculo::Posicionamento, leFator, areaDesenho);
    if (!grade.temDistribuicao)
        return geral;
    ResultadoCalculo &r = geral.resultado;
    const ResultadoCalculo &g = grade.resultado;
    r.Linhas = g.Linhas;
    r.Colunas = g.Colunas;
    r.DistCompLum = g.DistCompLum;
    r.DistLargLum = g.DistLargLum;
    r.DistCompParede = g.DistCompParede;
    r.DistLargParede = g.DistLargParede;
    r.NaoCabeComprimento = g.NaoCabeComprimento;
    r.NaoCabeLargura = g.NaoCabeLargura;
    r.IluminanciaObtida = g.IluminanciaObtida;
    r.IluminanciaPedida = g.IluminanciaPedida;
    geral.desenho = grade.desenho;
    return geral;
}

void RecalculaAmbiente(Ambiente &a, const std::optional<LuminariaAmbiente> &hoje, const LeitorFator &leFator)
{
    const std::optional<FigurasAmbiente> salvas = a.figuras;
    const LuminariaAmbiente salva = a.entradas.Luminaria;
    a.luminariaAusente = a.luminariaMudou = a.tabelaMudou = a.figurasMudaram = false;
    a.figurasSalvas.reset();
    a.luminariaSalva.reset();

    const bool comLuminaria = HaLuminariaSelecionada(salva.Codigo);
    if (comLuminaria && !hoje) {
        a.luminariaAusente = true;
        FigurasAmbiente f;
        f.falha = QStringLiteral("A luminária %1 não existe mais no catálogo. Escolha outra").arg(salva.Codigo.trimmed());
        a.figuras = f;
    } else {
        if (comLuminaria) {
            a.luminariaMudou = !salva.MesmosDados(*hoje);
            // A file that did not know the table cannot say it changed.
            a.tabelaMudou = !salva.TabelaFator.isEmpty() && salva.TabelaFator != hoje->TabelaFator;
            a.entradas.Luminaria = *hoje;
        }
        // A room never calculated (typed halfway, say) stays so: there is nothing to compare.
        if (salvas) {
            const ExecucaoCalculo x = CalculaAmbiente(a.entradas, leFator);
            a.figuras = FigurasDe(x);
            // The grid fields show the grid the result has, as the window's would.
            if (x.temGrade) {
                a.entradas.Linhas = FormataInteiroMilhar(x.resultado.Linhas);
                a.entradas.Colunas = FormataInteiroMilhar(x.resultado.Colunas);
            }
            a.figurasMudaram = *salvas != *a.figuras;
        }
    }
    if (a.Marcado()) {
        a.figurasSalvas = salvas;
        a.luminariaSalva = salva;
    }
}

Projeto::Projeto() : vAmbientes{Ambiente{}} {}

QString Projeto::Nome() const
{
    return vArquivo.isEmpty() ? QStringLiteral("Sem título") : QFileInfo(vArquivo).completeBaseName();
}

bool Projeto::DefineAmbiente(qsizetype i, const Ambiente &a)
{
    if (i < 0 || i >= vAmbientes.size())
        return false;
    if (!(vAmbientes[i] == a)) {
        vAmbientes[i] = a;
        vModificado = true;
    }
    return true;
}

bool Projeto::Adiciona(const Ambiente &a)
{
    if (vAmbientes.size() >= kMaisAmbientes)
        return false;
    vAmbientes.append(a);
    vModificado = true;
    return true;
}

bool Projeto::Duplica(qsizetype i)
{
    if (i < 0 || i >= vAmbientes.size() || vAmbientes.size() >= kMaisAmbientes)
        return false;
    const Ambiente copia = vAmbientes[i];
    vAmbientes.insert(i + 1, copia);
    vModificado = true;
    return true;
}

bool Projeto::Exclui(qsizetype i)
{
    if (i < 0 || i >= vAmbientes.size() || vAmbientes.size() == 1)
        return false;
    vAmbientes.remove(i);
    vModificado = true;
    return true;
}

bool Projeto::Move(qsizetype de, qsizetype para)
{
    const qsizetype n = vAmbientes.size();
    if (de < 0 || de >= n || para < 0 || para >= n)
        return false;
    if (de != para) {
        vAmbientes.move(de, para);
        vModificado = true;
    }
    return true;
}

void Projeto::DefineAmbientes(QList<Ambiente> ambientes)
{
    vAmbientes = ambientes.isEmpty() ? QList<Ambiente>{Ambiente{}} : std::move(ambientes);
}
