#include "TextBox.h"

#include "LongRunLayout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TextBox::TextBox(QPlainTextEdit *edit)
    : QObject(edit)
    , edit_(edit)
{
    LongRunLayout::install(edit);
}

QString TextBox::toDocument(QString text, int *kinds)
{
    // The result is never longer than the text, so it is written over it.
    int seen = 0;
    QChar *o = text.data();
    const QChar *p = o;
    const QChar *end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c == u'\r') {
            *o++ = QChar::ParagraphSeparator;
            if (p + 1 < end && p[1] == QLatin1Char('\n')) {
                ++p;
                seen |= BreakCrLf;
            } else {
                seen |= BreakCr;
            }
        } else if (c == u'\n') {
            *o++ = QChar::ParagraphSeparator;
            seen |= BreakLf;
        } else {
            *o++ = *p;
        }
    }
    text.truncate(o - text.constData());
    if (kinds)
        *kinds = seen;
    return text;
}

QString TextBox::fromDocument(const QString &documentText)
{
    qsizetype breaks = 0;
    for (QChar c : documentText)
        breaks += (c == QChar::ParagraphSeparator);
    if (breaks == 0)
        return documentText;
    QString out(documentText.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    for (QChar c : documentText) {
        if (c == QChar::ParagraphSeparator) {
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
        } else {
            *o++ = c;
        }
    }
    return out;
}

QString TextBox::text() const
{
    // toRawText keeps no-break spaces; toPlainText would turn them into blanks.
    return fromDocument(edit_->document()->toRawText());
}

void TextBox::setText(const QString &text)
{
    // setPlainText splits on paragraph separators as on newlines.
    edit_->setPlainText(toDocument(text));
}

qsizetype TextBox::length() const
{
    const QTextDocument *doc = edit_->document();
    // characterCount counts one paragraph separator per block, the last one included.
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int TextBox::toCrLf(int documentPos) const
{
    const QTextBlock block = edit_->document()->findBlock(documentPos);
    return documentPos + (block.isValid() ? block.blockNumber() : edit_->document()->blockCount() - 1);
}

int TextBox::fromCrLf(int crlfPos) const
{
    const QTextDocument *doc = edit_->document();
    if (crlfPos <= 0)
        return 0;
    // The block whose CR LF start is the last at or before crlfPos.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= crlfPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = crlfPos - (block.position() + lo);
    // A position inside the CR LF pair, or beyond the end, stays at the end of the line.
    return block.position() + qMin(offset, block.length() - 1);
}

int TextBox::selStart() const
{
    return toCrLf(edit_->textCursor().selectionStart());
}

int TextBox::selLength() const
{
    const QTextCursor c = edit_->textCursor();
    return toCrLf(c.selectionEnd()) - toCrLf(c.selectionStart());
}

QString TextBox::selText() const
{
    return fromDocument(edit_->textCursor().selectedText());
}

void TextBox::setSelStart(int pos)
{
    QTextCursor c = edit_->textCursor();
    c.setPosition(fromCrLf(qBound(0, pos, int(length()))));
    edit_->setTextCursor(c);
}

void TextBox::setSelLength(int length)
{
    QTextCursor c = edit_->textCursor();
    const int start = selStart();
    const int end = qBound(start, start + length, int(this->length()));
    c.setPosition(fromCrLf(start));
    c.setPosition(fromCrLf(end), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

void TextBox::replaceSelection(const QString &text)
{
    QTextCursor c = edit_->textCursor();
    c.insertText(toDocument(text));
    edit_->setTextCursor(c);
}
