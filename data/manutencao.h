#pragma once
// Catalogue maintenance statements: one table read, written and deleted by its key,
// generators, the next luminaire code, the luminaire-by-code lookup and generic lookups.
//
// The SQL text is built only from the fixed table definitions below; every value typed
// by the user is converted here (ConverteTexto) and bound as a number, a text or bytes.
// Every step that can fail answers a Resultado whose reason is the user's message.
#include "calc/resultado.h"
#include "data/dm_dados.h"
#include "data/leitura.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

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

// The same row without its pictures (their places hold null): what lists keep.
Registro SemImagens(const TabelaManutencao &tabela, Registro registro);

inline const QString kMsgExclusaoNaoPermitida =
    QStringLiteral("Exclusão não permitida, registro já estar sendo usado em outro cadastro. Verifique");
inline const QString kMsgLuminariaNaoCadastrada = QStringLiteral("Luminária não cadastrada");

// Strict conversion of a field's text to the value bound for its column. Blank gives null
// (or a refusal for a mandatory field). Numbers in the user's locale, none negative.
// A refusal names the field by its label; the caller knows which control holds it.
Resultado<QVariant> ConverteTexto(const CampoTabela &campo, const QString &texto);
// The value as a field shows it ("1.250,50" for two decimals, "12" for whole numbers).
QString FormataValor(const CampoTabela &campo, const QVariant &valor);

class TManutencaoDados {
public:
    TManutencaoDados(QSqlDatabase conexao, TabelaManutencao tabela);
    const TabelaManutencao &Tabela() const { return vTabela; }
    QSqlDatabase Conexao() const { return vConexao; }

    // Every row without its pictures (their places hold null), in the database's order,
    // fetched as asked for in a read-only transaction; with `filtro`, only the rows whose
    // campoPesquisa equals it. Failure: the database's text.
    Resultado<std::shared_ptr<CursorLeitura>> AbreRegistros(std::optional<int> filtro = {}) const;
    // The same rows read whole: for small sets (one luminaire's rows), never a whole table.
    Resultado<QList<Registro>> LeRegistros(int filtro) const;
    // The row with the pictures of the stored row of its key in their places (null when the
    // key has no row). Failure: the database's text.
    Resultado<Registro> ComImagens(Registro registro) const;

    // Each in one transaction: all or nothing. A refusal is the user's message naming the
    // cause; a foreign key gives kMsgExclusaoNaoPermitida (deletion) or
    // kMsgLuminariaNaoCadastrada (a row referring to no luminaire).
    Resultado<> Insere(const Registro &novo) const;
    // Sets the columns that differ from `original`, on the row whose key is the original's, only
    // while those columns still hold the original's values: another user's change in between
    // is refused with kMsgRegistroAlterado, never overwritten.
    Resultado<> Altera(const Registro &original, const Registro &novo) const;
    Resultado<> Exclui(const QVariant &chave) const;

    // Draws the next value of the table's generator (advances it by one).
    Resultado<qint64> GeraCodigo() const;

private:
    // exigeLinha: a statement that touched no row was refused (the row changed meanwhile).
    Resultado<> Executa(const QString &sql, const QVariantList &valores, bool exclusao, bool exigeLinha = false) const;

    QSqlDatabase vConexao;
    TabelaManutencao vTabela;
};

// Only GEN_TB_LUMINARIA_ID and GEN_TB_IES_ID are drawn; any other name is refused.
Resultado<qint64> ProximoValorGerador(const QSqlDatabase &conexao, const QString &gerador);
// Highest luminaire code plus one; 1 on an empty table.
Resultado<qint64> ProximoCodigoLuminaria(const QSqlDatabase &conexao);
// The description of the luminaire whose code the text holds; empty when the text is no
// code (LeCodigo) or no luminaire has it. Failure: the database's text.
Resultado<std::optional<QString>> DescricaoLuminaria(const QSqlDatabase &conexao, const QString &codigo);

// The columns of a designed query, as a lookup shows and narrows them.
struct ColunasConsulta {
    QStringList nomes;
    QList<bool> imagem; // a picture: the lookup shows whether there is one, never the picture
    QList<bool> texto;  // the typed text narrows by these
    // The first column holds numbers: a typed whole number is a code first.
    bool codigoNumerico = false;
    qlonglong maiorCodigo = 0; // the largest code the first column holds
};
// Asks the database for the query's columns (no row is read).
Resultado<ColunasConsulta> DescreveConsulta(const QSqlDatabase &conexao, const Consulta &consulta);

// The query's rows, fetched as they are asked for, in a read-only transaction. A non-blank
// `texto` keeps the rows whose text columns contain it (any case); when it is a whole number
// and the first column a code, the row of that very code comes first, then codes that begin
// with it, then rows that only mention it. Each group in the database's order, or by column
// `ordem` (-1: none). Picture columns answer true when the row has a picture.
// The same rule on a row already read (AbreConsulta's columns, in their order): 0 the code
// itself, 1 a code that begins with the text, 2 a mention, -1 left out. For narrowing further
// rows that are all in hand.
int GrupoConsulta(const ColunasConsulta &colunas, const QString &texto, const QVariantList &linha);

Resultado<std::shared_ptr<CursorLeitura>> AbreConsulta(const QSqlDatabase &conexao, const Consulta &consulta,
                                                       const ColunasConsulta &colunas, const QString &texto,
                                                       int ordem = -1, bool decrescente = false);

// A lookup's rows held in memory, read a batch at a time from AbreConsulta's unsorted read
// (no text), so that typing narrows them here instead of scanning the table per key. Compact:
// numbers in plain arrays, texts in one buffer, pictures as has-picture bits. The rows are
// those of the moment of the read: other users' later changes are not seen.
class IndiceConsulta {
public:
    // Opens the read; no row is read yet.
    static Resultado<std::shared_ptr<IndiceConsulta>> Abre(const QSqlDatabase &conexao, const Consulta &consulta,
                                                           const ColunasConsulta &colunas);
    // Reads up to `linhas` more rows; true once every row is in hand (the read is then closed).
    Resultado<bool> Le(int linhas);
    bool Completo() const { return !vCursor; }
    int Quantidade() const { return vQuantidade; }
    // A value as AbreConsulta's cursor gives it (`coluna` in the query's order).
    QVariant Valor(int linha, int coluna) const;
    // The rows, among those read, that AbreConsulta keeps for `texto` with no title clicked:
    // GrupoConsulta's groups, lower first, each in the read's order.
    std::vector<int> Estreita(const QString &texto) const;

    struct Coluna;
    IndiceConsulta(ColunasConsulta colunas, std::shared_ptr<CursorLeitura> cursor);
    ~IndiceConsulta();

private:
    ColunasConsulta vColunasConsulta;
    std::shared_ptr<CursorLeitura> vCursor;
    std::vector<std::unique_ptr<Coluna>> vColunas;
    int vQuantidade = 0;
};
