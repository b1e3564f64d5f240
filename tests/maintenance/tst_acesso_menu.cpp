// The access password and the maintenance menu, driven through the real windows.
#include "tests/support/apoio.h"
#include "tests/support/modal.h"
#include "ui/maintenance/frm_acessa_menu.h"
#include "ui/maintenance/frm_menu_acesso.h"
#include "ui/maintenance/man_ies.h"
#include "ui/maintenance/man_luminaria.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using apoio::BancoTemporario;
using apoio::DialogosRoteirizados;

class TstAcessoMenu : public QObject {
    Q_OBJECT

private slots:
    void senha_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("exata") << "907183" << true;
        QTest::newRow("brancos em volta") << "  907183  " << true;
        QTest::newRow("controle no fim") << QStringLiteral("907183\x01") << true;
        QTest::newRow("caractere a mais") << "9071830" << false;
        QTest::newRow("branco no meio") << "907 183" << false;
        QTest::newRow("vazia") << "" << false;
    }

    void senha()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        QCOMPARE(TFrmAcessaMenu::SenhaConfere(digitada), aceita);
    }

    // Type, Enter to "&Confirma", Enter again: one attempt, then the window is released.
    void janelaDeSenha_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("certa com Enter duas vezes") << " 907183 " << false << true;
        QTest::newRow("errada") << "123" << false << false;
        QTest::newRow("certa e Cancela") << "907183" << true << false;
    }

    void janelaDeSenha()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, cancela);
        QFETCH(bool, aceita);
        QString focoAposEnter;
        apoio::QuandoModal<TFrmAcessaMenu>([&](TFrmAcessaMenu *f) {
            QCOMPARE(f, FrmAcessaMenu);
            QCOMPARE(QApplication::focusWidget(), f->EDT_SENHA);
            QTest::keyClicks(f->EDT_SENHA, digitada);
            if (cancela) {
                f->BitBtn2->click();
                return;
            }
            QTest::keyClick(f->EDT_SENHA, Qt::Key_Return);
            focoAposEnter = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        FrmAcessaMenu = new TFrmAcessaMenu();
        QPointer<TFrmAcessaMenu> janela(FrmAcessaMenu);
        QCOMPARE(FrmAcessaMenu->Acessa(QString()), aceita);
        FrmAcessaMenu = nullptr;
        if (!cancela)
            QCOMPARE(focoAposEnter, QStringLiteral("BitBtn1"));
        QTRY_VERIFY(janela.isNull()); // released by itself
    }

    void acessoNegadoAvisa()
    {
        DialogosRoteirizados d;
        apoio::QuandoModal<TFrmAcessaMenu>([](TFrmAcessaMenu *f) { f->BitBtn1->click(); });
        AcessaMenuManutencao();
        QCOMPARE(d.mensagens, QStringList{QStringLiteral("Acesso ao menu negado")});
        QVERIFY(FrmMenuAcesso == nullptr);
    }

    void menuAbreCadaFormulario()
    {
        BancoTemporario banco;
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        DialogosRoteirizados d;
        TFrmMenuAcesso menu;
        QCOMPARE(menu.TRV_->topLevelItemCount(), 2);
        QCOMPARE(menu.TRV_->topLevelItem(0)->text(0), QStringLiteral("Luminária"));
        QCOMPARE(menu.TRV_->topLevelItem(1)->text(0), QStringLiteral("IES"));
        menu.show();
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        menu.TRV_->setFocus();

        QStringList abertos;
        const auto registraEFecha = [&](QWidget *w) {
            abertos << w->objectName() + QLatin1Char(':') + w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        };
        QTest::keyClick(menu.TRV_, Qt::Key_Down);
        apoio::QuandoModal<TManIes>([&](TManIes *w) {
            QCOMPARE(w, ManIes);
            registraEFecha(w);
        });
        QTest::keyClick(menu.TRV_, Qt::Key_Return);
        QVERIFY(ManIes == nullptr); // destroyed after its modal show

        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTest::keyClick(menu.TRV_, Qt::Key_Up);
        apoio::QuandoModal<TManLuminaria>([&](TManLuminaria *w) {
            QCOMPARE(w, ManLuminaria);
            registraEFecha(w);
        });
        QTest::keyClick(menu.TRV_, Qt::Key_Return);
        QCOMPARE(abertos, (QStringList{QStringLiteral("ManIes:Manutenção de IES"),
                                       QStringLiteral("ManLuminaria:Manutenção de Luminárias")}));

        QTest::keyClick(menu.TRV_, Qt::Key_Escape);
        QVERIFY(!menu.isVisible());
        QVERIFY(d.todos.isEmpty());
    }
};

QTEST_MAIN(TstAcessoMenu)
#include "tst_acesso_menu.moc"
