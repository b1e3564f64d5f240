// The catalogue on a Firebird server: the forms that name it, the settings file and the
// credentials, and then, against a real server of the test's own on 127.0.0.1 (skipped, with
// the reason, only where the server cannot run): connecting, a calculation, two users writing
// the same row, and the server stopped and started again under a running program.
#include "app/linha_comando.h"
#include "calc/calculo.h"
#include "data/cavidade.h"
#include "data/consultas_principal.h"
#include "data/dm_dados.h"
#include "data/erro_banco.h"
#include "data/manutencao.h"
#include "tests/servidor/servidor_teste.h"
#include "tests/support/apoio.h"
#include "tests/support/exemplos.h"
#include "ui/common/funcoes.h"
#include "ui/maintenance/man_luminaria.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
const QString kRecusado = QStringLiteral("Registro não gravado: ") + QString::fromUtf8(kMsgRegistroAlterado);

void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

// Sets an environment variable for the scope (unset when `valor` is null), then restores it.
class Ambiente {
public:
    Ambiente(const char *nome, const QString &valor) : vNome(nome), vAntes(qgetenv(nome)), vHavia(qEnvironmentVariableIsSet(nome))
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor.toUtf8());
    }
    ~Ambiente()
    {
        if (vHavia)
            qputenv(vNome, vAntes);
        else
            qunsetenv(vNome);
    }

private:
    const char *vNome;
    QByteArray vAntes;
    bool vHavia;
};
} // namespace

class TstServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<apoio::ServidorFirebird> vServidor;
    std::unique_ptr<apoio::BancoTemporario> vBanco; // the catalogue file the server opens
    std::unique_ptr<TDmDados> vDados;               // the program's connection, to the server
    QTemporaryDir vConfig;                          // XDG_CONFIG_HOME of this test

    // The program's connection to the server, opened once (as the program does at start), on
    // a catalogue holding luminaire 1 and its factors for 80/70/20.
    bool Conecta()
    {
        if (!vDados || !vDados->Conectado()) {
            vDados = std::make_unique<TDmDados>();
            DmDados = vDados.get();
            if (!vDados->ConectaServidor(Mensagem, vServidor->Destino(vBanco->Caminho()), vServidor->Administrador()))
                return false;
        }
        return PreparaLinhas();
    }
    bool PreparaLinhas()
    {
        if (Valor("SELECT COUNT(*) FROM TB_LUMINARIA WHERE ID = 1").toLongLong() == 1)
            return true;
        QSqlQuery q(ConexaoPrograma());
        for (const char *sql : {"INSERT INTO TB_LUMINARIA (ID, DESLUM, QTDLAM, FLXLAM, CODSAP, ATIVA, LARGLAM, COMPLAM) "
                                "VALUES (1, 'L1', 2, 3000, 'T1', 'S', 0.62, 1.2)",
                                "INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, PAREDE, PLATRB, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10) "
                                "VALUES (1, 1, 80, 70, 20, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80)"})
            if (!q.exec(QString::fromLatin1(sql))) {
                qWarning() << q.lastError().text();
                return false;
            }
        return true;
    }

    QVariant Valor(const QString &sql)
    {
        QSqlQuery q(ConexaoPrograma());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

#define SERVIDOR()                                                                                                     \
    do {                                                                                                               \
        if (!vServidor->Inicia() && !vServidor->Indisponivel().isEmpty())                                              \
            QSKIP(qPrintable(QStringLiteral("sem servidor Firebird: ") + vServidor->Indisponivel()));                  \
        QVERIFY2(vServidor->Inicia(), qPrintable(vServidor->Falha()));                                                 \
    } while (0)

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(vConfig.path()));
        vServidor = std::make_unique<apoio::ServidorFirebird>();
        // An empty catalogue, closed at once: only the server opens it from now on.
        vBanco = std::make_unique<apoio::BancoTemporario>(apoio::BancoTemporario::Conteudo::Vazio, false);
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
    }
    void cleanupTestCase()
    {
        DmDados = nullptr;
        vDados.reset();
        vServidor.reset();
    }

    // Firebird's own forms: a path, or servidor[/porta]:caminho.
    void destino_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("erro");
        QTest::newRow("arquivo") << "/home/ana/DBLUMINARIA.FDB" << "" << 0 << "/home/ana/DBLUMINARIA.FDB" << "";
        QTest::newRow("relativo") << "dados/x.fdb" << "" << 0 << "dados/x.fdb" << "";
        QTest::newRow("arquivo com dois-pontos") << "/dados/a:b.fdb" << "" << 0 << "/dados/a:b.fdb" << "";
        QTest::newRow("servidor") << "escritorio:/srv/veltra/DBLUMINARIA.FDB" << "escritorio" << 0 << "/srv/veltra/DBLUMINARIA.FDB" << "";
        QTest::newRow("servidor e porta") << " 10.0.0.5/3051:/srv/x.fdb " << "10.0.0.5" << 3051 << "/srv/x.fdb" << "";
        QTest::newRow("servidor Windows") << "srv:C:\\dados\\DBLUMINARIA.FDB" << "srv" << 0 << "C:\\dados\\DBLUMINARIA.FDB" << "";
        const QString porta = QStringLiteral("porta inválida em %1: informe um número de 1 a 65535 (servidor/porta:/caminho)");
        QTest::newRow("porta zero") << "srv/0:/x.fdb" << "" << 0 << "" << porta.arg("srv/0:/x.fdb");
        QTest::newRow("porta grande") << "srv/70000:/x.fdb" << "" << 0 << "" << porta.arg("srv/70000:/x.fdb");
        QTest::newRow("porta texto") << "srv/abc:/x.fdb" << "" << 0 << "" << porta.arg("srv/abc:/x.fdb");
        QTest::newRow("porta vazia") << "srv/:/x.fdb" << "" << 0 << "" << porta.arg("srv/:/x.fdb");
        QTest::newRow("sem caminho") << "srv:" << "" << 0 << ""
                                     << "falta o caminho do catálogo no servidor em srv: (servidor[/porta]:/caminho)";
    }
    void destino()
    {
        QFETCH(QString, texto);
        QFETCH(QString, servidor);
        QFETCH(int, porta);
        QFETCH(QString, caminho);
        QFETCH(QString, erro);
        const auto d = LeDestinoBanco(texto);
        QCOMPARE(d ? QString() : d.Motivo(), erro);
        if (!d)
            return;
        QCOMPARE(d->servidor, servidor);
        QCOMPARE(d->porta, porta);
        QCOMPARE(d->caminho, caminho);
        QCOMPARE(LeDestinoBanco(d->Texto())->Texto(), d->Texto());
        // The command line takes the same forms and refuses the same faults.
        const LinhaDeComando linha = LeLinhaDeComando({QStringLiteral("veltra"), QStringLiteral("--banco"), texto});
        QCOMPARE(linha.acao, erro.isEmpty() ? LinhaDeComando::Acao::Executa : LinhaDeComando::Acao::Recusa);
        if (!erro.isEmpty())
            QVERIFY2(linha.texto.startsWith(QStringLiteral("veltra: ") + erro), qPrintable(linha.texto));
    }

    // The settings file and where user and password come from: the environment first, then
    // the file, then Firebird's own variables; never a value of the program's.
    void configuracaoECredenciais()
    {
        const QString arquivo = ArquivoConfiguracao();
        QCOMPARE(arquivo, vConfig.filePath(QStringLiteral("veltra/veltra.conf")));
        QVERIFY(LeConfiguracao(arquivo)->banco.isEmpty()); // no file: no settings
        Grava(arquivo, "# catálogo do escritório\n\nbanco = srv/3051:/srv/DBLUMINARIA.FDB\nUSUARIO=ana\n  senha = s3 gr=edo  \n");
        const auto c = LeConfiguracao(arquivo);
        QVERIFY(c);
        QCOMPARE(c->banco, QStringLiteral("srv/3051:/srv/DBLUMINARIA.FDB"));
        QCOMPARE(c->usuario, QStringLiteral("ana"));
        QCOMPARE(c->senha, QStringLiteral("s3 gr=edo"));
        {
            Ambiente u("VELTRA_USUARIO", {}), s("VELTRA_SENHA", {}), iu("ISC_USER", "isc"), is("ISC_PASSWORD", "iscsenha");
            QCOMPARE(CredenciaisServidor(*c).usuario, QStringLiteral("ana"));
            QCOMPARE(CredenciaisServidor(*c).senha, QStringLiteral("s3 gr=edo"));
            QCOMPARE(CredenciaisServidor({}).usuario, QStringLiteral("isc"));
            QCOMPARE(CredenciaisServidor({}).senha, QStringLiteral("iscsenha"));
            Ambiente vu("VELTRA_USUARIO", "bia"), vs("VELTRA_SENHA", "outra");
            QCOMPARE(CredenciaisServidor(*c).usuario, QStringLiteral("bia"));
            QCOMPARE(CredenciaisServidor(*c).senha, QStringLiteral("outra"));
        }
        {
            Ambiente u("VELTRA_USUARIO", {}), s("VELTRA_SENHA", {}), iu("ISC_USER", {}), is("ISC_PASSWORD", {});
            QCOMPARE(CredenciaisServidor({}).usuario, QString());
            QCOMPARE(CredenciaisServidor({}).senha, QString());
        }
        Grava(arquivo, "banco = /x.fdb\nservidor = srv\n");
        QCOMPARE(LeConfiguracao(arquivo).Motivo(),
                 QStringLiteral("Arquivo de configuração %1, linha 2: use \"banco = ...\", \"usuario = ...\" ou \"senha = ...\".").arg(arquivo));
        // A settings file that cannot be read stops the start with that message.
        apoio::DialogosRoteirizados dialogos;
        TDmDados dados;
        QVERIFY(!dados.ConectaConfigurado(Mensagem));
        QCOMPARE(dialogos.mensagens, QStringList{QStringLiteral("ERRO: ") + LeConfiguracao(arquivo).Motivo()});
        QFile::remove(arquivo);
    }

    // What the user is told when the server refuses or cannot be reached: the connection
    // message with the server's own words and what to do.
    void conexaoRecusada_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<QString>("orientacao");
        const QString login = QStringLiteral("O que fazer: confira o usuário e a senha do servidor (VELTRA_USUARIO e VELTRA_SENHA, "
                                             "ou usuario e senha em %1).");
        QTest::newRow("senha errada") << "senha" << "Your user name and password are not defined" << login;
        QTest::newRow("sem usuário") << "usuario" << "Your user name and password are not defined" << login;
        QTest::newRow("porta sem servidor") << "porta" << "Unable to complete network request"
                                            << "O que fazer: confira se o servidor está ligado e acessível pela rede, se o Firebird "
                                               "está em execução nele e se o nome e a porta do servidor estão certos.";
        QTest::newRow("caminho inexistente") << "caminho" << "No such file or directory"
                                             << "O que fazer: confira o caminho do catálogo no servidor (o caminho é o do servidor, "
                                                "não o deste computador).";
    }
    void conexaoRecusada()
    {
        SERVIDOR();
        QFETCH(QString, qual);
        QFETCH(QString, trecho);
        QFETCH(QString, orientacao);
        DestinoBanco destino = vServidor->Destino(vBanco->Caminho());
        Credenciais credenciais = vServidor->Administrador();
        if (qual == QLatin1String("senha"))
            credenciais.senha = QStringLiteral("errada");
        if (qual == QLatin1String("usuario"))
            credenciais = {};
        if (qual == QLatin1String("porta"))
            destino.porta = vServidor->Porta() + 1;
        if (qual == QLatin1String("caminho"))
            destino.caminho = vBanco->Pasta() + QStringLiteral("/NAOEXISTE.FDB");
        Ambiente iu("ISC_USER", {}), is("ISC_PASSWORD", {});
        apoio::DialogosRoteirizados dialogos;
        TDmDados dados;
        QVERIFY(!dados.ConectaServidor(Mensagem, destino, credenciais));
        QCOMPARE(dialogos.mensagens.size(), 1);
        const QStringList partes = dialogos.mensagens[0].split(QLatin1Char('\n'));
        QCOMPARE(partes.size(), 2);
        QVERIFY2(partes[0].startsWith(QStringLiteral("ERRO: ")) && partes[0].contains(trecho)
                     && partes[0].endsWith(QStringLiteral(" - Comunique ao suporte Norvik.")),
                 qPrintable(partes[0]));
        QCOMPARE(partes[1], orientacao.contains(QLatin1String("%1")) ? orientacao.arg(ArquivoConfiguracao()) : orientacao);
        QVERIFY(!dados.Conectado());
    }

    // The settings file names the server and a user of the office's (made as the README says);
    // the program's start connects to it, and a calculation reads its factor there.
    void conectaPelaConfiguracaoECalcula()
    {
        SERVIDOR();
        QVERIFY(Conecta());
        {
            QSqlQuery q(ConexaoPrograma());
            for (const char *sql : {"CREATE USER VELTRA PASSWORD 'escritorio'", "GRANT ALL ON TB_LUMINARIA TO USER VELTRA",
                                    "GRANT ALL ON TB_IES TO USER VELTRA", "GRANT USAGE ON GENERATOR GEN_TB_LUMINARIA_ID TO USER VELTRA",
                                    "GRANT USAGE ON GENERATOR GEN_TB_IES_ID TO USER VELTRA"})
                QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
        }
        DmDados = nullptr;
        vDados.reset();
        Grava(ArquivoConfiguracao(), QStringLiteral("banco = %1\nusuario = VELTRA\nsenha = escritorio\n")
                                         .arg(vServidor->Destino(vBanco->Caminho()).Texto())
                                         .toUtf8());
        apoio::DialogosRoteirizados dialogos;
        vDados = std::make_unique<TDmDados>();
        DmDados = vDados.get();
        QVERIFY(vDados->ConectaConfigurado(Mensagem));
        QCOMPARE(dialogos.mensagens, QStringList());
        QCOMPARE(vDados->CONEXAO_().hostName(), QStringLiteral("127.0.0.1"));
        QFile::remove(ArquivoConfiguracao());
        QCOMPARE(Valor("SELECT CURRENT_USER FROM RDB$DATABASE").toString(), QStringLiteral("VELTRA"));
        const ExecucaoCalculo x = CalculaDados(apoio::SalaExemplo(), TipoCalculo::Geral, LeitorCavidade(ConexaoPrograma()), QSize(849, 302));
        QVERIFY2(!x.falha, qPrintable(x.falha ? x.falha->mensagem : QString()));
        QCOMPARE(x.resultado.FatorUT, 0.73);
        QVERIFY(x.temGrade);
    }

    // Two users change the same luminaire: the second is told and nothing is overwritten;
    // changes to different fields both stay.
    void doisUsuarios()
    {
        SERVIDOR();
        QVERIFY(Conecta());
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(ConexaoPrograma(), QStringLiteral("OUTRO_USUARIO"));
        QVERIFY2(outra.open(), qPrintable(outra.lastError().text()));
        {
            const TManutencaoDados ana(ConexaoPrograma(), TabelaLuminarias());
            const TManutencaoDados bia(outra, TabelaLuminarias());
            const int desc = ana.Tabela().Indice(QStringLiteral("DESLUM"));
            const int qtd = ana.Tabela().Indice(QStringLiteral("QTDLAM"));
            auto le = [](const TManutencaoDados &d) {
                const auto r = d.LeRegistros(1);
                return r ? r->value(0) : Registro();
            };
            QCOMPARE(le(ana).value(0).toInt(), 1);

            // Both read, Ana saves, Bia saves the same field from what she read.
            const Registro lido = le(ana);
            QCOMPARE(le(bia), lido);
            Registro deAna = lido, deBia = lido;
            deAna[desc] = QStringLiteral("DA ANA");
            deBia[desc] = QStringLiteral("DA BIA");
            QVERIFY(ana.Altera(lido, deAna));
            QCOMPARE(bia.Altera(lido, deBia).Motivo(), kRecusado);
            QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("DA ANA"));
            // Reloaded, her change goes through.
            const Registro relido = le(bia);
            deBia = relido;
            deBia[desc] = QStringLiteral("DA BIA");
            QVERIFY(bia.Altera(relido, deBia));
            QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("DA BIA"));

            // Different fields of the same row: both changes stay.
            const Registro base = le(ana);
            deAna = base;
            deBia = base;
            deAna[qtd] = qlonglong(4);
            deBia[desc] = QStringLiteral("SO A DESCRICAO");
            QVERIFY(ana.Altera(base, deAna));
            QVERIFY(bia.Altera(base, deBia));
            QCOMPARE(Valor("SELECT QTDLAM FROM TB_LUMINARIA WHERE ID = 1").toLongLong(), 4);
            QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("SO A DESCRICAO"));

            // Another program holds the row changed in a transaction still open when Bia saves:
            // the engine's own update conflict, in the same words.
            const Registro antes = le(bia);
            QSemaphore alterou, pode;
            const QString nomeOutra = outra.connectionName();
            QThread *outroPrograma = QThread::create([&] {
                {
                    QSqlDatabase terceira = QSqlDatabase::cloneDatabase(nomeOutra, QStringLiteral("TERCEIRO"));
                    terceira.open();
                    terceira.transaction();
                    QSqlQuery q(terceira);
                    q.exec(QStringLiteral("UPDATE TB_LUMINARIA SET DESLUM = 'DO TERCEIRO' WHERE ID = 1"));
                    alterou.release();
                    pode.acquire();
                    QThread::msleep(300); // Bia's statement is waiting for this row by now
                    terceira.commit();
                    terceira.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("TERCEIRO"));
            });
            outroPrograma->start();
            alterou.acquire();
            pode.release();
            deBia = antes;
            deBia[desc] = QStringLiteral("DE NOVO BIA");
            QCOMPARE(bia.Altera(antes, deBia).Motivo(), kRecusado);
            outroPrograma->wait();
            delete outroPrograma;
            QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("DO TERCEIRO"));

            // A row deleted meanwhile is no row to change silently either.
            QVERIFY(ana.Insere({5, QStringLiteral("APAGADA")}));
            const Registro apagada = bia.LeRegistros(5)->value(0);
            QVERIFY(ana.Exclui(5));
            Registro mudada = apagada;
            mudada[desc] = QStringLiteral("MUDADA");
            QCOMPARE(bia.Altera(apagada, mudada).Motivo(), kRecusado);
            QCOMPARE(Valor("SELECT COUNT(*) FROM TB_LUMINARIA WHERE ID = 5").toLongLong(), 0);
        }
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("OUTRO_USUARIO"));
    }

    // The server stops under the running program: every action says so and the program goes
    // on; a change being saved is refused whole and kept; once the server is back, the next
    // action reconnects and the same change is saved.
    void servidorCaiEVolta()
    {
        SERVIDOR();
        QVERIFY(Conecta());
        const TManutencaoDados manutencao(ConexaoPrograma(), TabelaLuminarias());
        const Registro lido = manutencao.LeRegistros(1)->value(0);
        QVERIFY(!lido.isEmpty());
        Registro alterado = lido;
        alterado[manutencao.Tabela().Indice(QStringLiteral("DESLUM"))] = QStringLiteral("DEPOIS DA QUEDA");

        vServidor->Para();
        const QString perdida = QString::fromUtf8(kMsgConexaoPerdida);
        const auto lista = DescreveConsulta(ConexaoPrograma(), ConsultaLuminarias());
        QVERIFY(!lista);
        QVERIFY2(lista.Motivo().contains(perdida), qPrintable(lista.Motivo()));
        const ExecucaoCalculo x = CalculaDados(apoio::SalaExemplo(), TipoCalculo::Geral, LeitorCavidade(ConexaoPrograma()), QSize(849, 302));
        QVERIFY(x.falha);
        QVERIFY2(x.falha->mensagem.startsWith(QStringLiteral("Não foi possível ler o fator UT no catálogo: ")), qPrintable(x.falha->mensagem));
        const auto gravou = manutencao.Altera(lido, alterado);
        QVERIFY(!gravou);
        QVERIFY2(gravou.Motivo().startsWith(QStringLiteral("Registro não gravado: ")), qPrintable(gravou.Motivo()));

        QVERIFY(!manutencao.LeRegistros(1));
        QVERIFY2(vServidor->Inicia(), qPrintable(vServidor->Falha()));
        // The maintenance form's own reads reconnect as well.
        QVERIFY(manutencao.LeRegistros(1));
        const auto denovo = DescreveConsulta(ConexaoPrograma(), ConsultaLuminarias());
        QVERIFY2(denovo, qPrintable(denovo ? QString() : denovo.Motivo()));
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), lido[1].toString()); // nothing half-written
        QVERIFY(manutencao.Altera(lido, alterado));
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("DEPOIS DA QUEDA"));
    }

    // The luminaire form on the server, as a user sees it: a save while the server is down, and
    // a save over another user's change, each refused with its message, the typed change kept
    // on screen and under change, the stored row untouched; the first saved once the server is back.
    void formularioGuardaAAlteracao()
    {
        SERVIDOR();
        QVERIFY(Conecta());
        apoio::DialogosRoteirizados d;
        TManLuminaria f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto digita = [](QLineEdit *e, const QString &texto) {
            e->selectAll();
            QTest::keyClicks(e, texto);
        };
        const QString antes = Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString();

        f.BTN_EDITAR->click();
        digita(f.EDT_DESCRICAO, QStringLiteral("NA QUEDA"));
        vServidor->Para();
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QVERIFY2(d.mensagens[0].startsWith(QStringLiteral("Registro não gravado: ") + QString::fromUtf8(kMsgConexaoPerdida)),
                 qPrintable(d.mensagens[0]));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(f.EDT_DESCRICAO->text(), QStringLiteral("NA QUEDA"));
        QVERIFY2(vServidor->Inicia(), qPrintable(vServidor->Falha()));
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), antes);
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("NA QUEDA"));

        f.BTN_EDITAR->click();
        digita(f.EDT_DESCRICAO, QStringLiteral("MINHA"));
        {
            QSqlDatabase outra = QSqlDatabase::cloneDatabase(ConexaoPrograma(), QStringLiteral("OUTRO_USUARIO"));
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            QVERIFY(q.exec(QStringLiteral("UPDATE TB_LUMINARIA SET DESLUM = 'DO OUTRO' WHERE ID = 1")));
            q = QSqlQuery();
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("OUTRO_USUARIO"));
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens, (QStringList{d.mensagens.value(0), kRecusado}));
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Editando);
        QCOMPARE(f.EDT_DESCRICAO->text(), QStringLiteral("MINHA"));
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("DO OUTRO"));

        // Reloaded through the search, the other user's value shows and the change goes through.
        f.BTN_CANCELAR->click();
        f.BTN_PESQUISAR->click();
        QTest::keyClicks(f.EDT_PESQUISA, "1");
        QTest::keyClick(f.EDT_PESQUISA, Qt::Key_Return);
        QCOMPARE(f.EDT_DESCRICAO->text(), QStringLiteral("DO OUTRO"));
        f.BTN_EDITAR->click();
        digita(f.EDT_DESCRICAO, QStringLiteral("MINHA"));
        d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(d.mensagens.size(), 2);
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(Valor("SELECT DESLUM FROM TB_LUMINARIA WHERE ID = 1").toString(), QStringLiteral("MINHA"));
        QCOMPARE(d.perguntas, QStringList(4, QStringLiteral("Confirma gravação do registro ?")));
    }
};

QTEST_MAIN(TstServidor)
#include "tst_servidor.moc"
