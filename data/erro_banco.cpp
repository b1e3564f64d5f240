#include "data/erro_banco.h"

#include <QSqlError>

QString TextoErroBanco(const QSqlError &erro)
{
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    return texto.isEmpty() ? QStringLiteral("erro desconhecido do banco de dados") : texto;
}
