#include "ui/common/funcoes.h"

#include "ui/common/frm_dialogo.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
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
RespondedorEscolha &RespondedorDeEscolha()
{
    static RespondedorEscolha r;
    return r;
}
} // namespace

void DefineRespondedorEscolha(RespondedorEscolha respondedor)
{
    RespondedorDeEscolha() = std::move(respondedor);
}

int Escolhe(const QString &texto, const QStringList &opcoes)
{
    if (opcoes.isEmpty())
        return -1;
    if (RespondedorDeEscolha()) {
        const int i = RespondedorDeEscolha()(texto, opcoes);
        return i >= 0 && i < opcoes.size() ? i : int(opcoes.size() - 1);
    }
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Pergunta"), texto, QMessageBox::NoButton,
                      QApplication::activeWindow());
    QList<QPushButton *> botoes;
    for (const QString &o : opcoes)
        botoes << caixa.addButton(o, QMessageBox::ActionRole);
    caixa.setDefaultButton(botoes.first());
    caixa.setEscapeButton(botoes.last());
    caixa.exec();
    const int i = int(botoes.indexOf(qobject_cast<QPushButton *>(caixa.clickedButton())));
    return i >= 0 ? i : int(opcoes.size() - 1);
}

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
