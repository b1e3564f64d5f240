#pragma once
// What every benchmark prints: each figure beside its goal, and as the last line
// "metas: N cumpridas, M não cumpridas".
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace bench {

class Metas {
public:
    // A figure that must stay below `meta`.
    bool Abaixo(const char *oque, double valor, double meta, const char *unidade)
    {
        const bool ok = valor < meta;
        (ok ? vCumpridas : vFalhas)++;
        std::printf("%-58s %10.2f %s  (meta < %g %s)  %s\n", oque, valor, unidade, meta, unidade, ok ? "ok" : "NÃO CUMPRIDA");
        std::fflush(stdout);
        return ok;
    }
    // A figure with no goal of its own.
    static void Mostra(const char *oque, double valor, const char *unidade)
    {
        std::printf("%-58s %10.2f %s\n", oque, valor, unidade);
        std::fflush(stdout);
    }
    // A condition that must hold.
    bool Verdade(const char *oque, bool ok)
    {
        (ok ? vCumpridas : vFalhas)++;
        std::printf("%-58s %s\n", oque, ok ? "sim  ok" : "NÃO  NÃO CUMPRIDA");
        std::fflush(stdout);
        return ok;
    }
    int Fim() const
    {
        std::printf("metas: %d cumpridas, %d não cumpridas\n", vCumpridas, vFalhas);
        return vFalhas == 0 ? 0 : 2;
    }

private:
    int vCumpridas = 0;
    int vFalhas = 0;
};

// One line of /proc/self/status or /proc/self/io, as a number.
inline double CampoProc(const char *arquivo, const char *campo)
{
    QFile f(QString::fromLatin1(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray nome(campo);
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(nome.size()).trimmed().split(' ').first().toDouble();
    return 0;
}

// Resident memory in MB.
inline double RssMb()
{
    return CampoProc("/proc/self/status", "VmRSS:") / 1024.0;
}

// Bytes this process handed to write calls so far (any file: the catalogue's header page too).
inline double BytesEscritos()
{
    return CampoProc("/proc/self/io", "wchar:");
}

} // namespace bench
