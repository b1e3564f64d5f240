#include "data/manutencao.h"

#include "calc/numeros.h"
#include "data/arquivo_catalogo.h"
#include "data/dm_dados.h"
#include "data/erro_banco.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

QVariant Nulo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro15:
    case TipoCampo::Inteiro64:
        return QVariant(QMetaType::fromType<qlonglong>());
    case TipoCampo::Decimal2:
        return QVariant(QMetaType::fromType<double>());
    case TipoCampo::Texto:
        return QVariant(QMetaType::fromType<QString>());
    case TipoCampo::Imagem:
        return QVariant(QMetaType::fromType<QByteArray>());
    }
    return {};
}

// Values as the row keeps them, whatever type the driver returned.
QVariant Normaliza(TipoCampo tipo, const QVariant &v)
{
    if (v.isNull())
        return Nulo(tipo);
    switch (tipo) {
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro15:
    case TipoCampo::Inteiro64:
        return QVariant(v.toLongLong());
    case TipoCampo::Decimal2:
        return QVariant(v.toDouble());
    case TipoCampo::Texto:
        return QVariant(v.toString());
    case TipoCampo::Imagem:
        return QVariant(v.toByteArray());
    }
    return v;
}

// The driver multiplies a double bound to NUMERIC(15,2) by 100 and may cut the fraction
// (1,15 * 100 = 114,999...). A quarter hundredth away from zero lands on the same
// hundredth whether it truncates or rounds.
QVariant ParaBanco(TipoCampo tipo, const QVariant &v)
{
    if (v.isNull())
        return Nulo(tipo);
    switch (tipo) {
    case TipoCampo::Inteiro32:
        return QVariant(int(v.toLongLong()));
    case TipoCampo::Decimal2: {
        const qint64 centesimos = std::llround(ArredondaDuasCasas(v.toDouble()) * 100.0);
        return QVariant((double(centesimos) + (centesimos < 0 ? -0.25 : 0.25)) / 100.0);
    }
    default:
        return v;
    }
}

bool Igual(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// The database's refusal in the user's words, naming the cause.
Erro DescreveRecusa(const TabelaManutencao &tabela, const QString &texto, bool exclusao)
{
    if (texto.contains(QLatin1String("violation of FOREIGN KEY constraint")))
        return {exclusao ? kMsgExclusaoNaoPermitida : kMsgLuminariaNaoCadastrada};
    const QString acao = exclusao ? QStringLiteral("Registro não excluído") : QStringLiteral("Registro não gravado");
    if (EhConflitoAtualizacao(texto))
        return {acao + QStringLiteral(": ") + QString::fromUtf8(kMsgRegistroAlterado)};
    if (EhConexaoPerdida(texto))
        return {acao + QStringLiteral(": ") + texto};
    if (texto.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint")))
        return {acao + QStringLiteral(": já existe um registro com este código. Verifique")};
    if (texto.contains(QLatin1String("validation error for column"))) {
        static const QRegularExpression re(QStringLiteral("column \"?[^\".]*\"?\\.\"?([^\",]+)\"?"));
        const auto m = re.match(texto);
        QString nome = m.hasMatch() ? m.captured(1) : QString();
        const int i = tabela.Indice(nome);
        if (i >= 0 && !tabela.campos[i].rotulo.isEmpty())
            nome = tabela.campos[i].rotulo;
        return {acao + QStringLiteral(": o campo \"%1\" é obrigatório. Verifique").arg(nome)};
    }
    if (texto.contains(QLatin1String("transliterate"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("Malformed string"), Qt::CaseInsensitive))
        return {acao + QStringLiteral(": o texto contém um caractere que o banco de dados não aceita "
                                      "(use letras, números e sinais comuns). Verifique")};
    if (texto.contains(QLatin1String("truncation"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("overflow"), Qt::CaseInsensitive))
        return {acao + QStringLiteral(": um valor é maior do que o campo aceita. Verifique")};
    return {acao + QStringLiteral(": o banco de dados recusou a operação (%1).").arg(texto)};
}

const QStringList &GeradoresConhecidos()
{
    static const QStringList g{QStringLiteral("GEN_TB_LUMINARIA_ID"), QStringLiteral("GEN_TB_IES_ID")};
    return g;
}

QString ListaColunas(const TabelaManutencao &t, bool comImagens)
{
    QStringList c;
    for (int i = 0; i < t.campos.size(); ++i)
        c << ((comImagens || !t.EhImagem(i)) ? t.campos[i].nome : QStringLiteral("NULL"));
    return c.join(QStringLiteral(", "));
}

} // namespace

int TabelaManutencao::Indice(const QString &campo) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TabelaManutencao TabelaLuminarias()
{
    using T = TipoCampo;
    return TabelaManutencao{
        QStringLiteral("TB_LUMINARIA"),
        {
            {QStringLiteral("ID"), T::Inteiro32, QStringLiteral("Luminária"), 0, true},
            {QStringLiteral("DESLUM"), T::Texto, QStringLiteral("Descrição"), 200},
            {QStringLiteral("QTDLAM"), T::Inteiro15, QStringLiteral("Qtde. Lâmpada")},
            {QStringLiteral("FLXLAM"), T::Inteiro64, QStringLiteral("Fluxo Luminoso")},
            {QStringLiteral("IMGLUM"), T::Imagem, QStringLiteral("Luminária")},
            {QStringLiteral("IMGCUR"), T::Imagem, QStringLiteral("Curva")},
            {QStringLiteral("IMGAMB"), T::Imagem, QStringLiteral("Ambiente")},
            {QStringLiteral("IMG3D"), T::Imagem, QStringLiteral("3D")},
            {QStringLiteral("CODSAP"), T::Texto, QStringLiteral("Código Sapiens"), 11},
            {QStringLiteral("TIPLAM"), T::Texto, QStringLiteral("Tipo Lâmpada"), 1},
            {QStringLiteral("APLICACAO"), T::Imagem, QStringLiteral("Aplicação")},
            {QStringLiteral("ATIVA"), T::Texto, QStringLiteral("Ativa"), 1},
            {QStringLiteral("LARGLAM"), T::Decimal2, QStringLiteral("Largura")},
            {QStringLiteral("COMPLAM"), T::Decimal2, QStringLiteral("Comprimento")},
        },
        QStringLiteral("GEN_TB_LUMINARIA_ID"),
        QStringLiteral("ID")};
}

TabelaManutencao TabelaIes()
{
    using T = TipoCampo;
    TabelaManutencao t{QStringLiteral("TB_IES"),
                       {
                           {QStringLiteral("IDCODIGO"), T::Inteiro32, QStringLiteral("Código"), 0, true},
                           {QStringLiteral("IDLUM"), T::Inteiro32, QStringLiteral("Luminária"), 0, true},
                           {QStringLiteral("TETO"), T::Inteiro15, QStringLiteral("Teto")},
                           {QStringLiteral("PAREDE"), T::Inteiro15, QStringLiteral("Parede")},
                           {QStringLiteral("PLATRB"), T::Inteiro15, QStringLiteral("Plano de Trabalho")},
                           {QStringLiteral("IDCOL"), T::Inteiro15, QStringLiteral("Ordem")},
                       },
                       QStringLiteral("GEN_TB_IES_ID"),
                       QStringLiteral("IDLUM")};
    for (int i = 1; i <= 10; ++i)
        t.campos.append({QStringLiteral("C%1").arg(i), T::Inteiro15, QStringLiteral("Curva %1").arg(i, 2, 10, QLatin1Char('0'))});
    return t;
}

Registro SemImagens(const TabelaManutencao &tabela, Registro registro)
{
    for (int i = 0; i < registro.size() && i < tabela.campos.size(); ++i)
        if (tabela.EhImagem(i))
            registro[i] = Nulo(TipoCampo::Imagem);
    return registro;
}

Resultado<QVariant> ConverteTexto(const CampoTabela &campo, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (campo.obrigatorio)
            return Erro{QStringLiteral("Informe o campo \"%1\"").arg(campo.rotulo)};
        return Nulo(campo.tipo);
    }
    const auto invalido = [&](const QString &qual) {
        return Erro{QStringLiteral("Valor inválido no campo \"%1\": informe %2").arg(campo.rotulo, qual)};
    };
    switch (campo.tipo) {
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro15:
    case TipoCampo::Inteiro64: {
        const auto v = LeInteiro(t);
        const qint64 maior = campo.tipo == TipoCampo::Inteiro32 ? std::numeric_limits<qint32>::max()
                                                                : qint64(kMaiorValorCampo);
        if (!v || *v < 0 || *v > maior)
            return invalido(QStringLiteral("um número inteiro de 0 a %1").arg(FormataInteiroMilhar(maior)));
        return QVariant(qlonglong(*v));
    }
    case TipoCampo::Decimal2: {
        const auto v = LeDecimal(t);
        if (!v || *v < 0 || *v > 9999999999999.0)
            return invalido(QStringLiteral("um número não negativo com até duas casas decimais, como 1,25"));
        return QVariant(ArredondaDuasCasas(*v));
    }
    case TipoCampo::Texto:
        if (campo.tamanho > 0 && texto.size() > campo.tamanho)
            return Erro{QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres").arg(campo.rotulo).arg(campo.tamanho)};
        return QVariant(texto);
    case TipoCampo::Imagem:
        break;
    }
    return Nulo(campo.tipo);
}

QString FormataValor(const CampoTabela &campo, const QVariant &valor)
{
    if (valor.isNull())
        return {};
    switch (campo.tipo) {
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro15:
    case TipoCampo::Inteiro64:
        return FormataInteiro(valor.toLongLong());
    case TipoCampo::Decimal2:
        return FormataMilhar(valor.toDouble());
    case TipoCampo::Texto:
        return valor.toString();
    case TipoCampo::Imagem:
        return {};
    }
    return {};
}

TManutencaoDados::TManutencaoDados(QSqlDatabase conexao, TabelaManutencao tabela)
    : vConexao(std::move(conexao)), vTabela(std::move(tabela))
{
}

Resultado<std::shared_ptr<CursorLeitura>> TManutencaoDados::AbreRegistros(std::optional<int> filtro) const
{
    RetomaConexao(vConexao);
    EtapaLeitura etapa{QStringLiteral("SELECT %1 FROM %2").arg(ListaColunas(vTabela, false), vTabela.tabela), {}};
    if (filtro) {
        etapa.sql += QStringLiteral(" WHERE %1 = ?").arg(vTabela.campoPesquisa);
        etapa.parametros << qlonglong(*filtro);
    }
    const TabelaManutencao tabela = vTabela;
    return CursorLeitura::Abre(vConexao, {etapa}, [tabela](QVariantList linha) {
        for (int i = 0; i < linha.size() && i < tabela.campos.size(); ++i)
            linha[i] = Normaliza(tabela.campos[i].tipo, tabela.EhImagem(i) ? QVariant() : linha[i]);
        return linha;
    });
}

Resultado<QList<Registro>> TManutencaoDados::LeRegistros(int filtro) const
{
    auto cursor = AbreRegistros(filtro);
    if (!cursor)
        return Erro{cursor.Motivo()};
    QList<Registro> todas;
    while (!(*cursor)->Fim()) {
        auto lidas = (*cursor)->Proximas(256);
        if (!lidas)
            return Erro{lidas.Motivo()};
        todas += *lidas;
    }
    return todas;
}

Resultado<Registro> TManutencaoDados::ComImagens(Registro registro) const
{
    QStringList colunas;
    QList<int> indices;
    for (int i = 0; i < vTabela.campos.size(); ++i)
        if (vTabela.EhImagem(i)) {
            colunas << vTabela.campos[i].nome;
            indices << i;
        }
    while (registro.size() < vTabela.campos.size())
        registro << QVariant();
    if (colunas.isEmpty())
        return registro;
    RetomaConexao(vConexao);
    TransacaoLeitura transacao(vConexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(colunas.join(QStringLiteral(", ")), vTabela.tabela, vTabela.campos[0].nome));
        !r)
        return Erro{r.Motivo()};
    const QVariant chave = registro.value(0);
    if (auto r = q.Executa({chave.isNull() ? QVariant() : QVariant(chave.toLongLong())}); !r)
        return Erro{r.Motivo()};
    const bool achou = q.Proxima();
    if (q.Falha())
        return *q.Falha();
    for (int j = 0; j < indices.size(); ++j) {
        QVariant v;
        if (achou) {
            const auto bytes = q.Blob(j);
            if (!bytes)
                return Erro{bytes.Motivo()};
            v = bytes->isNull() ? QVariant() : QVariant(*bytes);
        }
        registro[indices[j]] = Normaliza(TipoCampo::Imagem, v);
    }
    return registro;
}

Resultado<> TManutencaoDados::Executa(const QString &sql, const QVariantList &valores, bool exclusao, bool exigeLinha) const
{
    QSqlDatabase db = vConexao;
    RetomaConexao(db);
    if (!db.isOpen())
        return Erro{QStringLiteral("O banco de dados não está aberto.")};
    // The engine would write into a file no longer at its path, and the change would be lost.
    if (const auto arquivo = ChecaArquivoCatalogo(db); !arquivo)
        return Erro{(exclusao ? QStringLiteral("Registro não excluído: ") : QStringLiteral("Registro não gravado: ")) + arquivo.Motivo()};
    if (!db.transaction())
        return DescreveRecusa(vTabela, TextoErroBanco(db.lastError()), exclusao);
    std::optional<Erro> falha;
    {
        QSqlQuery q(db);
        if (!q.prepare(sql)) {
            falha = DescreveRecusa(vTabela, TextoErroBanco(q.lastError()), exclusao);
        } else {
            for (const QVariant &v : valores)
                q.addBindValue(v);
            if (!q.exec())
                falha = DescreveRecusa(vTabela, TextoErroBanco(q.lastError()), exclusao);
            else if (exigeLinha && q.numRowsAffected() == 0)
                falha = DescreveRecusa(vTabela, QString::fromUtf8(kMsgRegistroAlterado), exclusao);
        }
    }
    if (falha) {
        db.rollback();
        return *falha;
    }
    if (!db.commit()) {
        const QString texto = TextoErroBanco(db.lastError());
        db.rollback();
        return DescreveRecusa(vTabela, texto, exclusao);
    }
    return {};
}

namespace {
Erro CampoObrigatorio(const CampoTabela &campo)
{
    return {QStringLiteral("Registro não gravado: o campo \"%1\" é obrigatório. Verifique").arg(campo.rotulo)};
}
} // namespace

Resultado<> TManutencaoDados::Insere(const Registro &novo) const
{
    QStringList colunas, marcas;
    QVariantList valores;
    for (int i = 0; i < vTabela.campos.size(); ++i) {
        colunas << vTabela.campos[i].nome;
        marcas << QStringLiteral("?");
        valores << ParaBanco(vTabela.campos[i].tipo, i < novo.size() ? novo[i] : QVariant());
    }
    // The driver sends a missing mandatory value as 0: refuse it before it is written.
    for (int i = 0; i < vTabela.campos.size(); ++i)
        if (vTabela.campos[i].obrigatorio && valores[i].isNull())
            return CampoObrigatorio(vTabela.campos[i]);
    return Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(vTabela.tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores, false);
}

Resultado<> TManutencaoDados::Altera(const Registro &original, const Registro &novo) const
{
    QStringList sets, guardas;
    QVariantList valores, originais;
    for (int i = 1; i < vTabela.campos.size(); ++i) {
        const QVariant a = i < original.size() ? original[i] : QVariant();
        const QVariant b = i < novo.size() ? novo[i] : QVariant();
        if (Igual(a, b))
            continue;
        if (vTabela.campos[i].obrigatorio && b.isNull())
            return CampoObrigatorio(vTabela.campos[i]);
        sets << QStringLiteral("%1 = ?").arg(vTabela.campos[i].nome);
        valores << ParaBanco(vTabela.campos[i].tipo, b);
        // Pictures are read apart from the row, so their original is not at hand to compare.
        if (!vTabela.EhImagem(i)) {
            guardas << QStringLiteral(" AND %1 IS NOT DISTINCT FROM ?").arg(vTabela.campos[i].nome);
            originais << ParaBanco(vTabela.campos[i].tipo, a);
        }
    }
    if (sets.isEmpty())
        return {};
    valores << ParaBanco(vTabela.campos[0].tipo, original.value(0)) << originais;
    return Executa(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                       .arg(vTabela.tabela, sets.join(QStringLiteral(", ")), vTabela.campos[0].nome, guardas.join(QString())),
                   valores, false, true);
}

Resultado<> TManutencaoDados::Exclui(const QVariant &chave) const
{
    return Executa(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(vTabela.tabela, vTabela.campos[0].nome),
                   {ParaBanco(vTabela.campos[0].tipo, chave)}, true);
}

Resultado<qint64> TManutencaoDados::GeraCodigo() const
{
    return ProximoValorGerador(vConexao, vTabela.gerador);
}

Resultado<qint64> ProximoValorGerador(const QSqlDatabase &conexao, const QString &gerador)
{
    if (!GeradoresConhecidos().contains(gerador))
        return Erro{QStringLiteral("Gerador desconhecido: %1").arg(gerador)};
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT GEN_ID(") + gerador + QStringLiteral(",1) FROM RDB$DATABASE")) || !q.next())
        return Erro{TextoErroBanco(q.lastError())};
    return qint64(q.value(0).toLongLong());
}

Resultado<qint64> ProximoCodigoLuminaria(const QSqlDatabase &conexao)
{
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT coalesce(MAX(tb_luminaria.id),0)+1 AS codigo_pk FROM tb_luminaria")) || !q.next())
        return Erro{TextoErroBanco(q.lastError())};
    return qint64(q.value(0).toLongLong());
}

Resultado<std::optional<QString>> DescricaoLuminaria(const QSqlDatabase &conexao, const QString &codigo)
{
    const auto id = LeCodigo(codigo);
    if (!id)
        return std::optional<QString>();
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT tb_luminaria.id, tb_luminaria.deslum FROM tb_luminaria WHERE tb_luminaria.id = ?")))
        return Erro{TextoErroBanco(q.lastError())};
    q.addBindValue(*id);
    if (!q.exec())
        return Erro{TextoErroBanco(q.lastError())};
    if (!q.next())
        return std::optional<QString>();
    return std::optional<QString>(q.value(1).toString());
}

Resultado<ColunasConsulta> DescreveConsulta(const QSqlDatabase &conexao, const Consulta &consulta)
{
    TransacaoLeitura transacao(conexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(consulta.sql); !r)
        return Erro{r.Motivo()};
    ColunasConsulta c;
    for (int i = 0; i < q.Colunas(); ++i) {
        c.nomes << q.Nome(i);
        c.imagem << q.EhBlob(i);
        c.texto << q.EhTexto(i);
    }
    c.codigoNumerico = !c.nomes.isEmpty() && !c.imagem[0] && !c.texto[0];
    c.maiorCodigo = c.nomes.isEmpty() ? 0 : q.MaiorInteiro(0);
    return c;
}

namespace {

// No text column is longer: a longer text is in no row.
constexpr int kMaiorTextoBusca = 4000;

// Whether the catalogue's single-byte character set holds every character of the text: one
// it cannot hold is in no row (and the engine would refuse to compare it).
bool CabeNoCatalogo(const QString &texto)
{
    static const QString extras = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (const QChar ch : texto)
        if (ch.unicode() > 0xFF && !extras.contains(ch))
            return false;
    return true;
}

// A text that can be in some row at all: the query reads none for any other.
bool Procuravel(const QString &t)
{
    return CabeNoCatalogo(t) && t.size() <= kMaiorTextoBusca;
}

// A typed whole number is a code first when the first column holds numbers.
bool EhCodigo(const ColunasConsulta &colunas, const QString &t)
{
    bool numero = colunas.codigoNumerico && !t.isEmpty() && t.size() <= 18;
    for (const QChar ch : t)
        numero = numero && ch.isDigit() && ch.unicode() < 128;
    return numero;
}

} // namespace

int GrupoConsulta(const ColunasConsulta &colunas, const QString &texto, const QVariantList &linha)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (!Procuravel(t))
        return -1;
    if (EhCodigo(colunas, t)) {
        // The query's code groups compare the code as text: a row without one is in none.
        if (linha.value(0).isNull())
            return -1;
        const QString codigo = linha.value(0).toString();
        if (codigo == t)
            return 0;
        if (codigo.startsWith(t))
            return 1;
    }
    for (int i = 0; i < colunas.texto.size(); ++i)
        if (colunas.texto[i] && linha.value(i).toString().contains(t, Qt::CaseInsensitive))
            return 2;
    return -1;
}

Resultado<std::shared_ptr<CursorLeitura>> AbreConsulta(const QSqlDatabase &conexao, const Consulta &consulta,
                                                       const ColunasConsulta &colunas, const QString &texto,
                                                       int ordem, bool decrescente)
{
    auto nome = [&](int i) {
        return QStringLiteral("T.\"%1\"").arg(QString(colunas.nomes[i]).replace(QLatin1Char('"'), QLatin1String("\"\"")));
    };
    QStringList lista;
    for (int i = 0; i < colunas.nomes.size(); ++i)
        lista << nome(i);
    const QString base = QStringLiteral("SELECT %1 FROM (%2) T").arg(lista.join(QStringLiteral(", ")), consulta.sql);
    QString ordenacao;
    if (ordem >= 0 && ordem < colunas.nomes.size()) {
        // A picture orders by whether there is one: the engine orders no BLOB.
        const QString chave = colunas.imagem[ordem] ? QStringLiteral("IIF(%1 IS NULL, 0, 1)").arg(nome(ordem)) : nome(ordem);
        ordenacao = QStringLiteral(" ORDER BY %1%2").arg(chave, decrescente ? QStringLiteral(" DESC") : QString());
    }
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return CursorLeitura::Abre(conexao, {{base + ordenacao, {}}});
    if (!Procuravel(t))
        return CursorLeitura::Abre(conexao, {{base + QStringLiteral(" WHERE 1 = 0"), {}}});

    QStringList mencoes;
    QVariantList textos;
    for (int i = 0; i < colunas.nomes.size(); ++i)
        if (colunas.texto[i]) {
            // Cast: the parameter would take the column's length, and a longer text be refused.
            mencoes << QStringLiteral("%1 CONTAINING CAST(? AS VARCHAR(%2))").arg(nome(i)).arg(kMaiorTextoBusca);
            textos << t;
        }
    const QString mencao = mencoes.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(%1)").arg(mencoes.join(QStringLiteral(" OR ")));
    if (!EhCodigo(colunas, t))
        return CursorLeitura::Abre(conexao, {{base + QStringLiteral(" WHERE ") + mencao + ordenacao, textos}});

    // The code as the list shows it; the key ranges let the engine use the code's index.
    const QString codigo = QStringLiteral("CAST(%1 AS VARCHAR(30))").arg(nome(0));
    const qlonglong n = t.toLongLong();
    QStringList faixas;
    QVariantList limites;
    // No code shown begins with 0 but 0 itself; ranges past the column's largest code would
    // overflow its type.
    const qlonglong maior = colunas.maiorCodigo;
    if (!t.startsWith(QLatin1Char('0')) && maior > 0)
        for (qlonglong escala = 10; escala <= 100000000000000000LL && n <= maior / escala; escala *= 10) {
            faixas << QStringLiteral("%1 BETWEEN ? AND ?").arg(nome(0));
            limites << n * escala << std::min(maior, n * escala + escala - 1);
        }
    QList<EtapaLeitura> etapas;
    if (maior == 0 || n <= maior)
        etapas << EtapaLeitura{base + QStringLiteral(" WHERE %1 = ? AND %2 = ?").arg(nome(0), codigo) + ordenacao, {n, t}};
    if (!faixas.isEmpty())
        etapas << EtapaLeitura{base + QStringLiteral(" WHERE (%1) AND %2 STARTING WITH ? AND %2 <> ?")
                                          .arg(faixas.join(QStringLiteral(" OR ")), codigo)
                                   + ordenacao,
                               limites + QVariantList{t, t}};
    etapas << EtapaLeitura{base + QStringLiteral(" WHERE %1 AND NOT (%2 STARTING WITH ?)").arg(mencao, codigo) + ordenacao,
                           textos + QVariantList{t}};
    return CursorLeitura::Abre(conexao, etapas);
}

// ---------------------------------------------------------------------------------------------
// IndiceConsulta

namespace {

// Case folding of the catalogue's characters, as QString's case-insensitive search folds them.
const std::array<char16_t, 256> kDobra = [] {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = QChar(char16_t(i)).toCaseFolded().unicode();
    return t;
}();

inline char16_t Dobra(char16_t c)
{
    return c < 256 ? kDobra[c] : QChar(c).toCaseFolded().unicode();
}

// Whether `h` holds `agulha` (already folded), any case: linear in the text for a short needle.
bool ContemDobrado(const char16_t *h, size_t n, const std::u16string &agulha)
{
    const size_t m = agulha.size();
    if (m > n)
        return false;
    const char16_t primeira = agulha[0];
    for (size_t i = 0, fim = n - m; i <= fim; ++i) {
        if (Dobra(h[i]) != primeira)
            continue;
        size_t j = 1;
        while (j < m && Dobra(h[i + j]) == agulha[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

// One column's values: a plain array of its type, nulls as bits. A column whose values come
// in a type other than its first one's keeps QVariants (no query column does that).
struct IndiceConsulta::Coluna {
    enum class Tipo { Indefinido, Inteiro, Longo, Real, Logico, Texto, Outro };
    Tipo tipo = Tipo::Indefinido;
    QMetaType tipoNulo;
    std::vector<bool> nulos;
    std::vector<qint64> numeros;  // Inteiro, Longo
    std::vector<double> reais;
    std::vector<bool> logicos;
    std::vector<char16_t> letras; // Texto: row r is letras[inicio[r] .. inicio[r + 1])
    std::vector<size_t> inicio{0};
    std::vector<QVariant> outros;

    static Tipo TipoDe(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Int:
            return Tipo::Inteiro;
        case QMetaType::LongLong:
            return Tipo::Longo;
        case QMetaType::Double:
            return Tipo::Real;
        case QMetaType::Bool:
            return Tipo::Logico;
        case QMetaType::QString:
            return Tipo::Texto;
        default:
            return Tipo::Outro;
        }
    }

    size_t Quantidade() const { return tipo == Tipo::Outro ? outros.size() : nulos.size(); }
    bool Nulo(size_t l) const { return tipo == Tipo::Outro ? outros[l].isNull() : bool(nulos[l]); }

    QVariant Valor(size_t l) const
    {
        if (tipo == Tipo::Outro)
            return outros[l];
        if (nulos[l])
            return QVariant(tipoNulo);
        switch (tipo) {
        case Tipo::Inteiro:
            return QVariant(int(numeros[l]));
        case Tipo::Longo:
            return QVariant(qlonglong(numeros[l]));
        case Tipo::Real:
            return QVariant(reais[l]);
        case Tipo::Logico:
            return QVariant(bool(logicos[l]));
        case Tipo::Texto:
            return QVariant(QString(reinterpret_cast<const QChar *>(letras.data() + inicio[l]), qsizetype(inicio[l + 1] - inicio[l])));
        default:
            return {};
        }
    }

    void ParaOutro()
    {
        std::vector<QVariant> todos;
        todos.reserve(Quantidade());
        for (size_t l = 0; l < Quantidade(); ++l)
            todos.push_back(Valor(l));
        *this = Coluna{};
        tipo = Tipo::Outro;
        outros = std::move(todos);
    }

    void Guarda(const QVariant &v)
    {
        if (tipo == Tipo::Indefinido) {
            tipo = TipoDe(v);
            tipoNulo = v.metaType();
        } else if (tipo != Tipo::Outro && (TipoDe(v) != tipo || v.metaType() != tipoNulo)) {
            ParaOutro();
        }
        if (tipo == Tipo::Outro) {
            outros.push_back(v);
            return;
        }
        const bool nulo = v.isNull();
        nulos.push_back(nulo);
        switch (tipo) {
        case Tipo::Inteiro:
        case Tipo::Longo:
            numeros.push_back(nulo ? 0 : v.toLongLong());
            break;
        case Tipo::Real:
            reais.push_back(nulo ? 0.0 : v.toDouble());
            break;
        case Tipo::Logico:
            logicos.push_back(!nulo && v.toBool());
            break;
        case Tipo::Texto: {
            if (!nulo) {
                const QString s = v.toString();
                letras.insert(letras.end(), s.utf16(), s.utf16() + s.size());
            }
            inicio.push_back(letras.size());
            break;
        }
        default:
            break;
        }
    }

    // Reserved space beyond the rows: handed back once every row is read.
    void Ajusta()
    {
        nulos.shrink_to_fit();
        numeros.shrink_to_fit();
        reais.shrink_to_fit();
        logicos.shrink_to_fit();
        letras.shrink_to_fit();
        inicio.shrink_to_fit();
        outros.shrink_to_fit();
    }
};

IndiceConsulta::IndiceConsulta(ColunasConsulta colunas, std::shared_ptr<CursorLeitura> cursor)
    : vColunasConsulta(std::move(colunas)), vCursor(std::move(cursor))
{
    for (int i = 0; i < vColunasConsulta.nomes.size(); ++i)
        vColunas.push_back(std::make_unique<Coluna>());
}

IndiceConsulta::~IndiceConsulta() = default;

Resultado<std::shared_ptr<IndiceConsulta>> IndiceConsulta::Abre(const QSqlDatabase &conexao, const Consulta &consulta,
                                                                const ColunasConsulta &colunas)
{
    auto cursor = AbreConsulta(conexao, consulta, colunas, QString());
    if (!cursor)
        return Erro{cursor.Motivo()};
    return std::make_shared<IndiceConsulta>(colunas, *cursor);
}

Resultado<bool> IndiceConsulta::Le(int linhas)
{
    if (!vCursor)
        return true;
    auto lidas = vCursor->Proximas(linhas);
    if (!lidas)
        return Erro{lidas.Motivo()};
    for (const QVariantList &linha : *lidas) {
        for (size_t i = 0; i < vColunas.size(); ++i)
            vColunas[i]->Guarda(linha.value(qsizetype(i)));
        ++vQuantidade;
    }
    if (lidas->size() < linhas) {
        vCursor.reset(); // the end: the read transaction goes
        for (auto &c : vColunas)
            c->Ajusta();
        return true;
    }
    return false;
}

QVariant IndiceConsulta::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= vQuantidade || coluna < 0 || size_t(coluna) >= vColunas.size())
        return {};
    return vColunas[size_t(coluna)]->Valor(size_t(linha));
}

std::vector<int> IndiceConsulta::Estreita(const QString &texto) const
{
    std::vector<int> todas;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        todas.resize(size_t(vQuantidade));
        for (int l = 0; l < vQuantidade; ++l)
            todas[size_t(l)] = l;
        return todas;
    }
    if (!Procuravel(t) || vColunas.empty())
        return todas;

    // GrupoConsulta's rule on the columns as they are held, without building the row.
    const bool codigo = EhCodigo(vColunasConsulta, t);
    const QByteArray digitos = codigo ? t.toLatin1() : QByteArray();
    const Coluna &primeira = *vColunas[0];
    const bool codigoInteiro = primeira.tipo == Coluna::Tipo::Inteiro || primeira.tipo == Coluna::Tipo::Longo;
    std::u16string agulha;
    agulha.reserve(size_t(t.size()));
    for (const QChar ch : t)
        agulha.push_back(Dobra(ch.unicode()));
    std::vector<const Coluna *> textos;
    for (int i = 0; i < vColunasConsulta.texto.size() && size_t(i) < vColunas.size(); ++i)
        if (vColunasConsulta.texto[i])
            textos.push_back(vColunas[size_t(i)].get());

    std::vector<int> grupos[3];
    for (int l = 0; l < vQuantidade; ++l) {
        const size_t ll = size_t(l);
        int g = -1;
        if (codigo) {
            if (primeira.Nulo(ll))
                continue;
            if (codigoInteiro) {
                char numero[24];
                const auto fim = std::to_chars(numero, numero + sizeof numero, primeira.numeros[ll]).ptr;
                const size_t n = size_t(fim - numero);
                if (n >= size_t(digitos.size()) && std::memcmp(numero, digitos.constData(), size_t(digitos.size())) == 0)
                    g = n == size_t(digitos.size()) ? 0 : 1;
            } else {
                const QString s = primeira.Valor(ll).toString();
                g = s == t ? 0 : s.startsWith(t) ? 1 : -1;
            }
        }
        for (size_t i = 0; g < 0 && i < textos.size(); ++i) {
            const Coluna &c = *textos[i];
            if (c.tipo == Coluna::Tipo::Texto) {
                if (!c.nulos[ll] && ContemDobrado(c.letras.data() + c.inicio[ll], c.inicio[ll + 1] - c.inicio[ll], agulha))
                    g = 2;
            } else if (c.Valor(ll).toString().contains(t, Qt::CaseInsensitive)) {
                g = 2;
            }
        }
        if (g >= 0)
            grupos[g].push_back(l);
    }
    todas.reserve(grupos[0].size() + grupos[1].size() + grupos[2].size());
    for (const auto &grupo : grupos)
        todas.insert(todas.end(), grupo.begin(), grupo.end());
    return todas;
}
