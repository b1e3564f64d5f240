// veltra-catalogo: makes DBLUMINARIA.FDB from db/.
//   veltra-catalogo [--substitui] DESTINO PASTA_DB
//   veltra-catalogo --grande N [--fatores F] [--figuras K] DESTINO PASTA_DB
// Without --substitui an existing catalogue is left alone: it may hold the user's edits.
// --grande makes a made-up catalogue of N luminaires for benchmarks (F factor rows each,
// default 16; two ~100 KB pictures on the first K, default 1000), forced writes off.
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
    std::optional<catalogo::OpcoesGrande> grande;
    auto opcao = [&](const QString &nome, int &valor) {
        const int i = args.indexOf(nome);
        if (i < 0 || i + 1 >= args.size())
            return i < 0;
        bool ok = false;
        valor = args[i + 1].toInt(&ok);
        args.remove(i, 2);
        return ok && valor >= 0;
    };
    if (args.contains(QStringLiteral("--grande"))) {
        catalogo::OpcoesGrande o;
        if (!opcao(QStringLiteral("--grande"), o.luminarias) || !opcao(QStringLiteral("--fatores"), o.fatores)
            || !opcao(QStringLiteral("--figuras"), o.figuras)) {
            std::fprintf(stderr, "uso: veltra-catalogo --grande N [--fatores F] [--figuras K] DESTINO PASTA_DB\n");
            return 2;
        }
        grande = o;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: veltra-catalogo [--substitui] DESTINO PASTA_DB\n");
        return 2;
    }
    const QString destino = args[0];
    if (grande) {
        if (QFileInfo::exists(destino)) {
            std::fprintf(stderr, "veltra-catalogo: %s já existe\n", qPrintable(destino));
            return 1;
        }
        if (auto erro = catalogo::CriaBancoGrande(destino, args[1], *grande)) {
            std::fprintf(stderr, "veltra-catalogo: %s\n", qPrintable(*erro));
            return 1;
        }
        std::printf("catálogo de %d luminárias criado: %s\n", grande->luminarias, qPrintable(destino));
        return 0;
    }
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
