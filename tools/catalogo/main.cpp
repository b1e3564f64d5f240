// veltra-catalogo: makes DBLUMINARIA.FDB from db/.
//   veltra-catalogo [--substitui] DESTINO PASTA_DB
// Without --substitui an existing catalogue is left alone: it may hold the user's edits.
#include "tools/catalogo/criabanco.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool substitui = args.removeAll(QStringLiteral("--substitui")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: veltra-catalogo [--substitui] DESTINO PASTA_DB\n");
        return 2;
    }
    const QString destino = args[0];
    if (QFileInfo::exists(destino)) {
        if (!substitui) {
            std::printf("catálogo mantido: %s\n", qPrintable(destino));
            return 0;
        }
        // Build beside it first, so a failed build never costs the old file.
        const QString novo = destino + QStringLiteral(".novo");
        QFile::remove(novo);
        if (auto erro = catalogo::CriaBancoAmostra(novo, args[1])) {
            std::fprintf(stderr, "veltra-catalogo: %s\n", qPrintable(*erro));
            return 1;
        }
        QFile::remove(destino);
        if (!QFile::rename(novo, destino)) {
            std::fprintf(stderr, "veltra-catalogo: não foi possível substituir %s\n", qPrintable(destino));
            return 1;
        }
    } else if (auto erro = catalogo::CriaBancoAmostra(destino, args[1])) {
        std::fprintf(stderr, "veltra-catalogo: %s\n", qPrintable(*erro));
        return 1;
    }
    std::printf("catálogo de amostra criado: %s\n", qPrintable(destino));
    return 0;
}
