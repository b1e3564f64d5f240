#pragma once
// Test support: a real temporary catalogue made from db/, scripted answers for the dialogs,
// and the worked examples that tests and benchmarks share.
#include "report/relatorio.h"
#include "tests/support/exemplos.h"

#include <QElapsedTimer>
#include <QQueue>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

class TDmDados;

namespace apoio {

// The source tree (db/, FichaTecnica.fr3 ...), from VELTRA_FONTE set by CTest.
QString PastaFonte();
QString PastaDb();

// A fresh catalogue file in a temporary folder: empty (schema only) or the sample catalogue
// (the sample draws its pictures: it needs a QGuiApplication, so QTEST_MAIN).
// With `conecta`, a TDmDados is created on it and made the program's DmDados while this lives.
class BancoTemporario {
public:
    enum class Conteudo { Vazio, Amostra };
    explicit BancoTemporario(Conteudo conteudo = Conteudo::Vazio, bool conecta = true);
    ~BancoTemporario();
    BancoTemporario(const BancoTemporario &) = delete;
    BancoTemporario &operator=(const BancoTemporario &) = delete;

    bool Valido() const { return vErro.isEmpty(); }
    QString Erro() const { return vErro; }
    QString Pasta() const { return vPasta.path(); }
    QString Caminho() const;        // .../DBLUMINARIA.FDB
    QSqlDatabase Conexao() const;   // CONEXAO_ of the data module (connecta) or invalid
    TDmDados *Dados() const { return vDados.get(); }

    // Runs a statement on the connection, failing the test's QVERIFY if it fails.
    bool Executa(const QString &sql, const QVariantList &valores = {}) const;
    QVariant Valor(const QString &sql, const QVariantList &valores = {}) const;

    // A minimal luminaire row (and its factor rows) for tests that need a known catalogue.
    bool InsereLuminaria(int id, const QString &descricao, int lampadas = 2, qlonglong fluxo = 3000,
                         double largura = 0.30, double comprimento = 1.25) const;
    bool InsereFator(int idcodigo, int idlum, int teto, int parede, int plano, const QList<int> &fatores) const;

private:
    QTemporaryDir vPasta;
    QString vErro;
    std::unique_ptr<TDmDados> vDados;
    TDmDados *vAnterior = nullptr;
};

// A catalogue file the connection must refuse, written at `destino`: "vazio" (an empty file),
// "lixo" (64 KB of junk), "cortado" (the sample cut to half its size) or "estranho" (a Firebird
// file without our tables). The failure, or empty when written.
QString GravaCatalogoRuim(const QString &tipo, const QString &destino);

// Answers Mensagem and Confirma from a queue and records every text shown.
// Mensagem answers need not be queued; Confirma with an empty queue answers "Não".
class DialogosRoteirizados {
public:
    DialogosRoteirizados();
    ~DialogosRoteirizados();

    void Responde(bool resposta) { vRespostas.enqueue(resposta); }
    // Escolhe answers from its own queue (the index of an option); empty: the last option.
    void RespondeEscolha(int opcao) { vEscolhas.enqueue(opcao); }
    QStringList mensagens;  // texts of Mensagem, in order
    QStringList perguntas;  // texts of Confirma, in order
    QStringList escolhas;   // texts of Escolhe, in order
    QStringList todos;      // all of them, in order
    void Limpa()
    {
        mensagens.clear();
        perguntas.clear();
        escolhas.clear();
        todos.clear();
        vRespostas.clear();
        vEscolhas.clear();
    }

private:
    QQueue<bool> vRespostas;
    QQueue<int> vEscolhas;
};

// The texts a main window shows after a calculation, as the report copies them, with the
// memorial of that calculation (MemorialExemplo: index 2,07, 12 luminaires laid out 3 x 4).
DadosRelatorio FichaExemplo();
MemorialCalculo MemorialExemplo();

// Median of `vezes` runs of `f`, in nanoseconds (benchmarks).
template <typename F>
double MedianaNs(int vezes, F &&f)
{
    std::vector<qint64> ns;
    ns.reserve(vezes);
    QElapsedTimer t;
    for (int i = 0; i < vezes; ++i) {
        t.start();
        f();
        ns.push_back(t.nsecsElapsed());
    }
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return double(ns[ns.size() / 2]);
}

} // namespace apoio
