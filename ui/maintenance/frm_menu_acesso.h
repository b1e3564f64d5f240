#pragma once
// The maintenance menu: "Luminária" and "IES", each opening its maintenance window modally.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

class TFrmMenuAcesso : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMenuAcesso(QWidget *parent = nullptr);

    QFrame *Panel1;
    QPushButton *BTN_FECHAR;
    QFrame *Panel2;
    QTreeWidget *TRV_;

public slots:
    void TRV_Click();
    void BTN_FECHARClick();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override; // FormKeyDown
    void resizeEvent(QResizeEvent *e) override;
};

extern TFrmMenuAcesso *FrmMenuAcesso;
