// The connection to the catalogue beside the executable, and what the schema refuses.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TstConexao : public QObject {
    Q_OBJECT

    // The data module looks beside the executable; this test owns that file in tests/bin.
    QString ArquivoPrograma() const { return QDir(TDmDados::PastaPrograma()).filePath(QStringLiteral("DBLUMINARIA.FDB")); }

    QStringList Conecta(bool &ok)
    {
        QStringList mensagens;
        TDmDados dados;
        ok = dados.ConectaBancoFDB([&](const QString &m) { mensagens << m; });
        return mensagens;
    }

private slots:
    void cleanup() { QFile::remove(ArquivoPrograma()); }

    void conectaBesideExecutableFromAnotherWorkingDirectory()
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QVERIFY(QFile::copy(banco.Caminho(), ArquivoPrograma()));
        QTemporaryDir outra;
        const QString antes = QDir::currentPath();
        QDir::setCurrent(outra.path());
        bool ok = false;
        const QStringList mensagens = Conecta(ok);
        QDir::setCurrent(antes);
        QVERIFY(ok);
        QVERIFY(mensagens.isEmpty());
    }

    void arquivoRuim_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("esperado"); // exact message, or the engine's text expected inside it
        QTest::newRow("ausente") << QByteArray() << false << QStringLiteral("ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik.");
        QTest::newRow("vazio") << QByteArray() << true << QStringLiteral("File size is less than expected");
        QTest::newRow("lixo") << QByteArray(64 * 1024, 'x') << true << QStringLiteral("is not a valid database");
    }
    void arquivoRuim()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, existe);
        QFETCH(QString, esperado);
        if (existe) {
            QFile f(ArquivoPrograma());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        bool ok = true;
        const QStringList mensagens = Conecta(ok);
        QVERIFY(!ok);
        QCOMPARE(mensagens.size(), 1);
        if (!existe) {
            QCOMPARE(mensagens[0], esperado);
        } else {
            QVERIFY2(mensagens[0].startsWith(QStringLiteral("ERRO: ")), qPrintable(mensagens[0]));
            QVERIFY2(mensagens[0].endsWith(QStringLiteral(" - Comunique ao suporte Norvik.")), qPrintable(mensagens[0]));
            QVERIFY2(mensagens[0].contains(esperado), qPrintable(mensagens[0]));
            QCOMPARE(QFile(ArquivoPrograma()).size(), qint64(conteudo.size())); // nothing written
        }
    }

    void esquemaRecusaEAceita()
    {
        apoio::BancoTemporario banco;
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));

        // highest code plus one on an empty table
        QCOMPARE(banco.Valor(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM TB_LUMINARIA")).toLongLong(), 1);

        // a generator draw advances it
        const qlonglong g1 = banco.Valor(QStringLiteral("SELECT GEN_ID(GEN_TB_LUMINARIA_ID,1) FROM RDB$DATABASE")).toLongLong();
        const qlonglong g2 = banco.Valor(QStringLiteral("SELECT GEN_ID(GEN_TB_LUMINARIA_ID,1) FROM RDB$DATABASE")).toLongLong();
        QCOMPARE(g2, g1 + 1);

        // accents survive the WIN1252 column
        const QString descricao = QStringLiteral("LUMINÁRIA AÇÃO ÊXITO");
        QVERIFY(banco.InsereLuminaria(1, descricao));
        QCOMPARE(banco.Valor(QStringLiteral("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1")).toString(), descricao);

        // a luminaire with factor rows cannot be deleted
        QVERIFY(banco.InsereFator(1, 1, 80, 70, 20, {60, 55, 50, 45, 40, 35, 30, 28, 26, 24}));
        QSqlQuery q(banco.Conexao());
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM TB_LUMINARIA WHERE ID = 1")));
        QVERIFY2(q.lastError().databaseText().contains(QStringLiteral("violation of FOREIGN KEY constraint")), qPrintable(q.lastError().databaseText()));
        QCOMPARE(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")).toInt(), 1);

        // a factor row needs an existing luminaire
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO TB_IES (IDCODIGO, IDLUM) VALUES (2, 99)")));
    }

    void amostraCompleta()
    {
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QVERIFY(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")).toInt() >= 12);
        // every luminaire has its two pictures as whole BMP files and the three preset rows
        QSqlQuery q(banco.Conexao());
        QVERIFY(q.exec(QStringLiteral("SELECT ID, IMGLUM, IMGCUR FROM TB_LUMINARIA")));
        while (q.next()) {
            QVERIFY(q.value(1).toByteArray().startsWith("BM"));
            QVERIFY(q.value(2).toByteArray().startsWith("BM"));
            for (const auto &[t, p, l] : {std::tuple{80, 70, 20}, {70, 50, 20}, {30, 10, 20}})
                QVERIFY(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_IES WHERE IDLUM = ? AND TETO = ? AND PAREDE = ? AND PLATRB = ?"),
                                    {q.value(0), t, p, l}).toInt() >= 1);
        }
        // factors are plausible and fall from C1 to C10
        QVERIFY(q.exec(QStringLiteral("SELECT C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 FROM TB_IES")));
        while (q.next())
            for (int i = 0; i < 10; ++i) {
                QVERIFY(q.value(i).toInt() >= 20 && q.value(i).toInt() <= 95);
                if (i > 0)
                    QVERIFY(q.value(i).toInt() <= q.value(i - 1).toInt());
            }
        // no reflectance of 0: every value the "Outro" lists offer is one the calculation accepts
        QCOMPARE(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_IES WHERE TETO = 0 OR PAREDE = 0 OR PLATRB = 0")).toInt(), 0);
        // accents go in and come back whole, one byte each in the catalogue's WIN1252
        for (const auto &[id, descricao] : {std::pair{9, QStringLiteral("RÉGUA LED T8 2X18W")},
                                            {12, QStringLiteral("LUMINÁRIA HERMÉTICA IP65 2X3200LM")}}) {
            QCOMPARE(banco.Valor(QStringLiteral("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = ?"), {id}).toString(), descricao);
            QCOMPARE(banco.Valor(QStringLiteral("SELECT OCTET_LENGTH(DESLUM) FROM TB_LUMINARIA WHERE ID = ?"), {id}).toInt(),
                     int(descricao.size()));
        }
        // generators start at the highest key, so the next drawn key is free
        QCOMPARE(banco.Valor(QStringLiteral("SELECT GEN_ID(GEN_TB_IES_ID,1) FROM RDB$DATABASE")).toLongLong(),
                 banco.Valor(QStringLiteral("SELECT MAX(IDCODIGO) + 1 FROM TB_IES")).toLongLong());
    }
};

QTEST_MAIN(TstConexao)
#include "tst_conexao.moc"
