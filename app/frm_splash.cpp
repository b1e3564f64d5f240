#include "app/frm_splash.h"

#include "ui/common/figuras.h"

#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

QPixmap FiguraSplash(const QSize &tamanho)
{
    QPixmap pm(tamanho);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    fundo.setColorAt(0, QColor(244, 244, 244));
    fundo.setColorAt(1, QColor(222, 222, 222));
    p.fillRect(pm.rect(), fundo);

    // A lamp's glow behind the name.
    QRadialGradient brilho(QPointF(tamanho.width() / 2.0, 70), 120);
    brilho.setColorAt(0, QColor(255, 236, 150, 170));
    brilho.setColorAt(1, QColor(255, 236, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brilho);
    p.drawEllipse(QPointF(tamanho.width() / 2.0, 70), 150, 90);

    QFont nome(QStringLiteral("Liberation Sans"));
    nome.setPixelSize(64);
    nome.setBold(true);
    p.setFont(nome);
    p.setPen(QColor(30, 60, 120));
    p.drawText(QRect(0, 30, tamanho.width(), 80), Qt::AlignCenter, QStringLiteral("Veltra"));

    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(15);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRect(0, 112, tamanho.width(), 24), Qt::AlignCenter, QStringLiteral("Sistema de cálculo luminotécnico"));

    // Maker's logo: a stylised N in a square, then the name.
    const QRect marca(tamanho.width() - 128, tamanho.height() - 50, 30, 30);
    p.setBrush(QColor(200, 30, 40));
    p.drawRoundedRect(marca, 4, 4);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygon{{marca.left() + 8, marca.bottom() - 6}, {marca.left() + 8, marca.top() + 7},
                            {marca.right() - 8, marca.bottom() - 7}, {marca.right() - 8, marca.top() + 6}});
    QFont logo(QStringLiteral("Liberation Sans"));
    logo.setPixelSize(20);
    logo.setBold(true);
    p.setFont(logo);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(marca.right() + 6, marca.top(), 90, marca.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Norvik"));
    return pm;
}

TFrmSplash::TFrmSplash(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(400, 300); // 396 x 296 client inside a 2-pixel black frame
    setStyleSheet(QStringLiteral("TFrmSplash { background: black; }"));

    auto *cliente = new QFrame(this);
    cliente->setGeometry(2, 2, 396, 296);

    Image1 = new QLabel(cliente);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(cliente->rect());
    Image1->setScaledContents(true);
    Image1->setPixmap(FiguraSplash(QSize(400, 300)));

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    verdana.setBold(true);

    Label2 = new QLabel(QStringLiteral("Aguarde... Conectando banco de dados"), cliente);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(65, 181, 264, 16);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(verdana);
    Label2->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    ProgressBar1 = new QProgressBar(cliente);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(80, 203, 233, 11);
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; background: white; }"
                                               "QProgressBar::chunk { background: #22a022; }"));

    Label1 = new QLabel(QStringLiteral("Desenvolvido por Norvik TI"), cliente);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(4, 280);
    Label1->setFont(verdana);
    Label1->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    Label1->adjustSize();

    BTN_FECHA_SPLASH = new QToolButton(cliente);
    BTN_FECHA_SPLASH->setObjectName(QStringLiteral("BTN_FECHA_SPLASH"));
    BTN_FECHA_SPLASH->setGeometry(364, 4, 27, 23);
    BTN_FECHA_SPLASH->setAutoRaise(true);
    BTN_FECHA_SPLASH->setIcon(FiguraCancela());
    BTN_FECHA_SPLASH->setAccessibleName(QStringLiteral("Fechar"));
    connect(BTN_FECHA_SPLASH, &QToolButton::clicked, this, &TFrmSplash::BTN_FECHA_SPLASHClick);

    TM_FECHA = new QTimer(this);
    TM_FECHA->setObjectName(QStringLiteral("TM_FECHA"));
    TM_FECHA->setInterval(1000);
    TM_FECHA->setTimerType(Qt::PreciseTimer); // three whole seconds, not three coarse ones
    connect(TM_FECHA, &QTimer::timeout, this, &TFrmSplash::TM_FECHATimer);
    TM_FECHA->start();
}

void TFrmSplash::TM_FECHATimer()
{
    if (ProgressBar1->value() < ProgressBar1->maximum())
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() >= ProgressBar1->maximum()) {
        TM_FECHA->stop();
        if (!vFechando)
            close();
    }
}

void TFrmSplash::BTN_FECHA_SPLASHClick()
{
    close();
}

void TFrmSplash::done(int resultado)
{
    // Closing connects once. A close asked for while connecting (a tick during the
    // connection's message) is dropped; the close events Qt itself sends while hiding
    // must pass, or the modal show never ends.
    if (vConectando)
        return;
    if (!vFechando) {
        vFechando = true;
        vConectando = true;
        if (AoFechar)
            AoFechar();
        vConectando = false;
    }
    QDialog::done(resultado);
    vFechado = true;
    if (vEspera)
        vEspera->exit();
}

void TFrmSplash::Executa()
{
    setAttribute(Qt::WA_ShowModal, true);
    show();
    if (vFechado)
        return;
    QEventLoop espera;
    vEspera = &espera;
    espera.exec(QEventLoop::DialogExec);
    vEspera = nullptr;
}
