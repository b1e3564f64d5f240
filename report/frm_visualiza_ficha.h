#pragma once
// The report's preview: opens at 100 % (or the whole page width where that is less), prints, exports PDF, zooms, page setup, pages.
#include "report/cds_dados.h"
#include "report/modelo_ficha.h"
#include "report/pdf_ficha.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QPrintPreviewWidget;
class QAction;
class QLabel;

class TFrmVisualizaFicha : public QDialog {
    Q_OBJECT
public:
    TFrmVisualizaFicha(const ModeloFicha &modelo, const TCdsDados &registro, QWidget *parent = nullptr);
    // Any of the report's documents (a project's report).
    explicit TFrmVisualizaFicha(DocumentoRelatorio documento, QWidget *parent = nullptr);

    QPrintPreviewWidget *Previa() const { return vPrevia; }
    QPrinter &Impressora() { return vImpressora; }

    // Export to a chosen file (no dialog): true when written, else the message was shown.
    bool ExportaPdf(const QString &caminho);
    // Where the save dialog's answer comes from; tests replace it. Empty answer: cancelled.
    std::function<QString(QWidget *pai, const QString &sugestao)> EscolheArquivo;

    // Draws the report on a printer, whether it paints from the sheet's corner or its margins.
    void DesenhaNaImpressora(QPrinter *impressora);

public slots:
    void Imprime();
    void ExportaPdfEscolhido();
    void ConfiguraPagina();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void AtualizaNavegacao();
    void AjustaZoomInicial();

    DocumentoRelatorio vDocumento;
    QPrinter vImpressora;
    QPrintPreviewWidget *vPrevia = nullptr;
    QAction *vPrimeira = nullptr, *vAnterior = nullptr, *vProxima = nullptr, *vUltima = nullptr;
    QLabel *vPagina = nullptr, *vZoom = nullptr;
};
