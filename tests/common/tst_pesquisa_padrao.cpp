// The generic lookup over the luminaire list: columns, Enter, double-click, Esc, narrowing, sorting.
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/frm_pesquisa_padrao.h"
#include "ui/common/funcoes.h"

#include <QHeaderView>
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
        QTimer::singleShot(0, [acao] {
            QTRY_VERIFY_WITH_TIMEOUT(FrmPesquisaPadrao && FrmPesquisaPadrao->isVisible(), 3000);
            FrmPesquisaPadrao->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FrmPesquisaPadrao));
            acao(FrmPesquisaPadrao);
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
        QCOMPARE(imagens, (QStringList{"", "(IMAGEM)", ""}));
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
        QCOMPARE(ordenadas, (QStringList{"3", "5", "9"}));
        QCOMPARE(nada, QStringLiteral("0"));
        QCOMPARE(r2, QString());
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

    void cleanupTestCase() { vBanco.reset(); }

private:
    std::unique_ptr<BancoTemporario> vBanco;
};

QTEST_MAIN(TstPesquisaPadrao)
#include "tst_pesquisa_padrao.moc"
