#pragma once
// The main window's kinds of field.
#include <QLineEdit>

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
