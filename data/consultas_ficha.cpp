#include "data/consultas_ficha.h"

#include "calc/numeros.h"
#include "data/erro_banco.h"
#include "data/leitura.h"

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
    if (!conexao.isOpen())
        return Erro{QStringLiteral("sem conexão com o banco de dados")};
    // Read-only: a project's report reads a picture per room and must write nothing for it.
    TransacaoLeitura transacao(conexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(QStringLiteral("SELECT TB_LUMINARIA.IMGLUM FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = ?")); !r)
        return Erro{r.Motivo()};
    if (auto r = q.Executa({qlonglong(*codigo)}); !r)
        return Erro{r.Motivo()};
    if (!q.Proxima()) {
        if (q.Falha())
            return Erro{q.Falha()->texto};
        return std::optional<QByteArray>();
    }
    const auto bytes = q.Blob(0);
    if (!bytes)
        return Erro{bytes.Motivo()};
    return std::optional<QByteArray>(*bytes);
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
