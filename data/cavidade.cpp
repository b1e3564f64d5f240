#include "data/cavidade.h"

#include "calc/numeros.h"
#include "data/erro_banco.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <memory>

namespace {

Erro SemFator()
{
    return Erro{QStringLiteral("Não existe fator UT correspondente aos valores informados. Verifique")};
}

// A reflectance as the database compares it: a whole number. The driver would
// turn a text such as "80,0" into 0 and a double into its integer part, so the
// text is read here and anything else finds no row.
std::optional<qlonglong> Refletancia(const QString &texto)
{
    const auto v = LeDecimal(texto);
    if (!v || *v != std::floor(*v))
        return std::nullopt;
    return qlonglong(*v);
}

bool ColunaValida(const QString &coluna)
{
    static const QStringList colunas = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"};
    return colunas.contains(coluna);
}

// The lookup on a statement prepared for the consulta's column (or to be prepared on `conexao`).
Resultado<qint64> Consulta(const QSqlDatabase &conexao, QSqlQuery &q, const ConsultaFator &consulta)
{
    // Only a name from the fixed list ever reaches the statement's text.
    if (!ColunaValida(consulta.Coluna))
        return SemFator();
    const auto teto = Refletancia(consulta.Teto);
    const auto parede = Refletancia(consulta.Parede);
    const auto plano = Refletancia(consulta.Plano);
    const auto luminaria = LeCodigo(consulta.CodigoLuminaria);
    if (!teto || !parede || !plano || !luminaria)
        return SemFator();
    // A catalogue that cannot be read is told as such, never as a factor the user's room lacks.
    auto ilegivel = [](const QString &causa) {
        return Erro{QStringLiteral("Não foi possível ler o fator UT no catálogo: %1").arg(causa)};
    };
    if (!conexao.isOpen())
        return ilegivel(QStringLiteral("sem conexão com o banco de dados"));

    q.setForwardOnly(true);
    if (q.lastQuery().isEmpty()
        && !q.prepare(QStringLiteral("SELECT %1 FROM TB_IES WHERE TETO = :teto AND PAREDE = :parede "
                                     "AND PLATRB = :plano AND IDLUM = :idlum")
                          .arg(consulta.Coluna)))
        return ilegivel(TextoErroBanco(q.lastError()));
    q.bindValue(QStringLiteral(":teto"), *teto);
    q.bindValue(QStringLiteral(":parede"), *parede);
    q.bindValue(QStringLiteral(":plano"), *plano);
    q.bindValue(QStringLiteral(":idlum"), *luminaria);
    if (!q.exec())
        return ilegivel(TextoErroBanco(q.lastError()));
    const bool achou = q.next();
    const QSqlError erro = q.lastError();
    const QVariant valor = achou ? q.value(0) : QVariant();
    q.finish();
    if (!achou)
        return erro.isValid() ? ilegivel(TextoErroBanco(erro)) : SemFator();
    bool ok = false;
    const qlonglong fator = valor.toLongLong(&ok);
    if (!ok || fator <= 0)
        return SemFator();
    return qint64(fator);
}

} // namespace

Resultado<qint64> CalculaCavidade(const QSqlDatabase &conexao, const ConsultaFator &consulta)
{
    QSqlQuery q(conexao);
    return Consulta(conexao, q, consulta);
}

LeitorFator LeitorCavidade(const QSqlDatabase &conexao)
{
    return [conexao](const ConsultaFator &consulta) { return CalculaCavidade(conexao, consulta); };
}

LeitorFator LeitorCavidadeLote(const QSqlDatabase &conexao)
{
    // Preparing costs milliseconds, running a prepared statement microseconds: one per column.
    auto preparadas = std::make_shared<QHash<QString, QSqlQuery>>();
    return [conexao, preparadas](const ConsultaFator &consulta) {
        auto i = preparadas->find(consulta.Coluna);
        if (i == preparadas->end())
            i = preparadas->insert(consulta.Coluna, QSqlQuery(conexao));
        Resultado<qint64> r = Consulta(conexao, *i, consulta);
        if (!r && r.Motivo() != SemFator().texto)
            preparadas->erase(i); // prepared again next time
        return r;
    };
}
