/*
 * Builds the message table once, as a function-local static, on first use; FormMessage reads
 * shared.MessageNo and writes shared.LastAnswer.
 */
#include "FormMessage.h"

#include "Shared.h"

const MessageTable &formMessages()
{
    static const MessageTable table{
        {4, {QStringLiteral("Browser Error "), QStringLiteral("File has not been saved"), 272}},
    };
    return table;
}

void FormMessage(Shared &shared)
{
    shared.LastAnswer = Messages::okAnswer(Messages::show(shared, formMessages(), shared.MessageNo));
}
