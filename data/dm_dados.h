#pragma once
// The data module: the one connection to the catalogue and the luminaire list query.
#include "calc/resultado.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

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

    QSqlDatabase CONEXAO_() const;
    bool Conectado() const;

    // All luminaires, unsorted: ID, DESLUM, IMGLUM, IMGCUR, CODSAP, FLXLAM, QTDLAM, LARGLAM, COMPLAM.
    const Consulta QP_LUMINARIA_;

    // The folder of the program's own files (the report template): the executable's folder
    // when the template is there (build folder, portable copy), else the installed share folder.
    static QString PastaPrograma();
};

// The one instance, created at start-up while the splash closes (nullptr before).
extern TDmDados *DmDados;

// Why a catalogue file that opened is refused (the connection message quotes it).
inline constexpr const char *kCatalogoEstranho = "o arquivo não é um catálogo Veltra";
inline constexpr const char *kCatalogoDanificado = "o catálogo está danificado";

// One line on what to do for the common causes of a failed connection (in use by another
// copy, no permission, damaged or foreign file, missing engine); empty when none is known.
QString OrientacaoConexao(const QString &textoBanco);

// The program's one connection, or an invalid one (whose statements fail with
// "sem conexão com o banco de dados") when no data module exists.
QSqlDatabase ConexaoPrograma();

// Points FIREBIRD_LOCK at a folder of the user's own, unless the environment already names one.
// Firebird's default lock folder is shared by every user and may belong to another.
void PreparaLockFirebird();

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
