#include "tests/servidor/servidor_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace apoio {

namespace {
// The installed server; VELTRA_TESTE_FIREBIRD names another (to see the skip where there is none).
QString Binario()
{
    const QString outro = qEnvironmentVariable("VELTRA_TESTE_FIREBIRD");
    return outro.isEmpty() ? QStringLiteral("/usr/sbin/firebird") : outro;
}
constexpr const char *kSegurancaSql = "/usr/share/firebird/3.0/security.sql";

// Where the installed server keeps plugins, messages and character sets.
QString RaizInstalada()
{
    for (const QString &base : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu")}, QDir::Dirs)) {
        const QString raiz = QStringLiteral("/usr/lib/%1/firebird/3.0").arg(base);
        if (QFileInfo::exists(raiz + QStringLiteral("/plugins/libEngine12.so")))
            return raiz;
    }
    return {};
}

// A port nobody listens on now: the system's choice for a socket bound to port 0.
int PortaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

bool Atende(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}
} // namespace

ServidorFirebird::ServidorFirebird()
{
    const QString instalada = RaizInstalada();
    if (!QFileInfo(Binario()).isExecutable() || instalada.isEmpty()
        || !QFileInfo::exists(QString::fromLatin1(kSegurancaSql))) {
        vIndisponivel = QStringLiteral("servidor Firebird não instalado (%1, pacote firebird3.0-server; tools/prepara o instala)")
                            .arg(Binario());
        return;
    }
    if (!vPasta.isValid()) {
        vFalha = QStringLiteral("pasta temporária indisponível");
        return;
    }
    vRaiz = vPasta.path();
    QDir().mkpath(vRaiz + QStringLiteral("/lock"));
    for (const char *item : {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(instalada + QLatin1Char('/') + QLatin1String(item), vRaiz + QLatin1Char('/') + QLatin1String(item));
    // The character sets' module is a copy: the server finds it again by its real path, which
    // must lie under this root (through a link, WIN1252 is "not installed").
    QDir().mkpath(vRaiz + QStringLiteral("/intl"));
    QFile::copy(instalada + QStringLiteral("/intl/libfbintl.so"), vRaiz + QStringLiteral("/intl/libfbintl.so"));
    QFile::link(instalada + QStringLiteral("/intl/fbintl.conf"), vRaiz + QStringLiteral("/intl/fbintl.conf"));
    vPorta = PortaLivre();
    vSenha = QStringLiteral("t%1").arg(QRandomGenerator::global()->generate(), 0, 36);
    const QString seguranca = vRaiz + QStringLiteral("/security3.fdb");
    QFile conf(vRaiz + QStringLiteral("/firebird.conf"));
    QFile(vRaiz + QStringLiteral("/databases.conf")).open(QIODevice::WriteOnly);
    if (vPorta == 0 || !conf.open(QIODevice::WriteOnly)
        || conf.write(QStringLiteral("SecurityDatabase = %1\nRemoteServicePort = %2\nRemoteBindAddress = 127.0.0.1\n"
                                     "UdfAccess = None\n")
                          .arg(seguranca)
                          .arg(vPorta)
                          .toUtf8())
               < 0) {
        vFalha = QStringLiteral("não foi possível preparar a configuração do servidor em %1").arg(vRaiz);
        return;
    }
    conf.close();
    // The security database from Debian's script, made through the embedded engine with the
    // private configuration; then SYSDBA's password of this run.
    QString erro = Executa(QStringLiteral("isql-fb"), {QStringLiteral("-q")},
                           QStringLiteral("create database '%1';\n").arg(seguranca).toUtf8());
    if (erro.isEmpty())
        erro = Executa(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                   QStringLiteral("-i"), QString::fromLatin1(kSegurancaSql), seguranca});
    if (erro.isEmpty())
        erro = Executa(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
                       QStringLiteral("create or alter user SYSDBA password '%1';\ncommit;\n").arg(vSenha).toUtf8());
    if (!erro.isEmpty())
        vFalha = QStringLiteral("não foi possível criar a base de segurança do servidor: %1").arg(erro);
}

ServidorFirebird::~ServidorFirebird()
{
    Para();
}

// The private root and lock folder, for the server and for the tools that prepare it.
QProcessEnvironment ServidorFirebird::Ambiente() const
{
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD"), vRaiz);
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), vRaiz + QStringLiteral("/lock"));
    return amb;
}

QString ServidorFirebird::Executa(const QString &programa, const QStringList &argumentos, const QByteArray &entrada)
{
    QProcess p;
    p.setProcessEnvironment(Ambiente());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000))
        return QStringLiteral("%1 não executou: %2").arg(programa, p.errorString());
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("%1 não terminou").arg(programa);
    }
    const QString saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || saida.contains(QLatin1String("Statement failed")))
        return QStringLiteral("%1: %2").arg(programa, saida);
    return {};
}

bool ServidorFirebird::Inicia()
{
    if (!vIndisponivel.isEmpty() || !vFalha.isEmpty())
        return false;
    if (vProcesso.state() != QProcess::NotRunning)
        return true;
    vProcesso.setProcessEnvironment(Ambiente());
    vProcesso.setProcessChannelMode(QProcess::MergedChannels);
    // A test that dies takes its server with it.
    vProcesso.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    vProcesso.start(Binario(), {QStringLiteral("-e"), vRaiz, QStringLiteral("-el"), vRaiz + QStringLiteral("/lock")});
    if (!vProcesso.waitForStarted(10000)) {
        vIndisponivel = QStringLiteral("%1 não executou: %2").arg(Binario(), vProcesso.errorString());
        return false;
    }
    for (int i = 0; i < 200; ++i) {
        if (Atende(vPorta))
            return true;
        if (vProcesso.waitForFinished(50))
            break;
    }
    vFalha = QStringLiteral("o servidor Firebird não atendeu na porta %1: %2")
                        .arg(vPorta)
                        .arg(QString::fromLocal8Bit(vProcesso.readAll()).trimmed());
    Para();
    return false;
}

void ServidorFirebird::Para()
{
    if (vProcesso.state() == QProcess::NotRunning)
        return;
    // Gone at once, as a server that crashes or loses the network: a polite stop waits for
    // the attached programs.
    vProcesso.kill();
    vProcesso.waitForFinished();
    // The port is free again before the caller goes on (a restart binds it).
    for (int i = 0; i < 100 && Atende(vPorta); ++i)
        QThread::msleep(20);
}

} // namespace apoio
