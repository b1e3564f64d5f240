#include "data/cavidade.h"

#include "calc/numeros.h"
#include "data/erro_banco.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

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

} // namespace

Resultado<qint64> CalculaCavidade(const QSqlDatabase &conexao, const ConsultaFator &consulta)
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

    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM TB_IES WHERE TETO = :teto AND PAREDE = :parede "
                                  "AND PLATRB = :plano AND IDLUM = :idlum")
                       .arg(consulta.Coluna)))
        return ilegivel(TextoErroBanco(q.lastError()));
    q.bindValue(QStringLiteral(":teto"), *teto);
    q.bindValue(QStringLiteral(":parede"), *parede);
    q.bindValue(QStringLiteral(":plano"), *plano);
    q.bindValue(QStringLiteral(":idlum"), *luminaria);
    if (!q.exec())
        return ilegivel(TextoErroBanco(q.lastError()));
    if (!q.next())
        return q.lastError().isValid() ? ilegivel(TextoErroBanco(q.lastError())) : SemFator();
    bool ok = false;
    const qlonglong fator = q.value(0).toLongLong(&ok);
    if (!ok || fator <= 0)
        return SemFator();
    return qint64(fator);
}

LeitorFator LeitorCavidade(const QSqlDatabase &conexao)
{
    return [conexao](const ConsultaFator &consulta) { return CalculaCavidade(conexao, consulta); };
}
