#include "data/consultas_principal.h"

#include "calc/numeros.h"
#include "data/dm_dados.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

namespace {

QSqlDatabase Conexao()
{
    return DmDados ? DmDados->CONEXAO_() : QSqlDatabase();
}

QString Falhou(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return QStringLiteral("Não foi possível ler o catálogo de luminárias: ") + t;
}

// A key or reflectance typed as text: a whole number that fits the INTEGER/NUMERIC column.
std::optional<qint64> Inteiro(const QString &texto)
{
    const auto v = LeInteiro(texto);
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return v;
}

QString TextoNumero(const QVariant &v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? FormataInteiro(n) : v.toString().trimmed();
}

ResultadoConsulta<CombinacaoRefletancia> Combinacoes(QSqlQuery &q, int primeiro)
{
    ResultadoConsulta<CombinacaoRefletancia> r;
    if (!q.exec()) {
        r.erro = Falhou(q.lastError());
        return r;
    }
    while (q.next())
        r.linhas.append({TextoNumero(q.value(primeiro)), TextoNumero(q.value(primeiro + 1)),
                         TextoNumero(q.value(primeiro + 2))});
    return r;
}

QString SemConexao()
{
    return QStringLiteral("Não foi possível ler o catálogo de luminárias: sem conexão com o banco de dados");
}

} // namespace

ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_AMB_Em(const QSqlDatabase &c, const QString &pCodigoLuminaria)
{
    ResultadoConsulta<CombinacaoRefletancia> r;
    const auto codigo = Inteiro(pCodigoLuminaria);
    if (!codigo)
        return r;
    if (!c.isOpen()) {
        r.erro = SemConexao();
        return r;
    }
    QSqlQuery q(c);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DISTINCT IDLUM, TETO, PAREDE, PLATRB FROM TB_IES WHERE IDLUM = :pCodigoLuminaria"));
    q.bindValue(QStringLiteral(":pCodigoLuminaria"), qint32(*codigo));
    return Combinacoes(q, 1);
}

ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_VALOR_Em(const QSqlDatabase &c, const QString &piTeto,
                                                             const QString &pCodigoLuminaria)
{
    ResultadoConsulta<CombinacaoRefletancia> r;
    const auto teto = Inteiro(piTeto);
    const auto codigo = Inteiro(pCodigoLuminaria);
    if (!teto || !codigo)
        return r;
    if (!c.isOpen()) {
        r.erro = SemConexao();
        return r;
    }
    QSqlQuery q(c);
    q.setForwardOnly(true);
    // Positional, in the declared order: piTeto, then pCodigoLuminaria.
    q.prepare(QStringLiteral("SELECT DISTINCT TETO, PAREDE, PLATRB FROM TB_IES WHERE TETO = ? AND IDLUM = ?"));
    q.addBindValue(qlonglong(*teto));
    q.addBindValue(qint32(*codigo));
    return Combinacoes(q, 0);
}

ResultadoConsulta<LinhaCatalogo> LeCatalogoLuminariasEm(const QSqlDatabase &c)
{
    ResultadoConsulta<LinhaCatalogo> r;
    if (!c.isOpen()) {
        r.erro = SemConexao();
        return r;
    }
    QSqlQuery q(c);
    q.setForwardOnly(true);
    // QP_LUMINARIA_'s rows and order, without the two picture columns.
    if (!q.exec(QStringLiteral("SELECT ID, DESLUM, CODSAP, FLXLAM, QTDLAM, LARGLAM, COMPLAM FROM TB_LUMINARIA"))) {
        r.erro = Falhou(q.lastError());
        return r;
    }
    while (q.next())
        r.linhas.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    return r;
}

std::optional<FigurasLuminaria> LeFigurasLuminariaEm(const QSqlDatabase &c, const QVariant &id, QString *erro)
{
    bool ok = false;
    const qlonglong codigo = id.toLongLong(&ok);
    if (id.isNull() || !ok)
        return FigurasLuminaria{};
    QSqlQuery q(c);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT IMGLUM, IMGCUR FROM TB_LUMINARIA WHERE ID = :id"));
    q.bindValue(QStringLiteral(":id"), qint32(codigo));
    if (!q.exec()) {
        if (erro)
            *erro = Falhou(q.lastError());
        return std::nullopt;
    }
    FigurasLuminaria f;
    if (q.next()) {
        if (!q.value(0).isNull())
            f.IMGLUM = q.value(0).toByteArray();
        if (!q.value(1).isNull())
            f.IMGCUR = q.value(1).toByteArray();
    }
    return f;
}

ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_AMB_(const QString &pCodigoLuminaria)
{
    return ConsultaQRY_AMB_Em(Conexao(), pCodigoLuminaria);
}

ResultadoConsulta<CombinacaoRefletancia> ConsultaQRY_VALOR_(const QString &piTeto, const QString &pCodigoLuminaria)
{
    return ConsultaQRY_VALOR_Em(Conexao(), piTeto, pCodigoLuminaria);
}

ResultadoConsulta<LinhaCatalogo> LeCatalogoLuminarias()
{
    return LeCatalogoLuminariasEm(Conexao());
}

std::optional<FigurasLuminaria> LeFigurasLuminaria(const QVariant &id, QString *erro)
{
    return LeFigurasLuminariaEm(Conexao(), id, erro);
}
