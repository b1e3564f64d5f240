// Photometric files in the maintenance forms, against a real temporary catalogue read back after
// every write: the utilization-factor import (rows replaced, others kept, all or nothing), the
// luminaire filled from the file with its polar curve, and the plausibility of a typed row.
#include "calc/fotometria.h"
#include "calc/utilizacao.h"
#include "tests/support/apoio.h"
#include "tests/support/modal.h"
#include "ui/common/imagem.h"
#include "ui/maintenance/frm_importa_fotometria.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using apoio::BancoTemporario;
using apoio::DialogosRoteirizados;

namespace {

QString Calha()
{
    return apoio::PastaFonte() + QStringLiteral("/tests/calc/fotometria/calha_2002.ies");
}

// The fixture's factors for one combination, as the reader and the method give them.
QString FatoresDaCalha(Refletancias r)
{
    const LeituraFotometria l = LeArquivoFotometria(Calha());
    const LinhaFatores linha = CalculaTabelaFatores(l.fotometria, {r}).front();
    QStringList s;
    for (int f : linha.fatores)
        s << QString::number(f);
    return s.join(QLatin1Char(','));
}

// Every TB_IES row as text, in code order: what "nothing was written" compares.
QString TabelaIes(const BancoTemporario &b)
{
    return b.Valor(QStringLiteral(
                       "SELECT LIST(L, ' | ') FROM (SELECT IDCODIGO || ':' || IDLUM || ':' || COALESCE(TETO, '-') || '/' || "
                       "COALESCE(PAREDE, '-') || '/' || COALESCE(PLATRB, '-') || ':' || COALESCE(IDCOL, '-') || ':' || "
                       "COALESCE(C1, '-') || ',' || COALESCE(C2, '-') || ',' || COALESCE(C10, '-') AS L FROM TB_IES ORDER BY IDCODIGO)"))
        .toString();
}

QString FatoresNoBanco(const BancoTemporario &b, int idcodigo)
{
    return b.Valor(QStringLiteral("SELECT C1 || ',' || C2 || ',' || C3 || ',' || C4 || ',' || C5 || ',' || C6 || ',' || C7 || ',' || "
                                  "C8 || ',' || C9 || ',' || C10 FROM TB_IES WHERE IDCODIGO = ?"),
                   {idcodigo})
        .toString();
}

bool Prepara(const BancoTemporario &b)
{
    return b.InsereLuminaria(7, QStringLiteral("CALHA")) && b.InsereLuminaria(8, QStringLiteral("OUTRA"))
           && b.InsereLuminaria(9, QStringLiteral("SEM TABELA"))
           && b.InsereFator(1, 7, 80, 70, 20, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1})
           && b.InsereFator(2, 8, 80, 70, 20, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2})
           && b.InsereFator(3, 7, 50, 30, 10, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3})
           && b.Executa(QStringLiteral("INSERT INTO TB_IES (IDCODIGO, IDLUM, TETO, IDCOL, C1) VALUES (4, 7, 30, 5, 40)"))
           && b.Executa(QStringLiteral("UPDATE TB_IES SET IDCOL = 3 WHERE IDCODIGO = 1"))
           && b.Executa(QStringLiteral("SET GENERATOR GEN_TB_IES_ID TO 10"));
}

template <class F>
struct Janela {
    BancoTemporario banco;
    DialogosRoteirizados d;
    std::unique_ptr<F> f;
    QString erro;

    explicit Janela(bool (*prepara)(const BancoTemporario &) = Prepara)
    {
        if (!banco.Valido())
            erro = banco.Erro();
        else if (prepara && !prepara(banco))
            erro = QStringLiteral("linhas de teste recusadas");
        if (!erro.isEmpty())
            return;
        f = std::make_unique<F>();
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get()))
            erro = QStringLiteral("a janela não ficou ativa");
    }
};

void Digita(QLineEdit *e, const QString &texto)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

} // namespace

class TstImportaFotometria : public QObject {
    Q_OBJECT

private slots:
    // The current row's luminaire: its two combinations rewritten in place (codes and order kept),
    // its row without a full combination and the other luminaire's rows kept. Then a luminaire
    // without a table, typed in the window, gets the catalogue's fifteen combinations as new rows.
    void importacaoSubstituiEMantem()
    {
        Janela<TManIes> m;
        QVERIFY2(m.erro.isEmpty(), qPrintable(m.erro));
        TManIes &f = *m.f;
        f.vEscolheFotometria = [] { return Calha(); };
        QCOMPARE(f.EDT_CODIGO_LUMINARIA->text(), QStringLiteral("7"));
        QStringList situacao;
        apoio::QuandoModal<TFrmImportaFotometria>([&](TFrmImportaFotometria *j) {
            QCOMPARE(j->EDT_LUMINARIA->text(), QStringLiteral("7"));
            QCOMPARE(j->LBL_DESCRICAO->text(), QStringLiteral("CALHA"));
            QVERIFY2(j->LBL_FABRICANTE->text().startsWith(QStringLiteral("Luminárias Exemplo Ltda.")),
                     qPrintable(j->LBL_FABRICANTE->text()));
            QCOMPARE(j->LBL_LAMPADAS->text(), QStringLiteral("2 × Fluorescente T8 32 W"));
            QCOMPARE(j->LBL_FLUXO_LAMPADA->text(), QStringLiteral("2.700 lm"));
            QCOMPARE(j->LBL_FLUXO_TOTAL->text(), QStringLiteral("5.400 lm"));
            QCOMPARE(j->LBL_DIMENSOES->text(), QStringLiteral("comprimento 1,22 m × largura 0,30 m × altura 0,08 m"));
            QCOMPARE(j->GRD_FATORES->rowCount(), 2);
            for (int l = 0; l < 2; ++l)
                situacao << j->GRD_FATORES->item(l, 0)->text() + "/" + j->GRD_FATORES->item(l, 13)->text();
            QVERIFY(j->Implausiveis().empty());
            j->BTN_GRAVAR->click();
        });
        f.BTN_IMPORTAR_FOTOMETRIA->click();
        QCOMPARE(situacao, (QStringList{"80/substitui", "50/substitui"}));
        QCOMPARE(m.d.mensagens,
                 QStringList{QStringLiteral("Fatores da luminária 7 gravados: 2 combinação(ões) substituída(s), 0 incluída(s).")});
        QCOMPARE(FatoresNoBanco(m.banco, 1), FatoresDaCalha({80, 70, 20}));
        QCOMPARE(FatoresNoBanco(m.banco, 3), FatoresDaCalha({50, 30, 10}));
        QCOMPARE(m.banco.Valor("SELECT IDLUM || '/' || TETO || '/' || IDCOL FROM TB_IES WHERE IDCODIGO = 1").toString(),
                 QStringLiteral("7/80/3"));
        QCOMPARE(m.banco.Valor("SELECT C1 || '/' || IDCOL FROM TB_IES WHERE IDCODIGO = 4").toString(), QStringLiteral("40/5"));
        QCOMPARE(FatoresNoBanco(m.banco, 2), QStringLiteral("11,10,9,8,7,6,5,4,3,2"));
        QCOMPARE(m.banco.Valor("SELECT COUNT(*) FROM TB_IES").toInt(), 4);
        // The list shows what is stored, on the luminaire's first row.
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(f.EDT_C[9]->text(), FatoresDaCalha({80, 70, 20}).section(',', 9));

        m.d.Limpa();
        int linhas = 0;
        apoio::QuandoModal<TFrmImportaFotometria>([&](TFrmImportaFotometria *j) {
            Digita(j->EDT_LUMINARIA, "9");
            QTest::keyClick(j->EDT_LUMINARIA, Qt::Key_Return); // reads the luminaire, writes nothing
            QVERIFY(j->isVisible());
            QCOMPARE(j->LBL_DESCRICAO->text(), QStringLiteral("SEM TABELA"));
            linhas = j->GRD_FATORES->rowCount();
            QCOMPARE(j->GRD_FATORES->item(0, 13)->text(), QStringLiteral("nova"));
            j->BTN_GRAVAR->click();
        });
        f.BTN_IMPORTAR_FOTOMETRIA->click();
        QCOMPARE(linhas, 15);
        QCOMPARE(m.d.mensagens,
                 QStringList{QStringLiteral("Fatores da luminária 9 gravados: 0 combinação(ões) substituída(s), 15 incluída(s).")});
        QCOMPARE(m.banco.Valor("SELECT COUNT(*) || '/' || MIN(IDCODIGO) || '/' || MAX(IDCODIGO) FROM TB_IES WHERE IDLUM = 9").toString(),
                 QStringLiteral("15/11/25"));
        QCOMPARE(m.banco.Valor("SELECT IDCODIGO FROM TB_IES WHERE IDLUM = 9 AND TETO = 30 AND PAREDE = 10 AND PLATRB = 20").toInt(), 24);
        QCOMPARE(FatoresNoBanco(m.banco, 24), FatoresDaCalha({30, 10, 20}));
        QCOMPARE(m.banco.Valor("SELECT COUNT(*) FROM TB_IES WHERE IDLUM = 9 AND IDCOL IS NULL").toInt(), 15);
        // The list then shows the imported luminaire's rows, as a search for its code would.
        QCOMPARE(f.Modelo()->Quantidade(), 15);
        for (int i = 0; i < f.Modelo()->Quantidade(); ++i)
            QCOMPARE(f.Modelo()->Linha(i).value(f.Dados().Tabela().Indice(QStringLiteral("IDLUM"))).toLongLong(), 9);
    }

    void importacaoRecusadaNaoGrava_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem"); // the start of the one message shown; empty: none
        QTest::newRow("cancelada") << "cancelada" << "";
        QTest::newRow("luminária inexistente") << "inexistente" << "Luminária não cadastrada";
        QTest::newRow("recusa do banco no meio") << "banco" << "Fatores não gravados: ";
        QTest::newRow("arquivo sumiu") << "sumiu" << "Fatores não gravados: o arquivo do catálogo";
        QTest::newRow("arquivo truncado") << "truncado" << "";
        QTest::newRow("arquivo vazio") << "vazio" << "";
    }

    // Whatever stops it, the catalogue's table stays exactly as it was.
    void importacaoRecusadaNaoGrava()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Janela<TManIes> m;
        QVERIFY2(m.erro.isEmpty(), qPrintable(m.erro));
        TManIes &f = *m.f;
        if (caso == "banco") {
            // The second combination's rewrite is refused after the first one went in.
            QVERIFY(m.banco.Executa("CREATE EXCEPTION E_TESTE 'recusada pelo teste'"));
            QVERIFY(m.banco.Executa("CREATE TRIGGER T_TESTE FOR TB_IES BEFORE UPDATE AS BEGIN "
                                    "IF (NEW.TETO = 50) THEN EXCEPTION E_TESTE; END"));
        }
        const QString antes = TabelaIes(m.banco);
        QVERIFY(!antes.isEmpty());

        QTemporaryDir pasta;
        QString arquivo = Calha();
        if (caso == "truncado" || caso == "vazio") {
            QFile origem(Calha());
            QVERIFY(origem.open(QIODevice::ReadOnly));
            const QByteArray tudo = origem.readAll();
            arquivo = pasta.filePath(QStringLiteral("ruim.ies"));
            QFile destino(arquivo);
            QVERIFY(destino.open(QIODevice::WriteOnly));
            destino.write(caso == "vazio" ? QByteArray() : tudo.left(tudo.indexOf("1650 1650")));
        }
        f.vEscolheFotometria = [&] { return arquivo; };
        bool abriu = false;
        if (caso != "truncado" && caso != "vazio")
            apoio::QuandoModal<TFrmImportaFotometria>([&](TFrmImportaFotometria *j) {
                abriu = true;
                if (caso == "inexistente") {
                    Digita(j->EDT_LUMINARIA, "99");
                    QTest::keyClick(j->EDT_LUMINARIA, Qt::Key_Return);
                    QCOMPARE(j->LBL_DESCRICAO->text(), QStringLiteral("Luminária não cadastrada"));
                }
                if (caso == "sumiu")
                    QVERIFY(QFile::rename(m.banco.Caminho(), m.banco.Caminho() + ".fora"));
                if (caso != "cancelada") {
                    j->BTN_GRAVAR->click();
                    QVERIFY(j->isVisible()); // stays open: the user may correct or cancel
                }
                if (caso == "sumiu")
                    QVERIFY(QFile::rename(m.banco.Caminho() + ".fora", m.banco.Caminho()));
                j->BTN_CANCELAR->click();
            });
        f.BTN_IMPORTAR_FOTOMETRIA->click();
        QCOMPARE(abriu, caso != "truncado" && caso != "vazio");

        if (caso == "truncado" || caso == "vazio") {
            // The reader's own message, naming what went wrong, and that nothing was written.
            QCOMPARE(m.d.mensagens.size(), 1);
            const LeituraFotometria l = LeArquivoFotometria(arquivo);
            QVERIFY(!l.Valida());
            QCOMPARE(m.d.mensagens[0], l.erro + QStringLiteral("\nNada foi gravado."));
            if (caso == "truncado")
                QVERIFY2(l.erro.contains(QStringLiteral("linha")), qPrintable(l.erro));
        } else if (mensagem.isEmpty()) {
            QVERIFY(m.d.todos.isEmpty());
        } else {
            QCOMPARE(m.d.mensagens.size(), 1);
            QVERIFY2(m.d.mensagens[0].startsWith(mensagem), qPrintable(m.d.mensagens[0]));
        }
        QCOMPARE(TabelaIes(m.banco), antes);
        QCOMPARE(f.Modelo()->Quantidade(), 4);
    }

    // Lamps, flux per lamp and dimensions from the file, and its polar curve as the curve
    // picture, only once the user says yes; saved with the row.
    void luminariaPreenchidaDoArquivo()
    {
        Janela<TManLuminaria> m([](const BancoTemporario &b) { return b.InsereLuminaria(1, QStringLiteral("CALHA"), 4, 1000, 0.5, 0.5); });
        QVERIFY2(m.erro.isEmpty(), qPrintable(m.erro));
        TManLuminaria &f = *m.f;
        f.vEscolheFotometria = [] { return Calha(); };
        QVERIFY(!f.BTN_IMPORTAR_FOTOMETRIA->isEnabled());
        f.BTN_EDITAR->click();
        QVERIFY(f.BTN_IMPORTAR_FOTOMETRIA->isEnabled());

        f.BTN_IMPORTAR_FOTOMETRIA->click(); // answered no
        QCOMPARE(m.d.perguntas.size(), 1);
        QVERIFY2(m.d.perguntas[0].contains(QStringLiteral("Fluxo por lâmpada: 2.700 lm")), qPrintable(m.d.perguntas[0]));
        QVERIFY2(m.d.perguntas[0].contains(QStringLiteral("comprimento 1,22 m × largura 0,30 m")), qPrintable(m.d.perguntas[0]));
        QCOMPARE(f.EDT_QTD_LAMPADA->text(), QStringLiteral("4"));
        QVERIFY(f.IMG_CURVA->Vazia());

        m.d.Responde(true);
        f.BTN_IMPORTAR_FOTOMETRIA->click();
        QCOMPARE(f.EDT_QTD_LAMPADA->text(), QStringLiteral("2"));
        QCOMPARE(f.EDT_FLX_LUMINOSO->text(), QStringLiteral("2700"));
        QCOMPARE(f.EDT_COMPRIMENTO->text(), QStringLiteral("1,22"));
        QCOMPARE(f.EDT_LARGURA->text(), QStringLiteral("0,30"));
        QVERIFY(!f.IMG_CURVA->Vazia());
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(m.banco.Valor("SELECT QTDLAM || '/' || FLXLAM || '/' || CAST(COMPLAM * 100 AS INTEGER) || '/' || "
                               "CAST(LARGLAM * 100 AS INTEGER) FROM TB_LUMINARIA WHERE ID = 1").toString(),
                 QStringLiteral("2/2700/122/30"));
        const QByteArray curva = m.banco.Valor("SELECT IMGCUR FROM TB_LUMINARIA WHERE ID = 1").toByteArray();
        QVERIFY(curva.startsWith("BM"));
        const QImage imagem = LeImagemArmazenada(curva);
        QCOMPARE(imagem.size(), QSize(320, 320));
        // The C0-C180 curve's red reaches the picture below its centre (a downlight).
        int vermelhos = 0;
        for (int y = 170; y < 290; ++y)
            for (int x = 0; x < 320; ++x) {
                const QColor c = imagem.pixelColor(x, y);
                vermelhos += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        QVERIFY2(vermelhos > 50, qPrintable(QString::number(vermelhos)));
        QCOMPARE(m.d.mensagens, QStringList());

        // A file that cannot be read changes nothing and says why.
        f.BTN_EDITAR->click();
        QTemporaryDir pasta;
        const QString ruim = pasta.filePath(QStringLiteral("ruim.ldt"));
        QFile arquivo(ruim);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("\x01\x02 lixo binário \xff\xfe");
        arquivo.close();
        f.vEscolheFotometria = [&] { return ruim; };
        f.BTN_IMPORTAR_FOTOMETRIA->click();
        QCOMPARE(m.d.mensagens.size(), 1);
        QVERIFY2(m.d.mensagens[0].endsWith(QStringLiteral("A luminária não foi alterada.")), qPrintable(m.d.mensagens[0]));
        QCOMPARE(f.EDT_QTD_LAMPADA->text(), QStringLiteral("2"));
    }

    // A typed row that breaks the table is marked and asked about; no keeps it under change,
    // unwritten; yes writes it.
    void plausibilidadeAvisaERecusa()
    {
        Janela<TManIes> m([](const BancoTemporario &b) {
            return b.InsereLuminaria(1, QStringLiteral("CALHA"))
                   && b.InsereFator(1, 1, 80, 70, 20, {70, 67, 63, 59, 54, 51, 48, 45, 44, 42})
                   && b.Executa(QStringLiteral("SET GENERATOR GEN_TB_IES_ID TO 10"));
        });
        QVERIFY2(m.erro.isEmpty(), qPrintable(m.erro));
        TManIes &f = *m.f;
        f.BTN_INCLUIR->click();
        Digita(f.EDT_CODIGO_LUMINARIA, "1");
        Digita(f.EDT_TETO, "50");
        Digita(f.EDT_PAREDE, "30");
        Digita(f.EDT_PLANO, "10");
        // C1 above the brighter room's, C3 above C2, C10 zero; C9 left empty (not checked).
        const QStringList fatores{"75", "50", "55", "45", "40", "35", "30", "25", "", "0"};
        for (int i = 0; i < 10; ++i)
            Digita(f.EDT_C[i], fatores[i]);
        m.d.Responde(true); // "Confirma gravação do registro ?", then the plausibility question answered no
        f.BTN_GRAVAR->click();
        QCOMPARE(m.d.perguntas.size(), 2);
        const QString aviso = m.d.perguntas[1];
        QVERIFY2(aviso.startsWith(QStringLiteral("Fatores fora do esperado (em vermelho):")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("C1 de 50/30/10 (75) é maior que C1 de 80/70/20 (70)")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("C3 de 50/30/10 (55) é maior que C2 (50)")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("C10 de 50/30/10 é 0")), qPrintable(aviso));
        QVERIFY2(aviso.endsWith(QStringLiteral("Confirma gravação do registro assim mesmo ?")), qPrintable(aviso));
        QStringList marcadas;
        for (int i = 0; i < 10; ++i)
            if (!f.EDT_C[i]->styleSheet().isEmpty())
                marcadas << QString::number(i + 1);
        QCOMPARE(marcadas, (QStringList{"1", "3", "10"}));
        QCOMPARE(QApplication::focusWidget(), f.EDT_C[0]);
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Inserindo);
        QCOMPARE(m.banco.Valor("SELECT COUNT(*) FROM TB_IES").toInt(), 1);
        QVERIFY(m.d.mensagens.isEmpty());

        // Corrected where it matters to the user, the rest confirmed: written as typed.
        Digita(f.EDT_C[0], "60");
        QVERIFY(f.EDT_C[0]->styleSheet().isEmpty());
        m.d.Responde(true);
        m.d.Responde(true);
        f.BTN_GRAVAR->click();
        QCOMPARE(m.d.perguntas.size(), 4);
        QVERIFY(!m.d.perguntas[3].contains(QStringLiteral("C1 de")));
        QCOMPARE(m.d.mensagens, QStringList());
        QCOMPARE(f.EstadoAtual(), TFrmManutencao::Estado::Consultando);
        QCOMPARE(m.banco.Valor("SELECT C1 || '/' || C3 || '/' || COALESCE(C9, '-') || '/' || C10 FROM TB_IES WHERE IDLUM = 1 AND TETO = 50")
                     .toString(),
                 QStringLiteral("60/55/-/0"));
        for (QLineEdit *e : f.EDT_C)
            QVERIFY(e->styleSheet().isEmpty());
    }
};

QTEST_MAIN(TstImportaFotometria)
#include "tst_importa_fotometria.moc"
