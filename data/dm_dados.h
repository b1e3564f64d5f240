#pragma once
// The data module: the one connection to the catalogue and the luminaire list query.
#include "calc/resultado.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// A field of a designed query: its name in the result and the title the lists show for it.
struct CampoConsulta {
    QString nome;
    QString rotulo; // empty: lists show the field name
    QString TituloExibido() const { return rotulo.isEmpty() ? nome : rotulo; }
};

// A designed query: fixed SQL text and its fields in result order.
struct Consulta {
    QString sql;
    QList<CampoConsulta> campos;
};

// The luminaire list every lookup shows: ID, DESLUM, IMGLUM, IMGCUR, CODSAP, FLXLAM, QTDLAM,
// LARGLAM, COMPLAM (the pictures are the fields without a title), unsorted.
const Consulta &ConsultaLuminarias();

struct DestinoBanco;
struct Credenciais;

class TDmDados : public QObject {
    Q_OBJECT
public:
    static constexpr const char *NomeConexao = "CONEXAO_";
    static constexpr const char *NomeArquivoBanco = "DBLUMINARIA.FDB";

    explicit TDmDados(QObject *parent = nullptr);
    ~TDmDados() override;

    static constexpr const char *NomeArquivoFicha = "FichaTecnica.fr3";

    // Opens CONEXAO_ on DBLUMINARIA.FDB in `pasta`; without one, on the catalogue LocalizaBanco
    // finds (the user's copy made from the installed sample on first start). A failure is
    // handed to `informa` in the user's words and false is returned.
    bool ConectaBancoFDB(const std::function<void(const QString &)> &informa, const QString &pasta = {});
    // Opens CONEXAO_ on this very file (--banco): nothing else is looked at, nothing created.
    bool ConectaArquivoFDB(const std::function<void(const QString &)> &informa, const QString &arquivo);
    // Opens CONEXAO_ on a catalogue on a Firebird server, with the user and password given.
    bool ConectaServidor(const std::function<void(const QString &)> &informa, const DestinoBanco &destino,
                         const Credenciais &credenciais);
    // Opens what --banco or the settings file names: a server database ("servidor[/porta]:/caminho",
    // credentials from CredenciaisServidor) or a file.
    bool ConectaDestino(const std::function<void(const QString &)> &informa, const QString &texto);
    // The program's start without --banco: the catalogue the settings file names (banco = ...),
    // else the usual one (ConectaBancoFDB). A settings file that cannot be read is reported.
    bool ConectaConfigurado(const std::function<void(const QString &)> &informa);

    QSqlDatabase CONEXAO_() const;
    bool Conectado() const;

    // The catalogue file an early opening (AberturaAntecipada) has just checked: the next
    // connection to that very file takes its verdict instead of reading the same rows again.
    void AceitaConferencia(const QString &arquivo) { vConferido = arquivo; }

    // All luminaires, unsorted: ID, DESLUM, IMGLUM, IMGCUR, CODSAP, FLXLAM, QTDLAM, LARGLAM, COMPLAM.
    const Consulta QP_LUMINARIA_;

    // The folder of the program's own files (the report template): the executable's folder
    // when the template is there (build folder, portable copy), else the installed share folder.
    static QString PastaPrograma();

private:
    QString vConferido;
};

// The one instance, created at start-up while the splash closes (nullptr before).
extern TDmDados *DmDados;

// Why a catalogue file that opened is refused (the connection message quotes it).
inline constexpr const char *kCatalogoEstranho = "o arquivo não é um catálogo Veltra";
inline constexpr const char *kCatalogoDanificado = "o catálogo está danificado";

// One line on what to do for the common causes of a failed connection (in use by another
// copy, no permission, damaged or foreign file, missing engine; on a server: login refused,
// server unreachable); empty when none is known.
QString OrientacaoConexao(const QString &textoBanco, bool servidor = false);

// The program's one connection, or an invalid one (whose statements fail with
// "sem conexão com o banco de dados") when no data module exists. A server connection that
// was lost is opened again first, once the server answers (RetomaConexao).
QSqlDatabase ConexaoPrograma();

// A server connection: checked with one cheap statement, and when it is lost (server restarted,
// network down) replaced by a fresh one as soon as the server answers; until then the lost one
// stays, so statements fail with its words. A file connection is left alone. True when usable.
bool RetomaConexao(QSqlDatabase conexao);

// Where a catalogue is: a file of this machine, or a database on a Firebird server in
// Firebird's own form "servidor[/porta]:/caminho" (the path as the server sees it).
struct DestinoBanco {
    QString servidor; // empty: a local file
    int porta = 0;    // 0: the server's usual port (3050)
    QString caminho;
    bool EhServidor() const { return !servidor.isEmpty(); }
    QString Texto() const; // servidor[/porta]:caminho, or the path
};
// A bad port or an empty path: the message. Anything else without "servidor:" is a path.
Resultado<DestinoBanco> LeDestinoBanco(const QString &texto);

// The user's settings file, <XDG config>/veltra/veltra.conf: lines "chave = valor" with the
// keys banco, usuario and senha; '#' starts a comment line. A missing file is no settings.
struct ConfiguracaoBanco {
    QString banco;
    QString usuario;
    QString senha;
};
QString ArquivoConfiguracao();
Resultado<ConfiguracaoBanco> LeConfiguracao(const QString &arquivo);

// A server's user and password: VELTRA_USUARIO and VELTRA_SENHA from the environment, else the
// settings file's, else Firebird's own ISC_USER and ISC_PASSWORD. Never from the program.
struct Credenciais {
    QString usuario;
    QString senha;
};
Credenciais CredenciaisServidor(const ConfiguracaoBanco &configuracao);

// Points FIREBIRD_LOCK at a folder of the user's own, unless the environment already names one.
// Firebird's default lock folder is shared by every user and may belong to another.
void PreparaLockFirebird();

// The catalogue a start-up would open, when it is an existing file of this machine: what
// ConectaDestino (`arquivoBanco`), ConectaBancoFDB (`pastaBanco`) or ConectaConfigurado would
// reach, looked up without creating or copying anything. Empty otherwise (a server, a refusal,
// the sample still to be copied).
QString CatalogoLocalPrevisto(const QString &pastaBanco, const QString &arquivoBanco);

// Loading the embedded engine and attaching the catalogue are most of the first connection's
// time. This does both ahead, on a thread of its own, while the splash is up, so the program's
// own connection finds the engine loaded and the catalogue open and read. Silent: whatever goes
// wrong here is met again, and told, by the connection itself. The attachment is held until
// Libera, so the catalogue stays open in the engine until the program's connection has it.
class AberturaAntecipada {
public:
    explicit AberturaAntecipada(const QString &arquivo); // the thread starts at once
    ~AberturaAntecipada();                              // Libera, then waits for the thread
    AberturaAntecipada(const AberturaAntecipada &) = delete;
    AberturaAntecipada &operator=(const AberturaAntecipada &) = delete;

    // Until the attach and its reads are done (or have failed). The file, when it opened and
    // passed the connection's check; else empty.
    QString Aguarda();
    void Libera(); // the attachment may go: closed on the thread, off the start-up's path

private:
    struct Estado;
    std::unique_ptr<Estado> vEstado;
    std::thread vThread;
};

// Where the program's files are. Chosen per file: beside the executable first (the build
// folder and a portable copy work as they stand), else the installation, whose share folder
// is found from the executable (<prefix>/bin/../share/veltra), so an unpacked package works
// wherever it lies. The catalogue an installed program uses is the user's own copy in the
// XDG data folder: an installed program cannot write beside its executable.
struct LocaisPrograma {
    QString pastaExecutavel; // the running program's folder
    QString pastaDados;      // the user's data folder: <XDG data home>/veltra
    QString pastaInstalada;  // <executable>/../share/veltra

    static LocaisPrograma DoSistema();
    QString BancoAoLado() const;
    QString BancoDoUsuario() const;
    QString AmostraInstalada() const;
    // The folder holding one of the program's files: beside the executable when it is there,
    // else the installed folder when it is there, else beside the executable.
    QString PastaDoArquivo(const QString &nome) const;
};

enum class TipoCaminho { Ausente, Arquivo, Pasta };

// What the file system shows at each place the catalogue may be.
struct SituacaoBanco {
    TipoCaminho aoLado = TipoCaminho::Ausente;
    TipoCaminho doUsuario = TipoCaminho::Ausente;
    TipoCaminho amostra = TipoCaminho::Ausente;
    bool instalado = false; // the share folder exists
};

struct EscolhaBanco {
    enum class Acao { Abre, CopiaAmostra, Recusa };
    Acao acao = Acao::Recusa;
    QString caminho;  // the catalogue to open (CopiaAmostra: once the sample is copied there)
    QString amostra;  // CopiaAmostra: the installed sample
    QString mensagem; // Recusa: what the user is told
};

// The choice alone, from what the file system shows: beside the executable, else the user's
// copy, else a copy of the installed sample made for the user; a folder where a catalogue
// should be, or nothing anywhere, is refused naming the path.
EscolhaBanco EscolheBanco(const LocaisPrograma &locais, const SituacaoBanco &situacao);
// The same, looking at the file system.
EscolhaBanco LocalizaBanco(const LocaisPrograma &locais);
// Makes the user's copy of the sample: data folder created, the copy writable by its owner,
// written under another name and renamed, so a failed copy leaves no half catalogue and an
// existing one is never replaced. A failure: the message naming the path.
std::optional<QString> CopiaAmostraBanco(const QString &amostra, const QString &destino);
