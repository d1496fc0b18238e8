/*
 * A test double for Dialogs. Each method fills an Asked record with what the real dialog would
 * have shown, passes it to record, and then takes the next answer from that dialog's queue. record
 * notes whether the wait cursor is showing, appends the record to asked and runs whileAsked. When
 * a queue is empty, the method gives the cancel answer: an empty path, no colour or font, false
 * for printing, or the default answer for the message's style. messages and count read back what
 * was asked.
 */
#include "ScriptedDialogs.h"

#include "BusyCursor.h"

#include <QDir>

namespace {

// Returns the front answer and removes it. An empty queue is left as it is and the fallback is
// returned.
template <typename T>
T take(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

void ScriptedDialogs::record(Asked a)
{
    // The wait cursor is read at the moment of asking, so a test can tell whether it stayed up
    // over a dialog.
    a.busyCursor = BusyCursor::showing();
    asked << a;
    // whileAsked runs after the append, so the record for this dialog is already the last entry of
    // asked.
    if (whileAsked)
        whileAsked(a);
}

int ScriptedDialogs::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    Asked a;
    a.kind = QStringLiteral("message");
    a.title = title;
    a.text = text;
    a.style = style;
    a.parent = parent;
    record(a);
    // The fallback depends on the style through defaultAnswerForStyle, so a message box with no
    // scripted answer returns its default button's answer.
    return take(messageAnswers, defaultAnswerForStyle(style));
}

static ScriptedDialogs::Asked fileAsk(const QString &kind, QWidget *parent, const FileRequest &r)
{
    ScriptedDialogs::Asked a;
    a.kind = kind;
    a.title = r.title;
    a.filter = r.filter;
    a.filterIndex = r.filterIndex;
    // An empty start folder is recorded as the current path at the moment of asking.
    a.startFolder = r.startFolder.isEmpty() ? QDir::currentPath() : r.startFolder;
    a.fileName = r.fileName;
    a.defaultExt = r.defaultExt;
    a.confirmOverwrite = r.confirmOverwrite;
    a.parent = parent;
    return a;
}

QString ScriptedDialogs::openFile(QWidget *parent, const FileRequest &request)
{
    record(fileAsk(QStringLiteral("open"), parent, request));
    // Open and save dialogs both take from fileAnswers, so a test must queue their answers in the
    // order the dialogs come.
    return withDefaultExt(take(fileAnswers, QString()), request.defaultExt);
}

QString ScriptedDialogs::saveFile(QWidget *parent, const FileRequest &request)
{
    record(fileAsk(QStringLiteral("save"), parent, request));
    return withDefaultExt(take(fileAnswers, QString()), request.defaultExt);
}

QString ScriptedDialogs::browseFolder(QWidget *parent, const QString &title)
{
    Asked a;
    a.kind = QStringLiteral("folder");
    a.title = title;
    a.parent = parent;
    record(a);
    return take(folderAnswers, QString());
}

std::optional<QColor> ScriptedDialogs::pickColor(QWidget *parent, const QColor &)
{
    Asked a;
    a.kind = QStringLiteral("color");
    a.parent = parent;
    record(a);
    return take(colorAnswers, std::optional<QColor>());
}

std::optional<FontChoice> ScriptedDialogs::pickFont(QWidget *parent, const FontChoice &initial)
{
    Asked a;
    a.kind = QStringLiteral("font");
    a.font = initial;
    a.parent = parent;
    record(a);
    // Font answers are kept in a QList, not a deque, so take is not used here. An empty list gives
    // no font.
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
}

bool ScriptedDialogs::printerSetup(QWidget *parent, QPrinter *)
{
    Asked a;
    a.kind = QStringLiteral("printerSetup");
    a.parent = parent;
    record(a);
    // printerSetup and printDialog share printAnswers, and each call uses up one answer.
    return take(printAnswers, false);
}

bool ScriptedDialogs::printDialog(QWidget *parent, QPrinter *, bool hasSelection, bool *selectionOnly)
{
    Asked a;
    a.kind = QStringLiteral("print");
    a.hasSelection = hasSelection;
    a.parent = parent;
    record(a);
    const bool ok = take(printAnswers, false);
    // selectionOnly is written only when the dialog is accepted. It is true only if a selection
    // was offered and printSelectionOnly is set, so hasSelection false with printSelectionOnly
    // true still gives false.
    if (ok && selectionOnly)
        *selectionOnly = hasSelection && printSelectionOnly;
    return ok;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Asked &a : asked) {
        if (a.kind == QLatin1String("message"))
            out << a.title + QLatin1Char('|') + a.text;
    }
    return out;
}

int ScriptedDialogs::count(const QString &kind) const
{
    int n = 0;
    // Each matching record adds one, since a bool adds as 0 or 1. Only kinds that match exactly
    // are counted.
    for (const Asked &a : asked)
        n += a.kind == kind;
    return n;
}
