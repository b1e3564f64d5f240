#include "data/consultas_ficha.h"

#include "calc/numeros.h"
#include "data/erro_banco.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Prepares, binds and runs one statement with one parameter.
Resultado<> Executa(QSqlQuery &q, const QString &sql, const QVariant &parametro)
{
    if (!q.driver() || !q.driver()->isOpen())
        return Erro{QStringLiteral("sem conexão com o banco de dados")};
    q.setForwardOnly(true);
    if (!q.prepare(sql) || (q.bindValue(0, parametro), !q.exec()))
        return Erro{TextoErroBanco(q.lastError())};
    return {};
}

} // namespace

Resultado<std::optional<QByteArray>> QRY_LUM_(const QSqlDatabase &conexao, const QString &ID)
{
    const auto codigo = LeCodigo(ID);
    if (!codigo)
        return std::optional<QByteArray>();
    QSqlQuery q(conexao);
    if (auto r = Executa(q, QStringLiteral("SELECT TB_LUMINARIA.IMGLUM FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = ?"),
                         *codigo);
        !r)
        return Erro{r.Motivo()};
    if (!q.next())
        return std::optional<QByteArray>();
    return std::optional<QByteArray>(q.value(0).toByteArray());
}

Resultado<std::optional<DadosLuminaria>> QRY_DADOS_(const QSqlDatabase &conexao, const QString &codigo)
{
    const auto id = LeCodigo(codigo);
    if (!id)
        return std::optional<DadosLuminaria>();
    QSqlQuery q(conexao);
    if (auto r = Executa(q,
                         QStringLiteral("SELECT ID, DESLUM, QTDLAM, FLXLAM, TIPLAM, IMGLUM, IMGCUR "
                                        "FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = ?"),
                         *id);
        !r)
        return Erro{r.Motivo()};
    if (!q.next())
        return std::optional<DadosLuminaria>();
    DadosLuminaria d;
    d.ID = q.value(0);
    d.DESLUM = q.value(1);
    d.QTDLAM = q.value(2);
    d.FLXLAM = q.value(3);
    d.TIPLAM = q.value(4);
    d.IMGLUM = q.value(5).toByteArray();
    d.IMGCUR = q.value(6).toByteArray();
    return std::optional<DadosLuminaria>(d);
}
