#include "ui/common/funcoes.h"

#include "ui/common/frm_dialogo.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {
RespondedorDialogo &Respondedor()
{
    static RespondedorDialogo r;
    return r;
}

// Ends a nested loop when the watched window is hidden or destroyed.
class VigiaOculta : public QObject {
public:
    VigiaOculta(QWidget *janela, QEventLoop *loop) : QObject(janela), vLoop(loop) { janela->installEventFilter(this); }
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            QMetaObject::invokeMethod(vLoop, "quit", Qt::QueuedConnection);
        return QObject::eventFilter(obj, e);
    }

private:
    QEventLoop *vLoop;
};
} // namespace

void DefineRespondedorDialogo(RespondedorDialogo respondedor)
{
    Respondedor() = std::move(respondedor);
}

void Mensagem(const QString &texto)
{
    if (Respondedor()) {
        Respondedor()(false, texto);
        return;
    }
    TFrmDialogo::DlgMensagem(texto);
}

bool Confirma(const QString &texto)
{
    if (Respondedor())
        return Respondedor()(true, texto);
    return TFrmDialogo::DlgConfirma(texto);
}

void ExecutaModal(QWidget *janela)
{
    QEventLoop loop;
    QPointer<QWidget> guarda(janela);
    auto *vigia = new VigiaOculta(janela, &loop);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->show();
    loop.exec();
    if (guarda)
        delete vigia;
}
