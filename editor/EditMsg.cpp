/*
 * Holds the editor's message table, built once on first use as a function-local static and keyed
 * by message number, each entry with a title, a text and a number. EditMsg shows the entry picked
 * by shared.EditMsgNo and stores the answer, reduced to Yes, No or Cancel, in LastAnswer.
 */
#include "EditMsg.h"

#include "Shared.h"

const MessageTable &editorMessages()
{
    // A message number missing from this table is passed on to Messages::show as it is; nothing
    // here checks it.
    static const MessageTable table{
        {1, {QStringLiteral("Save File"), QStringLiteral("File has not been saved - \r\nSave File ??"), 307}},
        {22, {QStringLiteral("Path Error"), QStringLiteral("No Base Folder / Directory\r\r Selected "), 272}},
        {23, {QStringLiteral("Path Error"), QStringLiteral("Folder / Directory Incorrect\r\rProceed without Path"), 273}},
        {24, {QStringLiteral("Browser Error"), QStringLiteral("The File needs to be Saved\r\rBefore Viewing in Browser"), 272}},
        {25, {QStringLiteral("File Open Error"), QStringLiteral("A File needs to be Opened First\r\rBefore Adding Data"), 272}},
        {26, {QStringLiteral("Path Error"), QStringLiteral("Folder / Directory Incorrect"), 272}},
    };
    return table;
}

void EditMsg(Shared &shared)
{
    shared.LastAnswer = Messages::yesNoCancelAnswer(Messages::show(shared, editorMessages(), shared.EditMsgNo));
}
