// veltra-fotometria as staff's scripts run it: what it prints for a good file,
// the message and status for a bad one, and its arguments.
#include "calc/fotometria.h"
#include "calc/numeros.h"
#include "calc/utilizacao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Fixture(const QString &nome)
{
    return QStringLiteral(FOTOMETRIA_FIXTURES "/") + nome;
}

struct Execucao {
    int status = -1;
    QString saida;
    QString erro;
};

Execucao Executa(const QStringList &argumentos)
{
    QProcess p;
    p.start(QDir(qEnvironmentVariable("VELTRA_SAIDA")).filePath(QStringLiteral("veltra-fotometria")), argumentos);
    Execucao e;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.status = p.exitCode();
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erro = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// The table lines the library gives for the file, as the program prints them.
QStringList Tabela(const QString &arquivo, const std::vector<Refletancias> &combinacoes)
{
    QStringList linhas{QStringLiteral("TETO PAREDE PLATRB C1 C2 C3 C4 C5 C6 C7 C8 C9 C10")};
    for (const LinhaFatores &l : CalculaTabelaFatores(LeArquivoFotometria(arquivo).fotometria, combinacoes)) {
        QStringList campos{QString::number(l.refletancias.teto), QString::number(l.refletancias.parede),
                           QString::number(l.refletancias.plano)};
        for (int v : l.fatores)
            campos << QString::number(v);
        linhas << campos.join(' ');
    }
    return linhas;
}

} // namespace

class TesteProgramaFotometria : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QDir(qEnvironmentVariable("VELTRA_SAIDA")).filePath("veltra-fotometria")),
                 "veltra-fotometria não foi construído");
    }

    // The luminaire's data, then the fifteen catalogue combinations, the same
    // factors the library computes for the maintenance window.
    void imprimeDadosETabela_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("dados");
        QTest::newRow("IES 2002") << "calha_2002.ies" << QStringList{
            "Formato: IES LM-63-2002",
            "Texto do fabricante: Luminárias Exemplo Ltda. - Calha de sobrepor 2 x 32 W com aletas em alumínio - CX-232",
            "Lâmpada: Fluorescente T8 32 W",
            "Lâmpadas: 2",
            "Fluxo por lâmpada: 2.700 lm",
            "Fluxo total: 5.400 lm",
            "Dimensões (m): largura 0,30, comprimento 1,22, altura 0,08"};
        QTest::newRow("IES 2019 absoluta") << "painel_absoluto_2019.ies" << QStringList{
            "Formato: IES LM-63-2019",
            "Texto do fabricante: Luminárias Exemplo Ltda. - Painel LED 60 x 60 - PL-6060",
            "Lâmpadas: 1",
            "Fluxo por lâmpada: 2.471 lm (fotometria absoluta: o fluxo da própria luminária)",
            "Fluxo total: 2.471 lm",
            "Dimensões (m): largura 0,60, comprimento 0,60, altura 0,05"};
        QTest::newRow("EULUMDAT") << "pendente.ldt" << QStringList{
            "Formato: EULUMDAT",
            "Texto do fabricante: Luminárias Exemplo Ltda. - Pendente direto-indireto 2 x 28 W - PD-228",
            "Lâmpada: T5 28 W",
            "Lâmpadas: 2",
            "Fluxo por lâmpada: 2.600 lm",
            "Fluxo total: 5.200 lm",
            "Dimensões (m): largura 0,30, comprimento 1,20, altura 0,06"};
    }
    void imprimeDadosETabela()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, dados);
        const Execucao e = Executa({Fixture(arquivo)});
        QCOMPARE(e.status, 0);
        QCOMPARE(e.erro, QString());
        const QStringList esperado = QStringList{"Arquivo: " + Fixture(arquivo)} + dados
                                     + Tabela(Fixture(arquivo), {kCombinacoesPadrao.begin(), kCombinacoesPadrao.end()});
        QCOMPARE(e.saida.split('\n', Qt::SkipEmptyParts), esperado);
    }

    // The combinations asked for, in the order asked.
    void refletanciasPedidas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("separado") << QStringList{"--refletancias", "30/10/20,80/70/20"};
        QTest::newRow("com igual") << QStringList{"--refletancias=30/10/20,80/70/20"};
    }
    void refletanciasPedidas()
    {
        QFETCH(QStringList, argumentos);
        const QString arquivo = Fixture("calha_2002.ies");
        const Execucao e = Executa(QStringList{arquivo} + argumentos);
        QCOMPARE(e.status, 0);
        const QStringList linhas = e.saida.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(linhas.mid(linhas.size() - 3), Tabela(arquivo, {{30, 10, 20}, {80, 70, 20}}));
    }

    // A file the reader refuses: its message alone on stderr, nothing on stdout, status 1.
    void arquivoRuim()
    {
        QTemporaryDir pasta;
        const QString ruim = pasta.filePath("cortado.ies");
        QFile f(ruim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("IESNA:LM-63-2002\n[MANUFAC] X\nTILT=NONE\n1 1000 1 3 1 1 2 0.5 0.5 0.1\n1 1 20\n0 45 90\n0\n300 200\n");
        f.close();
        const QString mensagem = "Linha 8: o arquivo termina antes dos dados: as contagens da linha 4 pedem 7 valores "
                                 "(ângulos e intensidades) e só há 6";
        QCOMPARE(LeArquivoFotometria(ruim).erro, mensagem);   // what the window shows

        for (const auto &[arquivo, texto] : {std::pair{ruim, mensagem},
                                             std::pair{pasta.filePath("nenhum.ldt"),
                                                       "Arquivo não encontrado: " + pasta.filePath("nenhum.ldt")}}) {
            const Execucao e = Executa({arquivo});
            QCOMPARE(e.status, 1);
            QCOMPARE(e.saida, QString());
            QCOMPARE(e.erro, texto + "\n");
        }
    }

    void argumentos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("erro");
        const QString uso = QStringLiteral("\nUse --help para ver o uso.\n");
        const QString arquivo = Fixture("calha_2002.ies");
        QTest::newRow("sem arquivo") << QStringList{} << 2 << "veltra-fotometria: informe o arquivo de fotometria" + uso;
        QTest::newRow("dois arquivos") << QStringList{arquivo, "outro.ies"} << 2
            << "veltra-fotometria: um arquivo de fotometria só; recebidos " + arquivo + " e outro.ies" + uso;
        QTest::newRow("opcao desconhecida") << QStringList{arquivo, "--teto"} << 2
            << "veltra-fotometria: opção desconhecida: --teto" + uso;
        QTest::newRow("refletancias sem lista") << QStringList{arquivo, "--refletancias"} << 2
            << "veltra-fotometria: --refletancias pede a lista de combinações, por exemplo 80/70/20,80/50/20" + uso;
        QTest::newRow("refletancia incompleta") << QStringList{arquivo, "--refletancias", "80/70"} << 2
            << "veltra-fotometria: Combinação de refletâncias inválida: \"80/70\"; esperado TETO/PAREDE/PLATRB em "
               "porcentagem de 0 a 99, por exemplo 80/70/20" + uso;
        QTest::newRow("ajuda") << QStringList{"--help"} << 0 << QString();
    }
    void argumentos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, erro);
        const Execucao e = Executa(argumentos);
        QCOMPARE(e.status, status);
        QCOMPARE(e.erro, erro);
        if (status == 0)
            QVERIFY(e.saida.startsWith("Uso: veltra-fotometria ARQUIVO [--refletancias TETO/PAREDE/PLATRB,...]\n"));
        else
            QCOMPARE(e.saida, QString());
    }
};

QTEST_GUILESS_MAIN(TesteProgramaFotometria)
#include "tst_fotometria_programa.moc"
