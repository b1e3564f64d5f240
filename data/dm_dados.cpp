#include "data/dm_dados.h"

#include "data/arquivo_catalogo.h"
#include "data/erro_banco.h"
#include "data/leitura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <condition_variable>
#include <mutex>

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

QString MsgConexao(const QString &texto, bool servidor = false)
{
    QString msg = QStringLiteral("ERRO: ") + texto + QStringLiteral(" - Comunique ao suporte Norvik.");
    const QString orientacao = OrientacaoConexao(texto, servidor);
    if (!orientacao.isEmpty())
        msg += QLatin1Char('\n') + orientacao;
    return msg;
}

// Ours: both tables and both generators; readable: every row of both tables can be read
// (a file cut short opens and fails only where its missing pages are read). Read-only: a
// read-write transaction per statement would write the file's header synchronously each time.
Resultado<> ChecaCatalogo(const QSqlDatabase &db, const QString &caminho)
{
    auto danificado = [&](const QString &texto) {
        return Erro{QStringLiteral("%1 (%2: %3)").arg(QString::fromUtf8(kCatalogoDanificado), caminho, texto)};
    };
    TransacaoLeitura transacao(db);
    if (const auto r = transacao.Valida(); !r)
        return danificado(r.Motivo());
    auto conta = [&](const QString &sql) -> Resultado<QList<qlonglong>> {
        ConsultaLeitura q(transacao);
        if (auto r = q.Prepara(sql); !r)
            return Erro{r.Motivo()};
        if (auto r = q.Executa(); !r)
            return Erro{r.Motivo()};
        if (!q.Proxima())
            return Erro{q.Falha() ? q.Falha()->texto : QStringLiteral("nenhuma linha")};
        QList<qlonglong> valores;
        for (int i = 0; i < q.Colunas(); ++i)
            valores << q.Valor(i).toLongLong();
        return valores;
    };
    // Another program's file has other tables: told apart before naming ours in a statement.
    const auto nossos = conta(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TB_LUMINARIA', 'TB_IES')), "
        "(SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_TB_LUMINARIA_ID', 'GEN_TB_IES_ID')) "
        "FROM RDB$DATABASE"));
    if (!nossos)
        return danificado(nossos.Motivo());
    if (nossos->value(0) != 2 || nossos->value(1) != 2)
        return Erro{QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kCatalogoEstranho), caminho)};
    if (const auto linhas = conta(QStringLiteral("SELECT (SELECT COUNT(*) FROM TB_LUMINARIA), (SELECT COUNT(*) FROM TB_IES) "
                                                 "FROM RDB$DATABASE"));
        !linhas)
        return danificado(linhas.Motivo());
    return {};
}
} // namespace

QString CatalogoLocalPrevisto(const QString &pastaBanco, const QString &arquivoBanco)
{
    QString arquivo;
    auto deDestino = [](const QString &texto) {
        const auto destino = LeDestinoBanco(texto);
        return destino && !destino->EhServidor() ? destino->caminho : QString();
    };
    if (!arquivoBanco.isEmpty()) {
        arquivo = deDestino(arquivoBanco);
    } else if (!pastaBanco.isEmpty()) {
        arquivo = QDir(pastaBanco).filePath(QString::fromLatin1(TDmDados::NomeArquivoBanco));
    } else if (const auto configuracao = LeConfiguracao(ArquivoConfiguracao()); !configuracao) {
        return {};
    } else if (!configuracao->banco.isEmpty()) {
        arquivo = deDestino(configuracao->banco);
    } else if (const EscolhaBanco escolha = LocalizaBanco(LocaisPrograma::DoSistema()); escolha.acao == EscolhaBanco::Acao::Abre) {
        arquivo = escolha.caminho;
    }
    if (arquivo.isEmpty())
        return {};
    arquivo = QFileInfo(arquivo).absoluteFilePath();
    return TipoDe(arquivo) == TipoCaminho::Arquivo ? arquivo : QString();
}

struct AberturaAntecipada::Estado {
    std::mutex trava;
    std::condition_variable sinal;
    bool aberta = false;   // the attach and its reads are over, whatever their outcome
    QString conferido;     // the file, when it opened and passed ChecaCatalogo
    bool liberada = false; // the attachment may go
};

AberturaAntecipada::AberturaAntecipada(const QString &arquivo) : vEstado(std::make_unique<Estado>())
{
    // The lock folder is named in the environment before any other thread could read it.
    PreparaLockFirebird();
    vThread = std::thread([estado = vEstado.get(), arquivo] {
        const QString nome = QString::fromLatin1(TDmDados::NomeConexao) + QStringLiteral("antecipada");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setDatabaseName(arquivo);
            // The connection's own check, done here once (AceitaConferencia).
            const bool bom = db.open() && ChecaCatalogo(db, arquivo);
            std::unique_lock<std::mutex> l(estado->trava);
            if (bom)
                estado->conferido = arquivo;
            estado->aberta = true;
            estado->sinal.notify_all();
            estado->sinal.wait(l, [&] { return estado->liberada; });
            l.unlock();
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
}

AberturaAntecipada::~AberturaAntecipada()
{
    Libera();
    if (vThread.joinable())
        vThread.join();
}

QString AberturaAntecipada::Aguarda()
{
    std::unique_lock<std::mutex> l(vEstado->trava);
    vEstado->sinal.wait(l, [&] { return vEstado->aberta; });
    return vEstado->conferido;
}

void AberturaAntecipada::Libera()
{
    std::lock_guard<std::mutex> l(vEstado->trava);
    vEstado->liberada = true;
    vEstado->sinal.notify_all();
}

QString OrientacaoConexao(const QString &texto, bool servidor)
{
    auto tem = [&](const char *trecho) { return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive); };
    if (servidor) {
        if (tem("user name and password") || tem("login"))
            return QStringLiteral("O que fazer: confira o usuário e a senha do servidor (VELTRA_USUARIO e VELTRA_SENHA, "
                                  "ou usuario e senha em %1).").arg(ArquivoConfiguracao());
        if (tem("network request") || tem("Failed to establish") || EhConexaoPerdida(texto))
            return QStringLiteral("O que fazer: confira se o servidor está ligado e acessível pela rede, se o Firebird está "
                                  "em execução nele e se o nome e a porta do servidor estão certos.");
        if (tem("No such file") || tem("Error while trying to open file"))
            return QStringLiteral("O que fazer: confira o caminho do catálogo no servidor (o caminho é o do servidor, não o deste computador).");
    }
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
    if (!DmDados)
        return QSqlDatabase();
    QSqlDatabase db = DmDados->CONEXAO_();
    RetomaConexao(db);
    return db;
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
    // Embedded: no server, no password; the catalogue's objects belong to SYSDBA.
    db.setHostName(QString());
    db.setPort(-1);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QString());
    db.setDatabaseName(caminho);
    if (!db.open()) {
        informa(MsgConexao(TextoErroBanco(db.lastError())));
        return false;
    }
    // Checked moments ago by the early opening of this very file: not read again.
    const bool conferido = !vConferido.isEmpty() && vConferido == caminho;
    vConferido.clear();
    if (const auto catalogo = conferido ? Resultado<>{} : ChecaCatalogo(db, caminho); !catalogo) {
        db.close();
        informa(MsgConexao(catalogo.Motivo()));
        return false;
    }
    RegistraArquivoCatalogo(db);
    return true;
}

bool TDmDados::ConectaServidor(const std::function<void(const QString &)> &informa, const DestinoBanco &destino,
                               const Credenciais &credenciais)
{
    QSqlDatabase db = CONEXAO_();
    // A server database is no file of this machine to watch: forget the one this connection held.
    db.setDatabaseName(QString());
    RegistraArquivoCatalogo(db);
    db.setHostName(destino.servidor);
    db.setPort(destino.porta > 0 ? destino.porta : -1);
    db.setDatabaseName(destino.caminho);
    db.setUserName(credenciais.usuario);
    db.setPassword(credenciais.senha);
    if (!db.open()) {
        informa(MsgConexao(TextoErroBanco(db.lastError()), true));
        return false;
    }
    if (const auto catalogo = ChecaCatalogo(db, destino.Texto()); !catalogo) {
        db.close();
        informa(MsgConexao(catalogo.Motivo(), true));
        return false;
    }
    return true;
}

bool TDmDados::ConectaDestino(const std::function<void(const QString &)> &informa, const QString &texto)
{
    const auto destino = LeDestinoBanco(texto);
    if (!destino) {
        informa(QStringLiteral("ERRO: ") + destino.Motivo());
        return false;
    }
    if (!destino->EhServidor())
        return ConectaArquivoFDB(informa, destino->caminho);
    const auto configuracao = LeConfiguracao(ArquivoConfiguracao());
    if (!configuracao) {
        informa(QStringLiteral("ERRO: ") + configuracao.Motivo());
        return false;
    }
    return ConectaServidor(informa, *destino, CredenciaisServidor(*configuracao));
}

bool TDmDados::ConectaConfigurado(const std::function<void(const QString &)> &informa)
{
    const auto configuracao = LeConfiguracao(ArquivoConfiguracao());
    if (!configuracao) {
        informa(QStringLiteral("ERRO: ") + configuracao.Motivo());
        return false;
    }
    return configuracao->banco.isEmpty() ? ConectaBancoFDB(informa) : ConectaDestino(informa, configuracao->banco);
}

bool RetomaConexao(QSqlDatabase conexao)
{
    if (!conexao.isValid() || conexao.hostName().isEmpty())
        return conexao.isOpen();
    if (conexao.isOpen()) {
        QSqlQuery q(conexao);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")) && q.next())
            return true;
    }
    // Lost. A probe on a connection of its own first: while the server does not answer, the
    // lost connection stays as it is and every statement fails with the words of the loss.
    const QString nomeSonda = conexao.connectionName() + QStringLiteral("_sonda");
    bool responde = false;
    {
        QSqlDatabase sonda = QSqlDatabase::cloneDatabase(conexao, nomeSonda);
        responde = sonda.open();
        sonda.close();
    }
    QSqlDatabase::removeDatabase(nomeSonda);
    if (!responde)
        return false;
    conexao.close();
    return conexao.open();
}

QString DestinoBanco::Texto() const
{
    if (!EhServidor())
        return caminho;
    return servidor + (porta > 0 ? QStringLiteral("/%1").arg(porta) : QString()) + QLatin1Char(':') + caminho;
}

Resultado<DestinoBanco> LeDestinoBanco(const QString &texto)
{
    const QString t = texto.trimmed();
    // Firebird's own form: the server's name holds no '/', ':' or '\'; a local path starts with one of them
    // (or has no ':' at all).
    static const QRegularExpression forma(QStringLiteral("^([^/:\\\\]+)(?:/([^:]*))?:(.*)$"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        return DestinoBanco{{}, 0, t};
    DestinoBanco destino{m.captured(1).trimmed(), 0, m.captured(3).trimmed()};
    if (m.capturedStart(2) >= 0) {
        bool ok = false;
        const int porta = m.captured(2).trimmed().toInt(&ok);
        if (!ok || porta < 1 || porta > 65535)
            return Erro{QStringLiteral("porta inválida em %1: informe um número de 1 a 65535 (servidor/porta:/caminho)").arg(t)};
        destino.porta = porta;
    }
    if (destino.servidor.isEmpty() || destino.caminho.isEmpty())
        return Erro{QStringLiteral("falta o caminho do catálogo no servidor em %1 (servidor[/porta]:/caminho)").arg(t)};
    return destino;
}

QString ArquivoConfiguracao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(pasta + QStringLiteral("/veltra/veltra.conf"));
}

Resultado<ConfiguracaoBanco> LeConfiguracao(const QString &arquivo)
{
    ConfiguracaoBanco c;
    QFile f(arquivo);
    if (!f.exists())
        return c;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return Erro{QStringLiteral("Não foi possível ler o arquivo de configuração %1 (%2).").arg(arquivo, f.errorString())};
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        const int igual = linha.indexOf(QLatin1Char('='));
        const QString chave = linha.left(igual).trimmed().toLower();
        const QString valor = linha.mid(igual + 1).trimmed();
        QString *destino = chave == QLatin1String("banco") ? &c.banco
                           : chave == QLatin1String("usuario") ? &c.usuario
                           : chave == QLatin1String("senha") ? &c.senha : nullptr;
        if (igual < 0 || !destino)
            return Erro{QStringLiteral("Arquivo de configuração %1, linha %2: use \"banco = ...\", \"usuario = ...\" ou \"senha = ...\".")
                            .arg(arquivo).arg(i + 1)};
        *destino = valor;
    }
    return c;
}

Credenciais CredenciaisServidor(const ConfiguracaoBanco &configuracao)
{
    auto primeiro = [](std::initializer_list<QString> opcoes) {
        for (const QString &o : opcoes)
            if (!o.isEmpty())
                return o;
        return QString();
    };
    return Credenciais{primeiro({qEnvironmentVariable("VELTRA_USUARIO"), configuracao.usuario, qEnvironmentVariable("ISC_USER")}),
                       primeiro({qEnvironmentVariable("VELTRA_SENHA"), configuracao.senha, qEnvironmentVariable("ISC_PASSWORD")})};
}
