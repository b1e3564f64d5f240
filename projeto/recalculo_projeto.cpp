#include "projeto/recalculo_projeto.h"

#include "calc/numeros.h"
#include "data/cavidade.h"
#include "data/manutencao.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>

namespace {

QString TextoValor(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// What the factor lookup can read of a table, in a canonical order: the reflectances and the ten
// columns of every row (keys and the row order left out), hashed.
QString ImpressaoTabelaFator(const TabelaManutencao &tabela, const QList<Registro> &linhas)
{
    QList<int> colunas;
    for (const char *nome : {"TETO", "PAREDE", "PLATRB", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"})
        colunas << tabela.Indice(QLatin1String(nome));
    QStringList textos;
    textos.reserve(linhas.size());
    for (const Registro &r : linhas) {
        QStringList valores;
        for (const int c : colunas)
            valores << (c >= 0 && c < r.size() ? TextoValor(r[c]) : QString());
        textos << valores.join(QLatin1Char(';'));
    }
    std::sort(textos.begin(), textos.end());
    return QStringLiteral("sha256:")
           + QString::fromLatin1(
               QCryptographicHash::hash(textos.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

Resultado<std::optional<LuminariaAmbiente>> CatalogoProjeto::Luminaria(const QString &codigo)
{
    const auto id = LeCodigo(codigo);
    if (!id)
        return std::optional<LuminariaAmbiente>();
    if (const auto i = vLidas.constFind(*id); i != vLidas.constEnd())
        return *i;

    const TManutencaoDados luminarias(vConexao, TabelaLuminarias());
    const auto lidas = luminarias.LeRegistros(*id);
    if (!lidas)
        return Erro{lidas.Motivo()};
    if (lidas->isEmpty()) {
        vLidas.insert(*id, std::nullopt);
        return std::optional<LuminariaAmbiente>();
    }
    const TManutencaoDados fatores(vConexao, TabelaIes());
    const auto tabela = fatores.LeRegistros(*id);
    if (!tabela)
        return Erro{tabela.Motivo()};

    // The texts the luminaire picker writes into the main window's labels.
    const Registro &r = lidas->first();
    const TabelaManutencao &t = luminarias.Tabela();
    auto valor = [&](const char *campo) { return r.value(t.Indice(QLatin1String(campo))); };
    auto inteiro = [&](const char *campo) {
        const QVariant v = valor(campo);
        return v.isNull() ? QString() : FormataInteiro(v.toLongLong());
    };
    auto metros = [&](const char *campo) {
        const QVariant v = valor(campo);
        return FormataMilhar(v.isNull() ? 0.0 : v.toDouble());
    };
    LuminariaAmbiente l;
    l.Codigo = FormataInteiro(*id);
    l.Descricao = TextoValor(valor("DESLUM"));
    l.FluxoLampada = inteiro("FLXLAM");
    l.Lampadas = inteiro("QTDLAM");
    l.Largura = metros("LARGLAM");
    l.Comprimento = metros("COMPLAM");
    l.TabelaFator = ImpressaoTabelaFator(fatores.Tabela(), *tabela);
    vLidas.insert(*id, l);
    return std::optional<LuminariaAmbiente>(l);
}

Resultado<> RecalculaProjeto(Projeto &projeto, const QSqlDatabase &conexao)
{
    CatalogoProjeto catalogo(conexao);
    const LeitorFator leitor = LeitorCavidade(conexao);
    QList<Ambiente> ambientes = projeto.Ambientes();
    bool marcado = false;
    for (Ambiente &a : ambientes) {
        std::optional<LuminariaAmbiente> hoje;
        if (HaLuminariaSelecionada(a.entradas.Luminaria.Codigo)) {
            auto l = catalogo.Luminaria(a.entradas.Luminaria.Codigo);
            if (!l)
                return Erro{QStringLiteral("Não foi possível recalcular o projeto: ") + l.Motivo()};
            hoje = *l;
        }
        RecalculaAmbiente(a, hoje, leitor);
        marcado = marcado || a.Marcado();
    }
    const bool modificado = projeto.Modificado() || marcado;
    projeto.DefineAmbientes(std::move(ambientes));
    if (modificado)
        projeto.MarcaModificado();
    return {};
}
