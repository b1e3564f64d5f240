#pragma once
// The generic lookup: rows of any designed query, typing narrows them, a title click sorts,
// Enter or a double-click accepts a row, Esc leaves.
#include "data/manutencao.h"

#include <QDialog>

class QAbstractTableModel;
class QFrame;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class TModeloPesquisa;
class TFiltroPesquisa;

class TFrmPesquisaPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaPadrao(QWidget *parent = nullptr);

    // Shows the window modally over the query's rows; the first field of the accepted row as text.
    QString Pesquisa(const Consulta &QryPesquisa);

    QFrame *PNL_TITULO;
    QFrame *PNL_BUSCA;
    QLineEdit *EDT_PESQUISA;
    QTableView *DBG_;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormShow();
    void Aceita();
    void Abandona();
    void EDT_PESQUISAChange(const QString &texto);

    Consulta vConsulta;
    TModeloPesquisa *vModelo;
    TFiltroPesquisa *vFiltro;
    bool vAceito = false;
    bool vAberto = false;
};

// The lookup that is open, or nullptr.
extern TFrmPesquisaPadrao *FrmPesquisaPadrao;
