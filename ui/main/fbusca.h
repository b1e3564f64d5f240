#pragma once
// Tfbusca: the illuminance guide. The activities of calc/atividades.h with their lux;
// it answers the chosen row (Escolhe) and leaves writing it to its caller.
#include "calc/atividades.h"

#include <QDialog>
#include <QTableWidget>

#include <optional>

class QLineEdit;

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

class Tfbusca : public QDialog {
    Q_OBJECT
public:
    explicit Tfbusca(QWidget *pai);

    // Shows the guide over `pai`; the chosen activity, none when it was closed without a choice.
    static std::optional<Atividade> Escolhe(QWidget *pai);
    const std::optional<Atividade> &Escolhida() const { return vEscolhida; }

    QLineEdit *Edbusca;
    TGradeBusca *Grid;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void MontaTela();
    void MontaGrade(QWidget *corpo);
    void FormShow();
    void TomaEscolha();

    std::optional<Atividade> vEscolhida;
};
