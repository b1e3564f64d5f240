#pragma once
// Free routines every window uses: messages, questions, opening forms. (The lookup over a
// designed query is TFrmPesquisaPadrao::Escolhe.)
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// Shows the text as a message and returns once the dialog is closed.
void Mensagem(const QString &texto);
// Asks the text as a yes/no question; true only for "Sim".
bool Confirma(const QString &texto);

// Asks the text with a button per option, in their order; answers the index chosen. Closing the
// dialog answers the last option (put the one that changes nothing last: "Cancelar").
int Escolhe(const QString &texto, const QStringList &opcoes);

// What answers Mensagem and Confirma. By default the real dialog; tests install a scripted one.
// `pergunta` is false for Mensagem (the answer is then ignored).
using RespondedorDialogo = std::function<bool(bool pergunta, const QString &texto)>;
void DefineRespondedorDialogo(RespondedorDialogo respondedor); // empty: the real dialog again
using RespondedorEscolha = std::function<int(const QString &texto, const QStringList &opcoes)>;
void DefineRespondedorEscolha(RespondedorEscolha respondedor); // empty: the real dialog again

// Shows any widget modally and waits until it is hidden (for forms that are no QDialog).
void ExecutaModal(QWidget *janela);

// Opens a form once. Modal: shows it, then destroys it and clears `referencia` (also when the
// modal show ends by an exception), so the next call works on a fresh form. Not modal: shows
// it without waiting and keeps it in `referencia`, so a later call shows the same form again.
template <class Formulario>
void AbreFormulario(Formulario *&referencia, bool modal)
{
    if (!referencia)
        referencia = new Formulario();
    if (!modal) {
        referencia->show();
        referencia->raise();
        referencia->activateWindow();
        return;
    }
    struct Destroi {
        Formulario *&r;
        ~Destroi()
        {
            delete r;
            r = nullptr;
        }
    } destroi{referencia};
    referencia->setWindowModality(Qt::ApplicationModal);
    if constexpr (requires(Formulario *f) { f->exec(); })
        referencia->exec();
    else
        ExecutaModal(referencia);
}
