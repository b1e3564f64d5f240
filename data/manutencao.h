#pragma once
// Catalogue maintenance statements: one table read, written and deleted by its key,
// generators, the next luminaire code, the luminaire-by-code lookup and generic lookups.
//
// The SQL text is built only from the fixed table definitions below; every value typed
// by the user is converted here (ConverteTexto) and bound as a number, a text or bytes.
#include "calc/calculo.h"
#include "data/dm_dados.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

enum class TipoCampo {
    Inteiro32, // INTEGER
    Inteiro15, // NUMERIC(15,0)
    Inteiro64, // BIGINT
    Decimal2,  // NUMERIC(15,2)
    Texto,     // VARCHAR(tamanho)
    Imagem,    // BLOB SUB_TYPE 0: a whole BMP file
};

struct CampoTabela {
    QString nome;
    TipoCampo tipo;
    QString rotulo;       // how messages name it
    int tamanho = 0;      // texts: most characters
    bool obrigatorio = false;
};

// A maintained table: the key comes first.
struct TabelaManutencao {
    QString tabela;
    QList<CampoTabela> campos;
    QString gerador;       // draws the key of a new row
    QString campoPesquisa; // the search bar filters this column by code

    int Indice(const QString &campo) const;
    bool EhImagem(int i) const { return campos[i].tipo == TipoCampo::Imagem; }
};

TabelaManutencao TabelaLuminarias(); // TB_LUMINARIA, GEN_TB_LUMINARIA_ID, search by ID
TabelaManutencao TabelaIes();        // TB_IES, GEN_TB_IES_ID, search by IDLUM

// One row: a value per field in the table's order. Numbers are qlonglong / double,
// texts QString, pictures QByteArray; a null QVariant is an empty column.
using Registro = QVariantList;

// A refused statement in the user's words; `chaveEstrangeira` when another table still refers
// to the row (or the row refers to one that does not exist).
struct FalhaGravacao {
    QString mensagem;
    bool chaveEstrangeira = false;
};

inline const QString kMsgExclusaoNaoPermitida =
    QStringLiteral("Exclusão não permitida, registro já estar sendo usado em outro cadastro. Verifique");
inline const QString kMsgLuminariaNaoCadastrada = QStringLiteral("Luminária não cadastrada");

// Strict conversion of a field's text to the value bound for its column. Blank gives null
// (or a refusal for a mandatory field). Numbers in the user's locale, none negative.
std::variant<QVariant, Falha> ConverteTexto(const CampoTabela &campo, const QString &texto);
// The value as a field shows it ("1.250,50" for two decimals, "12" for whole numbers).
QString FormataValor(const CampoTabela &campo, const QVariant &valor);

class TManutencaoDados {
public:
    TManutencaoDados(QSqlDatabase conexao, TabelaManutencao tabela);
    const TabelaManutencao &Tabela() const { return vTabela; }
    QSqlDatabase Conexao() const { return vConexao; }

    // Every row without its pictures (their places hold null), in the database's order;
    // with `filtro`, only the rows whose campoPesquisa equals it.
    std::optional<QString> LeRegistros(QList<Registro> &linhas, std::optional<qint64> filtro = {}) const;
    // The pictures of one row, by key: `registro` gets them in their places.
    std::optional<QString> LeImagens(const QVariant &chave, Registro &registro) const;

    // Each in one transaction: all or nothing.
    std::optional<FalhaGravacao> Insere(const Registro &novo) const;
    // Sets the columns that differ from `original`, on the row whose key is the original's.
    std::optional<FalhaGravacao> Altera(const Registro &original, const Registro &novo) const;
    std::optional<FalhaGravacao> Exclui(const QVariant &chave) const;

    // Draws the next value of the table's generator (advances it by one).
    std::variant<qint64, QString> GeraCodigo() const;

private:
    std::optional<FalhaGravacao> Executa(const QString &sql, const QVariantList &valores, bool exclusao) const;

    QSqlDatabase vConexao;
    TabelaManutencao vTabela;
};

// Only GEN_TB_LUMINARIA_ID and GEN_TB_IES_ID are drawn; any other name is refused.
std::variant<qint64, QString> ProximoValorGerador(const QSqlDatabase &conexao, const QString &gerador);
// Highest luminaire code plus one; 1 on an empty table.
std::variant<qint64, QString> ProximoCodigoLuminaria(const QSqlDatabase &conexao);
// The description of the luminaire whose code the text holds; nullopt when the text is no
// whole number or no luminaire has that code.
std::optional<QString> DescricaoLuminaria(const QSqlDatabase &conexao, const QString &codigo);

// Rows of a designed query for a lookup. Picture columns come back as a flag (true when the
// row has a picture), never as the picture, so a large catalogue stays small in memory.
struct LinhasConsulta {
    QStringList nomes;
    QList<bool> imagem; // per column
    QList<QVariantList> linhas;
    QString erro;
};
LinhasConsulta LeConsulta(const QSqlDatabase &conexao, const Consulta &consulta);
