#pragma once
// The database's own words for a failed statement, as every message that reports one quotes them.
#include <QString>

class QSqlError;

// Firebird's text when it gave one, else Qt's; never empty.
QString TextoErroBanco(const QSqlError &erro);
