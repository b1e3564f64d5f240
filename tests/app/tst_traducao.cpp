// Qt's own dialogs and menus speak Portuguese once the program is configured.
#include "app/inicio.h"
#include "report/frm_visualiza_ficha.h"
#include "report/relatorio.h"
#include "tests/support/apoio.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {
// The visible texts of a widget's labels and buttons, mnemonics removed.
QStringList Textos(QWidget *janela)
{
    QStringList textos;
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (l->isVisibleTo(janela))
            textos << l->text().remove(QLatin1Char('&'));
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(janela))
            textos << b->text().remove(QLatin1Char('&'));
    return textos;
}
} // namespace

class TstTraducao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ConfiguraAplicacao(*qApp); }

    void menuDeContextoDoCampo()
    {
        QLineEdit campo(QStringLiteral("texto"));
        campo.selectAll();
        std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList textos;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                textos << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        for (const char *esperado : {"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Selecionar tudo"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)), qPrintable(textos.join(QStringLiteral(" | "))));
    }

    // The report preview's "Exportar PDF" asks for the file through Qt's own dialog.
    void dialogoDeArquivoDoPdf()
    {
        QString erro;
        const auto modelo = LeArquivoModeloFicha(CaminhoModeloFicha(apoio::PastaFonte() + QStringLiteral("/report")), &erro);
        QVERIFY2(modelo, qPrintable(erro));
        TFrmVisualizaFicha previa(*modelo, CDS_DADOS_());
        previa.show();

        QStringList textos;
        QString titulo;
        bool visto = false;
        QTimer espera;
        connect(&espera, &QTimer::timeout, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialogo || visto)
                return;
            visto = true;
            titulo = dialogo->windowTitle();
            textos = Textos(dialogo);
            dialogo->reject();
        });
        espera.start(20);
        apoio::DialogosRoteirizados dialogos;
        previa.findChild<QAction *>(QStringLiteral("ACT_EXPORTAR_PDF"))->trigger();
        espera.stop();

        QVERIFY(visto);
        QCOMPARE(titulo, QStringLiteral("Exportar para PDF"));
        for (const char *esperado : {"Salvar", "Cancelar", "Nome do arquivo:", "Arquivos do tipo:"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)), qPrintable(textos.join(QStringLiteral(" | "))));
        QVERIFY(dialogos.todos.isEmpty()); // cancelled: nothing written, nothing said
    }
};

QTEST_MAIN(TstTraducao)
#include "tst_traducao.moc"
