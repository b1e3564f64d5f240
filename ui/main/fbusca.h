#pragma once
// Tfbusca: the illuminance guide. Seventeen activities with their lux; the chosen row
// writes the lux into Ediluminacao and the activity into cenivilum of the main window.
#include <QDialog>
#include <QTableWidget>

class QLineEdit;
class Tfmain;

// The guide's grid: the lux column is a title column, so only the activity cells
// become current; Enter or a double-click anywhere takes the current row.
class TGradeBusca : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
signals:
    void Escolhe();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

struct AtividadeGuia {
    const char *lux;
    const char *atividade;
};
// The table, in its order (the last row, "Outro", carries 0 lux).
extern const AtividadeGuia kAtividadesGuia[17];

class Tfbusca : public QDialog {
    Q_OBJECT
public:
    explicit Tfbusca(Tfmain *principal);

    QLineEdit *Edbusca;
    TGradeBusca *Grid;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void FormShow();
    void TomaEscolha();

    Tfmain *vPrincipal;
};
