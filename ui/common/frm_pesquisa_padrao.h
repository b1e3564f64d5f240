#pragma once
// The generic lookup: rows of any designed query, typing narrows them, a title click sorts,
// Enter or a double-click accepts a row, Esc leaves.
#include "data/dm_dados.h"
#include "data/manutencao.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QTableView;
class QTimer;
class TModeloLinhas;

class TFrmPesquisaPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaPadrao(QWidget *parent = nullptr);

    // Asks for a row of the query in a lookup of its own, modal over `dono` (the active window
    // without one), and destroys it: the first field of the accepted row as text, empty when
    // the user leaves without accepting. FrmPesquisaPadrao points at it while it is open.
    static QString Escolhe(const Consulta &consulta, QWidget *dono = nullptr);

    // Shows this window modally over the query's rows; the first field of the accepted row as text.
    QString Pesquisa(const Consulta &QryPesquisa);

    QFrame *PNL_TITULO;
    QFrame *PNL_BUSCA;
    QLineEdit *EDT_PESQUISA;
    QTableView *DBG_;

    // Every row of the query is in memory: typing narrows there, not in the database.
    bool IndiceCompleto() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FormShow();
    void Aceita();
    void Abandona();
    void EDT_PESQUISAChange(const QString &texto);

    // Reads the rows again for the typed text and the clicked title.
    Resultado<> LeLinhas();
    // Reads a slice of the rows into memory, between the window's events.
    void LeFatiaIndice();
    void LiberaIndice();

    Consulta vConsulta;
    ColunasConsulta vColunas;
    QString vTextoLido; // the text the rows in hand answer (null: none)
    TModeloLinhas *vModelo;
    std::shared_ptr<IndiceConsulta> vIndice; // the query's rows in memory, read after the open
    QTimer *vLeituraIndice;
    bool vAceito = false;
    bool vAberto = false;
};

// The lookup that is open, or nullptr.
extern TFrmPesquisaPadrao *FrmPesquisaPadrao;

// The lookup routine under its given name: TFrmPesquisaPadrao::Escolhe over the active window.
inline QString AbrePesquisa(const Consulta &QryPesquisa)
{
    return TFrmPesquisaPadrao::Escolhe(QryPesquisa);
}
