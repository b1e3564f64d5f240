#pragma once
// The data module: the one connection to the catalogue and the luminaire list query.
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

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

class TDmDados : public QObject {
    Q_OBJECT
public:
    static constexpr const char *NomeConexao = "CONEXAO_";
    static constexpr const char *NomeArquivoBanco = "DBLUMINARIA.FDB";

    explicit TDmDados(QObject *parent = nullptr);
    ~TDmDados() override;

    // Opens CONEXAO_ on DBLUMINARIA.FDB in `pasta` (default: the executable's own folder,
    // never the working directory). A failure is handed to `informa` in the user's words
    // and false is returned.
    bool ConectaBancoFDB(const std::function<void(const QString &)> &informa, const QString &pasta = {});

    QSqlDatabase CONEXAO_() const;
    bool Conectado() const;

    // All luminaires, unsorted: ID, DESLUM, IMGLUM, IMGCUR, CODSAP, FLXLAM, QTDLAM, LARGLAM, COMPLAM.
    const Consulta QP_LUMINARIA_;

    static QString PastaPrograma();
};

// The one instance, created at start-up while the splash closes (nullptr before).
extern TDmDados *DmDados;

// Points FIREBIRD_LOCK at a folder of the user's own, unless the environment already names one.
// Firebird's default lock folder is shared by every user and may belong to another.
void PreparaLockFirebird();
