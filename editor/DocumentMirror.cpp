#include "DocumentMirror.h"

#include <QTextCursor>
#include <QTextDocument>

DocumentMirror::DocumentMirror(QTextDocument *document, QObject *parent)
    : QObject(parent)
    , document_(document)
{
    resync();
    connect(document_, &QTextDocument::contentsChange, this, &DocumentMirror::documentChanged);
}

qsizetype DocumentMirror::documentLength() const
{
    // characterCount counts the separator that ends the last paragraph.
    return document_->characterCount() - 1;
}

void DocumentMirror::resync()
{
    text_ = DocText(document_->toRawText());
}

void DocumentMirror::adopt(const DocText &text)
{
    if (documentLength() == text.length())
        text_ = text;
    else
        resync();
    emit changed();
}

void DocumentMirror::setWholeText(const DocText &text)
{
    const QString whole = text.toString();
    settingText_ = true;
    // Through the document, not the widget: the widget's caret moves on to the end of the text.
    document_->setPlainText(whole);
    settingText_ = false;
    adopt(text);
}

void DocumentMirror::changeTo(const DocText &text, const ChangeRunner &run)
{
    const DocText::Difference difference = text_.differenceTo(text);
    const std::function<void()> change = [&] {
        if (difference.removed > 0 || difference.inserted > 0) {
            QTextCursor c(document_);
            c.setPosition(int(difference.start));
            c.setPosition(int(difference.start + difference.removed), QTextCursor::KeepAnchor);
            settingText_ = true;
            c.beginEditBlock();
            // Paragraph separators in the text become paragraph breaks.
            c.insertText(text.mid(difference.start, difference.inserted));
            c.endEditBlock();
            settingText_ = false;
        }
        adopt(text);
    };
    if (run)
        run(difference, change);
    else
        change();
}

void DocumentMirror::documentChanged(int position, int removed, int added)
{
    if (settingText_)
        return;
    if (removed == 0 && added == 0)
        return;
    const qsizetype docLength = documentLength();
    // The document may count the separator after its last paragraph in a change.
    const qsizetype pos = qBound(qsizetype(0), qsizetype(position), text_.length());
    const qsizetype gone = qBound(qsizetype(0), qsizetype(removed), text_.length() - pos);
    const qsizetype come = qBound(qsizetype(0), qsizetype(added), docLength - pos);
    QString inserted;
    if (come > 0) {
        QTextCursor c(document_);
        c.setPosition(int(pos));
        c.setPosition(int(pos + come), QTextCursor::KeepAnchor);
        inserted = c.selectedText();
    }
    const DocText next = text_.replaced(pos, gone, inserted);
    if (next.length() != docLength) {
        resync();
    } else {
        // A change that put back the same characters is no change of the text.
        if (gone == come && next == text_)
            return;
        text_ = next;
    }
    emit changed();
}
