#include "data/dm_dados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

TDmDados *DmDados = nullptr;

namespace {
Consulta ConsultaLuminarias()
{
    return Consulta{
        QStringLiteral("SELECT ID, DESLUM, IMGLUM, IMGCUR, CODSAP, FLXLAM, QTDLAM, LARGLAM, COMPLAM FROM TB_LUMINARIA"),
        {
            {QStringLiteral("ID"), QStringLiteral("Código")},
            {QStringLiteral("DESLUM"), QStringLiteral("Descrição")},
            {QStringLiteral("IMGLUM"), {}},
            {QStringLiteral("IMGCUR"), {}},
            {QStringLiteral("CODSAP"), QStringLiteral("Sapiens")},
            {QStringLiteral("FLXLAM"), QStringLiteral("Fluxo de Luminoso")},
            {QStringLiteral("QTDLAM"), QStringLiteral("Qtde Lâmpadas")},
            {QStringLiteral("LARGLAM"), QStringLiteral("Largura (MT)")},
            {QStringLiteral("COMPLAM"), QStringLiteral("Comprimento (MT)")},
        }};
}
} // namespace

void PreparaLockFirebird()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        QDir().mkpath(qEnvironmentVariable("FIREBIRD_LOCK"));
        return;
    }
    // The user's runtime folder when the session has one; else the user's cache.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isWritable())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    const QString pasta = base + QStringLiteral("/veltra-firebird");
    QDir().mkpath(pasta);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}

TDmDados::TDmDados(QObject *parent) : QObject(parent), QP_LUMINARIA_(ConsultaLuminarias())
{
    setObjectName(QStringLiteral("DmDados"));
    // Closed until ConectaBancoFDB opens it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::fromLatin1(NomeConexao));
    db.setUserName(QStringLiteral("sysdba"));
    db.setPassword(QStringLiteral("quolbirex"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=RoleName"));
}

TDmDados::~TDmDados()
{
    {
        QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(NomeConexao), false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(NomeConexao));
}

QString TDmDados::PastaPrograma()
{
    return QCoreApplication::applicationDirPath();
}

QSqlDatabase TDmDados::CONEXAO_() const
{
    return QSqlDatabase::database(QString::fromLatin1(NomeConexao), false);
}

bool TDmDados::Conectado() const
{
    return CONEXAO_().isOpen();
}

bool TDmDados::ConectaBancoFDB(const std::function<void(const QString &)> &informa, const QString &pasta)
{
    const QString caminho = QDir(pasta.isEmpty() ? PastaPrograma() : pasta).filePath(QString::fromLatin1(NomeArquivoBanco));
    if (!QFileInfo(caminho).isFile()) {
        informa(QStringLiteral("ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik."));
        return false;
    }
    PreparaLockFirebird();
    QSqlDatabase db = CONEXAO_();
    db.setDatabaseName(caminho);
    if (db.open())
        return true;
    const QSqlError erro = db.lastError();
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    informa(QStringLiteral("ERRO: ") + texto + QStringLiteral(" - Comunique ao suporte Norvik."));
    return false;
}
