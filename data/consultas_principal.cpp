#include "data/consultas_principal.h"

#include "calc/numeros.h"
#include "data/dm_dados.h"
#include "data/erro_banco.h"
#include "data/leitura.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

Erro Falhou(const QSqlError &e)
{
    return Erro{QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + TextoErroBanco(e)};
}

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

Resultado<QList<CombinacaoRefletancia>> Combinacoes(QSqlQuery &q, int primeiro)
{
    if (!q.exec())
        return Falhou(q.lastError());
    QList<CombinacaoRefletancia> linhas;
    while (q.next())
        linhas.append({TextoNumero(q.value(primeiro)), TextoNumero(q.value(primeiro + 1)),
                       TextoNumero(q.value(primeiro + 2))});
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
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DISTINCT IDLUM, TETO, PAREDE, PLATRB FROM TB_IES WHERE IDLUM = :pCodigoLuminaria"));
    q.bindValue(QStringLiteral(":pCodigoLuminaria"), *codigo);
    return Combinacoes(q, 1);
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
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    // Positional, in the declared order: piTeto, then pCodigoLuminaria.
    q.prepare(QStringLiteral("SELECT DISTINCT TETO, PAREDE, PLATRB FROM TB_IES WHERE TETO = ? AND IDLUM = ?"));
    q.addBindValue(qlonglong(*teto));
    q.addBindValue(*codigo);
    return Combinacoes(q, 0);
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
