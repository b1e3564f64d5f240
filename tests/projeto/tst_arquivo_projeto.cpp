#include "projeto/arquivo_projeto.h"
#include "projeto/recalculo_projeto.h"

#include "calc/numeros.h"
#include "data/cavidade.h"
#include "tests/support/apoio.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A known catalogue: luminaire 1 (2 x 3000 lm, 0,30 x 1,25 m) with the tables of the light and
// medium rooms, luminaire 2 (1 x 3600 lm) with the light one.
std::unique_ptr<apoio::BancoTemporario> Catalogo()
{
    auto banco = std::make_unique<apoio::BancoTemporario>();
    if (!banco->Valido())
        return banco;
    const bool ok = banco->InsereLuminaria(1, QStringLiteral("CALHA 2X32W"), 2, 3000, 0.30, 1.25)
                    && banco->InsereLuminaria(2, QStringLiteral("PAINEL LED"), 1, 3600, 0.62, 0.62)
                    && banco->InsereFator(1, 1, 80, 70, 20, {70, 67, 63, 59, 54, 51, 48, 45, 44, 42})
                    && banco->InsereFator(2, 1, 70, 50, 20, {66, 63, 59, 54, 48, 44, 41, 38, 37, 35})
                    && banco->InsereFator(3, 2, 80, 70, 20, {90, 86, 82, 76, 70, 66, 62, 58, 56, 53});
    if (!ok)
        qWarning("catálogo de teste incompleto");
    return banco;
}

EntradasAmbiente Sala(const QString &nome, const QString &codigo)
{
    EntradasAmbiente e;
    e.NomeAmbiente = nome;
    e.Largura = QStringLiteral("8,00");
    e.Comprimento = QStringLiteral("10,00");
    e.Altura = QStringLiteral("3,00");
    e.PlanoTrabalho = QStringLiteral("0,80");
    e.AlturaInstalacao = QStringLiteral("3,00");
    e.Atividade = QStringLiteral("Escritórios");
    e.Iluminancia = QStringLiteral("500");
    e.Luminaria.Codigo = codigo;
    return e;
}

// The room as the window holds it after its calculation: the luminaire as the picker gives it,
// the figures of the calculation, the grid fields showing the result's grid.
Ambiente Calculado(EntradasAmbiente e, const QSqlDatabase &conexao)
{
    CatalogoProjeto catalogo(conexao);
    if (const auto l = catalogo.Luminaria(e.Luminaria.Codigo); l && *l)
        e.Luminaria = **l;
    const ExecucaoCalculo x = CalculaAmbiente(e, LeitorCavidade(conexao));
    if (x.temGrade) {
        e.Linhas = FormataInteiroMilhar(x.resultado.Linhas);
        e.Colunas = FormataInteiroMilhar(x.resultado.Colunas);
    }
    Ambiente a;
    a.entradas = e;
    a.figuras = FigurasDe(x);
    return a;
}

// Five rooms that use every input: the three environment types and the table's, each
// cleanliness, a turned grid the user chose, a room never calculated and one the calculation stopped.
Projeto Predio(const QSqlDatabase &conexao)
{
    QList<Ambiente> ambientes;
    ambientes << Calculado(Sala(QStringLiteral("SALA 1"), QStringLiteral("1")), conexao);

    EntradasAmbiente reuniao = Sala(QStringLiteral("SALA \"2\" – REUNIÃO/ÇÃO"), QStringLiteral("1"));
    reuniao.TipoAmbiente = QStringLiteral("Médio");
    reuniao.Teto = QStringLiteral("70");
    reuniao.Parede = QStringLiteral("50");
    reuniao.CondicaoAmbiente = QStringLiteral("Sujo");
    reuniao.Rotacao = true;
    reuniao.Linhas = QStringLiteral("2");
    reuniao.Colunas = QStringLiteral("6");
    ambientes << Calculado(reuniao, conexao);

    EntradasAmbiente corredor = Sala(QStringLiteral("CORREDOR"), QStringLiteral("2"));
    corredor.Largura = QStringLiteral("2,50");
    corredor.Comprimento = QStringLiteral("1.250,75");
    corredor.TipoAmbiente = QStringLiteral("Outro");
    corredor.CondicaoAmbiente = QStringLiteral("Médio");
    corredor.Iluminancia = QStringLiteral("150");
    corredor.Atividade = QStringLiteral("Outro");
    ambientes << Calculado(corredor, conexao);

    Ambiente deposito; // typed halfway, never calculated, no luminaire
    deposito.entradas.NomeAmbiente = QStringLiteral("DEPÓSITO");
    deposito.entradas.Largura = QStringLiteral("4,25");
    deposito.entradas.Comprimento = QString();
    deposito.entradas.TipoAmbiente = QStringLiteral("Escuro");
    deposito.entradas.Teto = QStringLiteral("30");
    deposito.entradas.Parede = QStringLiteral("10");
    deposito.entradas.Iluminancia = QString();
    ambientes << deposito;

    EntradasAmbiente escada = Sala(QStringLiteral("ESCADA"), QStringLiteral("1"));
    escada.AlturaInstalacao = QStringLiteral("0,80"); // at the work plane: no index
    ambientes << Calculado(escada, conexao);

    Projeto p;
    p.DefineAmbientes(ambientes);
    return p;
}

QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GravaArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// A one-room file changed by `muda` (the room is ambientes[0]).
QByteArray Mexido(const std::function<void(QJsonObject &raiz, QJsonObject &ambiente)> &muda)
{
    Ambiente a;
    a.entradas = Sala(QStringLiteral("SALA"), QStringLiteral("1"));
    a.entradas.Luminaria = {QStringLiteral("1"), QStringLiteral("L"), QStringLiteral("3000"), QStringLiteral("2"),
                            QStringLiteral("0,30"), QStringLiteral("1,25"), QString()};
    a.figuras = FigurasAmbiente{};
    Projeto p;
    p.DefineAmbientes({a});
    QJsonObject raiz = QJsonDocument::fromJson(ProjetoEmJson(p)).object();
    const QJsonArray original = raiz.value("ambientes").toArray();
    QJsonObject ambiente = original.at(0).toObject();
    muda(raiz, ambiente);
    if (raiz.value("ambientes").toArray() == original) { // the list itself was left alone
        QJsonArray lista = original;
        lista[0] = ambiente;
        raiz.insert("ambientes", lista);
    }
    return QJsonDocument(raiz).toJson();
}

// Sets one field of the room, or of its "luminaria" or "resultado" object ("luminaria.codigo").
QByteArray ComCampo(const QString &campo, const QJsonValue &valor)
{
    return Mexido([&](QJsonObject &, QJsonObject &a) {
        if (!campo.contains('.')) {
            a.insert(campo, valor);
            return;
        }
        const QString objeto = campo.section('.', 0, 0);
        QJsonObject o = a.value(objeto).toObject();
        o.insert(campo.section('.', 1), valor);
        a.insert(objeto, o);
    });
}

QByteArray SemCampo(const QString &campo)
{
    return Mexido([&](QJsonObject &, QJsonObject &a) { a.remove(campo); });
}

} // namespace

class TesteArquivoProjeto : public QObject {
    Q_OBJECT

    // One catalogue at a time: each is the program's connection while it lives. The known one
    // serves every test but the last; tests that change it change luminaires of their own.
    std::unique_ptr<apoio::BancoTemporario> vBanco;
    QTemporaryDir vPasta;

private slots:
    void initTestCase()
    {
        QVERIFY(vPasta.isValid());
        vBanco = Catalogo();
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
    }
    void cleanupTestCase() { vBanco.reset(); }

    // Every input and every figure of every room comes back as it was saved; a second save of the
    // opened project writes the same bytes.
    void salvaEReabre()
    {
        const Projeto original = Predio(vBanco->Conexao());
        QCOMPARE(original.Quantidade(), 5);
        QVERIFY(original.AmbienteEm(0).figuras->temDistribuicao);
        QCOMPARE(original.AmbienteEm(1).figuras->resultado.Colunas, 6);
        QVERIFY(!original.AmbienteEm(4).figuras->falha.isEmpty());

        const QString arquivo = vPasta.filePath(QStringLiteral("Prédio A.veltra"));
        const auto salvo = SalvaProjeto(original, arquivo);
        QVERIFY2(salvo, qPrintable(salvo.Motivo()));
        const auto aberto = AbreProjeto(arquivo);
        QVERIFY2(aberto, qPrintable(aberto.Motivo()));
        QCOMPARE(aberto->Quantidade(), original.Quantidade());
        for (qsizetype i = 0; i < original.Quantidade(); ++i) {
            QCOMPARE(aberto->AmbienteEm(i).entradas, original.AmbienteEm(i).entradas);
            QVERIFY2(aberto->AmbienteEm(i) == original.AmbienteEm(i), qPrintable(QString::number(i)));
        }
        QCOMPARE(aberto->Nome(), QStringLiteral("Prédio A"));
        QCOMPARE(aberto->Arquivo(), arquivo);
        QVERIFY(!aberto->Modificado());

        const QByteArray conteudo = LeArquivo(arquivo);
        QVERIFY(conteudo.contains("\"formato\": \"veltra-projeto\""));
        QVERIFY(conteudo.contains("\"versao\": 1"));
        QVERIFY(conteudo.contains("\"largura\": 8,") || conteudo.contains("\"largura\": 8\n"));
        QVERIFY(SalvaProjeto(*aberto, arquivo));
        QCOMPARE(LeArquivo(arquivo), conteudo);
        // Edited by hand in an editor that marks its UTF-8: the same project.
        QVERIFY(GravaArquivo(arquivo, "\xEF\xBB\xBF" + conteudo));
        const auto editado = AbreProjeto(arquivo);
        QVERIFY2(editado && editado->Ambientes() == original.Ambientes(), qPrintable(editado.Motivo()));

        // Recalculated against the catalogue it was made with, nothing is marked.
        Projeto recalculado = *aberto;
        QVERIFY(RecalculaProjeto(recalculado, vBanco->Conexao()));
        QVERIFY(!recalculado.Modificado());
        QVERIFY(recalculado.Ambientes() == aberto->Ambientes());
    }

    // A file that is no project, a damaged one, one from a newer version, and fields missing,
    // wrongly typed or absurd: refused naming the file and the problem.
    void arquivoRecusado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("problema");
        const QByteArray bom = Mexido([](QJsonObject &, QJsonObject &) {});
        QTest::newRow("vazio") << QByteArray() << "o conteúdo não é JSON válido (erro perto do caractere 1)";
        QTest::newRow("não é JSON") << QByteArray("PK\x03\x04 zip") << "o conteúdo não é JSON válido (erro perto do caractere 2)";
        QTest::newRow("cortado ao meio") << bom.left(bom.size() / 2) << QString();
        QTest::newRow("outro JSON") << QByteArray("[1, 2]") << "o arquivo não é um projeto do Veltra";
        QTest::newRow("outro formato") << QByteArray(R"({"formato": "planilha", "versao": 1})") << "o arquivo não é um projeto do Veltra";
        QTest::newRow("versão mais nova")
            << Mexido([](QJsonObject &r, QJsonObject &a) { r.insert("versao", 2); a.insert("campoNovo", 1); })
            << "foi gravado por uma versão mais nova do Veltra (formato 2); esta versão lê projetos até o formato 1. "
               "Atualize o programa para abri-lo";
        QTest::newRow("versão em texto") << Mexido([](QJsonObject &r, QJsonObject &) { r.insert("versao", "1"); })
                                         << "o campo \"versao\" do arquivo deve ser um número";
        QTest::newRow("sem ambientes") << Mexido([](QJsonObject &r, QJsonObject &) { r.insert("ambientes", QJsonArray()); })
                                       << "o projeto não tem nenhum ambiente";
        QTest::newRow("ambiente não é objeto")
            << Mexido([](QJsonObject &r, QJsonObject &a) { r.insert("ambientes", QJsonArray{a, 7}); })
            << "o ambiente 2 deve ser um objeto";
        QTest::newRow("sem largura") << SemCampo("largura") << "falta o campo \"largura\" no ambiente 1";
        QTest::newRow("largura em texto") << ComCampo("largura", "8,00") << "o campo \"largura\" do ambiente 1 deve ser um número";
        QTest::newRow("largura negativa") << ComCampo("largura", -3) << "o campo \"largura\" do ambiente 1 não pode ser negativo";
        QTest::newRow("largura absurda") << ComCampo("largura", 1e300)
                                         << "o campo \"largura\" do ambiente 1 deve estar entre 0 e 999999999999999";
        QTest::newRow("linhas fracionárias") << ComCampo("linhas", 2.5) << "o campo \"linhas\" do ambiente 1 deve ser um número inteiro";
        QTest::newRow("refletância 150") << ComCampo("refletanciaTeto", 150)
                                         << "o campo \"refletanciaTeto\" do ambiente 1 deve estar entre 0 e 100";
        QTest::newRow("rotação em texto") << ComCampo("rotacao", "sim") << "o campo \"rotacao\" do ambiente 1 deve ser true ou false";
        QTest::newRow("tipo desconhecido") << ComCampo("tipoAmbiente", "Azul")
                                           << "o campo \"tipoAmbiente\" do ambiente 1 deve ser um de: Claro, Médio, Escuro, Outro";
        QTest::newRow("nome numérico") << ComCampo("nome", 12) << "o campo \"nome\" do ambiente 1 deve ser um texto";
        QTest::newRow("nome de 10 MB") << ComCampo("nome", QString(10 * 1024 * 1024, 'A'))
                                       << "o campo \"nome\" do ambiente 1 tem mais de 1.000 caracteres";
        QTest::newRow("luminária em lista") << ComCampo("luminaria", QJsonArray{1})
                                            << "o campo \"luminaria\" do ambiente 1 deve ser um objeto";
        QTest::newRow("código zero") << ComCampo("luminaria.codigo", 0)
                                     << "o campo \"codigo\" da luminária do ambiente 1 deve estar entre 1 e 2.147.483.647";
        QTest::newRow("sem fluxo") << Mexido([](QJsonObject &, QJsonObject &a) {
            QJsonObject l = a.value("luminaria").toObject();
            l.remove("fluxoLampada");
            a.insert("luminaria", l);
        }) << "falta o campo \"fluxoLampada\" na luminária do ambiente 1";
        QTest::newRow("contagem negativa") << ComCampo("resultado.numLuminarias", -1)
                                           << "o campo \"numLuminarias\" do resultado do ambiente 1 não pode ser negativo";
        QJsonArray milhao;
        for (int i = 0; i < 1000000; ++i)
            milhao.append(QJsonObject());
        QTest::newRow("um milhão de ambientes")
            << QJsonDocument(QJsonObject{{"formato", "veltra-projeto"}, {"versao", 1}, {"ambientes", milhao}}).toJson(QJsonDocument::Compact)
            << "o projeto tem 1.000.000 ambientes; o limite é 2.000";
        QTest::newRow("17 MB") << bom + QByteArray(17 * 1024 * 1024 - bom.size(), ' ')
                               << "o arquivo tem 17 MB; um projeto tem no máximo 16 MB";
    }
    void arquivoRecusado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, problema);
        const QString arquivo = vPasta.filePath(QStringLiteral("ruim.veltra"));
        QVERIFY(GravaArquivo(arquivo, conteudo));
        const auto aberto = AbreProjeto(arquivo);
        QVERIFY(!aberto);
        const QString inicio = QStringLiteral("Não foi possível abrir o projeto \"%1\": ").arg(arquivo);
        if (problema.isEmpty()) // where a damaged file breaks depends on the cut: the start is enough
            QVERIFY2(aberto.Motivo().startsWith(inicio + "o conteúdo não é JSON válido"), qPrintable(aberto.Motivo()));
        else
            QCOMPARE(aberto.Motivo(), inicio + problema + '.');
        QCOMPARE(LeArquivo(arquivo), conteudo); // reading never writes
    }

    void arquivoInacessivel()
    {
        const QString ausente = vPasta.filePath(QStringLiteral("nada.veltra"));
        QCOMPARE(AbreProjeto(ausente).Motivo(),
                 QStringLiteral("Não foi possível abrir o projeto \"%1\": o arquivo não existe.").arg(ausente));
        QCOMPARE(AbreProjeto(vPasta.path()).Motivo(),
                 QStringLiteral("Não foi possível abrir o projeto \"%1\": é uma pasta, não um arquivo.").arg(vPasta.path()));
    }

    // A write that fails leaves the old file as it was and no temporary file behind.
    void salvaSemPerderOAnterior_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("problema");
        QTest::newRow("disco cheio") << "cheio" << "a gravação falhou (disco cheio?)";
        QTest::newRow("pasta sem escrita") << "somenteLeitura"
                                           << "não foi possível criar um arquivo na pasta \"%1\" (sem permissão de escrita?)";
        QTest::newRow("nome longo demais") << "nome" << "o campo \"nome\" do ambiente 1 tem mais de 1.000 caracteres";
    }
    void salvaSemPerderOAnterior()
    {
        QFETCH(QString, caso);
        QFETCH(QString, problema);
        if (caso == "somenteLeitura" && geteuid() == 0)
            QSKIP("o administrador escreve em qualquer pasta");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("obra.veltra"));
        Projeto antigo;
        QVERIFY(SalvaProjeto(antigo, arquivo));
        const QByteArray anterior = LeArquivo(arquivo);

        Projeto novo;
        for (int i = 0; i < 40; ++i)
            QVERIFY(novo.Adiciona()); // larger than the limit below
        if (caso == "nome") {
            Ambiente a = novo.AmbienteEm(0);
            a.entradas.NomeAmbiente = QString(1001, 'X');
            QVERIFY(novo.DefineAmbiente(0, a));
        }
        Resultado<> salvo;
        if (caso == "cheio") {
            // The file size limit fails the write as a full disk does.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit antes{};
            getrlimit(RLIMIT_FSIZE, &antes);
            rlimit limite = antes;
            limite.rlim_cur = 4096;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &limite) == 0);
            salvo = SalvaProjeto(novo, arquivo);
            setrlimit(RLIMIT_FSIZE, &antes);
        } else if (caso == "somenteLeitura") {
            QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            salvo = SalvaProjeto(novo, arquivo);
            QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            salvo = SalvaProjeto(novo, arquivo);
        }
        QVERIFY(!salvo);
        QCOMPARE(salvo.Motivo(), QStringLiteral("Não foi possível salvar o projeto \"%1\": %2. O arquivo anterior continua como estava.")
                                     .arg(arquivo, problema.contains("%1") ? problema.arg(pasta.path()) : problema));
        QCOMPARE(LeArquivo(arquivo), anterior);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("obra.veltra")});
        QVERIFY(AbreProjeto(arquivo));
    }

    // Opened against today's catalogue: what changed since the save is marked, the saved figures
    // and luminaire stay beside the new ones, and a room whose catalogue rows did not change is
    // left alone.
    void recalculoContraOCatalogo_data()
    {
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<bool>("ausente");
        QTest::addColumn<bool>("dados");
        QTest::addColumn<bool>("tabela");
        QTest::addColumn<bool>("figuras");
        // %1: the row's own luminaire; %2 the table row it uses (80/70/20), %3 another (70/50/20).
        QTest::newRow("nada mudou") << QStringList{} << false << false << false << false;
        QTest::newRow("luminária excluída")
            << QStringList{"DELETE FROM TB_IES WHERE IDLUM = %1", "DELETE FROM TB_LUMINARIA WHERE ID = %1"} << true << false
            << false << false;
        QTest::newRow("fluxo mudou") << QStringList{"UPDATE TB_LUMINARIA SET FLXLAM = 2000 WHERE ID = %1"} << false << true
                                     << false << true;
        QTest::newRow("só a descrição mudou") << QStringList{"UPDATE TB_LUMINARIA SET DESLUM = 'CALHA NOVA' WHERE ID = %1"}
                                              << false << true << false << false;
        QTest::newRow("fator usado mudou") << QStringList{"UPDATE TB_IES SET C3 = 50 WHERE IDCODIGO = %2"} << false << false
                                           << true << true;
        QTest::newRow("outra linha da tabela") << QStringList{"UPDATE TB_IES SET C3 = 50 WHERE IDCODIGO = %3"} << false
                                               << false << true << false;
        QTest::newRow("linha nova na tabela")
            << QStringList{"INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, PAREDE, PLATRB, C3) VALUES (%3 + 1, %1, 30, 10, 20, 40)"}
            << false << false << true << false;
        QTest::newRow("outra luminária mudou") << QStringList{"UPDATE TB_IES SET C3 = 10 WHERE IDLUM = 2"} << false << false
                                               << false << false;
    }
    void recalculoContraOCatalogo()
    {
        QFETCH(QStringList, mudancas);
        QFETCH(bool, ausente);
        QFETCH(bool, dados);
        QFETCH(bool, tabela);
        QFETCH(bool, figuras);
        const auto &banco = vBanco;
        static int proximo = 10;
        const int id = proximo++;
        QVERIFY(banco->InsereLuminaria(id, QStringLiteral("CALHA 2X32W"), 2, 3000, 0.30, 1.25));
        QVERIFY(banco->InsereFator(id * 10, id, 80, 70, 20, {70, 67, 63, 59, 54, 51, 48, 45, 44, 42}));
        QVERIFY(banco->InsereFator(id * 10 + 1, id, 70, 50, 20, {66, 63, 59, 54, 48, 44, 41, 38, 37, 35}));
        const QString codigo = QString::number(id);
        Projeto p;
        p.DefineAmbientes({Calculado(Sala(QStringLiteral("SALA 1"), codigo), banco->Conexao())});
        const Ambiente salvo = p.AmbienteEm(0);
        QVERIFY(salvo.figuras && salvo.figuras->temDistribuicao);
        const QString arquivo = vPasta.filePath(QStringLiteral("recalculo.veltra"));
        QVERIFY(SalvaProjeto(p, arquivo));
        for (QString sql : mudancas) {
            sql.replace("%1", QString::number(id)).replace("%2", QString::number(id * 10)).replace("%3", QString::number(id * 10 + 1));
            QVERIFY(banco->Executa(sql));
        }

        auto aberto = AbreProjeto(arquivo);
        QVERIFY(aberto);
        QVERIFY(RecalculaProjeto(*aberto, banco->Conexao()));
        const Ambiente &a = aberto->AmbienteEm(0);
        QCOMPARE(a.luminariaAusente, ausente);
        QCOMPARE(a.luminariaMudou, dados);
        QCOMPARE(a.tabelaMudou, tabela);
        QCOMPARE(a.figurasMudaram, figuras);
        QCOMPARE(aberto->Modificado(), a.Marcado());
        if (!a.Marcado()) {
            QVERIFY(a == salvo);
            return;
        }
        // The saved figures and luminaire beside the new ones.
        QVERIFY(a.figurasSalvas && *a.figurasSalvas == *salvo.figuras);
        QVERIFY(a.luminariaSalva && *a.luminariaSalva == salvo.entradas.Luminaria);
        QCOMPARE(a.entradas.NomeAmbiente, salvo.entradas.NomeAmbiente);
        if (ausente) {
            QCOMPARE(a.Avisos(), QStringList{QStringLiteral("A luminária %1 não existe mais no catálogo").arg(id)});
            QCOMPARE(a.figuras->falha, QStringLiteral("A luminária %1 não existe mais no catálogo. Escolha outra").arg(id));
            QVERIFY(!a.figuras->temIndiceFator);
            QCOMPARE(a.entradas.Luminaria, salvo.entradas.Luminaria);
            return;
        }
        // The new figures are today's calculation with today's luminaire.
        const Ambiente hoje = Calculado(a.entradas, banco->Conexao());
        QVERIFY(*a.figuras == *hoje.figuras);
        QCOMPARE(a.entradas.Luminaria, hoje.entradas.Luminaria);
        QCOMPARE(a.Avisos().size(), int(dados) + int(tabela) + int(figuras));
        if (dados)
            QVERIFY(a.Avisos().contains(QStringLiteral("Os dados da luminária %1 mudaram no catálogo").arg(id)));
        if (tabela)
            QVERIFY(a.Avisos().contains(QStringLiteral("A tabela de fatores de utilização da luminária %1 mudou").arg(id)));
        // Saved again, the project holds today's values and opens unmarked.
        QVERIFY(SalvaProjeto(*aberto, arquivo));
        auto reaberto = AbreProjeto(arquivo);
        QVERIFY(reaberto && RecalculaProjeto(*reaberto, banco->Conexao()));
        QVERIFY(!reaberto->AmbienteEm(0).Marcado());
    }

    // A catalogue that cannot be read stops the recalculation and leaves the project as it was.
    void catalogoIlegivel()
    {
        Projeto p = Predio(vBanco->Conexao());
        const QList<Ambiente> antes = p.Ambientes();
        p.MarcaSalvo();
        const auto r = RecalculaProjeto(p, QSqlDatabase());
        QVERIFY(!r);
        QVERIFY2(r.Motivo().startsWith(QStringLiteral("Não foi possível recalcular o projeto: ")), qPrintable(r.Motivo()));
        QVERIFY(p.Ambientes() == antes);
        QVERIFY(!p.Modificado());
    }

    // The example project among the fixtures opens against the sample catalogue with every room
    // as it was saved. VELTRA_REFAZ_EXEMPLO=1 writes it again from its inputs (after a change to
    // the sample or the calculation).
    void exemploContraAAmostra()
    {
        const QString exemplo = QStringLiteral(PROJETO_FIXTURES "/exemplo.veltra");
        vBanco.reset(); // the sample takes the program's connection
        apoio::BancoTemporario amostra(apoio::BancoTemporario::Conteudo::Amostra);
        QVERIFY2(amostra.Valido(), qPrintable(amostra.Erro()));
        auto p = AbreProjeto(exemplo);
        QVERIFY2(p, qPrintable(p.Motivo()));
        if (qEnvironmentVariableIsSet("VELTRA_REFAZ_EXEMPLO")) {
            QList<Ambiente> ambientes = p->Ambientes();
            for (Ambiente &a : ambientes)
                a.figuras = FigurasAmbiente{}; // calculated, whatever it held
            p->DefineAmbientes(ambientes);
            QVERIFY(RecalculaProjeto(*p, amostra.Conexao()));
            QVERIFY(SalvaProjeto(*p, exemplo));
            p = AbreProjeto(exemplo);
            QVERIFY(p);
        }
        QVERIFY(p->Quantidade() >= 3);
        QVERIFY(RecalculaProjeto(*p, amostra.Conexao()));
        QVERIFY(!p->Modificado());
        for (const Ambiente &a : p->Ambientes()) {
            QVERIFY2(!a.Marcado(), qPrintable(a.entradas.NomeAmbiente + ": " + a.Avisos().join("; ")));
            QVERIFY2(a.figuras && a.figuras->temDistribuicao, qPrintable(a.entradas.NomeAmbiente));
        }
    }
};

QTEST_MAIN(TesteArquivoProjeto)
#include "tst_arquivo_projeto.moc"
