// The real message/question dialog: layout, first focus and every way of answering.
#include "ui/common/frm_dialogo.h"
#include "ui/common/funcoes.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <functional>

class TstDialogo : public QObject {
    Q_OBJECT

    // Runs `acao` on the dialog once it is open; `DlgX` blocks until it closes.
    static void QuandoAberto(std::function<void(TFrmDialogo *)> acao)
    {
        QTimer::singleShot(0, [acao] {
            QTRY_VERIFY_WITH_TIMEOUT(FrmDialogo && FrmDialogo->isVisible(), 2000);
            FrmDialogo->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FrmDialogo));
            acao(FrmDialogo);
        });
    }

private slots:
    void layoutDaMensagemEDaPergunta()
    {
        QString titulo, texto;
        bool ok = false, sim = false, nao = false;
        QString foco;
        QuandoAberto([&](TFrmDialogo *d) {
            titulo = d->LBL_MSG->text();
            texto = d->MEM_MENSAGEM->toPlainText();
            ok = d->BTN_OK->isVisible();
            sim = d->BTN_SIM->isVisible();
            nao = d->BTN_NAO->isVisible();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QCOMPARE(d->size(), QSize(490, 237));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QCOMPARE(TFrmDialogo::DlgMensagem(QStringLiteral("Linha um\nLinha dois")), false);
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("\n Linha um\nLinha dois"));
        QVERIFY(ok && !sim && !nao);
        QCOMPARE(foco, QStringLiteral("BTN_OK"));
        QVERIFY(FrmDialogo == nullptr);

        QuandoAberto([&](TFrmDialogo *d) {
            titulo = d->LBL_MSG->text();
            texto = d->MEM_MENSAGEM->toPlainText();
            ok = d->BTN_OK->isVisible();
            sim = d->BTN_SIM->isVisible();
            nao = d->BTN_NAO->isVisible();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QCOMPARE(TFrmDialogo::DlgConfirma(QString()), false);
        QCOMPARE(titulo, QStringLiteral("Pergunta"));
        QCOMPARE(texto, QStringLiteral("\n "));
        QVERIFY(!ok && sim && nao);
        QCOMPARE(foco, QStringLiteral("BTN_SIM"));
    }

    void respostas_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("pergunta Enter") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("pergunta Espaço") << true << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("pergunta Esc") << true << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("pergunta Alt+S") << true << int(Qt::Key_S) << int(Qt::AltModifier) << true;
        QTest::newRow("pergunta Alt+N") << true << int(Qt::Key_N) << int(Qt::AltModifier) << false;
        QTest::newRow("pergunta Tab Enter (Não)") << true << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("mensagem Enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("mensagem Alt+O") << false << int(Qt::Key_O) << int(Qt::AltModifier) << true;
        QTest::newRow("mensagem Esc") << false << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }
    void respostas()
    {
        QFETCH(bool, pergunta);
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(bool, esperado);
        QuandoAberto([=](TFrmDialogo *d) {
            QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : d;
            QTest::keyClick(alvo, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
            if (tecla == Qt::Key_Tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QElapsedTimer relogio;
        relogio.start();
        const bool resposta = pergunta ? Confirma(QStringLiteral("Deseja sair do sistema?"))
                                       : TFrmDialogo::DlgMensagem(QStringLiteral("Informe um valor válido"));
        QCOMPARE(resposta, esperado);
        QVERIFY(relogio.elapsed() < 2000);
        QVERIFY(FrmDialogo == nullptr);
    }

    void cliqueNosBotoes()
    {
        QuandoAberto([](TFrmDialogo *d) { QTest::mouseClick(d->BTN_NAO, Qt::LeftButton); });
        QCOMPARE(Confirma(QStringLiteral("?")), false);
        QuandoAberto([](TFrmDialogo *d) { QTest::mouseClick(d->BTN_SIM, Qt::LeftButton); });
        QCOMPARE(Confirma(QStringLiteral("?")), true);
        QuandoAberto([](TFrmDialogo *d) { d->close(); });
        QCOMPARE(Confirma(QStringLiteral("?")), false);
    }

    void respondedorRoteirizadoSubstituiODialogo()
    {
        QStringList vistos;
        DefineRespondedorDialogo([&](bool pergunta, const QString &t) {
            vistos << t;
            return pergunta;
        });
        Mensagem(QStringLiteral("a"));
        QVERIFY(Confirma(QStringLiteral("b")));
        DefineRespondedorDialogo({});
        QCOMPARE(vistos, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(FrmDialogo == nullptr);
    }

    void abreFormularioModalCriaCadaVezUmNovo()
    {
        QDialog *ref = nullptr;
        QList<QDialog *> vistos;
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(ref && ref->isVisible());
                vistos << ref;
                ref->accept();
            });
            AbreFormulario(ref, true);
            QVERIFY(ref == nullptr);
        }
        QCOMPARE(vistos.size(), 2);

        QDialog *naoModal = nullptr;
        AbreFormulario(naoModal, false);
        QDialog *primeiro = naoModal;
        QVERIFY(primeiro && primeiro->isVisible());
        AbreFormulario(naoModal, false);
        QCOMPARE(naoModal, primeiro);
        delete naoModal;
    }
};

QTEST_MAIN(TstDialogo)
#include "tst_dialogo.moc"
