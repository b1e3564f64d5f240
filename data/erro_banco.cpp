#include "data/erro_banco.h"

#include <QSqlError>

namespace {
bool Contem(const QString &texto, std::initializer_list<const char *> trechos)
{
    for (const char *t : trechos)
        if (texto.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

bool EhConflitoAtualizacao(const QString &texto)
{
    return Contem(texto, {"update conflicts with concurrent update", "concurrent transaction number",
                          "lock conflict on no wait transaction", "deadlock"})
        || texto.contains(QString::fromUtf8(kMsgRegistroAlterado));
}

bool EhConexaoPerdida(const QString &texto)
{
    return Contem(texto, {"Error reading data from the connection", "Error writing data to the connection",
                          "connection shutdown", "Connection lost to database", "connection is lost"})
        || texto.contains(QString::fromUtf8(kMsgConexaoPerdida));
}

QString TextoErroBanco(const QSqlError &erro)
{
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    if (texto.isEmpty())
        return QStringLiteral("erro desconhecido do banco de dados");
    if (EhConexaoPerdida(texto) && !texto.contains(QString::fromUtf8(kMsgConexaoPerdida)))
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kMsgConexaoPerdida), texto);
    return texto;
}
