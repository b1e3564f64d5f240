#include "calc/atividades.h"

const QList<Atividade> &Atividades()
{
    static const QList<Atividade> tabela = {
        {200, QStringLiteral("Tarefas com requisitos visuais limitados")},
        {500, QStringLiteral("Tarefas com requisitos visuais normais")},
        {1000, QStringLiteral("Tarefas com requisitos especiais")},
        {150, QStringLiteral("Armazém/Depósito")},
        {150, QStringLiteral("Banheiro/Vestiário")},
        {500, QStringLiteral("Biblioteca")},
        {100, QStringLiteral("Circulação/Corredor")},
        {500, QStringLiteral("Escritório")},
        {150, QStringLiteral("Garagem")},
        {300, QStringLiteral("Industrial (geral)")},
        {500, QStringLiteral("Laboratório")},
        {500, QStringLiteral("Loja")},
        {150, QStringLiteral("Restaurante")},
        {300, QStringLiteral("Sala de aula")},
        {300, QStringLiteral("Sala de reuniões")},
        {750, QStringLiteral("Supermercado")},
        {0, QStringLiteral("Outro")},
    };
    return tabela;
}

bool AtividadeComIluminanciaDigitada(const QString &atividade)
{
    return atividade == QLatin1String("0") || atividade == QLatin1String("Outro");
}
