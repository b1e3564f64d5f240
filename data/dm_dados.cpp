#include "data/dm_dados.h"

#include "data/arquivo_catalogo.h"
#include "data/erro_banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

TDmDados *DmDados = nullptr;

const Consulta &ConsultaLuminarias()
{
    static const Consulta consulta = [] {
        // The one list of the luminaire lists' columns; the statement is made from it.
        const QList<CampoConsulta> campos = {
            {QStringLiteral("ID"), QStringLiteral("Código")},
            {QStringLiteral("DESLUM"), QStringLiteral("Descrição")},
            {QStringLiteral("IMGLUM"), {}},
            {QStringLiteral("IMGCUR"), {}},
            {QStringLiteral("CODSAP"), QStringLiteral("Sapiens")},
            {QStringLiteral("FLXLAM"), QStringLiteral("Fluxo de Luminoso")},
            {QStringLiteral("QTDLAM"), QStringLiteral("Qtde Lâmpadas")},
            {QStringLiteral("LARGLAM"), QStringLiteral("Largura (MT)")},
            {QStringLiteral("COMPLAM"), QStringLiteral("Comprimento (MT)")},
        };
        QStringList nomes;
        for (const CampoConsulta &c : campos)
            nomes << c.nome;
        return Consulta{QStringLiteral("SELECT %1 FROM TB_LUMINARIA").arg(nomes.join(QStringLiteral(", "))), campos};
    }();
    return consulta;
}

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
    return LocaisPrograma::DoSistema().PastaDoArquivo(QString::fromLatin1(NomeArquivoFicha));
}

QString LocaisPrograma::PastaDoArquivo(const QString &nome) const
{
    if (QFileInfo::exists(QDir(pastaExecutavel).filePath(nome)) || !QFileInfo::exists(QDir(pastaInstalada).filePath(nome)))
        return pastaExecutavel;
    return pastaInstalada;
}

LocaisPrograma LocaisPrograma::DoSistema()
{
    const QString executavel = QCoreApplication::applicationDirPath();
    QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dados.isEmpty())
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    return LocaisPrograma{executavel, QDir::cleanPath(dados + QStringLiteral("/veltra")),
                          QDir::cleanPath(executavel + QStringLiteral("/../share/veltra"))};
}

QString LocaisPrograma::BancoAoLado() const
{
    return QDir(pastaExecutavel).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
}

QString LocaisPrograma::BancoDoUsuario() const
{
    return QDir(pastaDados).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
}

QString LocaisPrograma::AmostraInstalada() const
{
    return QDir(pastaInstalada).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
}

namespace {
TipoCaminho TipoDe(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (info.isDir())
        return TipoCaminho::Pasta;
    return info.exists() ? TipoCaminho::Arquivo : TipoCaminho::Ausente;
}

QString MsgNaoEncontrado(const QString &caminho)
{
    return QStringLiteral("ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik.\nProcurado em: %1").arg(caminho);
}

QString MsgPasta(const QString &caminho)
{
    return QStringLiteral("ERRO: %1 é uma pasta, não um arquivo de banco de dados - Comunique ao suporte Norvik.").arg(caminho);
}

QString MsgConexao(const QString &texto)
{
    QString msg = QStringLiteral("ERRO: ") + texto + QStringLiteral(" - Comunique ao suporte Norvik.");
    const QString orientacao = OrientacaoConexao(texto);
    if (!orientacao.isEmpty())
        msg += QLatin1Char('\n') + orientacao;
    return msg;
}

// Ours: both tables and both generators; readable: every row of both tables can be read
// (a file cut short opens and fails only where its missing pages are read).
Resultado<> ChecaCatalogo(const QSqlDatabase &db, const QString &caminho)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    auto conta = [&](const QString &sql) -> Resultado<qlonglong> {
        if (!q.exec(sql) || !q.next())
            return Erro{TextoErroBanco(q.lastError())};
        return q.value(0).toLongLong();
    };
    auto danificado = [&](const QString &texto) {
        return Erro{QStringLiteral("%1 (%2: %3)").arg(QString::fromUtf8(kCatalogoDanificado), caminho, texto)};
    };
    const auto tabelas = conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TB_LUMINARIA', 'TB_IES')"));
    if (!tabelas)
        return danificado(tabelas.Motivo());
    const auto geradores = conta(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_TB_LUMINARIA_ID', 'GEN_TB_IES_ID')"));
    if (!geradores)
        return danificado(geradores.Motivo());
    if (*tabelas != 2 || *geradores != 2)
        return Erro{QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kCatalogoEstranho), caminho)};
    for (const char *tabela : {"TB_LUMINARIA", "TB_IES"})
        if (const auto linhas = conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))); !linhas)
            return danificado(linhas.Motivo());
    return {};
}
} // namespace

QString OrientacaoConexao(const QString &texto)
{
    auto tem = [&](const char *trecho) { return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive); };
    if (tem("already opened") || tem("lock time-out") || tem("lock conflict"))
        return QStringLiteral("O que fazer: o catálogo já está aberto em outra cópia do Veltra; feche-a e abra o programa de novo.");
    if (tem("Permission denied") || tem("No permission") || tem("read-only"))
        return QStringLiteral("O que fazer: peça ao responsável pelo computador permissão de leitura e gravação no arquivo do catálogo e na sua pasta.");
    if (texto.contains(QString::fromUtf8(kCatalogoEstranho)))
        return QStringLiteral("O que fazer: abra o arquivo DBLUMINARIA.FDB do Veltra (opção --banco) ou restaure uma cópia de segurança do catálogo.");
    if (texto.contains(QString::fromUtf8(kCatalogoDanificado)) || tem("not a valid database") || tem("less than expected")
        || tem("I/O error") || tem("corrupt") || tem("wrong page type"))
        return QStringLiteral("O que fazer: restaure uma cópia de segurança do catálogo (ou, para recomeçar, apague o arquivo e o catálogo de exemplo será copiado de novo).");
    if (tem("Unable to complete network request"))
        return QStringLiteral("O que fazer: reinstale o Veltra; falta o componente do banco de dados Firebird.");
    return {};
}

EscolhaBanco EscolheBanco(const LocaisPrograma &locais, const SituacaoBanco &s)
{
    using Acao = EscolhaBanco::Acao;
    auto abre = [](const QString &c) { return EscolhaBanco{Acao::Abre, c, {}, {}}; };
    auto recusa = [](const QString &m) { return EscolhaBanco{Acao::Recusa, {}, {}, m}; };
    if (s.aoLado == TipoCaminho::Arquivo)
        return abre(locais.BancoAoLado());
    if (s.aoLado == TipoCaminho::Pasta)
        return recusa(MsgPasta(locais.BancoAoLado()));
    if (s.doUsuario == TipoCaminho::Arquivo)
        return abre(locais.BancoDoUsuario());
    if (s.doUsuario == TipoCaminho::Pasta)
        return recusa(MsgPasta(locais.BancoDoUsuario()));
    // Not installed (a build or a portable copy without its catalogue): the file was
    // expected beside the program. Installed: the sample is what is missing.
    if (!s.instalado)
        return recusa(MsgNaoEncontrado(locais.BancoAoLado()));
    if (s.amostra == TipoCaminho::Pasta)
        return recusa(MsgPasta(locais.AmostraInstalada()));
    if (s.amostra == TipoCaminho::Ausente)
        return recusa(MsgNaoEncontrado(locais.AmostraInstalada()));
    return EscolhaBanco{Acao::CopiaAmostra, locais.BancoDoUsuario(), locais.AmostraInstalada(), {}};
}

EscolhaBanco LocalizaBanco(const LocaisPrograma &locais)
{
    return EscolheBanco(locais, SituacaoBanco{TipoDe(locais.BancoAoLado()), TipoDe(locais.BancoDoUsuario()),
                                              TipoDe(locais.AmostraInstalada()), QFileInfo(locais.pastaInstalada).isDir()});
}

std::optional<QString> CopiaAmostraBanco(const QString &amostra, const QString &destino)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    if (!QDir().mkpath(pasta))
        return QStringLiteral("ERRO: Não foi possível criar a pasta de dados %1 - Verifique as permissões.").arg(pasta);
    if (!QFileInfo(pasta).isWritable())
        return QStringLiteral("ERRO: A pasta de dados %1 não permite gravação - Verifique as permissões.").arg(pasta);
    const QString provisorio = destino + QStringLiteral(".%1.novo").arg(QCoreApplication::applicationPid());
    QFile::remove(provisorio);
    const auto falhaCopia = [&] {
        QFile::remove(provisorio);
        return QStringLiteral("ERRO: Não foi possível copiar o banco de dados de amostra %1 para %2 - Verifique as permissões e o espaço em disco.")
            .arg(amostra, destino);
    };
    // The installed sample is read-only; the user's catalogue is written by maintenance.
    if (!QFile::copy(amostra, provisorio)
        || !QFile::setPermissions(provisorio, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser))
        return falhaCopia();
    // A copy made meanwhile by another start stays; ours is dropped.
    if (!QFile::rename(provisorio, destino)) {
        QFile::remove(provisorio);
        if (TipoDe(destino) != TipoCaminho::Arquivo)
            return falhaCopia();
    }
    return std::nullopt;
}

QSqlDatabase ConexaoPrograma()
{
    return DmDados ? DmDados->CONEXAO_() : QSqlDatabase();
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
    if (!pasta.isEmpty())
        return ConectaArquivoFDB(informa, QDir(pasta).filePath(QString::fromLatin1(NomeArquivoBanco)));
    const EscolhaBanco escolha = LocalizaBanco(LocaisPrograma::DoSistema());
    if (escolha.acao == EscolhaBanco::Acao::Recusa) {
        informa(escolha.mensagem);
        return false;
    }
    if (escolha.acao == EscolhaBanco::Acao::CopiaAmostra) {
        if (const auto erro = CopiaAmostraBanco(escolha.amostra, escolha.caminho)) {
            informa(*erro);
            return false;
        }
    }
    return ConectaArquivoFDB(informa, escolha.caminho);
}

bool TDmDados::ConectaArquivoFDB(const std::function<void(const QString &)> &informa, const QString &arquivo)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    switch (TipoDe(caminho)) {
    case TipoCaminho::Ausente:
        informa(MsgNaoEncontrado(caminho));
        return false;
    case TipoCaminho::Pasta:
        informa(MsgPasta(caminho));
        return false;
    case TipoCaminho::Arquivo:
        break;
    }
    PreparaLockFirebird();
    QSqlDatabase db = CONEXAO_();
    db.setDatabaseName(caminho);
    if (!db.open()) {
        informa(MsgConexao(TextoErroBanco(db.lastError())));
        return false;
    }
    if (const auto catalogo = ChecaCatalogo(db, caminho); !catalogo) {
        db.close();
        informa(MsgConexao(catalogo.Motivo()));
        return false;
    }
    RegistraArquivoCatalogo(db);
    return true;
}
