#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

// Splash shown while the program starts; closing it (timer or button) connects the catalogue.
class TFrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSplash(QWidget *parent = nullptr);

    // Runs once, while the splash closes and before its modal show returns.
    std::function<void()> AoFechar;

    QLabel *Image1;
    QLabel *Label2;
    QProgressBar *ProgressBar1;
    QLabel *Label1;
    QToolButton *BTN_FECHA_SPLASH;
    QTimer *TM_FECHA;

    void done(int resultado) override; // FormClose

    // Shows the splash modally until it has closed. Unlike QDialog::exec, a close that comes
    // before the wait begins (a click the window system delivers while the splash is being
    // shown) still ends it: the wait is never entered once the splash is closed.
    void Executa();

private:
    void TM_FECHATimer();
    void BTN_FECHA_SPLASHClick();
    bool vFechando = false;
    bool vConectando = false;
    bool vFechado = false;
    class QEventLoop *vEspera = nullptr;
};

// The splash picture, drawn in code: product name, subtitle, maker's logo on light grey.
QPixmap FiguraSplash(const QSize &tamanho);
