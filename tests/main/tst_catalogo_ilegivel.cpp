// The main window and the picker on a catalogue that cannot be read any more: its
// connection lost, or its tables gone. Each case has a catalogue of its own, which it breaks.
#include "tests/support/apoio.h"

#include "calc/refletancias.h"
#include "ui/main/campos.h"
#include "ui/main/fmain.h"
#include "ui/main/frm_pesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace apoio;

class TstCatalogoIlegivel : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogosRoteirizados> vDialogos;

    // The one message shown since the last check: `texto`, or a text beginning with it.
    void Confere(const QString &texto, bool inicio)
    {
        QCOMPARE(vDialogos->mensagens.size(), 1);
        const QString m = vDialogos->mensagens.first();
        QVERIFY2(inicio ? m.startsWith(texto) && m.size() > texto.size() : m == texto, qPrintable(m));
        vDialogos->Limpa();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        vDialogos = std::make_unique<DialogosRoteirizados>();
    }
    void cleanupTestCase() { vDialogos.reset(); }

    // The calculation, the table mode and the picker each say so; nothing is written,
    // the window keeps its luminaire and goes on.
    void janelaPrincipal_data()
    {
        QTest::addColumn<bool>("fechado");
        QTest::newRow("conexão fechada") << true;
        QTest::newRow("tabelas removidas") << false;
    }
    void janelaPrincipal()
    {
        QFETCH(bool, fechado);
        BancoTemporario banco;
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        QVERIFY(banco.InsereLuminaria(1, QStringLiteral("CALHA"), 2, 3000, 0.62, 1.25));
        QVERIFY(banco.InsereFator(1, 1, 80, 70, 20, {63, 63, 63, 63, 63, 63, 63, 63, 63, 63}));
        Tfmain f;
        f.resize(1366, 740);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        LuminariaEscolhida l{QStringLiteral("1"), QStringLiteral("CALHA"), QStringLiteral("3000"), QStringLiteral("2"),
                             QStringLiteral("0,62"), QStringLiteral("1,25"), {}, {}};
        f.AplicaLuminaria(l);
        f.Ednomamb->setText(QStringLiteral("SALA"));
        f.Edlargura->setText(QStringLiteral("8,00"));
        f.Edcomprimento->setText(QStringLiteral("10,00"));
        f.Edaltura->setText(QStringLiteral("3,00"));
        f.Edplantrab->setText(QStringLiteral("0,80"));
        f.Edaltinst->setText(QStringLiteral("3,00"));
        f.EscreveAtividade(QStringLiteral("500"), QStringLiteral("Escritório"));
        // Readable: the same room is computed.
        vDialogos->Limpa();
        QTest::mouseClick(f.BTN_CALCULA, Qt::LeftButton);
        QVERIFY2(vDialogos->todos.isEmpty(), qPrintable(vDialogos->todos.join('|')));
        QVERIFY(f.lbresult_numlum->text() != QStringLiteral("0"));
        f.lbresult_numlum->setText(QStringLiteral("0"));
        f.LBL_INDICE->setText(QStringLiteral("0"));

        if (fechado) {
            QSqlDatabase c = banco.Conexao();
            c.close();
        } else {
            QVERIFY(banco.Executa(QStringLiteral("DROP TABLE TB_IES")));
            QVERIFY(banco.Executa(QStringLiteral("DROP TABLE TB_LUMINARIA")));
        }
        const QString leitura = QStringLiteral("Não foi possível ler o catálogo de luminárias: ");
        const QString semConexao = leitura + QStringLiteral("sem conexão com o banco de dados");

        QTest::mouseClick(f.BTN_CALCULA, Qt::LeftButton);
        // Its own message, never the missing-factor one that blames the user's room.
        const QString fator = QStringLiteral("Não foi possível ler o fator UT no catálogo: ");
        Confere(fechado ? fator + QStringLiteral("sem conexão com o banco de dados") : fator, !fechado);
        QCOMPARE(f.lbresult_numlum->text(), QStringLiteral("0"));
        QCOMPARE(f.LBL_INDICE->text(), QStringLiteral("0"));

        // The picker does not open over rows it cannot read.
        bool abriu = false;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, [&abriu] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                abriu = true;
                w->close();
            }
        });
        vigia.start(20);
        f.SelecaoLuminaria();
        vigia.stop();
        QVERIFY(!abriu);
        Confere(fechado ? semConexao : leitura, !fechado);
        QCOMPARE(f.LBL_CODIGO->text(), QStringLiteral("1"));

        f.cntipoamb->setCurrentText(kTipoAmbienteTabela);
        Confere(fechado ? semConexao : leitura, !fechado);
        QCOMPARE(f.cbteto->count(), 0);
        QVERIFY(f.isVisible());
    }
};

QTEST_MAIN(TstCatalogoIlegivel)
#include "tst_catalogo_ilegivel.moc"
