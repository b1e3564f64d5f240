#include "projeto/arquivo_projeto.h"

#include "calc/numeros.h"
#include "calc/refletancias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

#include <climits>
#include <cmath>

namespace {

// ---- The numeric inputs: one table for writing and reading ----------------------------------

// How a numeric input is kept in the file and shown again.
struct TipoNumero {
    bool inteiro;
    double minimo, maximo;
    QString (*formata)(double);
};

QString Milhar(double v) { return FormataMilhar(v); }
QString Inteiro(double v) { return FormataInteiro(qint64(v)); }
QString InteiroMilhar(double v) { return FormataInteiroMilhar(qint64(v)); }

const TipoNumero kMetros{false, 0, kMaiorValorCampo, Milhar};              // "8,00"
const TipoNumero kPercentual{true, 0, 100, Inteiro};                        // "80"
const TipoNumero kLux{true, 0, kMaiorValorCampo, Inteiro};                  // "500"
const TipoNumero kGrade{true, 0, double(kMaiorContagem), InteiroMilhar};    // "1.250"
const TipoNumero kContagem{true, 0, kMaiorValorCampo, Inteiro};             // "3000"
const TipoNumero kCodigo{true, 1, double(INT_MAX), Inteiro};                // "12"

struct CampoNumero {
    const char *nome;
    const TipoNumero *tipo;
    QString EntradasAmbiente::*membro;
};
const CampoNumero kCamposAmbiente[] = {
    {"largura", &kMetros, &EntradasAmbiente::Largura},
    {"comprimento", &kMetros, &EntradasAmbiente::Comprimento},
    {"altura", &kMetros, &EntradasAmbiente::Altura},
    {"planoTrabalho", &kMetros, &EntradasAmbiente::PlanoTrabalho},
    {"alturaInstalacao", &kMetros, &EntradasAmbiente::AlturaInstalacao},
    {"refletanciaTeto", &kPercentual, &EntradasAmbiente::Teto},
    {"refletanciaParede", &kPercentual, &EntradasAmbiente::Parede},
    {"refletanciaPlano", &kPercentual, &EntradasAmbiente::Plano},
    {"iluminancia", &kLux, &EntradasAmbiente::Iluminancia},
    {"linhas", &kGrade, &EntradasAmbiente::Linhas},
    {"colunas", &kGrade, &EntradasAmbiente::Colunas},
};

struct CampoLuminaria {
    const char *nome;
    const TipoNumero *tipo;
    QString LuminariaAmbiente::*membro;
};
const CampoLuminaria kCamposLuminaria[] = {
    {"fluxoLampada", &kContagem, &LuminariaAmbiente::FluxoLampada},
    {"lampadas", &kContagem, &LuminariaAmbiente::Lampadas},
    {"largura", &kMetros, &LuminariaAmbiente::Largura},
    {"comprimento", &kMetros, &LuminariaAmbiente::Comprimento},
};

// A field's text as a number of its kind; null when it holds none (blank, half typed), so the
// file never holds what it would refuse.
QJsonValue NumeroDoTexto(const QString &texto, const TipoNumero &tipo)
{
    std::optional<double> v;
    if (tipo.inteiro) {
        if (const auto i = LeInteiro(texto))
            v = double(*i);
    } else {
        v = LeDecimal(texto);
    }
    if (!v || *v < tipo.minimo || *v > tipo.maximo)
        return QJsonValue::Null;
    return *v;
}

// ---- Writing -----------------------------------------------------------------------------------

QJsonObject FigurasEmJson(const FigurasAmbiente &f)
{
    const ResultadoCalculo &r = f.resultado;
    return QJsonObject{
        {"temIndiceFator", f.temIndiceFator},
        {"temGrade", f.temGrade},
        {"temQtdeLampadas", f.temQtdeLampadas},
        {"temDistribuicao", f.temDistribuicao},
        {"indice", r.Indice},
        {"fatorUT", r.FatorUT},
        {"qtdeLampadas", double(r.QtdeLampadas)},
        {"numLuminarias", double(r.NumLuminarias)},
        {"linhas", double(r.Linhas)},
        {"colunas", double(r.Colunas)},
        {"distCompLum", r.DistCompLum},
        {"distLargLum", r.DistLargLum},
        {"distCompParede", r.DistCompParede},
        {"distLargParede", r.DistLargParede},
        {"naoCabeComprimento", r.NaoCabeComprimento},
        {"naoCabeLargura", r.NaoCabeLargura},
        {"iluminanciaObtida", double(r.IluminanciaObtida)},
        {"iluminanciaPedida", double(r.IluminanciaPedida)},
        {"falha", f.falha},
    };
}

QJsonObject AmbienteEmJson(const Ambiente &a)
{
    const EntradasAmbiente &e = a.entradas;
    QJsonObject o{
        {"nome", e.NomeAmbiente},
        {"condicao", e.CondicaoAmbiente},
        {"tipoAmbiente", e.TipoAmbiente},
        {"atividade", e.Atividade},
        {"rotacao", e.Rotacao},
    };
    for (const CampoNumero &c : kCamposAmbiente)
        o.insert(QLatin1String(c.nome), NumeroDoTexto(e.*c.membro, *c.tipo));
    const LuminariaAmbiente &l = e.Luminaria;
    const QJsonValue codigo = NumeroDoTexto(l.Codigo, kCodigo);
    if (codigo.isNull()) {
        o.insert(QLatin1String("luminaria"), QJsonValue::Null);
    } else {
        QJsonObject lum{{"codigo", codigo}, {"descricao", l.Descricao}, {"tabelaFator", l.TabelaFator}};
        for (const CampoLuminaria &c : kCamposLuminaria)
            lum.insert(QLatin1String(c.nome), NumeroDoTexto(l.*c.membro, *c.tipo));
        o.insert(QLatin1String("luminaria"), lum);
    }
    o.insert(QLatin1String("resultado"), a.figuras ? QJsonValue(FigurasEmJson(*a.figuras)) : QJsonValue::Null);
    return o;
}

// ---- Reading -----------------------------------------------------------------------------------

// Reads the fields of one JSON object; the first problem found is kept and every later read
// answers an empty value.
class LeitorObjeto {
public:
    // `no` and `do_` place the object in a message: "no ambiente 3", "do ambiente 3".
    LeitorObjeto(QJsonObject objeto, QString no, QString do_, std::optional<Erro> &erro)
        : vObjeto(std::move(objeto)), vNo(std::move(no)), vDo(std::move(do_)), vErro(erro)
    {
    }

    QString Texto(const char *nome, qsizetype maior = kMaiorTextoProjeto)
    {
        const QJsonValue v = Pega(nome);
        if (vErro)
            return {};
        if (!v.isString())
            return Falha(nome, QStringLiteral("deve ser um texto")), QString();
        const QString t = v.toString();
        if (t.size() > maior)
            return Falha(nome, QStringLiteral("tem mais de %1 caracteres").arg(FormataInteiroMilhar(maior))), QString();
        return t;
    }

    QString Escolha(const char *nome, const QStringList &opcoes)
    {
        const QString t = Texto(nome);
        if (!vErro && !opcoes.contains(t))
            Falha(nome, QStringLiteral("deve ser um de: %1").arg(opcoes.join(QStringLiteral(", "))));
        return vErro ? QString() : t;
    }

    bool Logico(const char *nome)
    {
        const QJsonValue v = Pega(nome);
        if (!vErro && !v.isBool())
            Falha(nome, QStringLiteral("deve ser true ou false"));
        return !vErro && v.toBool();
    }

    // A number of the given range; with `nulo`, null is accepted as "none" (empty optional).
    std::optional<double> Numero(const char *nome, bool inteiro, double minimo, double maximo, bool nulo)
    {
        const QJsonValue v = Pega(nome);
        if (vErro || (nulo && v.isNull()))
            return std::nullopt;
        if (!v.isDouble())
            return Falha(nome, QStringLiteral("deve ser um número")), std::nullopt;
        const double x = v.toDouble();
        if (!std::isfinite(x))
            return Falha(nome, QStringLiteral("deve ser um número")), std::nullopt;
        if (inteiro && x != std::floor(x))
            return Falha(nome, QStringLiteral("deve ser um número inteiro")), std::nullopt;
        if (x < 0 && minimo >= 0)
            return Falha(nome, QStringLiteral("não pode ser negativo")), std::nullopt;
        if (x < minimo || x > maximo)
            return Falha(nome, QStringLiteral("deve estar entre %1 e %2")
                                   .arg(inteiro ? FormataInteiroMilhar(qint64(minimo)) : FormataDecimal(minimo),
                                        inteiro ? FormataInteiroMilhar(qint64(maximo)) : FormataDecimal(maximo))),
                   std::nullopt;
        return x;
    }

    // A numeric input as the window shows it; null gives a blank field.
    QString Campo(const char *nome, const TipoNumero &tipo)
    {
        const auto v = Numero(nome, tipo.inteiro, tipo.minimo, tipo.maximo, true);
        return v ? tipo.formata(*v) : QString();
    }

    qint64 Contagem(const char *nome)
    {
        return qint64(Numero(nome, true, 0, double(kMaiorContagem), false).value_or(0));
    }

    double Decimal(const char *nome)
    {
        return Numero(nome, false, 0, std::numeric_limits<double>::max(), false).value_or(0);
    }

    // An object, or none for null (with `nulo`).
    std::optional<QJsonObject> Objeto(const char *nome, bool nulo)
    {
        const QJsonValue v = Pega(nome);
        if (vErro || (nulo && v.isNull()))
            return std::nullopt;
        if (!v.isObject())
            return Falha(nome, QStringLiteral("deve ser um objeto")), std::nullopt;
        return v.toObject();
    }

    std::optional<QJsonArray> Lista(const char *nome)
    {
        const QJsonValue v = Pega(nome);
        if (vErro)
            return std::nullopt;
        if (!v.isArray())
            return Falha(nome, QStringLiteral("deve ser uma lista")), std::nullopt;
        return v.toArray();
    }

    void Falha(const char *nome, const QString &problema)
    {
        if (!vErro)
            vErro = Erro{QStringLiteral("o campo \"%1\" %2 %3").arg(QLatin1String(nome), vDo, problema)};
    }

private:
    QJsonValue Pega(const char *nome)
    {
        if (vErro)
            return {};
        const auto i = vObjeto.constFind(QLatin1String(nome));
        if (i == vObjeto.constEnd()) {
            vErro = Erro{QStringLiteral("falta o campo \"%1\" %2").arg(QLatin1String(nome), vNo)};
            return {};
        }
        return *i;
    }

    QJsonObject vObjeto;
    QString vNo, vDo;
    std::optional<Erro> &vErro;
};

FigurasAmbiente LeFiguras(LeitorObjeto &l)
{
    FigurasAmbiente f;
    ResultadoCalculo &r = f.resultado;
    f.temIndiceFator = l.Logico("temIndiceFator");
    f.temGrade = l.Logico("temGrade");
    f.temQtdeLampadas = l.Logico("temQtdeLampadas");
    f.temDistribuicao = l.Logico("temDistribuicao");
    r.Indice = l.Decimal("indice");
    r.FatorUT = l.Decimal("fatorUT");
    r.QtdeLampadas = l.Contagem("qtdeLampadas");
    r.NumLuminarias = l.Contagem("numLuminarias");
    r.Linhas = l.Contagem("linhas");
    r.Colunas = l.Contagem("colunas");
    r.DistCompLum = l.Decimal("distCompLum");
    r.DistLargLum = l.Decimal("distLargLum");
    r.DistCompParede = l.Decimal("distCompParede");
    r.DistLargParede = l.Decimal("distLargParede");
    r.NaoCabeComprimento = l.Logico("naoCabeComprimento");
    r.NaoCabeLargura = l.Logico("naoCabeLargura");
    r.IluminanciaObtida = l.Contagem("iluminanciaObtida");
    r.IluminanciaPedida = l.Contagem("iluminanciaPedida");
    f.falha = l.Texto("falha");
    return f;
}

Resultado<Ambiente> LeAmbiente(const QJsonValue &valor, qsizetype numero)
{
    const QString qual = QStringLiteral("ambiente %1").arg(numero);
    if (!valor.isObject())
        return Erro{QStringLiteral("o %1 deve ser um objeto").arg(qual)};
    std::optional<Erro> erro;
    LeitorObjeto l(valor.toObject(), QStringLiteral("no ") + qual, QStringLiteral("do ") + qual, erro);
    Ambiente a;
    EntradasAmbiente &e = a.entradas;
    e.NomeAmbiente = l.Texto("nome");
    e.CondicaoAmbiente = l.Escolha("condicao", CondicoesAmbiente());
    e.TipoAmbiente = l.Escolha("tipoAmbiente", TiposAmbiente());
    e.Atividade = l.Texto("atividade");
    e.Rotacao = l.Logico("rotacao");
    for (const CampoNumero &c : kCamposAmbiente)
        e.*c.membro = l.Campo(c.nome, *c.tipo);
    if (const auto lum = l.Objeto("luminaria", true)) {
        LeitorObjeto m(*lum, QStringLiteral("na luminária do ") + qual, QStringLiteral("da luminária do ") + qual, erro);
        LuminariaAmbiente &x = e.Luminaria;
        x.Codigo = kCodigo.formata(m.Numero("codigo", true, kCodigo.minimo, kCodigo.maximo, false).value_or(0));
        x.Descricao = m.Texto("descricao");
        x.TabelaFator = m.Texto("tabelaFator", 100);
        for (const CampoLuminaria &c : kCamposLuminaria)
            x.*c.membro = m.Campo(c.nome, *c.tipo);
    }
    if (const auto res = l.Objeto("resultado", true)) {
        LeitorObjeto r(*res, QStringLiteral("no resultado do ") + qual, QStringLiteral("do resultado do ") + qual, erro);
        a.figuras = LeFiguras(r);
    }
    if (erro)
        return *erro;
    return a;
}

QString NomeArquivo(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

} // namespace

QByteArray ProjetoEmJson(const Projeto &projeto)
{
    QJsonArray ambientes;
    for (const Ambiente &a : projeto.Ambientes())
        ambientes.append(AmbienteEmJson(a));
    const QJsonObject raiz{
        {"formato", QLatin1String(kFormatoProjeto)},
        {"versao", kVersaoFormatoProjeto},
        {"ambientes", ambientes},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

Resultado<QList<Ambiente>> AmbientesDoJson(const QByteArray &json)
{
    // A text editor may have put a byte-order mark before the text.
    const QByteArray bom("\xEF\xBB\xBF");
    QJsonParseError erroJson;
    const QJsonDocument doc = QJsonDocument::fromJson(json.startsWith(bom) ? json.mid(bom.size()) : json, &erroJson);
    if (erroJson.error != QJsonParseError::NoError)
        return Erro{QStringLiteral("o conteúdo não é JSON válido (erro perto do caractere %1)")
                        .arg(FormataInteiroMilhar(erroJson.offset + 1))};
    const QString naoEProjeto = QStringLiteral("o arquivo não é um projeto do Veltra");
    if (!doc.isObject())
        return Erro{naoEProjeto};
    const QJsonObject raiz = doc.object();
    if (raiz.value(QLatin1String("formato")).toString() != QLatin1String(kFormatoProjeto))
        return Erro{naoEProjeto};

    // The version first: a newer file is told as such, whatever else it holds.
    std::optional<Erro> erro;
    LeitorObjeto l(raiz, QStringLiteral("no arquivo"), QStringLiteral("do arquivo"), erro);
    const auto versao = l.Numero("versao", true, 1, kMaiorValorCampo, false);
    if (erro)
        return *erro;
    if (*versao > kVersaoFormatoProjeto)
        return Erro{QStringLiteral("foi gravado por uma versão mais nova do Veltra (formato %1); esta versão lê "
                                   "projetos até o formato %2. Atualize o programa para abri-lo")
                        .arg(qint64(*versao))
                        .arg(kVersaoFormatoProjeto)};

    const auto lista = l.Lista("ambientes");
    if (erro)
        return *erro;
    if (lista->isEmpty())
        return Erro{QStringLiteral("o projeto não tem nenhum ambiente")};
    if (lista->size() > kMaisAmbientes)
        return Erro{QStringLiteral("o projeto tem %1 ambientes; o limite é %2")
                        .arg(FormataInteiroMilhar(lista->size()), FormataInteiroMilhar(kMaisAmbientes))};
    QList<Ambiente> ambientes;
    ambientes.reserve(lista->size());
    for (qsizetype i = 0; i < lista->size(); ++i) {
        auto a = LeAmbiente(lista->at(i), i + 1);
        if (!a)
            return Erro{a.Motivo()};
        ambientes.append(std::move(*a));
    }
    return ambientes;
}

Resultado<Projeto> AbreProjeto(const QString &arquivo)
{
    auto recusa = [&](const QString &problema) {
        return Erro{QStringLiteral("Não foi possível abrir o projeto \"%1\": %2.").arg(NomeArquivo(arquivo), problema)};
    };
    const QFileInfo info(arquivo);
    if (!info.exists())
        return recusa(QStringLiteral("o arquivo não existe"));
    if (info.isDir())
        return recusa(QStringLiteral("é uma pasta, não um arquivo"));
    if (info.size() > kMaiorArquivoProjeto)
        return recusa(QStringLiteral("o arquivo tem %1 MB; um projeto tem no máximo %2 MB")
                          .arg(FormataDecimal(ArredondaDuasCasas(info.size() / (1024.0 * 1024.0))))
                          .arg(kMaiorArquivoProjeto / (1024 * 1024)));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return recusa(QStringLiteral("o arquivo não pôde ser lido (sem permissão de leitura?)"));
    // Read with the limit again: the file may have grown since it was looked at.
    const QByteArray conteudo = f.read(kMaiorArquivoProjeto + 1);
    if (f.error() != QFileDevice::NoError)
        return recusa(QStringLiteral("o arquivo não pôde ser lido"));
    if (conteudo.size() > kMaiorArquivoProjeto)
        return recusa(QStringLiteral("o arquivo passa de %1 MB").arg(kMaiorArquivoProjeto / (1024 * 1024)));
    auto ambientes = AmbientesDoJson(conteudo);
    if (!ambientes)
        return recusa(ambientes.Motivo());
    Projeto p;
    p.DefineAmbientes(std::move(*ambientes));
    p.DefineArquivo(arquivo);
    p.MarcaSalvo();
    return p;
}

Resultado<> SalvaProjeto(const Projeto &projeto, const QString &arquivo)
{
    auto recusa = [&](const QString &problema) {
        const bool havia = QFileInfo(arquivo).isFile();
        return Erro{QStringLiteral("Não foi possível salvar o projeto \"%1\": %2.%3")
                        .arg(NomeArquivo(arquivo), problema,
                             havia ? QStringLiteral(" O arquivo anterior continua como estava.") : QString())};
    };
    if (QFileInfo(arquivo).isDir())
        return recusa(QStringLiteral("é uma pasta, não um arquivo"));
    const QByteArray conteudo = ProjetoEmJson(projeto);
    // Only what this program reads back is ever written (a name past the limit, say).
    if (const auto relido = AmbientesDoJson(conteudo); !relido)
        return recusa(relido.Motivo());
    if (conteudo.size() > kMaiorArquivoProjeto)
        return recusa(QStringLiteral("o projeto passa de %1 MB").arg(kMaiorArquivoProjeto / (1024 * 1024)));

    QSaveFile f(arquivo);
    // Never write over the old file in place: no temporary file, no save.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        return recusa(QStringLiteral("não foi possível criar um arquivo na pasta \"%1\" (sem permissão de escrita?)")
                          .arg(NomeArquivo(QFileInfo(arquivo).absolutePath())));
    if (f.write(conteudo) != conteudo.size()) {
        f.cancelWriting();
        return recusa(QStringLiteral("a gravação falhou (disco cheio?)"));
    }
    if (!f.commit())
        return recusa(QStringLiteral("a gravação falhou (disco cheio?)"));
    return {};
}
