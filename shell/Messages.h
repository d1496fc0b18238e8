#pragma once

#include <QHash>
#include <QString>
#include <optional>

class QWidget;
struct Shared;

// One entry of a numbered-message table.
struct MessageEntry {
    QString title;
    QString text;
    int style = 0;
};
using MessageTable = QHash<int, MessageEntry>;

namespace Messages {

// The title shown: the base title, " No", then the number as display conversion gives it
// (a leading blank for zero or more, a minus sign otherwise).
QString title(const QString &base, qint16 number);

// Looks the number up (unset counts as 0; no entry: an empty box of style 0), shows it
// through the shared dialogs and returns the platform's answer code.
int show(Shared &shared, const MessageTable &table, std::optional<qint16> number, QWidget *parent = nullptr);

// "Yes" for OK, else "No": the answer of ShowMessage and FormMessage.
QString okAnswer(int answer);
// "Yes", "No" or "Cancel": the answer of EditMsg.
QString yesNoCancelAnswer(int answer);

// The window a message box belongs to: the active window, else the frame.
QWidget *ownerWindow(const Shared &shared);

} // namespace Messages

// The shell's table.
const MessageTable &shellMessages();

// Shows shellMessages()[MessageNo]; sets LastAnswer.
void ShowMessage(Shared &shared);
