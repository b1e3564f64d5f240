// The bare program bench_inicio compares start-up with: a Qt Widgets window and nothing else,
// built with the project's flags but linked to Qt Widgets alone. Prints "pronto" once the
// window's first paint has run, then ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class Janela : public QWidget {
protected:
    void paintEvent(QPaintEvent *e) override
    {
        QWidget::paintEvent(e);
        if (!vPintou) {
            vPintou = true;
            QTimer::singleShot(0, [] {
                std::printf("pronto\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

private:
    bool vPintou = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Janela janela;
    janela.setWindowTitle(QStringLiteral("nua"));
    janela.showMaximized();
    return app.exec();
}
