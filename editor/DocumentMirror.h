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

public slots:
    void documentChanged(int position, int removed, int added);

signals:
    // After every change of the text.
    void changed();

private:
    qsizetype documentLength() const;
    void resync();

    QTextDocument *document_;
    DocText text_;
    bool settingWhole_ = false;
};
