// Where the catalogue is found, the connection to it, and what the schema refuses.
#include "data/arquivo_catalogo.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

Q_DECLARE_METATYPE(TipoCaminho)
Q_DECLARE_METATYPE(EscolhaBanco::Acao)

namespace {
constexpr const char *kNaoEncontrado = "ERRO: Banco de Dados não encontrado - Comunique ao suporte Norvik.\nProcurado em: ";

QString Pasta(const QString &caminho)
{
    return QStringLiteral("ERRO: %1 é uma pasta, não um arquivo de banco de dados - Comunique ao suporte Norvik.").arg(caminho);
}

bool Grava(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstConexao : public QObject {
    Q_OBJECT

    // The data module looks beside the executable; this test owns that file in tests/bin.
    QString ArquivoPrograma() const { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBLUMINARIA.FDB")); }
    // The user's data folder, of this test alone (never the real user's catalogue).
    QTemporaryDir vDados;
    // Program, data and installed folders in a temporary tree: <raiz>/usr/bin, <raiz>/dados/veltra, <raiz>/usr/share/veltra.
    QTemporaryDir vRaiz;
    LocaisPrograma Locais() const
    {
        return LocaisPrograma{vRaiz.filePath(QStringLiteral("usr/bin")), vRaiz.filePath(QStringLiteral("dados/veltra")),
                              vRaiz.filePath(QStringLiteral("usr/share/veltra"))};
    }

    QStringList Conecta(bool &ok)
    {
        QStringList mensagens;
        TDmDados dados;
        ok = dados.ConectaBancoFDB([&](const QString &m) { mensagens << m; });
        return mensagens;
    }

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(vDados.path())); }

    void cleanup()
    {
        QFile::remove(ArquivoPrograma());
        QDir(vRaiz.path()).removeRecursively();
        QDir().mkpath(vRaiz.path());
    }

    // Which catalogue is opened, from what lies where.
    void escolha_data()
    {
        using T = TipoCaminho;
        using A = EscolhaBanco::Acao;
        const LocaisPrograma l = Locais();
        QTest::addColumn<TipoCaminho>("aoLado");
        QTest::addColumn<TipoCaminho>("doUsuario");
        QTest::addColumn<TipoCaminho>("amostra");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<EscolhaBanco::Acao>("acao");
        QTest::addColumn<QString>("caminho"); // opened, or named by the message
        // Beside the executable wins over everything (build folder, portable copy).
        QTest::newRow("ao lado") << T::Arquivo << T::Arquivo << T::Arquivo << true << A::Abre << l.BancoAoLado();
        QTest::newRow("só na pasta de dados") << T::Ausente << T::Arquivo << T::Arquivo << true << A::Abre << l.BancoDoUsuario();
        QTest::newRow("cópia do usuário sem amostra") << T::Ausente << T::Arquivo << T::Ausente << true << A::Abre << l.BancoDoUsuario();
        QTest::newRow("primeira execução") << T::Ausente << T::Ausente << T::Arquivo << true << A::CopiaAmostra << l.BancoDoUsuario();
        QTest::newRow("amostra ausente") << T::Ausente << T::Ausente << T::Ausente << true << A::Recusa << l.AmostraInstalada();
        QTest::newRow("nenhum, sem instalação") << T::Ausente << T::Ausente << T::Ausente << false << A::Recusa << l.BancoAoLado();
        QTest::newRow("pasta ao lado") << T::Pasta << T::Arquivo << T::Arquivo << true << A::Recusa << l.BancoAoLado();
        QTest::newRow("pasta na pasta de dados") << T::Ausente << T::Pasta << T::Arquivo << true << A::Recusa << l.BancoDoUsuario();
        QTest::newRow("amostra é pasta") << T::Ausente << T::Ausente << T::Pasta << true << A::Recusa << l.AmostraInstalada();
    }
    void escolha()
    {
        QFETCH(TipoCaminho, aoLado);
        QFETCH(TipoCaminho, doUsuario);
        QFETCH(TipoCaminho, amostra);
        QFETCH(bool, instalado);
        QFETCH(EscolhaBanco::Acao, acao);
        QFETCH(QString, caminho);
        const LocaisPrograma l = Locais();
        const EscolhaBanco e = EscolheBanco(l, SituacaoBanco{aoLado, doUsuario, amostra, instalado});
        QCOMPARE(e.acao, acao);
        if (acao == EscolhaBanco::Acao::Recusa) {
            const bool pasta = aoLado == TipoCaminho::Pasta || doUsuario == TipoCaminho::Pasta || amostra == TipoCaminho::Pasta;
            QCOMPARE(e.mensagem, pasta ? Pasta(caminho) : QString::fromUtf8(kNaoEncontrado) + caminho);
            QVERIFY(e.caminho.isEmpty());
        } else {
            QCOMPARE(e.caminho, caminho);
            QCOMPARE(e.amostra, acao == EscolhaBanco::Acao::CopiaAmostra ? l.AmostraInstalada() : QString());
        }
    }

    // The first start copies the installed sample for the user: a catalogue the user can
    // write even when the sample is read-only, never replacing one the user has.
    void copiaDaAmostra_data()
    {
        QTest::addColumn<bool>("amostraSoLeitura");
        QTest::addColumn<bool>("copiaExistente");
        QTest::newRow("amostra somente leitura") << true << false;
        QTest::newRow("amostra gravável") << false << false;
        QTest::newRow("cópia do usuário já existe") << true << true;
    }
    void copiaDaAmostra()
    {
        QFETCH(bool, amostraSoLeitura);
        QFETCH(bool, copiaExistente);
        const LocaisPrograma l = Locais();
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QDir().mkpath(l.pastaInstalada);
        QVERIFY(QFile::copy(banco.Caminho(), l.AmostraInstalada()));
        const QByteArray amostra = Le(l.AmostraInstalada());
        if (amostraSoLeitura)
            QVERIFY(QFile::setPermissions(l.AmostraInstalada(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        if (copiaExistente)
            QVERIFY(Grava(l.BancoDoUsuario(), "editado pelo usuário"));

        TDmDados dados;
        QStringList mensagens;
        const EscolhaBanco e = LocalizaBanco(l);
        QCOMPARE(e.caminho, l.BancoDoUsuario());
        if (copiaExistente) {
            QCOMPARE(e.acao, EscolhaBanco::Acao::Abre);
            QCOMPARE(Le(l.BancoDoUsuario()), QByteArray("editado pelo usuário"));
            return;
        }
        QCOMPARE(e.acao, EscolhaBanco::Acao::CopiaAmostra);
        QCOMPARE(CopiaAmostraBanco(e.amostra, e.caminho), std::nullopt);
        QCOMPARE(Le(l.BancoDoUsuario()), amostra);
        QVERIFY(QFileInfo(l.BancoDoUsuario()).permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(QDir(l.pastaDados).entryList(QDir::Files), QStringList{QStringLiteral("DBLUMINARIA.FDB")}); // no leftover
        // The copy is a catalogue the program writes to.
        QVERIFY(dados.ConectaArquivoFDB([&](const QString &m) { mensagens << m; }, e.caminho));
        QSqlQuery q(dados.CONEXAO_());
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO TB_LUMINARIA (ID, DESLUM) VALUES (1, 'NOVA')")), qPrintable(q.lastError().text()));
        QVERIFY(mensagens.isEmpty());
        // A second start opens the same file as it stands.
        QCOMPARE(LocalizaBanco(l).acao, EscolhaBanco::Acao::Abre);
    }

    // A data folder that cannot hold the catalogue: a message naming it, nothing created.
    void pastaDeDadosRecusada_data()
    {
        QTest::addColumn<bool>("semGravacao"); // else: a file stands where the folder should be
        QTest::newRow("não pode ser criada") << false;
        QTest::newRow("sem permissão de gravação") << true;
    }
    void pastaDeDadosRecusada()
    {
        QFETCH(bool, semGravacao);
        const LocaisPrograma l = Locais();
        QVERIFY(Grava(l.AmostraInstalada(), "amostra"));
        QString esperado;
        if (semGravacao) {
            if (geteuid() == 0)
                QSKIP("o administrador grava em qualquer pasta");
            QVERIFY(QDir().mkpath(l.pastaDados));
            QVERIFY(QFile::setPermissions(l.pastaDados, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            esperado = QStringLiteral("ERRO: A pasta de dados %1 não permite gravação - Verifique as permissões.").arg(l.pastaDados);
        } else {
            QVERIFY(Grava(QFileInfo(l.pastaDados).absolutePath(), "um arquivo"));
            esperado = QStringLiteral("ERRO: Não foi possível criar a pasta de dados %1 - Verifique as permissões.").arg(l.pastaDados);
        }
        QCOMPARE(CopiaAmostraBanco(l.AmostraInstalada(), l.BancoDoUsuario()), std::optional<QString>(esperado));
        QVERIFY(!QFileInfo::exists(l.BancoDoUsuario()));
        if (semGravacao)
            QFile::setPermissions(l.pastaDados, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The report template: beside the executable, else installed; neither: beside, where the
    // report's own message then tells it is missing.
    void modeloDaFicha_data()
    {
        QTest::addColumn<bool>("aoLado");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<bool>("esperadoAoLado");
        QTest::newRow("ao lado") << true << true << true;
        QTest::newRow("só instalado") << false << true << false;
        QTest::newRow("nenhum") << false << false << true;
    }
    void modeloDaFicha()
    {
        QFETCH(bool, aoLado);
        QFETCH(bool, instalado);
        QFETCH(bool, esperadoAoLado);
        const LocaisPrograma l = Locais();
        if (aoLado)
            QVERIFY(Grava(QDir(l.pastaExecutavel).filePath(QStringLiteral("FichaTecnica.fr3")), "<ficha/>"));
        if (instalado)
            QVERIFY(Grava(QDir(l.pastaInstalada).filePath(QStringLiteral("FichaTecnica.fr3")), "<ficha/>"));
        QCOMPARE(l.PastaDoArquivo(QStringLiteral("FichaTecnica.fr3")), esperadoAoLado ? l.pastaExecutavel : l.pastaInstalada);
    }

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

    // A file that is no catalogue of ours, or not whole, is refused at start with the engine's
    // (or our) words and one line on what to do; nothing is written to it.
    void arquivoRuim_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado"); // exact message, or the cause expected inside it
        QTest::newRow("ausente") << "ausente" << QString::fromUtf8(kNaoEncontrado) + ArquivoPrograma();
        QTest::newRow("vazio") << "vazio" << QStringLiteral("File size is less than expected");
        QTest::newRow("lixo") << "lixo" << QStringLiteral("is not a valid database");
        QTest::newRow("cortado") << "cortado" << QString::fromUtf8(kCatalogoDanificado);
        QTest::newRow("de outro programa") << "estranho" << QString::fromUtf8(kCatalogoEstranho);
    }
    void arquivoRuim()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        const QString arquivo = ArquivoPrograma();
        if (tipo != QLatin1String("ausente")) {
            const QString erro = apoio::GravaCatalogoRuim(tipo, arquivo);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
        }
        const QByteArray antes = Le(arquivo);
        bool ok = true;
        const QStringList mensagens = Conecta(ok);
        QVERIFY(!ok);
        QCOMPARE(mensagens.size(), 1);
        if (tipo == QLatin1String("ausente")) {
            QCOMPARE(mensagens[0], esperado);
            return;
        }
        const QStringList linhas = mensagens[0].split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas[0].startsWith(QStringLiteral("ERRO: ")), qPrintable(mensagens[0]));
        QVERIFY2(linhas[0].endsWith(QStringLiteral(" - Comunique ao suporte Norvik.")), qPrintable(mensagens[0]));
        QVERIFY2(linhas[0].contains(esperado), qPrintable(mensagens[0]));
        QVERIFY2(linhas[1].startsWith(QStringLiteral("O que fazer: ")), qPrintable(mensagens[0]));
        // Nothing written: no row, no schema (the engine itself stamps a file it opens).
        if (tipo == QLatin1String("vazio") || tipo == QLatin1String("lixo"))
            QVERIFY(Le(arquivo) == antes);
        else
            QCOMPARE(QFileInfo(arquivo).size(), qint64(antes.size()));
    }

    // --banco: the file named, as it stands; a relative path counts from the working directory.
    void bancoIndicado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("outro catálogo") << QStringLiteral("valido");
        QTest::newRow("pasta") << QStringLiteral("pasta");
        QTest::newRow("ausente") << QStringLiteral("ausente");
        QTest::newRow("ilegível") << QStringLiteral("ilegivel");
    }
    void bancoIndicado()
    {
        QFETCH(QString, tipo);
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        const QString absoluto = vRaiz.filePath(QStringLiteral("catalogos/outro.fdb"));
        QDir().mkpath(QFileInfo(absoluto).absolutePath());
        if (tipo == QLatin1String("valido"))
            QVERIFY(QFile::copy(banco.Caminho(), absoluto));
        else if (tipo == QLatin1String("pasta"))
            QVERIFY(QDir().mkpath(absoluto));
        else if (tipo == QLatin1String("ilegivel")) {
            QVERIFY(Grava(absoluto, QByteArray(64 * 1024, 'x')));
            QVERIFY(QFile::setPermissions(absoluto, {}));
        }
        const QString antes = QDir::currentPath();
        QDir::setCurrent(vRaiz.path());
        QStringList mensagens;
        bool ok = false;
        {
            TDmDados dados;
            ok = dados.ConectaArquivoFDB([&](const QString &m) { mensagens << m; }, QStringLiteral("catalogos/outro.fdb"));
            if (ok)
                QCOMPARE(QFileInfo(dados.CONEXAO_().databaseName()), QFileInfo(absoluto));
        }
        QDir::setCurrent(antes);
        QFile::setPermissions(absoluto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ok, tipo == QLatin1String("valido"));
        QCOMPARE(mensagens.size(), ok ? 0 : 1);
        if (tipo == QLatin1String("pasta"))
            QCOMPARE(mensagens[0], Pasta(absoluto));
        else if (tipo == QLatin1String("ausente"))
            QCOMPARE(mensagens[0], QString::fromUtf8(kNaoEncontrado) + absoluto);
        else if (tipo == QLatin1String("ilegivel")) {
            // The engine's own words (permission denied, or not a database for the administrator).
            QVERIFY2(mensagens[0].startsWith(QStringLiteral("ERRO: ")) && mensagens[0].contains(QStringLiteral(" - Comunique ao suporte Norvik.\nO que fazer: ")),
                     qPrintable(mensagens[0]));
            QVERIFY2(mensagens[0].contains(absoluto), qPrintable(mensagens[0]));
            QCOMPARE(QFileInfo(absoluto).size(), 64 * 1024); // nothing written
        }
        QVERIFY(tipo == QLatin1String("pasta") || tipo == QLatin1String("ausente") || QFileInfo(absoluto).isFile());
        QVERIFY(tipo != QLatin1String("ausente") || !QFileInfo::exists(absoluto)); // never an empty catalogue made
    }

    // A write is refused once the file the program opened is no longer at its path.
    void arquivoTrocadoDepoisDeAberto_data()
    {
        QTest::addColumn<bool>("substitui");
        QTest::newRow("apagado") << false;
        QTest::newRow("substituído") << true;
    }
    void arquivoTrocadoDepoisDeAberto()
    {
        QFETCH(bool, substitui);
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        const QString caminho = vRaiz.filePath(QStringLiteral("trocado/DBLUMINARIA.FDB"));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile::remove(caminho);
        QVERIFY(QFile::copy(banco.Caminho(), caminho));
        TDmDados dados;
        QStringList mensagens;
        QVERIFY(dados.ConectaArquivoFDB([&](const QString &m) { mensagens << m; }, caminho));
        QVERIFY(ChecaArquivoCatalogo(dados.CONEXAO_()));
        QVERIFY(QFile::rename(caminho, caminho + QStringLiteral(".antigo")));
        if (substitui)
            QVERIFY(QFile::copy(banco.Caminho(), caminho));
        const auto r = ChecaArquivoCatalogo(dados.CONEXAO_());
        QVERIFY(!r);
        QVERIFY2(r.Motivo().contains(substitui ? QStringLiteral("substituído") : QStringLiteral("apagado")), qPrintable(r.Motivo()));
        QVERIFY(r.Motivo().contains(caminho));
        // Back in place: writes go on.
        QFile::remove(caminho);
        QVERIFY(QFile::rename(caminho + QStringLiteral(".antigo"), caminho));
        QVERIFY(ChecaArquivoCatalogo(dados.CONEXAO_()));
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
