#pragma once
// The database's own words for a failed statement, as every message that reports one quotes them.
#include <QString>

class QSqlError;

// Firebird's text when it gave one, else Qt's; never empty. A connection to a server that was
// lost is said in the user's words first, the engine's following in parentheses.
QString TextoErroBanco(const QSqlError &erro);

// Another user changed or is changing the same row: the engine's update or lock conflict.
bool EhConflitoAtualizacao(const QString &textoBanco);
// The connection to a server was lost (server stopped, network down).
bool EhConexaoPerdida(const QString &textoBanco);

// What a write that met another user's change tells the user, after what was not done.
inline constexpr const char *kMsgRegistroAlterado = "registro alterado por outro usuário; recarregue e tente de novo";
inline constexpr const char *kMsgConexaoPerdida = "sem conexão com o servidor do catálogo; verifique a rede e tente de novo";
