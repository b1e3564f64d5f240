// The main window driven as a user drives it: keys, focus, the guide and the picker,
// on a real temporary catalogue (the sample plus a few rows of our own).
#include "tests/support/apoio.h"
#include "tests/support/modal.h"

#include "calc/calculo.h"
#include "data/dm_dados.h"
#include "report/cds_dados.h"
#include "report/frm_visualiza_ficha.h"
#include "report/relatorio.h"
#include "ui/common/imagem.h"
#include "ui/common/modelo_linhas.h"
#include "ui/main/campos.h"
#include "ui/main/fbusca.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"
#include "ui/main/painel_ambiente.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace apoio;

namespace {

void EscolheNoPicker(QWidget *w, int id)
{
    auto *p = qobject_cast<TFrmPesquisaLuminaria *>(w);
    QVERIFY(p);
    const int col = p->CDS_PESQ_->IndiceColuna(QStringLiteral("ID"));
    for (int i = 0; i < p->CDS_PESQ_->rowCount(); ++i)
        if (p->CDS_PESQ_->data(p->CDS_PESQ_->index(i, col), Qt::DisplayRole).toString() == QString::number(id)) {
            p->DBGrid1->setCurrentIndex(p->CDS_PESQ_->index(i, col));
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
            return;
        }
    QFAIL("row not in the picker");
}

QByteArray Bmp(QColor cor)
{
    QImage img(8, 8, QImage::Format_RGB888);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return b;
}

// Text of one page of a PDF, as pdftotext lays it out.
QString TextoPdf(const QString &caminho, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                          QStringLiteral("-l"), QString::number(pagina), caminho, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A key to the focused control, once the window has it back from a closed modal window.
void Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTRY_VERIFY(QApplication::activeWindow() && !QApplication::activeModalWidget() && QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), mod);
}

} // namespace

class TstPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTemporario> vBanco;
    std::unique_ptr<DialogosRoteirizados> vDialogos;
    std::unique_ptr<Tfmain> f;

    void Abre()
    {
        f = std::make_unique<Tfmain>();
        f->resize(1366, 740);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTRY_COMPARE(QApplication::focusWidget(), f->Ednomamb);
        vDialogos->Limpa();
    }
    // The picker from the luminaire button, handing back the row of `id` (-1: Escape).
    void Seleciona(int id)
    {
        QuandoModal<QWidget>([id](QWidget *w) {
            if (id < 0)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                EscolheNoPicker(w, id);
        });
        f->SelecaoLuminaria();
        QTRY_VERIFY(f->isActiveWindow());
    }
    // Back to the main window once a modal window has closed.
    void Reativa()
    {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }
    // The report as the window's command makes it, exported to `caminho` from its preview.
    // False when no preview opened (the messages say why).
    bool FichaDaJanela(const QString &caminho)
    {
        const QString modelo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FichaTecnica.fr3"));
        QFile::remove(modelo);
        if (!QFile::copy(QDir(PastaFonte()).filePath(QStringLiteral("report/FichaTecnica.fr3")), modelo))
            return false;
        bool abriu = false;
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            if (auto *p = qobject_cast<TFrmVisualizaFicha *>(QApplication::activeModalWidget())) {
                abriu = true;
                p->ExportaPdf(caminho);
                p->reject();
            }
        });
        vigia.start();
        QTest::mouseClick(f->JvBitmapButton3, Qt::LeftButton);
        vigia.stop();
        QFile::remove(modelo);
        return abriu;
    }
    // A room that passes every opening check with the sample luminaire 1 (or `luminaria`).
    void SalaPronta(int luminaria = 1)
    {
        Seleciona(luminaria);
        f->Ednomamb->setText(QStringLiteral("SALA"));
        f->Edlargura->setText(QStringLiteral("8,00"));
        f->Edcomprimento->setText(QStringLiteral("10,00"));
        f->Edaltura->setText(QStringLiteral("3,00"));
        f->Edplantrab->setText(QStringLiteral("0,80"));
        f->Edaltinst->setText(QStringLiteral("3,00"));
        f->EscreveAtividade(QStringLiteral("500"), QStringLiteral("Escritório"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        vBanco = std::make_unique<BancoTemporario>(BancoTemporario::Conteudo::Amostra);
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        // Our rows: the three-row reflectance table, values 5 and 10, no IES, no pictures,
        // a damaged picture, and a code 0.
        QVERIFY(vBanco->InsereLuminaria(900, QStringLiteral("TABELA TRES LINHAS"), 2, 3200, 0.62, 1.25));
        QVERIFY(vBanco->InsereFator(9001, 900, 80, 50, 20, {50}));
        QVERIFY(vBanco->InsereFator(9002, 900, 80, 50, 10, {50}));
        QVERIFY(vBanco->InsereFator(9003, 900, 70, 50, 20, {50}));
        QVERIFY(vBanco->InsereLuminaria(901, QStringLiteral("CINCO E DEZ"), 2, 3000));
        QVERIFY(vBanco->InsereFator(9011, 901, 80, 5, 20, {50}));
        QVERIFY(vBanco->InsereFator(9012, 901, 80, 10, 20, {50}));
        QVERIFY(vBanco->InsereLuminaria(902, QStringLiteral("SEM IES"), 2, 3000));
        QVERIFY(vBanco->InsereLuminaria(903, QStringLiteral("FIGURA DANIFICADA"), 2, 3000));
        QVERIFY(vBanco->Executa(QStringLiteral("UPDATE TB_LUMINARIA SET IMGLUM = ?, IMGCUR = ? WHERE ID = 903"),
                                {QByteArray("BM not a bitmap at all"), Bmp(Qt::green)}));
        QVERIFY(vBanco->InsereLuminaria(0, QStringLiteral("CODIGO ZERO"), 2, 3000));
        // The worked office's luminaire (factor 0,45 wherever the index falls) and a longer one.
        QVERIFY(vBanco->InsereLuminaria(910, QStringLiteral("ESCRITORIO"), 2, 3000, 0.62, 1.20));
        QVERIFY(vBanco->InsereFator(9101, 910, 80, 70, 20, QList<int>(10, 45)));
        QVERIFY(vBanco->InsereFator(9102, 910, 70, 50, 20, QList<int>(10, 40)));
        QVERIFY(vBanco->InsereLuminaria(911, QStringLiteral("CALHA LONGA"), 2, 3000, 0.62, 2.00));
        QVERIFY(vBanco->InsereFator(9111, 911, 80, 70, 20, QList<int>(10, 45)));
        vDialogos = std::make_unique<DialogosRoteirizados>();
    }
    void init() { Abre(); }
    void cleanup() { f.reset(); }
    void cleanupTestCase()
    {
        vDialogos.reset();
        vBanco.reset();
    }

    // Typing a room from the name to Alt+P: picker, guide, result, drawing; then the re-layout.
    void calculoCompleto()
    {
        QTest::keyClicks(f->Ednomamb, QStringLiteral("sala 1"));
        QCOMPARE(f->Ednomamb->text(), QStringLiteral("SALA 1"));
        QuandoModal<QWidget>([](QWidget *w) { EscolheNoPicker(w, 1); });
        Tecla(Qt::Key_Return); // leaving the name with no luminaire opens the picker
        QCOMPARE(f->LBL_CODIGO->text(), QStringLiteral("1"));
        QVERIFY(f->LBL_CODIGO->isVisible());
        QVERIFY(!f->IMG_LUMINARIA->Vazia());
        QTRY_COMPARE(QApplication::focusWidget(), f->Edlargura);
        for (const char *v : {"8", "10", "3", "0,8", "3"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(v));
            Tecla(Qt::Key_Return);
        }
        QCOMPARE(f->Edplantrab->text(), QStringLiteral("0,80"));
        QTRY_COMPARE(QApplication::focusWidget(), f->cbcondamb);
        f->cenivilum->setFocus();
        QuandoModal<QWidget>([](QWidget *w) {
            auto *b = qobject_cast<Tfbusca *>(w);
            QVERIFY(b);
            b->Grid->setCurrentCell(7, 1);
            QTest::keyClick(b->Grid, Qt::Key_Return);
        });
        Tecla(Qt::Key_Return); // empty activity: the guide
        QCOMPARE(f->cenivilum->text(), QStringLiteral("Escritório"));
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("500"));

        QTRY_VERIFY(f->isActiveWindow());
        QTest::keyClick(f.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY2(f->lbresult_numlum->text() == QStringLiteral("15"), qPrintable(vDialogos->todos.join('|')));
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QCOMPARE(f->EDT_LINHA->text(), QStringLiteral("5"));
        QCOMPARE(f->EDT_COLUNA->text(), QStringLiteral("3"));
        QCOMPARE(f->LBL_INDICE->text(), QStringLiteral("2,02"));
        QCOMPARE(f->LBL_FATOR_UT->text(), QStringLiteral("0,63"));
        QCOMPARE(f->QTDE_LAMP->text(), QStringLiteral("30"));
        // The method in sight: index, factors and lamps on the result panel too.
        for (QLabel *l : {f->LBL_METODO_INDICE, f->LBL_METODO_FATOR_UT, f->LBL_METODO_DEPRECIACAO, f->LBL_METODO_LAMPADAS})
            QVERIFY2(l->isVisible(), qPrintable(l->objectName()));
        QCOMPARE((QStringList{f->LBL_METODO_INDICE->text(), f->LBL_METODO_FATOR_UT->text(),
                              f->LBL_METODO_DEPRECIACAO->text(), f->LBL_METODO_LAMPADAS->text()}),
                 (QStringList{"2,02", "0,63", "0,8", "30"}));
        // Axis distances (10 m / 3 columns, 8 m / 5 rows), no longer the gaps between edges.
        QCOMPARE(f->LBL_COMP_LUM_DISTRIB->text(), QStringLiteral("3,33"));
        QCOMPARE(f->LBL_LARG_LUM_DISTRIB->text(), QStringLiteral("1,60"));
        QCOMPARE(f->LBL_COMP_DISTANCIA_PAREDE->text(), QStringLiteral("1,67"));
        QCOMPARE(f->LBL_LARG_DISTANCIA_PAREDE->text(), QStringLiteral("0,80"));
        // 15 x 2 x 2700 x 0,63 x 0,8 / 80 = 510,3: enough, nothing to warn of.
        QCOMPARE(f->LBL_ILUMINANCIA_OBTIDA->text(), QStringLiteral("510 lx"));
        QVERIFY(!f->LBL_AVISOS->isVisible());
        QVERIFY(f->PnlAmbiente->AmbienteVisivel());
        QCOMPARE(f->PnlAmbiente->Desenho().Quantidade(), 15);
        QCOMPARE(f->PnlAmbiente->Desenho().luminaria, QSize(12, 26));
        QCOMPARE(f->PnlAmbiente->findChildren<QWidget *>().size(), 0); // one widget paints it all
        // The drawing as painted: room red, a luminaire yellow.
        const QImage tela = f->PnlAmbiente->grab().toImage();
        const GeometriaDesenho &g = f->PnlAmbiente->Desenho();
        QCOMPARE(tela.pixelColor(g.ambiente.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
        QCOMPARE(tela.pixelColor(g.LuminariaNaArea(2, 1).center()), QColor(255, 255, 0));

        // Re-layout: turned, accepted.
        QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton);
        QCOMPARE(f->PnlAmbiente->Desenho().luminaria, QSize(26, 12));
        QCOMPARE(f->LBL_COMP_LUM_DISTRIB->text(), QStringLiteral("3,33")); // the room does not turn
        QCOMPARE(f->LBL_LARG_LUM_DISTRIB->text(), QStringLiteral("1,60"));
        // Fewer places than counted: 12 x 2 x 2700 x 0,63 x 0,8 / 80 = 408,2 lx, said below the 500 asked.
        f->EDT_LINHA->setText(QStringLiteral("4"));
        QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton);
        QCOMPARE(f->LBL_ILUMINANCIA_OBTIDA->text(), QStringLiteral("408 lx"));
        QCOMPARE(f->LBL_LARG_LUM_DISTRIB->text(), QStringLiteral("2,00"));
        QVERIFY(f->LBL_AVISOS->isVisible());
        QCOMPARE(f->LBL_AVISOS->text(), QStringLiteral("Abaixo dos 500 lx pedidos"));
        QCOMPARE(f->LBL_AVISOS->toolTip(), QStringLiteral("Atenção: a iluminância obtida (408 lx) é menor que a pedida (500 lx)"));
        QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton); // turned again for what follows
        // Refused: more places than luminaires; nothing is written, the drawing stays.
        f->EDT_LINHA->setText(QStringLiteral("6"));
        QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton);
        QCOMPARE(vDialogos->mensagens,
                 QStringList{QStringLiteral("Distribuição das luminárias não pode ser maior que o número de luminárias")});
        QTRY_COMPARE(QApplication::focusWidget(), f->EDT_LINHA);
        QVERIFY(!f->CHK_ROTACAO->isChecked()); // the box keeps its new state
        QCOMPARE(f->PnlAmbiente->Desenho().luminaria, QSize(26, 12));
        QCOMPARE(f->LBL_COMP_LUM_DISTRIB->text(), QStringLiteral("3,33"));
        QCOMPARE(f->LBL_ILUMINANCIA_OBTIDA->text(), QStringLiteral("408 lx"));
    }

    // Rooms whose four distances, achieved illuminance and warnings the window and the report
    // (both pages of its PDF) must tell alike: the worked office (10 x 8 m, 0,62 x 1,20 m
    // luminaires of 2 x 3000 lm, factor 0,45: 19 luminaires laid out 5 x 4), turned or not, a
    // re-layout below the illuminance asked for, luminaires overlapping along the width.
    void salasNaJanelaENaFicha_data()
    {
        QTest::addColumn<int>("luminaria");
        QTest::addColumn<bool>("rotacao");
        QTest::addColumn<QString>("linhas");        // re-layout with these rows; empty: none
        QTest::addColumn<QStringList>("distancias"); // entre eixos comp./larg., parede a eixo comp./larg.
        QTest::addColumn<QString>("obtida");
        QTest::addColumn<QStringList>("curtos");    // the panel's lines
        QTest::addColumn<QStringList>("avisos");    // the report's sentences
        const QStringList escritorio{"2,50", "1,60", "1,25", "0,80"};
        QTest::newRow("escritório") << 910 << false << "" << escritorio << "540" << QStringList() << QStringList();
        QTest::newRow("escritório girado") << 910 << true << "" << escritorio << "540" << QStringList() << QStringList();
        QTest::newRow("reposicionada abaixo do pedido")
            << 910 << false << "4" << QStringList{"2,50", "2,00", "1,25", "1,00"} << "432"
            << QStringList{"Abaixo dos 500 lx pedidos"}
            << QStringList{"Atenção: a iluminância obtida (432 lx) é menor que a pedida (500 lx)"};
        QTest::newRow("sobrepostas na largura")
            << 911 << false << "" << escritorio << "540" << QStringList{"Não cabem na largura"}
            << QStringList{"Atenção: as luminárias não cabem lado a lado na largura"};
        QTest::newRow("sobrepostas, giradas cabem") << 911 << true << "" << escritorio << "540" << QStringList()
                                                     << QStringList();
    }
    void salasNaJanelaENaFicha()
    {
        QFETCH(int, luminaria);
        QFETCH(bool, rotacao);
        QFETCH(QString, linhas);
        QFETCH(QStringList, distancias);
        QFETCH(QString, obtida);
        QFETCH(QStringList, curtos);
        QFETCH(QStringList, avisos);
        SalaPronta(luminaria);
        f->CHK_ROTACAO->setChecked(rotacao);
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
        QTRY_COMPARE(f->lbresult_numlum->text(), QStringLiteral("19"));
        QCOMPARE(f->EDT_LINHA->text() + QLatin1Char('x') + f->EDT_COLUNA->text(), QStringLiteral("5x4"));
        if (!linhas.isEmpty()) {
            f->EDT_LINHA->setText(linhas);
            QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton); // each click re-lays the grid out
            QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton);
        }
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QCOMPARE(f->CHK_ROTACAO->isChecked(), rotacao);
        QCOMPARE((QStringList{f->LBL_COMP_LUM_DISTRIB->text(), f->LBL_LARG_LUM_DISTRIB->text(),
                              f->LBL_COMP_DISTANCIA_PAREDE->text(), f->LBL_LARG_DISTANCIA_PAREDE->text()}),
                 distancias);
        QCOMPARE(f->LBL_ILUMINANCIA_OBTIDA->text(), obtida + QStringLiteral(" lx"));
        QCOMPARE(f->LBL_AVISOS->isVisible(), !curtos.isEmpty());
        QCOMPARE(f->LBL_AVISOS->text(), curtos.join(QLatin1Char('\n')));
        QCOMPARE(f->LBL_AVISOS->toolTip(), avisos.join(QLatin1Char('\n')));
        QVERIFY(!f->ResultadosDesatualizados());

        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("ficha.pdf"));
        QVERIFY(FichaDaJanela(pdf));
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        const QString folha1 = TextoPdf(pdf, 1), folha2 = TextoPdf(pdf, 2);
        QVERIFY(folha1.contains(QStringLiteral("Página 1 de 2")));
        for (const QString &d : distancias)
            QVERIFY2(folha1.contains(d) && folha2.contains(d + QStringLiteral(" m")), qPrintable(d));
        QVERIFY2(folha2.contains(QRegularExpression(QStringLiteral("Iluminância obtida:\\s+%1 lx").arg(obtida))),
                 qPrintable(folha2));
        QVERIFY(folha2.contains(QRegularExpression(QStringLiteral("Grade distribuída:\\s+%1 linhas × 4 colunas")
                                                       .arg(linhas.isEmpty() ? QStringLiteral("5") : linhas))));
        QVERIFY(folha2.contains(rotacao ? QStringLiteral("giradas em 90°") : QStringLiteral("sem rotação")));
        for (const QString &a : avisos)
            QVERIFY2(folha2.contains(a), qPrintable(a));
        QCOMPARE(folha2.contains(QStringLiteral("Nenhum aviso")), avisos.isEmpty());
        QVERIFY(folha2.contains(QStringLiteral("Página 2 de 2")));
        // The warnings the panel shows are the report's, one for one.
        QCOMPARE(curtos.size(), avisos.size());
    }

    // Once an input the results depend on changes, the results and the drawing are greyed at
    // once with a note, and the report refuses them; the calculation (a re-layout, for the grid)
    // makes them current again. A field taking its display format is no change.
    void dadosAlteradosPedemNovoCalculo_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("reposicionarBasta");
        QTest::newRow("largura") << "largura" << false;
        QTest::newRow("altura de instalação") << "instalacao" << false;
        QTest::newRow("refletâncias") << "refletancias" << false;
        QTest::newRow("limpeza") << "limpeza" << false;
        QTest::newRow("iluminância") << "iluminancia" << false;
        QTest::newRow("luminária") << "luminaria" << false;
        QTest::newRow("linhas") << "linhas" << true;
    }
    void dadosAlteradosPedemNovoCalculo()
    {
        QFETCH(QString, mudanca);
        QFETCH(bool, reposicionarBasta);
        SalaPronta(910);
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
        QTRY_COMPARE(f->lbresult_numlum->text(), QStringLiteral("19"));
        auto cinza = [&] {
            return f->lbresult_numlum->palette().color(QPalette::WindowText) != QColor(255, 0, 0);
        };
        auto corDaSala = [&] {
            const QImage tela = f->PnlAmbiente->grab().toImage();
            return tela.pixelColor(f->PnlAmbiente->Desenho().ambiente.topLeft() + QPoint(3, 3));
        };
        QVERIFY(!f->ResultadosDesatualizados() && !f->LBL_DESATUALIZADO->isVisible() && !cinza());
        QCOMPARE(corDaSala(), QColor(255, 0, 0));
        // Entering and leaving a field formats its text: no change.
        f->Edlargura->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f->Edlargura);
        QCOMPARE(f->Edlargura->text(), QStringLiteral("8"));
        f->Edcomprimento->setFocus();
        QTRY_COMPARE(f->Edlargura->text(), QStringLiteral("8,00"));
        QVERIFY(!f->ResultadosDesatualizados());

        if (mudanca == "largura")
            f->Edlargura->setText(QStringLiteral("9,00"));
        else if (mudanca == "instalacao")
            f->Edaltinst->setText(QStringLiteral("2,80"));
        else if (mudanca == "refletancias")
            f->cntipoamb->setCurrentText(QStringLiteral("Médio"));
        else if (mudanca == "limpeza")
            f->cbcondamb->setCurrentText(QStringLiteral("Sujo"));
        else if (mudanca == "iluminancia")
            f->EscreveAtividade(QStringLiteral("300"), QStringLiteral("Leitura"));
        else if (mudanca == "luminaria")
            Seleciona(911);
        else if (mudanca == "linhas")
            f->EDT_LINHA->setText(QStringLiteral("4"));
        QVERIFY(f->ResultadosDesatualizados());
        QVERIFY(f->LBL_DESATUALIZADO->isVisible());
        QVERIFY(cinza());
        QVERIFY(f->PnlAmbiente->Desatualizado());
        const QColor sala = corDaSala();
        QVERIFY2(sala.red() == sala.green() && sala.green() == sala.blue(), qPrintable(sala.name())); // grey

        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("ficha.pdf"));
        vDialogos->Limpa();
        QVERIFY(!FichaDaJanela(pdf));
        QCOMPARE(vDialogos->mensagens, QStringList{QString::fromUtf8(MsgCalculoDesatualizado)});
        QVERIFY(!QFile::exists(pdf));
        Reativa();

        // A re-layout makes a changed grid current; other inputs need the full calculation.
        QTest::mouseClick(f->CHK_ROTACAO, Qt::LeftButton);
        QCOMPARE(f->ResultadosDesatualizados(), !reposicionarBasta);
        if (!reposicionarBasta) {
            QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
            QTRY_VERIFY(!f->ResultadosDesatualizados());
        }
        QVERIFY(!f->LBL_DESATUALIZADO->isVisible() && !cinza());
        QVERIFY(!f->PnlAmbiente->Desatualizado());
        vDialogos->Limpa();
        QVERIFY(FichaDaJanela(pdf));
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QVERIFY(TextoPdf(pdf, 2).contains(QStringLiteral("Página 2 de 2")));
    }

    // The opening checks: first failure's message and focus, nothing written.
    void aberturaRecusada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem nome") << "Ednomamb" << "" << "Infome o nome do ambiente" << "Edlargura";
        QTest::newRow("largura 0") << "Edlargura" << "0" << "Informe a largura do ambiente" << "Edlargura";
        QTest::newRow("largura colada com letras") << "Edlargura" << "8a" << "Informe um valor válido" << "Edlargura";
        QTest::newRow("duas virgulas") << "Edcomprimento" << "1,2,3" << "Informe um valor válido" << "Edcomprimento";
        QTest::newRow("comprimento vazio") << "Edcomprimento" << "" << "Informe um valor válido" << "Edcomprimento";
        QTest::newRow("instalacao acima do teto") << "Edaltinst" << "3,10"
            << "Altura do ambiente não pode ser menor do que a altura de instalação com o plano de trabalho" << "Edaltinst";
        QTest::newRow("sem iluminancia") << "Ediluminacao" << "" << "Selecione o nível de iluminação para prosseguir com o cálculo" << "cenivilum";
        QTest::newRow("iluminancia enorme") << "Ediluminacao" << "99999999999999999999" << "Informe um valor válido" << "Ediluminacao";
    }
    void aberturaRecusada()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        SalaPronta();
        if (campo == "Ediluminacao")
            f->EscreveAtividade(QStringLiteral("0"), QStringLiteral("Outro"));
        f->findChild<QLineEdit *>(campo)->setText(texto);
        if (campo == "Ednomamb")
            f->Edlargura->setFocus(); // the first check's focus is Ednomamb: start elsewhere
        vDialogos->Limpa();
        f->CalculaDados(QStringLiteral("G"));
        QCOMPARE(vDialogos->mensagens, QStringList{mensagem});
        if (campo == "Ednomamb")
            foco = "Ednomamb";
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(f->lbresult_numlum->text(), QStringLiteral("0"));
        QCOMPARE(f->LBL_INDICE->text(), QStringLiteral("0"));
        QVERIFY(!f->PnlAmbiente->AmbienteVisivel());
    }

    // No luminaire: the flux message, then the picker opens; Escape there leaves none selected.
    void aberturaSemLuminaria()
    {
        SalaPronta();
        QuandoModal<QWidget>([](QWidget *w) { EscolheNoPicker(w, 0); }); // code 0: none again
        f->SelecaoLuminaria();
        QVERIFY(!f->HaLuminaria());
        vDialogos->Limpa();
        bool abriu = false;
        QuandoModal<QWidget>([&](QWidget *w) {
            abriu = qobject_cast<TFrmPesquisaLuminaria *>(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        f->CalculaDados(QStringLiteral("G"));
        QVERIFY(abriu);
        QCOMPARE(vDialogos->mensagens, QStringList{QStringLiteral("Selecione uma luminária. Fluxo luminoso estar zerado")});
        QCOMPARE(f->lbresult_numlum->text(), QStringLiteral("0"));
    }

    // Field exits: messages, and the focus put back (except the illuminance's).
    void saidaDeCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("ficaNoCampo");
        QTest::newRow("nome em branco") << "Ednomamb" << "   " << "Informe o nome do ambiente" << true;
        QTest::newRow("largura vazia") << "Edlargura" << "" << "Informe um valor válido" << true;
        QTest::newRow("largura colada") << "Edlargura" << "abc" << "Informe um valor válido" << true;
        QTest::newRow("largura menor que a luminaria") << "Edlargura" << "0,2"
            << "Largura do ambiente deve ser maior que a largura da luminária selecionada" << true;
        QTest::newRow("plano acima da altura") << "Edplantrab" << "3,5" << "Plano de trabalho deve ser menor do que a altura do ambiente" << true;
        QTest::newRow("plano igual a altura") << "Edplantrab" << "3" << "" << false;
        QTest::newRow("iluminancia zero") << "Ediluminacao" << "0" << "O nível de iluminação deve ser preenchido" << false;
    }
    void saidaDeCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(bool, ficaNoCampo);
        SalaPronta();
        f->EscreveAtividade(QStringLiteral("0"), QStringLiteral("Outro")); // illuminance enabled
        auto *e = f->findChild<QLineEdit *>(campo);
        e->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), e);
        e->setText(texto);
        vDialogos->Limpa();
        Tecla(Qt::Key_Tab);
        QCOMPARE(vDialogos->mensagens, mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget() == e, ficaNoCampo);
    }

    // Keyboard map: Escape, Enter/arrows with wrap-around whatever the modifiers, the filter.
    void teclado()
    {
        Tecla(Qt::Key_Escape);
        QCOMPARE(vDialogos->perguntas, QStringList{QStringLiteral("Deseja sair do sistema?")});
        QVERIFY(f->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), f->Ednomamb);

        f->Ednomamb->setText(QStringLiteral("X"));
        f->Edlargura->setText(QStringLiteral("8")); // sizes the exit checks accept
        f->Edcomprimento->setText(QStringLiteral("10"));
        f->Edaltura->setText(QStringLiteral("3"));
        QuandoModal<QWidget>([](QWidget *w) { EscolheNoPicker(w, 1); });
        Tecla(Qt::Key_Down, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f->Edlargura);
        Tecla(Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f->Edcomprimento);
        Tecla(Qt::Key_Down, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f->Edaltura);
        Tecla(Qt::Key_Up);
        QTRY_COMPARE(QApplication::focusWidget(), f->Edcomprimento);
        // Arrows move only: the list's choice is not changed on the way.
        f->cbcondamb->setFocus();
        Tecla(Qt::Key_Down);
        QCOMPARE(f->cbcondamb->currentText(), QStringLiteral("Limpo"));
        // Disabled fields (reflectances in a preset, the illuminance) are skipped; the last wraps to the first.
        QTRY_COMPARE(QApplication::focusWidget(), f->cntipoamb);
        Tecla(Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget(), f->cenivilum);
        f->cenivilum->setText(QStringLiteral("Escritório")); // chosen: Enter only moves
        f->CHK_ROTACAO->setFocus();
        vDialogos->Limpa();
        Tecla(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), f->Ednomamb);
        Tecla(Qt::Key_Up);
        QTRY_COMPARE(QApplication::focusWidget(), f->CHK_ROTACAO);
        QVERIFY(vDialogos->todos.isEmpty());

        // Character filter in a number field; everything but Enter in the name.
        f->Edlargura->setFocus();
        f->Edlargura->clear();
        QTest::keyClicks(f->Edlargura, QStringLiteral("a.-2 ,5x"));
        QCOMPARE(f->Edlargura->text(), QStringLiteral("2,5"));
        Tecla(Qt::Key_Backspace);
        QCOMPARE(f->Edlargura->text(), QStringLiteral("2,"));
        f->EDT_LINHA->setFocus();
        f->EDT_LINHA->clear();
        QTest::keyClicks(f->EDT_LINHA, QStringLiteral("1e3"));
        QCOMPARE(f->EDT_LINHA->text(), QStringLiteral("13"));
        f->Ednomamb->setFocus();
        f->Ednomamb->clear();
        QTest::keyClicks(f->Ednomamb, QStringLiteral("sala-2.b"));
        QCOMPARE(f->Ednomamb->text(), QStringLiteral("SALA-2.B"));

        // Escape answered yes closes the window (the typed room dropped).
        vDialogos->RespondeEscolha(1);
        vDialogos->Responde(true);
        Tecla(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    }

    // Presets, then table mode with the three-row example.
    void refletancias()
    {
        auto textos = [&] {
            return QStringList{f->cbteto->currentText(), f->cbparede->currentText(), f->cbplantrab->currentText()};
        };
        auto lista = [](QComboBox *cb) {
            QStringList l;
            for (int i = 0; i < cb->count(); ++i)
                l << cb->itemText(i);
            return l;
        };
        QCOMPARE(textos(), (QStringList{"80", "70", "20"}));
        QVERIFY(!f->cbteto->isEnabled());
        f->Ednomamb->setText(QStringLiteral("SALA")); // so that leaving it asks nothing
        f->cntipoamb->setCurrentText(QStringLiteral("Escuro"));
        QCOMPARE(textos(), (QStringList{"30", "10", "20"}));
        f->cntipoamb->setCurrentText(QStringLiteral("Médio"));
        QCOMPARE(textos(), (QStringList{"70", "50", "20"}));
        f->cntipoamb->setCurrentText(QStringLiteral("Outro")); // no luminaire: empty, no message
        QCOMPARE(textos(), (QStringList{"", "", ""}));
        QVERIFY(vDialogos->todos.isEmpty());

        Seleciona(900); // reloads the fields for the luminaire now chosen
        QCOMPARE(lista(f->cbteto), (QStringList{"70", "80"}));
        QCOMPARE(lista(f->cbparede), (QStringList{"50"}));
        QCOMPARE(lista(f->cbplantrab), (QStringList{"10", "20"}));
        QCOMPARE(textos(), (QStringList{"", "", ""}));
        QVERIFY(f->cbteto->isEnabled() && !f->cbteto->isEditable());

        f->cbteto->setFocus();
        f->cbteto->setCurrentText(QStringLiteral("70"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(lista(f->cbplantrab), (QStringList{"20"}));
        QTRY_COMPARE(QApplication::focusWidget(), f->cbparede);
        Tecla(Qt::Key_Tab); // wall left empty
        QCOMPARE(vDialogos->mensagens, QStringList{QStringLiteral("Informe o indíce de parede")});
        QTRY_COMPARE(QApplication::focusWidget(), f->cbparede);
        f->cbparede->setCurrentText(QStringLiteral("50"));
        f->cbteto->setFocus(); // entering the ceiling again discards the choices
        QCOMPARE(textos(), (QStringList{"", "", ""}));
        QCOMPARE(lista(f->cbplantrab), (QStringList{"10", "20"}));

        Seleciona(901);
        QCOMPARE(lista(f->cbparede), (QStringList{"10", "5"})); // sorted as text

        vDialogos->Limpa();
        Seleciona(902);
        QCOMPARE(vDialogos->mensagens, QStringList{QStringLiteral("Não existe IES para a luminária selecionada")});
        QTRY_COMPARE(QApplication::focusWidget(), f->cntipoamb);
        Tecla(Qt::Key_Tab); // leaving the type asks again and keeps the focus
        QCOMPARE(vDialogos->mensagens.size(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), f->cntipoamb);
        f->cntipoamb->setCurrentText(QStringLiteral("Claro"));
        QCOMPARE(textos(), (QStringList{"80", "70", "20"}));
        QVERIFY(!f->cbteto->isEnabled());
    }

    // The guide: first row at once, "Outro" enables the illuminance with its "0" selected,
    // Escape changes nothing; the lux column is right-aligned and both columns are whole.
    void guia()
    {
        QStringList defeitos; // what the guide showed wrong, gathered while it is open
        auto escolhe = [&](int linha) {
            QuandoModal<QWidget>([linha, &defeitos](QWidget *w) {
                auto *b = qobject_cast<Tfbusca *>(w);
                QVERIFY(b);
                QCOMPARE(b->Grid->rowCount(), 17);
                QCOMPARE(b->Grid->currentRow(), 0);
                const int larguraLux = b->Grid->columnWidth(0);
                if (larguraLux + b->Grid->columnWidth(1) > b->Grid->viewport()->width())
                    defeitos << QStringLiteral("colunas %1 + %2 > %3").arg(larguraLux).arg(b->Grid->columnWidth(1)).arg(b->Grid->viewport()->width());
                for (int i = 0; i < 17; ++i) {
                    QTableWidgetItem *lux = b->Grid->item(i, 0);
                    if (!(lux->textAlignment() & Qt::AlignRight)
                        || b->Grid->fontMetrics().horizontalAdvance(lux->text()) + 6 > larguraLux)
                        defeitos << lux->text();
                }
                if (linha < 0) {
                    QTest::keyClick(b->Grid, Qt::Key_Escape);
                    return;
                }
                b->Grid->setCurrentCell(linha, 1);
                QTest::keyClick(b->Grid, Qt::Key_Return);
            });
            f->cenivilumBotao->click();
        };
        escolhe(0);
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("200"));
        QCOMPARE(f->cenivilum->text(), QStringLiteral("Tarefas com requisitos visuais limitados"));
        QVERIFY(!f->Ediluminacao->isEnabled());
        // A long name shows its beginning, with and without the focus.
        QTRY_COMPARE(QApplication::focusWidget(), f->cenivilum);
        QCOMPARE(f->cenivilum->cursorPosition(), 0);
        Tecla(Qt::Key_Tab);
        QCOMPARE(f->cenivilum->cursorPosition(), 0);
        f->cenivilum->setFocus(Qt::TabFocusReason);
        QCOMPARE(f->cenivilum->cursorPosition(), 0);
        escolhe(16);
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("0"));
        QVERIFY(f->Ediluminacao->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), f->Ediluminacao);
        Tecla(Qt::Key_7);
        QTest::keyClicks(f->Ediluminacao, QStringLiteral("50"));
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("750"));
        escolhe(16); // the same activity: lux written again, the field stays enabled
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("0"));
        QVERIFY(f->Ediluminacao->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), f->Ediluminacao);
        Tecla(Qt::Key_6);
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("6"));
        escolhe(7);
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("500"));
        QVERIFY(!f->Ediluminacao->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), f->cenivilum);
        escolhe(-1);
        QCOMPARE(f->cenivilum->text(), QStringLiteral("Escritório"));
        QCOMPARE(f->Ediluminacao->text(), QStringLiteral("500"));
        QVERIFY(vDialogos->todos.isEmpty());
        QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1String(", "))));
    }

    // The picker: hand-back texts and pictures, Escape, a damaged picture, code 0, reopening;
    // on a 1366 x 768 screen every column and title whole, without scrolling, on the screen.
    void picker()
    {
        QStringList defeitos;
        QuandoModal<QWidget>([&defeitos](QWidget *w) {
            auto *p = qobject_cast<TFrmPesquisaLuminaria *>(w);
            QHeaderView *titulos = p->DBGrid1->horizontalHeader();
            for (int c = 0; c < titulos->count(); ++c)
                if (!p->DBGrid1->isColumnHidden(c) && p->DBGrid1->columnWidth(c) < titulos->sectionSizeHint(c))
                    defeitos << p->CDS_PESQ_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (p->DBGrid1->horizontalScrollBar()->maximum() > 0)
                defeitos << QStringLiteral("rolagem");
            if (!p->screen()->availableGeometry().contains(p->frameGeometry()))
                defeitos << QStringLiteral("fora da tela");
            QCOMPARE(p->DBGrid1->currentIndex().row(), 0);
            QCOMPARE(p->CDS_PESQ_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código"));
            QVERIFY(p->DBGrid1->isColumnHidden(p->CDS_PESQ_->IndiceColuna("IMGLUM")));
            QVERIFY(!p->IMGLUM->Vazia()); // the first sample row has its pictures
            QCOMPARE(p->FigurasLidas(), 1); // only the current row's
            EscolheNoPicker(w, 900);
        });
        f->SelecaoLuminaria();
        QCOMPARE((QStringList{f->LBL_CODIGO->text(), f->LBL_DESCRICAO->text(), f->LBL_FLUXO->text(), f->LBL_QTDE->text(),
                              f->LBL_LARGURA->text(), f->LBL_COMPRIMENTO->text()}),
                 (QStringList{"900", "TABELA TRES LINHAS", "3200", "2", "0,62", "1,25"}));
        QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1String(", "))));
        QVERIFY(f->IMG_LUMINARIA->Vazia() && f->IMG_CURVA->Vazia()); // a row without pictures

        Seleciona(1);
        QVERIFY(!f->IMG_LUMINARIA->Vazia() && !f->IMG_CURVA->Vazia());
        Seleciona(-1);
        QCOMPARE(f->LBL_CODIGO->text(), QStringLiteral("1"));
        QVERIFY(!f->IMG_LUMINARIA->Vazia());

        // A picture that cannot be read shows as none; everything else is written.
        Seleciona(903);
        QCOMPARE(f->LBL_CODIGO->text(), QStringLiteral("903"));
        QVERIFY(f->IMG_LUMINARIA->Vazia());
        QVERIFY(!f->IMG_CURVA->Vazia());
        QVERIFY(vDialogos->todos.isEmpty());

        // Code 0: labels hidden and empty, the pictures of the previous luminaire stay.
        Seleciona(0);
        QCOMPARE(f->LBL_CODIGO->text(), QString());
        QVERIFY(f->LBL_CODIGO->isHidden() && f->LBL_FLUXO->isHidden());
        QVERIFY(!f->IMG_CURVA->Vazia());
        QVERIFY(!f->HaLuminaria());
    }

    // A field still being edited when the report is asked for prints as the window shows it
    // once left; the illuminance typed after "Outro" prints as typed.
    void relatorioComoAJanelaMostra_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("campoFicha");
        QTest::addColumn<QString>("impresso");
        // Typed again as the calculation had it: a new value would make the results stale.
        QTest::newRow("largura 8") << "Edlargura" << "8" << "LARGURA" << "8,00";
        QTest::newRow("altura 3") << "Edaltura" << "3" << "ALTURA" << "3,00";
        QTest::newRow("plano 0,8") << "Edplantrab" << "0,8" << "PLANO_TRABALHO" << "0,80";
        QTest::newRow("iluminancia depois de Outro") << "Ediluminacao" << "500" << "ILUMINANCIA" << "500";
        // The axis distances as the window shows them, always with two decimals (8 m / 5 rows / 2).
        QTest::newRow("eixo a eixo no comprimento") << "Edaltura" << "3" << "DIST_COMP_LUM" << "3,33";
        QTest::newRow("parede a eixo na largura") << "Edaltura" << "3" << "DIST_LARG_LUM_PAREDE" << "0,80";
    }
    void relatorioComoAJanelaMostra()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, campoFicha);
        QFETCH(QString, impresso);
        const QString modelo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FichaTecnica.fr3"));
        QFile::remove(modelo);
        QVERIFY(QFile::copy(QDir(PastaFonte()).filePath(QStringLiteral("report/FichaTecnica.fr3")), modelo));
        SalaPronta();
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
        QTRY_COMPARE(f->lbresult_numlum->text(), QStringLiteral("15"));
        auto *e = f->findChild<QLineEdit *>(campo);
        if (e == f->Ediluminacao) {
            QuandoModal<QWidget>([](QWidget *w) {
                auto *b = qobject_cast<Tfbusca *>(w);
                b->Grid->setCurrentCell(16, 1);
                QTest::keyClick(b->Grid, Qt::Key_Return);
            });
            f->cenivilumBotao->click();
        } else {
            e->setFocus(Qt::MouseFocusReason);
            e->selectAll();
        }
        QTRY_COMPARE(QApplication::focusWidget(), e);
        for (const QChar c : digitado)
            Tecla(c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_0 + c.digitValue());
        QCOMPARE(e->text(), digitado);
        QString lido;
        QuandoModal<QWidget>([&](QWidget *w) {
            lido = CDS_DADOS_().Texto(campoFicha);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QTest::mouseClick(f->JvBitmapButton3, Qt::LeftButton);
        Reativa();
        QFile::remove(modelo);
        QCOMPARE(lido, impresso);
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
    }

    // After a calculation the drawing follows its area: the splitter or the window resized,
    // the same room and grid are laid out again for the new size, whole and centred.
    void desenhoSegueAArea_data()
    {
        QTest::addColumn<int>("resultado"); // width given to the result panel; 0: unchanged
        QTest::addColumn<QSize>("janela");  // new window size; empty: unchanged
        QTest::newRow("resultado mais largo") << 900 << QSize();
        QTest::newRow("janela menor") << 0 << QSize(1000, 700);
        QTest::newRow("janela maior") << 0 << QSize(1600, 1000);
    }
    void desenhoSegueAArea()
    {
        QFETCH(int, resultado);
        QFETCH(QSize, janela);
        SalaPronta();
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
        QTRY_COMPARE(f->lbresult_numlum->text(), QStringLiteral("15"));
        const QSize antes = f->PnlAmbiente->size();
        if (resultado > 0)
            f->SPL_RESULTADO->setSizes({f->SPL_RESULTADO->width() - resultado, resultado});
        if (janela.isValid())
            f->resize(janela);
        QTRY_VERIFY(f->PnlAmbiente->size() != antes);
        const GeometriaDesenho &g = f->PnlAmbiente->Desenho();
        const QSize area = f->PnlAmbiente->size();
        QCOMPARE(g.ambiente, CalculaDesenho(8, 10, 5, 3, false, area).ambiente);
        QVERIFY(QRect(QPoint(0, 0), area).contains(g.ambiente));
        const QImage tela = f->PnlAmbiente->grab().toImage();
        QCOMPARE(tela.pixelColor(g.ambiente.bottomRight() - QPoint(2, 2)), QColor(255, 0, 0));
        QCOMPARE(tela.pixelColor(g.LuminariaNaArea(4, 2).center()), QColor(255, 255, 0));
    }

    // The drawing paints what drawing the room and then each rectangle in order would leave,
    // overlapping grids and rooms smaller than a luminaire included.
    void desenhoComoRetangulos_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("comprimento");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<bool>("rotacao");
        QTest::newRow("sala 8 x 10, 5 x 4") << 8.0 << 10.0 << 5 << 4 << false;
        QTest::newRow("girada") << 8.0 << 10.0 << 5 << 4 << true;
        QTest::newRow("sobrepostas") << 6.0 << 9.0 << 60 << 45 << false;
        QTest::newRow("passo zero") << 8.0 << 10.0 << 1000 << 1000 << true;
        QTest::newRow("sala menor que a luminaria") << 0.5 << 0.5 << 3 << 2 << false;
    }
    void desenhoComoRetangulos()
    {
        QFETCH(double, largura);
        QFETCH(double, comprimento);
        QFETCH(int, linhas);
        QFETCH(int, colunas);
        QFETCH(bool, rotacao);
        TPainelAmbiente p;
        p.resize(700, 400);
        const GeometriaDesenho g = CalculaDesenho(largura, comprimento, linhas, colunas, rotacao, p.size());
        p.DefineDesenho(g);
        const QImage pintado = p.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage esperado(p.size(), QImage::Format_RGB32);
        esperado.fill(Qt::white);
        QPainter q(&esperado);
        q.setClipRect(g.ambiente);
        q.setPen(QColor(160, 0, 0));
        q.setBrush(QColor(255, 0, 0));
        q.drawRect(g.ambiente.adjusted(0, 0, -1, -1));
        q.setPen(QColor(120, 110, 0));
        q.setBrush(QColor(255, 255, 0));
        for (int l = 0; l < linhas; ++l)
            for (int c = 0; c < colunas; ++c)
                q.drawRect(g.LuminariaNaArea(l, c).adjusted(0, 0, -1, -1));
        q.end();
        QCOMPARE(pintado, esperado);
    }

    // Screen readers and AT-SPI tools find every control by its caption.
    // The three commands that lead out of the window: the report's preview, the technical
    // information and, by F11, the maintenance password.
    void comandosAbremSuasJanelas()
    {
        const QString modelo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FichaTecnica.fr3"));
        QFile::remove(modelo);
        QVERIFY(QFile::copy(QDir(PastaFonte()).filePath(QStringLiteral("report/FichaTecnica.fr3")), modelo));
        SalaPronta();
        QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
        QTRY_COMPARE(f->lbresult_numlum->text(), QStringLiteral("15"));

        QStringList abertas;
        auto anota = [&](QWidget *w) {
            abertas << QString::fromLatin1(w->metaObject()->className());
            // The password window has no Esc: it closes through its buttons.
            if (auto *cancela = w->findChild<QAbstractButton *>(QStringLiteral("BitBtn2")))
                QTest::mouseClick(cancela, Qt::LeftButton);
            else
                QTest::keyClick(w, Qt::Key_Escape);
        };
        QuandoModal<QWidget>(anota);
        QTest::mouseClick(f->JvBitmapButton3, Qt::LeftButton);
        Reativa();
        QuandoModal<QWidget>(anota);
        QTest::mouseClick(f->JvBitmapButton2, Qt::LeftButton);
        Reativa();
        QuandoModal<QWidget>(anota);
        Tecla(Qt::Key_F11);
        Reativa();
        QFile::remove(modelo);

        QCOMPARE(abertas, (QStringList{QStringLiteral("TFrmVisualizaFicha"), QStringLiteral("Tfinfoteclum"), QStringLiteral("TFrmAcessaMenu")}));
        QCOMPARE(vDialogos->todos, QStringList{QStringLiteral("Acesso ao menu negado")});
    }

    // On a 1024 x 768 screen the window's minimum size, frame and a desktop panel included,
    // fits; at that size no control is cut by the window or by the panel that holds it.
    void cabeEm1024x768()
    {
        // With every warning shown at once, the longest the result panel gets.
        ResultadoCalculo pior;
        pior.NaoCabeComprimento = pior.NaoCabeLargura = true;
        pior.IluminanciaObtida = 9999;
        pior.IluminanciaPedida = 10000;
        f->LBL_AVISOS->setText(AvisosResultadoCurtos(pior).join(QLatin1Char('\n')));
        f->LBL_AVISOS->show();
        f->LBL_DESATUALIZADO->show(); // and stale
        const QSize minimo = f->minimumSizeHint().expandedTo(f->minimumSize());
        QVERIFY2(minimo.width() + 2 * 4 <= 1024 && minimo.height() + 30 + 4 + 32 <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(minimo.width()).arg(minimo.height())));
        f->showNormal();
        f->resize(minimo);
        QTRY_COMPARE(f->size(), minimo);
        // The result panel dragged as narrow as the splitter lets it go.
        f->SPL_RESULTADO->setSizes({10000, 0});
        QApplication::processEvents();
        QStringList cortados;
        for (QWidget *w : f->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(f.get()) || w->objectName() == QLatin1String("LBL_DESCRICAO"))
                continue;
            for (QWidget *pai = w->parentWidget(); pai; pai = pai->parentWidget()) {
                if (!pai->rect().contains(QRect(w->mapTo(pai, QPoint(0, 0)), w->size())))
                    cortados << w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) + QLatin1String(" em ") + pai->objectName();
                if (pai == f.get())
                    break;
            }
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && l->width() < l->sizeHint().width())
                cortados << l->text();
            // A wrapped text needs the height its lines take at the width it got.
            if (auto *l = qobject_cast<QLabel *>(w); l && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
                cortados << QStringLiteral("%1 (%2 < %3)").arg(l->text()).arg(l->height()).arg(l->heightForWidth(l->width()));
        }
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1String(", "))));
    }

    // The cleanliness chosen sets the depreciation the count divides by: a dirtier room
    // needs more luminaires, and going back gives the first count again.
    void condicaoMudaAContagem()
    {
        SalaPronta();
        QStringList contagens;
        for (const QString &condicao : {QStringLiteral("Limpo"), QStringLiteral("Médio"), QStringLiteral("Sujo"),
                                        QStringLiteral("Limpo")}) {
            f->cbcondamb->setCurrentText(condicao);
            QTest::mouseClick(f->BTN_CALCULA, Qt::LeftButton);
            contagens << f->lbresult_numlum->text() + QLatin1Char('/') + f->QTDE_LAMP->text();
        }
        QCOMPARE(contagens, (QStringList{"15/30", "17/34", "20/40", "15/30"}));
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
    }

    void acessibilidade()
    {
        // The caption a reader announces: the name, or for a list (whose name is its value
        // on Linux) the label it is labelled by.
        auto nome = [](QObject *o) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
            if (!i)
                return QString();
            if (qobject_cast<QComboBox *>(o)) {
                const auto r = i->relations(QAccessible::Label);
                return r.isEmpty() ? QString() : r.first().first->text(QAccessible::Name);
            }
            return i->text(QAccessible::Name);
        };
        QCOMPARE(nome(f->Ednomamb), QStringLiteral("Nome do ambiente"));
        QCOMPARE(nome(f->Edaltinst), QStringLiteral("Altura de instalação (m)"));
        QCOMPARE(nome(f->cbplantrab), QStringLiteral("Piso"));
        QCOMPARE(nome(f->EDT_COLUNA), QStringLiteral("Colunas:"));
        QCOMPARE(nome(f->BTN_CALCULA), QStringLiteral("Processa Cálculo"));
        QVERIFY(!nome(f->BTN_SELECAO_LUMINARIA).isEmpty());
        QVERIFY(!nome(f->cenivilumBotao).isEmpty());
        f->lbresult_numlum->setText(QStringLiteral("19"));
        QAccessibleInterface *r = QAccessible::queryAccessibleInterface(f->lbresult_numlum);
        QCOMPARE(r->text(QAccessible::Name), QStringLiteral("19"));
        QCOMPARE(r->text(QAccessible::Description), QStringLiteral("Número de luminárias"));
        for (QWidget *w : f->OrdemTab())
            QVERIFY2(!nome(w).isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(nome(f->LBL_METODO_INDICE), QStringLiteral("Índice do recinto"));
        QCOMPARE(nome(f->LBL_METODO_FATOR_UT), QStringLiteral("Fator de utilização"));
        QCOMPARE(nome(f->LBL_METODO_DEPRECIACAO), QStringLiteral("Fator de depreciação"));
        QCOMPARE(nome(f->LBL_METODO_LAMPADAS), QStringLiteral("Número de lâmpadas"));
        QCOMPARE(nome(f->LBL_AVISOS), QStringLiteral("Avisos do resultado"));
    }
};

// The users' common screen, 1366 x 768, for the windows that size themselves by the screen.
int main(int argc, char **argv)
{
    QTemporaryDir pasta;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") && pasta.isValid()) {
        QFile tela(pasta.filePath(QStringLiteral("tela.json")));
        if (tela.open(QIODevice::WriteOnly)) {
            tela.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
            tela.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
        }
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstPrincipal teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_principal.moc"
