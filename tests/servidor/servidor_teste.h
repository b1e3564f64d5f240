#pragma once
// A Firebird server of the tests' own: Debian's server binary run on 127.0.0.1 with a private
// port, firebird.conf, security database (one SYSDBA with a password of this run) and lock
// folder, all in a temporary folder; stopped at the end. Shared by the tests and the benchmark.
#include "data/dm_dados.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace apoio {

class ServidorFirebird {
public:
    ServidorFirebird(); // prepares the folder and the security database; does not start
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird &) = delete;
    ServidorFirebird &operator=(const ServidorFirebird &) = delete;

    // Empty when the server can run here; else why not: not installed, or the binary does not
    // execute (the tests skip with it).
    QString Indisponivel() const { return vIndisponivel; }
    // Why the last start failed although the server can run (the tests fail with it).
    QString Falha() const { return vFalha; }

    bool Inicia();  // starts and waits until the port answers; false: Indisponivel() or Falha() says why
    void Para();    // kills the server process at once (the connections to it are lost)

    int Porta() const { return vPorta; }
    Credenciais Administrador() const { return {QStringLiteral("SYSDBA"), vSenha}; }
    // The catalogue file `caminho` as a connection reaches it through this server.
    DestinoBanco Destino(const QString &caminho) const { return {QStringLiteral("127.0.0.1"), vPorta, caminho}; }

private:
    QProcessEnvironment Ambiente() const;
    QString Executa(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {});

    QTemporaryDir vPasta;
    QString vRaiz;        // Firebird's root: the conf files and links to the installed plugins
    QString vIndisponivel;
    QString vFalha;
    QString vSenha;
    int vPorta = 0;
    QProcess vProcesso;
};

} // namespace apoio
