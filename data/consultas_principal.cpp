#include "data/consultas_principal.h"

#include "calc/numeros.h"
#include "data/dm_dados.h"
#include "data/erro_banco.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

Resultado<QList<LinhaCatalogo>> LeCatalogoLuminarias(const QSqlDatabase &conexao)
{
    if (!conexao.isOpen())
        return SemConexao();
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    // The luminaire list's columns, without the pictures (read for the current row only).
    QStringList nomes;
    for (const CampoConsulta &c : ConsultaLuminarias().campos)
        if (!c.rotulo.isEmpty())
            nomes << c.nome;
    if (!q.exec(QStringLiteral("SELECT %1 FROM TB_LUMINARIA").arg(nomes.join(QStringLiteral(", ")))))
        return Falhou(q.lastError());
    const QSqlRecord r = q.record();
    const int id = r.indexOf(QStringLiteral("ID")), deslum = r.indexOf(QStringLiteral("DESLUM")),
              codsap = r.indexOf(QStringLiteral("CODSAP")), flxlam = r.indexOf(QStringLiteral("FLXLAM")),
              qtdlam = r.indexOf(QStringLiteral("QTDLAM")), larglam = r.indexOf(QStringLiteral("LARGLAM")),
              complam = r.indexOf(QStringLiteral("COMPLAM"));
    QList<LinhaCatalogo> linhas;
    while (q.next())
        linhas.append({q.value(id), q.value(deslum), q.value(codsap), q.value(flxlam), q.value(qtdlam), q.value(larglam),
                       q.value(complam)});
    return linhas;
}

Resultado<FigurasLuminaria> LeFigurasLuminaria(const QSqlDatabase &conexao, const QVariant &id)
{
    const auto codigo = id.isNull() ? std::nullopt : LeCodigo(id.toString());
    if (!codigo)
        return FigurasLuminaria{};
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT IMGLUM, IMGCUR FROM TB_LUMINARIA WHERE ID = :id"));
    q.bindValue(QStringLiteral(":id"), *codigo);
    if (!q.exec())
        return Falhou(q.lastError());
    FigurasLuminaria f;
    if (q.next()) {
        if (!q.value(0).isNull())
            f.IMGLUM = q.value(0).toByteArray();
        if (!q.value(1).isNull())
            f.IMGCUR = q.value(1).toByteArray();
    }
    return f;
}
