#pragma once
// Catalogue reads in read-only, read-committed transactions.
//
// Qt's driver runs every statement in a read-write snapshot transaction of its own, and the
// engine writes the database header to disk, synchronously, each time one starts: a
// calculation's factor lookup or a list would write to the catalogue's file although it only
// reads. Reads that need no snapshot go through here instead: the client library's own
// statements, on the same attachment as the program's connection, in a transaction that is
// read-only and read-committed (it sees what others commit, holds back no garbage collection
// and writes nothing).
#include "calc/resultado.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TransacaoLeitura {
public:
    // Starts at once on the connection's attachment; Valida() says whether it did.
    explicit TransacaoLeitura(const QSqlDatabase &conexao);
    ~TransacaoLeitura(); // commits: nothing was written, so nothing can be lost
    TransacaoLeitura(const TransacaoLeitura &) = delete;
    TransacaoLeitura &operator=(const TransacaoLeitura &) = delete;

    Resultado<> Valida() const;

    struct Estado;
    Estado &Interno() const { return *vEstado; }

private:
    std::unique_ptr<Estado> vEstado;
};

// One statement in a read transaction: parameters are `?`, bound from qlonglong, double or
// QString values (a null QVariant binds NULL). Numbers come back as the Qt driver gives them
// (INTEGER int, NUMERIC(15,0) and BIGINT qlonglong, NUMERIC(15,2) double), texts as QString,
// BLOBs as their bytes unless only their presence is asked for (bool).
class ConsultaLeitura {
public:
    explicit ConsultaLeitura(TransacaoLeitura &transacao);
    ~ConsultaLeitura();
    ConsultaLeitura(const ConsultaLeitura &) = delete;
    ConsultaLeitura &operator=(const ConsultaLeitura &) = delete;

    // Prepares the statement: its columns are known afterwards (Nomes, EhTexto, EhBlob).
    Resultado<> Prepara(const QString &sql);
    Resultado<> Executa(const QVariantList &parametros = {});
    // Next row; false at the end or on a failure (then Falha() tells).
    bool Proxima();
    QVariant Valor(int coluna) const;
    // The column's BLOB read whole (null when NULL).
    Resultado<QByteArray> Blob(int coluna) const;
    std::optional<Erro> Falha() const { return vFalha; }

    int Colunas() const;
    QString Nome(int coluna) const;
    bool EhTexto(int coluna) const;
    bool EhBlob(int coluna) const;
    // The largest whole number the column holds (0: not a whole-number column).
    qlonglong MaiorInteiro(int coluna) const;
    // BLOB columns answer true/false (has a value) instead of their bytes.
    void SoPresencaDeBlob(bool sim) { vSoPresenca = sim; }

    struct Estado;

private:
    TransacaoLeitura &vTransacao;
    std::unique_ptr<Estado> vEstado;
    std::optional<Erro> vFalha;
    bool vSoPresenca = false;
};

// A read whose rows are fetched as they are asked for: its statements run one after another
// in one read transaction, each one's rows after the previous one's (a lookup's groups), the
// cursor open until the last row or until the object goes. BLOB columns answer whether they
// hold a value.
struct EtapaLeitura {
    QString sql;
    QVariantList parametros;
};

class CursorLeitura {
public:
    // Each row as it leaves the cursor (types set by the caller's table); none: as read.
    using Ajuste = std::function<QVariantList(QVariantList)>;

    // Prepares and runs the first statement: a failure there is told at once.
    static Resultado<std::shared_ptr<CursorLeitura>> Abre(const QSqlDatabase &conexao, QList<EtapaLeitura> etapas,
                                                          Ajuste ajuste = {});
    // Up to `n` more rows; fewer only at the end.
    Resultado<QList<QVariantList>> Proximas(int n);
    bool Fim() const { return vFim; }

    CursorLeitura(const QSqlDatabase &conexao, QList<EtapaLeitura> etapas, Ajuste ajuste);

private:
    Resultado<> IniciaEtapa();

    TransacaoLeitura vTransacao;
    ConsultaLeitura vConsulta;
    QList<EtapaLeitura> vEtapas;
    Ajuste vAjuste;
    int vEtapa = 0;
    bool vFim = false;
};
