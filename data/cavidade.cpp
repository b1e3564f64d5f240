#include "data/cavidade.h"

#include "calc/numeros.h"
#include "data/leitura.h"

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

    // A read-only, read-committed transaction: a calculation writes nothing to the file.
    TransacaoLeitura transacao(conexao);
    ConsultaLeitura q(transacao);
    if (auto r = q.Prepara(QStringLiteral("SELECT %1 FROM TB_IES WHERE TETO = ? AND PAREDE = ? "
                                          "AND PLATRB = ? AND IDLUM = ?")
                               .arg(consulta.Coluna));
        !r)
        return ilegivel(r.Motivo());
    if (auto r = q.Executa({qlonglong(*teto), qlonglong(*parede), qlonglong(*plano), qlonglong(*luminaria)}); !r)
        return ilegivel(r.Motivo());
    if (!q.Proxima())
        return q.Falha() ? ilegivel(q.Falha()->texto) : SemFator();
    bool ok = false;
    const qlonglong fator = q.Valor(0).toLongLong(&ok);
    if (!ok || fator <= 0)
        return SemFator();
    return qint64(fator);
}

LeitorFator LeitorCavidade(const QSqlDatabase &conexao)
{
    return [conexao](const ConsultaFator &consulta) { return CalculaCavidade(conexao, consulta); };
}
