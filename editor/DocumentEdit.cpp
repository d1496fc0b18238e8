/*
 * Sets up the document's text box and routes its undo key, Shift+Return and pasted or dropped text
 * through the editor's own rules.
 */
#include "DocumentEdit.h"

#include "TextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

DocumentEdit::DocumentEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    setFont(f);
    setTabChangesFocus(false);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void DocumentEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        emit undoRequested();
        return;
    }
    if (event->matches(QKeySequence::Redo))
        return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
        // insertBlock makes a paragraph break instead of the line separator that QPlainTextEdit
        // puts in for Shift+Return, so each break stays one line of the file.
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DocumentEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    textCursor().insertText(TextBox::toDocument(source->text()));
    ensureCursorVisible();
}
