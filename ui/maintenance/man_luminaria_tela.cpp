// The luminaire maintenance's fields and picture boxes, in the data area of the form.
#include "ui/common/construcao.h"
#include "ui/common/imagem.h"
#include "ui/maintenance/man_luminaria.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A framed picture with its load button (disabled until a row is under change).
QPushButton *CaixaImagem(QWidget *area, const QString &titulo, const char *vista, const char *botao, QPoint caixa,
                         QPoint posBotao, TVistaImagem *&img)
{
    auto *g = new QGroupBox(titulo, area);
    g->setGeometry(QRect(caixa, QSize(210, 120)));
    g->setFocusPolicy(Qt::NoFocus);
    img = new TVistaImagem(g);
    img->setObjectName(QString::fromLatin1(vista));
    img->setGeometry(4, 22, 202, 94); // inside the frame, clear of the caption
    img->setFocusPolicy(Qt::NoFocus);
    auto *b = new QPushButton(QStringLiteral("Carregar Imagem"), area);
    b->setObjectName(QString::fromLatin1(botao));
    b->setGeometry(QRect(posBotao, QSize(145, 25)));
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    return b;
}

} // namespace

void TManLuminaria::MontaTela()
{
    QWidget *a = AreaDados;
    const int x = 132;
    Rotulo(a, QStringLiteral("Luminária"), 6, 12);
    EDT_CODIGO_LUMINARIA = Campo(a, "EDT_CODIGO_LUMINARIA", x, 9, 72, 0);
    EDT_CODIGO_LUMINARIA->setEnabled(false); // the code is never typed
    Rotulo(a, QStringLiteral("Descrição"), 6, 39);
    EDT_DESCRICAO = Campo(a, "EDT_DESCRICAO", x, 36, 802, 200);
    EDT_DESCRICAO->setValidator(new TValidadorMaiusculas(EDT_DESCRICAO));
    Rotulo(a, QStringLiteral("Qtde. Lâmpada"), 6, 73);
    EDT_QTD_LAMPADA = Campo(a, "EDT_QTD_LAMPADA", x, 70, 30, 2);
    Rotulo(a, QStringLiteral("Comprimento"), 6, 103);
    EDT_COMPRIMENTO = Campo(a, "EDT_COMPRIMENTO", x, 100, 69, 0);
    EDT_COMPRIMENTO->setAlignment(Qt::AlignRight);
    Rotulo(a, QStringLiteral("m"), x + 75, 103);
    Rotulo(a, QStringLiteral("Largura"), 6, 133);
    EDT_LARGURA = Campo(a, "EDT_LARGURA", x, 130, 69, 0);
    EDT_LARGURA->setAlignment(Qt::AlignRight);
    Rotulo(a, QStringLiteral("m"), x + 75, 133);
    Rotulo(a, QStringLiteral("Fluxo Luminoso"), 6, 163);
    EDT_FLX_LUMINOSO = Campo(a, "EDT_FLX_LUMINOSO", x, 160, 53, 5);
    Rotulo(a, QStringLiteral("Código Sapiens"), 6, 193);
    EDT_CODIGO_SAPIENS = Campo(a, "EDT_CODIGO_SAPIENS", x, 190, 100, 11);
    Rotulo(a, QStringLiteral("Tipo Lâmpada"), 6, 223);
    EDT_TIPO_LAMPADA = Campo(a, "EDT_TIPO_LAMPADA", x, 220, 20, 1);

    // The pictures stand 60 pixels left of the design's places, so that the three of the top
    // row are whole on a 1024-pixel screen.
    const QPoint esquerda(-60, 0);
    BTN_IMG_LUMINARIA = CaixaImagem(a, QStringLiteral(" Luminária "), "IMG_LUMINARIA", "BTN_IMG_LUMINARIA",
                                    QPoint(408, 63) + esquerda, QPoint(446, 187) + esquerda, IMG_LUMINARIA);
    BTN_IMG_AMBIENTE = CaixaImagem(a, QStringLiteral("Ambiente"), "IMG_AMBIENTE", "BTN_IMG_AMBIENTE",
                                   QPoint(622, 63) + esquerda, QPoint(655, 187) + esquerda, IMG_AMBIENTE);
    BTN_IMG_APLICACAO = CaixaImagem(a, QStringLiteral(" Aplicação "), "IMG_APLICACAO", "BTN_IMG_APLICACAO",
                                    QPoint(836, 62) + esquerda, QPoint(870, 187) + esquerda, IMG_APLICACAO);
    BTN_IMG_CURVA = CaixaImagem(a, QStringLiteral(" Curva "), "IMG_CURVA", "BTN_IMG_CURVA", QPoint(408, 218) + esquerda,
                                QPoint(446, 342) + esquerda, IMG_CURVA);
    BTN_IMG_3D = CaixaImagem(a, QStringLiteral(" 3D "), "IMG_3D", "BTN_IMG_3D", QPoint(623, 217) + esquerda,
                             QPoint(655, 342) + esquerda, IMG_3D);

    // Beside the picture buttons: it fills the data and draws the curve picture.
    BTN_IMPORTAR_FOTOMETRIA = new QPushButton(QStringLiteral("Importar fotometria"), a);
    BTN_IMPORTAR_FOTOMETRIA->setObjectName(QStringLiteral("BTN_IMPORTAR_FOTOMETRIA"));
    BTN_IMPORTAR_FOTOMETRIA->setGeometry(QRect(QPoint(836, 342) + esquerda, QSize(145, 25)));
    BTN_IMPORTAR_FOTOMETRIA->setFocusPolicy(Qt::NoFocus);
    BTN_IMPORTAR_FOTOMETRIA->setEnabled(false);
    BTN_IMPORTAR_FOTOMETRIA->setToolTip(
        QStringLiteral("Lâmpadas, fluxo, dimensões e curva polar do arquivo IES ou EULUMDAT do fabricante"));

    Rotulo(a, QStringLiteral("Ativa"), 6, 253);
    EDT_ATIVA = new QComboBox(a);
    EDT_ATIVA->setObjectName(QStringLiteral("EDT_ATIVA"));
    EDT_ATIVA->setEditable(true);
    EDT_ATIVA->setInsertPolicy(QComboBox::NoInsert);
    EDT_ATIVA->addItems({QStringLiteral("S"), QStringLiteral("N")});
    EDT_ATIVA->setGeometry(x, 250, 45, 22);
    EDT_ATIVA->lineEdit()->setMaxLength(1);
    EDT_ATIVA->lineEdit()->setValidator(new TValidadorMaiusculas(EDT_ATIVA));
    EDT_ATIVA->setEditText(QString());

    OPD_SELECAO_ARQUIVO = new QFileDialog(this, QStringLiteral("Selecione Imagem para exibição"));
    OPD_SELECAO_ARQUIVO->setObjectName(QStringLiteral("OPD_SELECAO_ARQUIVO"));
    OPD_SELECAO_ARQUIVO->setFileMode(QFileDialog::ExistingFile);
    // Other pictures are accepted too; they are stored converted to BMP.
    OPD_SELECAO_ARQUIVO->setNameFilters({QStringLiteral("Arquivos de Imagem BMP (*.bmp)"),
                                         QStringLiteral("Outras imagens (*.png *.jpg *.jpeg *.gif)")});
}
