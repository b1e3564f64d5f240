#pragma once
// The access password window, and the way into maintenance from the main window.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmAcessaMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAcessaMenu(QWidget *parent = nullptr);

    // Shows the window modally; true exactly when the right code was confirmed.
    // The window releases itself when it closes.
    bool Acessa(const QString &Senha);

    // The typed text with blanks and control characters removed at both ends.
    static bool SenhaConfere(const QString &digitada);

    bool vRetornoAcesso = false;

    QFrame *Panel1;
    QFrame *Panel2;
    QLabel *Image1;
    QLabel *Label1;
    QFrame *Panel3;
    QLineEdit *EDT_SENHA;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *e) override; // FormShow
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern TFrmAcessaMenu *FrmAcessaMenu;

// F11 on the main window: the password, then the menu; "Acesso ao menu negado" on refusal.
void AcessaMenuManutencao();
