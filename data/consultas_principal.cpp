#include "data/consultas_principal.h"

#include "calc/numeros.h"
#include "data/dm_dados.h"
#include "data/leitura.h"

#include <QSqlDatabase>

namespace {

Erro SemConexao()
{
    return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: sem conexão com o banco de dados")};
}

QString TextoNumero(const QVariant &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? FormataInteiro(n) : v.toString().trimmed();
}

// Read in a read-only transaction: choosing a luminaire writes nothing to the catalogue.
Resultado<QList<CombinacaoRefletancia>> Combinacoes(const QSqlDatabase &conexao, const QString &sql,
                                                   const QVariantList &parametros, int primeiro)
{
    TransacaoLeitura transacao(conexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(sql); !r)
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + r.Motivo()};
    if (auto r = q.Executa(parametros); !r)
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + r.Motivo()};
    QList<CombinacaoRefletancia> linhas;
    while (q.Proxima())
        linhas.append({TextoNumero(q.Valor(primeiro)), TextoNumero(q.Valor(primeiro + 1)), TextoNumero(q.Valor(primeiro + 2))});
    if (q.Falha())
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + q.Falha()->texto};
    return linhas;
}

} // namespace

Resultado<QList<CombinacaoRefletancia>> QRY_AMB_(const QSqlDatabase &conexao, const QString &pCodigoLuminaria)
{
    const auto codigo = LeCodigo(pCodigoLuminaria);
    if (!codigo)
        return QList<CombinacaoRefletancia>{};
    if (!conexao.isOpen())
        return SemConexao();
    return Combinacoes(conexao, QStringLiteral("SELECT DISTINCT IDLUM, TETO, PAREDE, PLATRB FROM TB_IES WHERE IDLUM = ?"),
                       {qlonglong(*codigo)}, 1);
}

Resultado<QList<CombinacaoRefletancia>> QRY_VALOR_(const QSqlDatabase &conexao, const QString &piTeto,
                                                   const QString &pCodigoLuminaria)
{
    const auto teto = LeCodigo(piTeto);
    const auto codigo = LeCodigo(pCodigoLuminaria);
    if (!teto || !codigo)
        return QList<CombinacaoRefletancia>{};
    if (!conexao.isOpen())
        return SemConexao();
    // Positional, in the declared order: piTeto, then pCodigoLuminaria.
    return Combinacoes(conexao, QStringLiteral("SELECT DISTINCT TETO, PAREDE, PLATRB FROM TB_IES WHERE TETO = ? AND IDLUM = ?"),
                       {qlonglong(*teto), qlonglong(*codigo)}, 0);
}

Resultado<FigurasLuminaria> LeFigurasLuminaria(const QSqlDatabase &conexao, const QVariant &id)
{
    const auto codigo = id.isNull() ? std::nullopt : LeCodigo(id.toString());
    if (!codigo)
        return FigurasLuminaria{};
    if (!conexao.isOpen())
        return SemConexao();
    TransacaoLeitura transacao(conexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(QStringLiteral("SELECT IMGLUM, IMGCUR FROM TB_LUMINARIA WHERE ID = ?")); !r)
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + r.Motivo()};
    if (auto r = q.Executa({qlonglong(*codigo)}); !r)
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + r.Motivo()};
    FigurasLuminaria f;
    if (q.Proxima()) {
        for (int i = 0; i < 2; ++i) {
            const auto bytes = q.Blob(i);
            if (!bytes)
                return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + bytes.Motivo()};
            (i == 0 ? f.IMGLUM : f.IMGCUR) = *bytes;
        }
    } else if (q.Falha()) {
        return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + q.Falha()->texto};
    }
    return f;
}
