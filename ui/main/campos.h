#pragma once
// The main window's kinds of field, and the picture box shared by the window and the picker.
#include <QImage>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

// Calculator field: shows its value with a display format while it has no focus
// ("#,##0.00" with two decimals, "##,0" for whole numbers) and the plain value while
// it is edited. A text that is no number is left as it is for the checks to refuse.
class TCampoCalculadora : public QLineEdit {
    Q_OBJECT
public:
    enum class Formato { DuasCasas, Inteiro };
    explicit TCampoCalculadora(Formato formato, QWidget *parent = nullptr);
    // The value written in the display format (used for the initial 0 as well).
    void FormataExibicao();
    // The text as the field shows it without the focus, even while it is being edited
    // (what the report prints).
    QString TextoExibido() const;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    Formato vFormato;
};

// A read-only text that shows its beginning, focused or not, with the whole text as its
// tooltip (the activity: a long name would otherwise show only its end).
class TCampoInicio : public QLineEdit {
    Q_OBJECT
public:
    explicit TCampoInicio(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Turns letters into capitals as they are typed or pasted.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A picture stretched into its box; painted the same whether enabled or not. A box that
// is not square (squeezed by a small screen) keeps the picture square, at its top.
class TQuadroFigura : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The side the box takes where there is room for it; it may shrink to its minimum.
    void DefineLado(int preferido, int minimo);
    QSize sizeHint() const override { return vPreferido.isValid() ? vPreferido : QWidget::sizeHint(); }
    void DefineFigura(const QImage &figura);
    QImage Figura() const { return vFigura; }
    bool Vazia() const { return vFigura.isNull(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage vFigura;
    QSize vPreferido;
};

// The catalogue stores whole BMP files; anything else (or damaged bytes) is no picture.
QImage LeFiguraBmp(const QByteArray &dados);
