#pragma once

#include "DocText.h"

#include <QObject>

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

    // Replaces the document's whole text with text; changed() follows once.
    void setWholeText(const DocText &text);
    // Makes the document's text `text` by replacing, in one edit, only the characters that
    // differ (difference is text().differenceTo(text)); the mirror then holds text itself, so a
    // history entry and the mirror share their memory. changed() follows once, even when
    // nothing differed.
    void changeTo(const DocText &text, const DocText::Difference &difference);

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
