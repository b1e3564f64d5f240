// The main window under a seeded storm of keys, pastes of odd texts and clicks: no crash, no
// hang, and every text a dialog shows is one of the program's own (never raw engine or Qt text).
#include "tests/support/apoio.h"
#include "ui/main/fmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QString Desescapa(const QString &literal)
{
    QString r;
    for (int i = 0; i < literal.size(); ++i) {
        if (literal[i] == QLatin1Char('\\') && i + 1 < literal.size()) {
            const QChar c = literal[++i];
            r += c == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : c == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : c;
        } else {
            r += literal[i];
        }
    }
    return r;
}

// Every string literal of the program's sources that reads as a sentence, as a pattern: its
// %1..%9 stand for anything, and a text may go on after it (a cause appended to a message).
QList<QRegularExpression> TextosDoPrograma()
{
    QList<QRegularExpression> padroes;
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.){6,})\""));
    static const QRegularExpression argumento(QStringLiteral("%[1-9]"));
    for (const char *pasta : {"app", "calc", "data", "ui", "report"}) {
        QDirIterator it(QDir(apoio::PastaFonte()).filePath(QLatin1String(pasta)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            auto m = literal.globalMatch(QString::fromUtf8(f.readAll()));
            while (m.hasNext()) {
                const QString texto = Desescapa(m.next().captured(1));
                if (!texto.contains(QLatin1Char(' ')))
                    continue;
                QStringList pedacos;
                for (const QString &p : texto.split(argumento))
                    pedacos << QRegularExpression::escape(p);
                padroes << QRegularExpression(QStringLiteral("^") + pedacos.join(QStringLiteral(".*")),
                                              QRegularExpression::DotMatchesEverythingOption);
            }
        }
    }
    return padroes;
}

const QStringList kColagens = {
    QString(5000, QLatin1Char('9')),
    QStringLiteral("1e308"),
    QStringLiteral("-0,0000001"),
    QStringLiteral("99999999999999999999,99"),
    QStringLiteral("NaN"),
    QStringLiteral("١٢٣"),
    QStringLiteral("😀 sala"),
    QStringLiteral("\t\n\r"),
    QStringLiteral("'; DROP TABLE TB_IES; --"),
    QStringLiteral("2.5"),
    QStringLiteral("1.000.000,5"),
    QString(),
};

const QList<int> kTeclas = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_8, Qt::Key_9, Qt::Key_Comma,
                            Qt::Key_Period, Qt::Key_Minus, Qt::Key_A, Qt::Key_S, Qt::Key_Space, Qt::Key_Tab,
                            Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace,
                            Qt::Key_Delete, Qt::Key_Escape, Qt::Key_F11, Qt::Key_Home, Qt::Key_End};

} // namespace

class TstAleatorio : public QObject {
    Q_OBJECT

private slots:
    void tempestadeDeEventos_data()
    {
        QTest::addColumn<quint32>("semente");
        QTest::newRow("semente 1") << quint32(1);
        QTest::newRow("semente 20261212") << quint32(20261212);
    }
    void tempestadeDeEventos()
    {
        QFETCH(quint32, semente);
        apoio::BancoTemporario banco(apoio::BancoTemporario::Conteudo::Amostra);
        QVERIFY2(banco.Valido(), qPrintable(banco.Erro()));
        const qlonglong luminarias = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")).toLongLong();
        const qlonglong fatores = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_IES")).toLongLong();
        apoio::DialogosRoteirizados dialogos; // every question answered "Não": the window stays
        const QList<QRegularExpression> proprios = TextosDoPrograma();
        QVERIFY(proprios.size() > 50);

        auto janela = std::make_unique<Tfmain>();
        janela->resize(1366, 740);
        janela->show();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));

        // Any window that opens over the main one (picker, guide, password, report, file dialog,
        // the project menu) is closed again.
        int modais = 0;
        QTimer fecha;
        fecha.setInterval(15);
        connect(&fecha, &QTimer::timeout, [&] {
            if (QWidget *m = QApplication::activePopupWidget()) {
                ++modais;
                m->close();
            } else if (QWidget *w = QApplication::activeModalWidget(); w && w != janela.get()) {
                ++modais;
                w->close();
            }
        });
        fecha.start();

        QRandomGenerator sorte(semente);
        QElapsedTimer relogio;
        const QList<QWidget *> alvos = [&] {
            QList<QWidget *> l;
            for (QWidget *w : janela->findChildren<QWidget *>())
                if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w))
                    l << w;
            return l;
        }();
        QVERIFY(!alvos.isEmpty());
        for (int passo = 0; passo < 2500; ++passo) {
            relogio.start();
            if (QApplication::activeModalWidget() || !janela->isVisible()) {
                QTest::qWait(20);
            } else {
                QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : janela.get();
                const int sorteio = sorte.bounded(100);
                if (sorteio < 70) {
                    const int tecla = kTeclas[sorte.bounded(kTeclas.size())];
                    QTest::keyClick(foco, Qt::Key(tecla));
                } else if (sorteio < 78) {
                    QTest::keyClick(foco, Qt::Key_P, Qt::AltModifier);
                } else if (sorteio < 88) {
                    QApplication::clipboard()->setText(kColagens[sorte.bounded(kColagens.size())]);
                    QTest::keyClick(foco, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QWidget *alvo = alvos[sorte.bounded(alvos.size())];
                    if (alvo->isVisible() && alvo->isEnabled())
                        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->rect().center());
                }
                QCoreApplication::processEvents();
            }
            QVERIFY2(relogio.elapsed() < 10000, qPrintable(QStringLiteral("passo %1 levou %2 ms").arg(passo).arg(relogio.elapsed())));
        }
        fecha.stop();

        for (const QString &texto : dialogos.todos) {
            const bool proprio = std::any_of(proprios.begin(), proprios.end(),
                                             [&](const QRegularExpression &p) { return p.match(texto).hasMatch(); });
            QVERIFY2(proprio, qPrintable(QStringLiteral("texto que não é do programa: ") + texto));
        }
        QVERIFY(janela->isVisible());
        // The main window writes nothing to the catalogue.
        QCOMPARE(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_LUMINARIA")).toLongLong(), luminarias);
        QCOMPARE(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TB_IES")).toLongLong(), fatores);
        qInfo("%lld mensagens, %d janelas fechadas", qlonglong(dialogos.todos.size()), modais);
    }
};

QTEST_MAIN(TstAleatorio)
#include "tst_aleatorio.moc"
