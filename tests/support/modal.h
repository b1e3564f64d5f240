#pragma once
// Acting inside a modal window: the test arms an action, then makes the call that opens the
// window and blocks in its event loop; the action runs once the window is up and active.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace apoio {

// Runs `acao` on the first modal window of type `Janela` (any modal window for QWidget) once it
// is visible and active. Fails the test if none opens within `ms`.
template <class Janela = QWidget>
void QuandoModal(std::function<void(Janela *)> acao, int ms = 3000)
{
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(relogio, &QTimer::timeout, [relogio, acao, inicio, ms] {
        auto *janela = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (!janela || !janela->isVisible()) {
            if (inicio->elapsed() > ms) {
                relogio->deleteLater();
                relogio->stop();
                QFAIL("a janela modal esperada não abriu");
            }
            return;
        }
        relogio->stop();
        relogio->deleteLater();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        acao(janela);
    });
    relogio->start();
}

} // namespace apoio
