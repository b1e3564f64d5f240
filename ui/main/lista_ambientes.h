#pragma once
// The project's rooms beside the main window's input column: a compact list, the buttons that
// add, duplicate, delete and move rooms, the project's file menu, and the marks of the room
// shown (why it is marked, the figures the file held beside today's). It shows and asks only:
// Tfmain keeps the project and answers each request.
#include "calc/projeto.h"

#include <QFrame>

class QLabel;
class QListWidget;
class QToolButton;

class TListaAmbientes : public QFrame {
    Q_OBJECT
public:
    explicit TListaAmbientes(QWidget *parent = nullptr);

    QToolButton *BTN_PROJETO; // the file menu
    QListWidget *LST_AMBIENTES;
    QToolButton *BTN_AMB_ADICIONA, *BTN_AMB_DUPLICA, *BTN_AMB_EXCLUI, *BTN_AMB_SOBE, *BTN_AMB_DESCE;
    QLabel *LBL_AMB_MARCAS; // hidden while the room shown has no marks

    // Shows the rooms with `atual` chosen (no Escolhido signal for it).
    void MostraAmbientes(const QList<Ambiente> &ambientes, qsizetype atual);
    // The name of room `i` as typed in the room name field.
    void DefineNome(qsizetype i, const QString &nome);

    // A room's line in the list: its number and name.
    static QString TextoAmbiente(qsizetype i, const QString &nome);
    // The figures a room shows in its marks ("12 luminárias (3 x 4), 520 lx"), or why none.
    static QString TextoFiguras(const std::optional<FigurasAmbiente> &f);
    // A marked room's warnings and its figures before and now, one a line; blank when unmarked.
    static QString TextoMarcas(const Ambiente &a);

signals:
    void Escolhido(int i);
    void Adiciona();
    void Duplica();
    void Exclui();
    void Move(int direcao); // -1 up, +1 down

public:
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void AtualizaBotoes();
    bool vMostrando = false;
};
