#pragma once
// The one message and question dialog: borderless, modal, one open at a time.
#include <QDialog>

class QLabel;
class QTextEdit;
class QPushButton;
class QFrame;

class TFrmDialogo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDialogo(QWidget *parent = nullptr);

    // Each builds, shows and destroys a dialog of its own; the result is the answer flag.
    static bool DlgMensagem(const QString &Msg);
    static bool DlgConfirma(const QString &Msg);

    bool vRetornoMsg = false;

    QLabel *LBL_MSG;
    QTextEdit *MEM_MENSAGEM;
    QPushButton *BTN_OK;
    QPushButton *BTN_SIM;
    QPushButton *BTN_NAO;

protected:
    void keyPressEvent(QKeyEvent *e) override; // FormKeyDown: Esc alone
    bool eventFilter(QObject *obj, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    static bool Executa(const QString &titulo, const QString &Msg, bool pergunta);
    void BTN_SIMClick();
    void BTN_OKClick();
    void BTN_NAOClick();
};

// The dialog that is open, or nullptr.
extern TFrmDialogo *FrmDialogo;
