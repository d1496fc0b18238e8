/*
 * Shows numbered messages from a MessageTable through the shared dialogs and turns the dialog's
 * answer code into the "Yes", "No" or "Cancel" text stored in LastAnswer. ShowMessage runs it on
 * the shell's own table, with the number from MessageNo and the owner found by ownerWindow.
 */
#include "Messages.h"

#include "Dialogs.h"
#include "MdiFrame.h"
#include "Shared.h"

#include <QApplication>

namespace Messages {

QString title(const QString &base, qint16 number)
{
    // title("Form Error", 5) gives "Form Error No 5"; title("Form Error", -3) gives "Form Error
    // No-3".
    const QString digits = number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
    return base + QLatin1String(" No") + digits;
}

QWidget *ownerWindow(const Shared &shared)
{
    // Without a QApplication there are no widgets to ask about, so the frame is used.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return shared.frame;
    // A modal dialog comes first so that the box opens above it instead of behind it.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return shared.frame;
}

int show(Shared &shared, const MessageTable &table, std::optional<qint16> number, QWidget *parent)
{
    const qint16 n = number.value_or(0);
    // A missing number yields a default MessageEntry: empty title and text, style 0.
    const MessageEntry entry = table.value(n);
    return shared.dialogs->messageBox(parent ? parent : ownerWindow(shared), entry.text, entry.style,
                                      title(entry.title, n));
}

QString okAnswer(int answer)
{
    return answer == AnswerOk ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString yesNoCancelAnswer(int answer)
{
    if (answer == AnswerYes)
        return QStringLiteral("Yes");
    if (answer == AnswerNo)
        return QStringLiteral("No");
    // Any code other than Yes or No, including an unknown one, reads as "Cancel".
    return QStringLiteral("Cancel");
}

} // namespace Messages

const MessageTable &shellMessages()
{
    static const MessageTable table{
        {1, {QStringLiteral("Browser Error"), QStringLiteral("No Default Browser Selected "), 272}},
        {3, {QStringLiteral("Browser Check"), QStringLiteral("Are You Sure This Is A Web Browser"), 289}},
        {5, {QStringLiteral("Form Error"), QStringLiteral("Form data has not been Fully Entered"), 304}},
    };
    return table;
}

void ShowMessage(Shared &shared)
{
    shared.LastAnswer = Messages::okAnswer(Messages::show(shared, shellMessages(), shared.MessageNo));
}
