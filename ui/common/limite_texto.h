#pragma once
// A text field's limit kept without ever cutting: QLineEdit's own maximum length truncates a
// paste silently (a description would keep its first 200 characters and lose the rest).
class QLineEdit;

// From now on an edit of `campo` (typed or pasted) that would pass `limite` characters is
// refused whole, and the user is told the limit. The field's validator, if any, still applies
// (call this after setting it).
void LimitaTexto(QLineEdit *campo, int limite);
