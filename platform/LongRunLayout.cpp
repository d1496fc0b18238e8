#include "LongRunLayout.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Only blanks and tabs count as break opportunities. Qt finds more (after hyphens, slashes,
// between ideographs), so this can only switch earlier than needed, never later. A no-break
// space is no break.
bool blockHasRun(const QTextBlock &block, int limit)
{
    // length() counts the paragraph separator; the check costs nothing for short paragraphs.
    return block.length() > limit && LongRunLayout::hasRun(block.text(), limit);
}

// The first paragraph from block up to last (to the end when last is not valid) holding a run.
QTextBlock findRun(QTextBlock block, const QTextBlock &last, int limit)
{
    for (; block.isValid(); block = block.next()) {
        if (blockHasRun(block, limit))
            return block;
        if (block == last)
            break;
    }
    return {};
}

} // namespace

bool LongRunLayout::hasRun(QStringView text, int limit)
{
    int run = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c == QChar::ParagraphSeparator)
            run = 0;
        else if (++run >= limit)
            return true;
    }
    return false;
}

LongRunLayout::LongRunLayout(QTextDocument *document, QPlainTextEdit *edit)
    : QPlainTextDocumentLayout(document)
    , edit_(edit)
{
}

void LongRunLayout::install(QPlainTextEdit *edit)
{
    QTextDocument *old = edit->document();
    if (qobject_cast<LongRunLayout *>(old->documentLayout()))
        return;
    auto *doc = new QTextDocument(edit);
    doc->setDocumentLayout(new LongRunLayout(doc, edit));
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->documentLayout()->setPaintDevice(old->documentLayout()->paintDevice());
    // toRawText keeps no-break spaces.
    const QString text = old->toRawText();
    const int anchor = edit->textCursor().anchor();
    const int position = edit->textCursor().position();
    const bool undo = old->isUndoRedoEnabled();
    const bool modified = old->isModified();
    // The text goes in once the document is the widget's, whose wrap mode the layout may set;
    // setDocument deletes the old document when the widget made it.
    edit->setDocument(doc);
    doc->setUndoRedoEnabled(false);
    QTextCursor(doc).insertText(text);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(modified);
    QTextCursor c(doc);
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

void LongRunLayout::setAnywhere(bool on, const QTextBlock &witness, const QTextBlock &layingOut)
{
    if (witness.isValid())
        witness_ = witness.position();
    if (on == anywhere_)
        return;
    anywhere_ = on;
    {
        // The widget hands the mode to the document, which reports the whole text changed;
        // the loop below does that relayout instead.
        const QScopedValueRollback<bool> guard(switching_, true);
        if (on)
            wordMode_ = edit_->wordWrapMode();
        edit_->setWordWrapMode(on ? QTextOption::WrapAnywhere : wordMode_);
    }
    // Each paragraph is laid out again when next shown; the one the caller is laying out keeps
    // its layout, as Qt lays it out only once when it has one.
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
        if (b != layingOut) {
            b.clearLayout();
            b.setLineCount(b.isVisible() ? 1 : 0);
        }
    }
    requestUpdate();
}

void LongRunLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (switching_)
        return;
    const QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(from + charsAdded);
    if (!anywhere_) {
        if (const QTextBlock run = findRun(first, last, AnywhereFrom); run.isValid())
            setAnywhere(true, run, first);
    } else {
        if (from < witness_)
            witness_ = qMax(from, witness_ + charsAdded - charsRemoved);
        // The changed paragraphs, then the last one known to hold a run; only when neither
        // does is the whole document searched.
        QTextBlock run = findRun(first, last, WordsBelow);
        if (!run.isValid()) {
            const QTextBlock known = doc->findBlock(witness_);
            run = findRun(known, known, WordsBelow);
        }
        if (!run.isValid())
            run = findRun(doc->firstBlock(), QTextBlock(), WordsBelow);
        setAnywhere(run.isValid(), run, first);
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

QRectF LongRunLayout::blockBoundingRect(const QTextBlock &block) const
{
    // Qt lays a paragraph out here when it has no layout yet.
    if (!anywhere_ && !switching_ && block.isValid() && block.layout()->lineCount() == 0
        && blockHasRun(block, AnywhereFrom)) {
        const_cast<LongRunLayout *>(this)->setAnywhere(true, block, block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}
