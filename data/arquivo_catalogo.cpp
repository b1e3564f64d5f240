#include "data/arquivo_catalogo.h"

#include <QFile>
#include <QHash>
#include <QSqlDatabase>

#include <optional>

#include <sys/stat.h>

namespace {

struct Identidade {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool operator==(const Identidade &) const = default;
};

std::optional<Identidade> IdentidadeDe(const QString &caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    return Identidade{info.st_dev, info.st_ino};
}

QHash<QString, Identidade> &Registradas()
{
    static QHash<QString, Identidade> registradas;
    return registradas;
}

} // namespace

void RegistraArquivoCatalogo(const QSqlDatabase &conexao)
{
    if (const auto id = IdentidadeDe(conexao.databaseName()))
        Registradas().insert(conexao.connectionName(), *id);
    else
        Registradas().remove(conexao.connectionName());
}

Resultado<> ChecaArquivoCatalogo(const QSqlDatabase &conexao)
{
    const auto registrada = Registradas().constFind(conexao.connectionName());
    if (registrada == Registradas().constEnd())
        return {};
    const QString caminho = conexao.databaseName();
    const auto atual = IdentidadeDe(caminho);
    if (atual && *atual == *registrada)
        return {};
    return Erro{QStringLiteral("o arquivo do catálogo \"%1\" foi %2 depois que o programa o abriu. "
                               "Feche o programa e abra-o de novo.")
                    .arg(caminho, atual ? QStringLiteral("substituído por outro") : QStringLiteral("apagado ou movido"))};
}
