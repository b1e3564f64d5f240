#include "ui/common/limite_texto.h"

#include "ui/common/funcoes.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <utility>

namespace {

// Wraps the field's own validator; refuses, and remembers refusing, a text past the limit.
class TValidadorLimite : public QValidator {
public:
    TValidadorLimite(int limite, const QValidator *anterior, QObject *pai)
        : QValidator(pai), vLimite(limite), vAnterior(anterior)
    {
    }
    State validate(QString &texto, int &posicao) const override
    {
        if (texto.size() > vLimite) {
            vExcedeu = texto.size();
            return Invalid;
        }
        return vAnterior ? vAnterior->validate(texto, posicao) : Acceptable;
    }
    void fixup(QString &texto) const override
    {
        if (vAnterior)
            vAnterior->fixup(texto);
    }
    int Excedeu() const { return std::exchange(vExcedeu, 0); }
    int Limite() const { return vLimite; }

private:
    int vLimite;
    QPointer<const QValidator> vAnterior;
    mutable int vExcedeu = 0; // characters the refused text had; 0: none refused
};

} // namespace

void LimitaTexto(QLineEdit *campo, int limite)
{
    if (!campo || limite <= 0)
        return;
    auto *validador = new TValidadorLimite(limite, campo->validator(), campo);
    campo->setMaxLength(32767);
    campo->setValidator(validador);
    QObject::connect(campo, &QLineEdit::inputRejected, campo, [validador] {
        const int tamanho = validador->Excedeu();
        if (tamanho <= 0)
            return;
        // After the key or paste has been handled: the message takes the focus.
        const int maximo = validador->Limite();
        QTimer::singleShot(0, validador, [tamanho, maximo] {
            Mensagem(tamanho > maximo + 1
                         ? QStringLiteral("O texto tem %1 caracteres; este campo aceita no máximo %2. Nada foi colado.").arg(tamanho).arg(maximo)
                         : QStringLiteral("Este campo aceita no máximo %1 caracteres.").arg(maximo));
        });
    });
}
