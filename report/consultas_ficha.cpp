#include "report/consultas_ficha.h"

#include "calc/numeros.h"
#include "data/dm_dados.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>

namespace {

// The code as the INTEGER column holds it, or nothing when the text is no such number.
std::optional<int> LeCodigo(const QString &texto)
{
    const auto v = LeInteiro(texto.trimmed());
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

QString TextoErro(const QSqlError &e)
{
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return texto.isEmpty() ? QStringLiteral("erro desconhecido do banco de dados") : texto;
}

// Prepares, binds and runs; an empty error means it ran.
QString Executa(QSqlQuery &q, const QString &sql, const QVariant &parametro)
{
    if (!DmDados || !DmDados->Conectado())
        return QStringLiteral("sem conexão com o banco de dados");
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return TextoErro(q.lastError());
    q.bindValue(0, parametro);
    if (!q.exec())
        return TextoErro(q.lastError());
    return {};
}

} // namespace

ResultadoLeitura<QByteArray> QRY_LUM_(const QString &ID)
{
    ResultadoLeitura<QByteArray> r;
    const auto codigo = LeCodigo(ID);
    if (!codigo)
        return r;
    QSqlQuery q(DmDados ? DmDados->CONEXAO_() : QSqlDatabase());
    r.erro = Executa(q, QStringLiteral("SELECT TB_LUMINARIA.IMGLUM FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = ?"), *codigo);
    if (!r.Falhou() && q.next())
        r.linha = q.value(0).toByteArray();
    return r;
}

ResultadoLeitura<DadosLuminaria> QRY_DADOS_(const QString &codigo)
{
    ResultadoLeitura<DadosLuminaria> r;
    const auto id = LeCodigo(codigo);
    if (!id)
        return r;
    QSqlQuery q(DmDados ? DmDados->CONEXAO_() : QSqlDatabase());
    r.erro = Executa(q,
                     QStringLiteral("SELECT ID, DESLUM, QTDLAM, FLXLAM, TIPLAM, IMGLUM, IMGCUR "
                                    "FROM TB_LUMINARIA WHERE TB_LUMINARIA.ID = ?"),
                     *id);
    if (!r.Falhou() && q.next()) {
        DadosLuminaria d;
        d.ID = q.value(0);
        d.DESLUM = q.value(1);
        d.QTDLAM = q.value(2);
        d.FLXLAM = q.value(3);
        d.TIPLAM = q.value(4);
        d.IMGLUM = q.value(5).toByteArray();
        d.IMGCUR = q.value(6).toByteArray();
        r.linha = d;
    }
    return r;
}
