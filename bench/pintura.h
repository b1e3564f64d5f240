#pragma once
// Waits, running the event loop, until a widget has been painted once: what the benchmarks
// measure to ("to the grid painted", "to the preview painted").
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace bench {

class Pintura : public QObject {
public:
    explicit Pintura(QWidget *alvo) : vAlvo(alvo)
    {
        if (alvo)
            alvo->installEventFilter(this);
    }
    bool Pintou() const { return vPintou; }
    // False when no paint came within `limiteMs`.
    bool Espera(int limiteMs = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (!vPintou && t.elapsed() < limiteMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return vPintou;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The paint runs after this filter; it is done once the event has been handled.
        if (o == vAlvo && e->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { vPintou = true; });
        return false;
    }

private:
    QWidget *vAlvo;
    bool vPintou = false;
};

} // namespace bench
