#pragma once

#include "DocText.h"

#include <QObject>

#include <functional>

class QTextDocument;

// Follows a text document edit by edit as a DocText, so that the whole text is at hand
// without reading the document: each change reads only the characters it added.
// The text is in the document's own form (paragraph separators for line breaks).
class DocumentMirror final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentMirror)
public:
    explicit DocumentMirror(QTextDocument *document, QObject *parent = nullptr);

    const DocText &text() const { return text_; }

    // Given what a change replaces and the change itself, runs the change once (under the wait
    // cursor when it replaces much, say).
    using ChangeRunner = std::function<void(const DocText::Difference &difference, const std::function<void()> &change)>;

    // Replaces the document's whole text with text; changed() follows once.
    void setWholeText(const DocText &text);
    // Makes the document's text `text` by replacing, in one edit, only the characters that
    // differ from text(); the mirror then holds text itself, so a history entry and the mirror
    // share their memory. changed() follows once, even when nothing differed. run, when given,
    // runs the edit and changed().
    // Keeping the document's own undo off is the caller's duty (the editor's box keeps it off,
    // and the editor's tests check that): with it on, the edit would be a step of that undo,
    // holding every character replaced. It is not checked here.
    void changeTo(const DocText &text, const ChangeRunner &run = {});

public slots:
    void documentChanged(int position, int removed, int added);

signals:
    // After every change of the text.
    void changed();

private:
    qsizetype documentLength() const;
    void resync();
    // After the document was given text: the mirror holds it (or reads the document where the
    // document made something else of it), and changed() follows.
    void adopt(const DocText &text);

    QTextDocument *document_;
    DocText text_;
    bool settingText_ = false;
};
