// The generic lookup over the luminaire list: columns, Enter, double-click, Esc, narrowing, sorting.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "tests/support/modal.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <functional>

using apoio::BancoTemporario;

class TstPesquisaPadrao : public QObject {
    Q_OBJECT

    // Runs `acao` in the open lookup, then returns what AbrePesquisa gave.
    static QString Pesquisa(std::function<void(TFrmPesquisaPadrao *)> acao)
    {
        apoio::QuandoModal<TFrmPesquisaPadrao>([acao](TFrmPesquisaPadrao *f) {
            QCOMPARE(f, FrmPesquisaPadrao);
            acao(f);
        });
        const QString r = AbrePesquisa(DmDados->QP_LUMINARIA_);
        [] { QVERIFY(FrmPesquisaPadrao == nullptr); }();
        return r;
    }

    static QStringList Coluna(QTableView *g, int c)
    {
        QStringList s;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            s << g->model()->index(r, c).data().toString();
        return s;
    }

private slots:
    void initTestCase()
    {
        vBanco = std::make_unique<BancoTemporario>();
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        QVERIFY(vBanco->InsereLuminaria(5, QStringLiteral("CALHA SOBREPOR")));
        QVERIFY(vBanco->InsereLuminaria(3, QStringLiteral("PAINEL LED")));
        QVERIFY(vBanco->InsereLuminaria(9, QStringLiteral("calha embutir")));
        QVERIFY(vBanco->Executa("UPDATE TB_LUMINARIA SET IMGLUM = ? WHERE ID = 3", {QByteArray("BM123")}));
        // Codes and descriptions that share digits.
        QVERIFY(vBanco->InsereLuminaria(10, QStringLiteral("HIGH BAY LED 150W")));
        QVERIFY(vBanco->InsereLuminaria(15, QStringLiteral("ARANDELA 12W")));
        QVERIFY(vBanco->InsereLuminaria(150, QStringLiteral("PROJETOR 50W")));
    }

    void colunasEEnterImediato()
    {
        QStringList titulos, imagens;
        QString foco;
        const QString r = Pesquisa([&](TFrmPesquisaPadrao *f) {
            for (int c = 0; c < f->DBG_->model()->columnCount(); ++c)
                titulos << f->DBG_->model()->headerData(c, Qt::Horizontal).toString();
            imagens = Coluna(f->DBG_, 2);
            foco = QApplication::focusWidget()->objectName();
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Return);
        });
        QCOMPARE(titulos, (QStringList{"Código", "Descrição", "IMGLUM", "IMGCUR", "Sapiens", "Fluxo de Luminoso",
                                       "Qtde Lâmpadas", "Largura (MT)", "Comprimento (MT)"}));
        QCOMPARE(imagens, (QStringList{"", "(IMAGEM)", "", "", "", ""}));
        QCOMPARE(foco, QStringLiteral("EDT_PESQUISA"));
        QCOMPARE(r, QStringLiteral("5"));
    }

    void escSempreVazio_data()
    {
        QTest::addColumn<bool>("naGrade");
        QTest::newRow("na busca") << false;
        QTest::newRow("na grade") << true;
    }

    void escSempreVazio()
    {
        QFETCH(bool, naGrade);
        QCOMPARE(Pesquisa([](TFrmPesquisaPadrao *f) { QTest::keyClick(f->DBG_, Qt::Key_Return); }), QStringLiteral("5"));
        const QString r = Pesquisa([&](TFrmPesquisaPadrao *f) {
            QWidget *alvo = naGrade ? static_cast<QWidget *>(f->DBG_) : f->EDT_PESQUISA;
            alvo->setFocus();
            QTest::keyClick(alvo, Qt::Key_Down);
            QTest::keyClick(alvo, Qt::Key_Escape);
        });
        QCOMPARE(r, QString());
    }

    void digitarFiltraEClicarOrdena()
    {
        QStringList filtradas;
        const QString r = Pesquisa([&](TFrmPesquisaPadrao *f) {
            QTest::keyClicks(f->EDT_PESQUISA, "CALHA");
            filtradas = Coluna(f->DBG_, 1);
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Down);
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Return);
        });
        QCOMPARE(filtradas, (QStringList{"CALHA SOBREPOR", "calha embutir"}));
        QCOMPARE(r, QStringLiteral("9"));

        QStringList ordenadas;
        QString nada;
        const QString r2 = Pesquisa([&](TFrmPesquisaPadrao *f) {
            f->DBG_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
            ordenadas = Coluna(f->DBG_, 0);
            QTest::keyClicks(f->EDT_PESQUISA, "inexistente");
            nada = QString::number(f->DBG_->model()->rowCount());
            const QRect celula = f->DBG_->visualRect(f->DBG_->model()->index(0, 0));
            QTest::mouseDClick(f->DBG_->viewport(), Qt::LeftButton, {}, celula.center());
            if (f->isVisible())
                QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Return);
        });
        QCOMPARE(ordenadas, (QStringList{"3", "5", "9", "10", "15", "150"}));
        QCOMPARE(nada, QStringLiteral("0"));
        QCOMPARE(r2, QString());
    }

    // A typed number is a code first: the very code, then codes that begin with it, then
    // rows that only mention it, whatever title orders the rows within each group; other
    // texts narrow by the text columns. (Rows in one group are ordered by the code title:
    // the database's own order is not fixed.)
    void numeroBuscaOCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("ordemCodigo"); // -1: no title clicked; else a Qt::SortOrder
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("15: o código antes de 150W") << "15" << -1 << QStringList{"15", "150", "10"};
        QTest::newRow("15, por código decrescente") << "15" << int(Qt::DescendingOrder) << QStringList{"15", "150", "10"};
        QTest::newRow("150") << "150" << -1 << QStringList{"150", "10"};
        QTest::newRow("1: códigos que começam por 1") << "1" << int(Qt::AscendingOrder) << QStringList{"10", "15", "150"};
        QTest::newRow("1, por código decrescente") << "1" << int(Qt::DescendingOrder) << QStringList{"150", "15", "10"};
        QTest::newRow("texto") << "led" << int(Qt::AscendingOrder) << QStringList{"3", "10"};
        QTest::newRow("Sapiens") << "T15" << int(Qt::AscendingOrder) << QStringList{"15", "150"};
    }
    void numeroBuscaOCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(int, ordemCodigo);
        QFETCH(QStringList, codigos);
        QStringList lidos;
        const QString r = Pesquisa([&](TFrmPesquisaPadrao *f) {
            if (ordemCodigo >= 0)
                f->DBG_->horizontalHeader()->setSortIndicator(0, Qt::SortOrder(ordemCodigo));
            QTest::keyClicks(f->EDT_PESQUISA, digitado);
            lidos = Coluna(f->DBG_, 0);
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Return);
        });
        QCOMPARE(lidos, codigos);
        QCOMPARE(r, codigos.first());
    }

    // "Busca" reads dark on a light bar; rows are numbered 1, 2, ... in full, past 9 too.
    void buscaLegivelELinhasNumeradas()
    {
        Consulta muitas{QStringLiteral("SELECT RDB$RELATION_ID, RDB$RELATION_NAME FROM RDB$RELATIONS"),
                        {{QStringLiteral("RDB$RELATION_ID"), QStringLiteral("Código")},
                         {QStringLiteral("RDB$RELATION_NAME"), QStringLiteral("Nome")}}};
        QImage barra;
        QRect legenda;
        QStringList numeros;
        int larguraCabecalho = 0, larguraNumero = 0;
        apoio::QuandoModal<TFrmPesquisaPadrao>([&](TFrmPesquisaPadrao *f) {
            barra = f->PNL_BUSCA->grab().toImage();
            legenda = f->PNL_BUSCA->findChild<QLabel *>(QStringLiteral("LBL_BUSCA"))->geometry();
            QAbstractItemModel *m = f->DBG_->model();
            for (int i : {0, 8, 9, m->rowCount() - 1})
                numeros << m->headerData(i, Qt::Vertical).toString();
            larguraCabecalho = f->DBG_->verticalHeader()->width();
            larguraNumero = f->DBG_->verticalHeader()->fontMetrics().horizontalAdvance(numeros.last());
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Escape);
        });
        AbrePesquisa(muitas);
        QVERIFY(legenda.isValid());
        int escuros = 0, claros = 0;
        for (int y = legenda.top(); y <= legenda.bottom(); ++y)
            for (int x = legenda.left(); x <= legenda.right(); ++x) {
                const int g = qGray(barra.pixel(x, y));
                escuros += g < 90;
                claros += g > 200;
            }
        QVERIFY2(escuros > 20 && claros > escuros, qPrintable(QStringLiteral("%1 escuros, %2 claros").arg(escuros).arg(claros)));
        QVERIFY(numeros.size() == 4 && numeros.last().toInt() >= 10);
        QCOMPARE(numeros.mid(0, 3), (QStringList{"1", "9", "10"}));
        QVERIFY2(larguraCabecalho > larguraNumero, qPrintable(QStringLiteral("%1 <= %2").arg(larguraCabecalho).arg(larguraNumero)));
    }

    void duploCliqueAceita()
    {
        const QString r = Pesquisa([](TFrmPesquisaPadrao *f) {
            const QRect celula = f->DBG_->visualRect(f->DBG_->model()->index(1, 1));
            QTest::mouseClick(f->DBG_->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(f->DBG_->viewport(), Qt::LeftButton, {}, celula.center());
        });
        QCOMPARE(r, QStringLiteral("3"));
    }

    // Past the first batch: the grid reads more as it scrolls, and typing finds rows the
    // grid had not read yet. A text no row can hold (longer than every column, or with a
    // character the catalogue cannot store) narrows to nothing, without a message.
    void catalogoLongoLidoAosPoucos()
    {
        BancoTemporario longo;
        QVERIFY2(longo.Valido(), qPrintable(longo.Erro()));
        for (int i = 1; i <= 260; ++i)
            QVERIFY(longo.Executa("INSERT INTO TB_LUMINARIA (ID, DESLUM, CODSAP) VALUES (?, ?, ?)",
                                  {i, QStringLiteral("PAINEL %1").arg(i), QStringLiteral("S%1").arg(i)}));
        apoio::DialogosRoteirizados dialogos;
        int primeiras = 0, roladas = 0, vazias = -1;
        QStringList achadas;
        const QString r = Pesquisa([&](TFrmPesquisaPadrao *f) {
            primeiras = f->DBG_->model()->rowCount();
            for (int i = 0; i < 10; ++i) {
                f->DBG_->scrollToBottom();
                QCoreApplication::processEvents();
            }
            roladas = f->DBG_->model()->rowCount();
            for (const QString &texto : {QStringLiteral("S2599999999999"), QStringLiteral("ő"), QStringLiteral("PAINEL 2")}) {
                f->EDT_PESQUISA->setText(texto); // as pasted
                if (vazias < 0)
                    vazias = f->DBG_->model()->rowCount();
                else
                    vazias += f->DBG_->model()->rowCount() * (texto == QStringLiteral("ő"));
            }
            f->EDT_PESQUISA->clear();
            QTest::keyClicks(f->EDT_PESQUISA, "255");
            achadas = Coluna(f->DBG_, 1);
            QTest::keyClick(f->EDT_PESQUISA, Qt::Key_Return);
        });
        QVERIFY2(primeiras > 0 && primeiras < 260, qPrintable(QString::number(primeiras)));
        QCOMPARE(roladas, 260);
        QCOMPARE(vazias, 0);
        QCOMPARE(achadas, QStringList{QStringLiteral("PAINEL 255")});
        QCOMPARE(r, QStringLiteral("255"));
        QVERIFY(dialogos.todos.isEmpty());
    }

    void cleanupTestCase() { vBanco.reset(); }

private:
    std::unique_ptr<BancoTemporario> vBanco;
};

QTEST_MAIN(TstPesquisaPadrao)
#include "tst_pesquisa_padrao.moc"
