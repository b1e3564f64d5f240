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

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    Formato vFormato;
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

// A picture stretched into its box; painted the same whether enabled or not.
class TQuadroFigura : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void DefineFigura(const QImage &figura);
    QImage Figura() const { return vFigura; }
    bool Vazia() const { return vFigura.isNull(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage vFigura;
};

// The catalogue stores whole BMP files; anything else (or damaged bytes) is no picture.
QImage LeFiguraBmp(const QByteArray &dados);
