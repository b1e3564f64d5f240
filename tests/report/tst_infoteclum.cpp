// Tfinfoteclum: the luminaire's values and total flux, a deleted luminaire, Esc, no selection.
#include "report/finfoteclum.h"
#include "data/dm_dados.h"
#include "tests/support/apoio.h"
#include "ui/common/imagem.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
QString Texto(QWidget *w, const char *nome)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(nome));
    return l ? l->text() : QStringLiteral("<sem %1>").arg(QLatin1String(nome));
}
QImage Figura(QWidget *w, const char *nome)
{
    auto *q = w->findChild<TVistaImagem *>(QLatin1String(nome));
    return q ? q->Imagem() : QImage();
}
} // namespace

class TstInfoteclum : public QObject {
    Q_OBJECT
    std::unique_ptr<apoio::BancoTemporario> vBanco;

private slots:
    void initTestCase()
    {
        vBanco = std::make_unique<apoio::BancoTemporario>(apoio::BancoTemporario::Conteudo::Amostra);
        QVERIFY2(vBanco->Valido(), qPrintable(vBanco->Erro()));
        QVERIFY(vBanco->InsereLuminaria(900, QStringLiteral("PROJETOR DE TESTE ÂMBAR"), 2, 3200));
        QVERIFY(vBanco->Executa(QStringLiteral("UPDATE TB_LUMINARIA SET TIPLAM = 'V', IMGCUR = ? WHERE ID = 900"),
                                {QByteArray("isto não é um bitmap")}));
    }

    void valoresETotal_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("valores"); // ID, DESLUM, QTDLAM, FLXLAM, total, TIPLAM
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("curva");
        QTest::newRow("2 × 3200, curva que não é bitmap")
            << "900" << QStringList{"900", "PROJETOR DE TESTE ÂMBAR", "2", "3200", "6400", "V"} << false << false;
        QTest::newRow("amostra com figuras, código com brancos")
            << " 1 " << QStringList{"1", "CALHA EMBUTIR ALETADA 2X32W T8", "2", "2700", "5400", "F"} << true << true;
        QTest::newRow("luminária excluída") << "777" << QStringList{"", "", "", "", "0", ""} << false << false;
        QTest::newRow("código que não é número") << "abc" << QStringList{"", "", "", "", "0", ""} << false << false;
    }
    void valoresETotal()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, valores);
        QFETCH(bool, foto);
        QFETCH(bool, curva);
        apoio::DialogosRoteirizados dialogos;
        Tfinfoteclum janela(codigo);
        QCOMPARE(Texto(&janela, "LBL_TOT_LUM"), QStringLiteral("..."));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QStringList lidos{Texto(&janela, "LBL_ID"),      Texto(&janela, "LBL_DESLUM"),
                                Texto(&janela, "LBL_QTDLAM"),  Texto(&janela, "LBL_FLXLAM"),
                                Texto(&janela, "LBL_TOT_LUM"), Texto(&janela, "lbtiplamp")};
        QCOMPARE(lidos, valores);
        QCOMPARE(!Figura(&janela, "IMG_FOTO").isNull(), foto);
        QCOMPARE(!Figura(&janela, "IMG_CURVA").isNull(), curva);
        QVERIFY(dialogos.todos.isEmpty());
    }

    // A catalogue that cannot be read: its message, the window stays open with empty values.
    void bancoIndisponivel()
    {
        TDmDados *dados = DmDados;
        DmDados = nullptr;
        apoio::DialogosRoteirizados dialogos;
        Tfinfoteclum janela(QStringLiteral("900"));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        DmDados = dados;
        QCOMPARE(dialogos.mensagens.size(), 1);
        QVERIFY(dialogos.mensagens.first().startsWith(QStringLiteral("Não foi possível ler a luminária")));
        QVERIFY(janela.isVisible());
        QCOMPARE(Texto(&janela, "LBL_DESLUM"), QString());
        QCOMPARE(Texto(&janela, "LBL_TOT_LUM"), QStringLiteral("..."));
    }

    void totalDoFluxo_data()
    {
        QTest::addColumn<QVariant>("fluxo");
        QTest::addColumn<QVariant>("qtde");
        QTest::addColumn<QString>("total");
        QTest::newRow("2 × 3200") << QVariant(qlonglong(3200)) << QVariant(qlonglong(2)) << "6400";
        QTest::newRow("sem separador de milhar") << QVariant(qlonglong(1250000)) << QVariant(qlonglong(4)) << "5000000";
        QTest::newRow("nulos") << QVariant() << QVariant() << "0";
        QTest::newRow("além de 64 bits, exato")
            << QVariant(qlonglong(9000000000000000000LL)) << QVariant(qlonglong(100)) << "900000000000000000000";
    }
    void totalDoFluxo()
    {
        QFETCH(QVariant, fluxo);
        QFETCH(QVariant, qtde);
        QFETCH(QString, total);
        QCOMPARE(TotalFluxoLuminaria(fluxo, qtde), total);
    }

    // Esc anywhere, or the close button, closes; the command opens the window only with a luminaire.
    void fechaComEscOuBotao_data()
    {
        QTest::addColumn<bool>("botao");
        QTest::newRow("Esc") << false;
        QTest::newRow("BTN_FECHAR") << true;
    }
    void fechaComEscOuBotao()
    {
        QFETCH(bool, botao);
        bool fechou = false;
        QTimer::singleShot(0, [&] {
            auto *j = qobject_cast<Tfinfoteclum *>(QApplication::activeModalWidget());
            QVERIFY(j);
            QCOMPARE(j->objectName(), QStringLiteral("finfoteclum"));
            QCOMPARE(j->size(), QSize(468, 417));
            auto *b = j->findChild<QToolButton *>(QStringLiteral("BTN_FECHAR"));
            QVERIFY(b);
            QCOMPARE(b->toolTip(), QStringLiteral("Clique aqui para fechar"));
            if (botao)
                b->click();
            else
                QTest::keyClick(j->findChild<QLabel *>(QStringLiteral("LBL_DESLUM")), Qt::Key_Escape);
            fechou = true;
        });
        apoio::DialogosRoteirizados dialogos;
        InformacoesTecnicasLuminaria(QStringLiteral("900"));
        QVERIFY(fechou);
        QVERIFY(dialogos.todos.isEmpty());
    }

    void semLuminariaSelecionada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("marca") << "(...)";
        QTest::newRow("marca com brancos") << " (...) ";
        QTest::newRow("vazio") << "";
        QTest::newRow("brancos") << "   ";
    }
    void semLuminariaSelecionada()
    {
        QFETCH(QString, codigo);
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            if (auto *w = QApplication::activeModalWidget()) {
                abriu = true;
                w->close();
            }
        });
        apoio::DialogosRoteirizados dialogos;
        InformacoesTecnicasLuminaria(codigo);
        QCOMPARE(dialogos.todos, QStringList{QString::fromUtf8(MsgSelecioneLuminaria)});
        QVERIFY(!abriu);
    }
};

QTEST_MAIN(TstInfoteclum)
#include "tst_infoteclum.moc"
