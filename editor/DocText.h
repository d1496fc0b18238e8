#pragma once

#include <QString>
#include <QVector>

// A text held as slices of shared, never-changed buffers. A text made from another by one edit
// shares every slice but the edited few, so keeping many versions of a large document costs
// little more than one copy, and comparing two versions skips what they share.
class DocText final {
public:
    DocText() = default;
    // Slices the text without copying it.
    explicit DocText(const QString &text);

    qsizetype length() const { return length_; }
    bool isEmpty() const { return length_ == 0; }
    int pieceCount() const { return int(pieces_.size()); }

    QString toString() const;
    // count characters from pos, both clamped to the text.
    QString mid(qsizetype pos, qsizetype count) const;

    // The text's characters, slice by slice, without copying them.
    QVector<QStringView> chunks() const;

    // This text with `removed` characters from pos replaced by `inserted`; both are clamped
    // to the text.
    DocText replaced(qsizetype pos, qsizetype removed, const QString &inserted) const;

    // Where this text and other part: both begin with the same `start` characters and end with
    // the same characters after the next `removed` of this text and `inserted` of other. The
    // difference never parts the two halves of a surrogate pair, though only one half differs.
    // Slices the two share are passed over without reading their characters, so two versions
    // of a large document a few edits apart are compared in time that grows with their slice
    // counts and the edits, not with their length.
    struct Difference {
        qsizetype start = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
    };
    Difference differenceTo(const DocText &other) const;

    // Exact, case-sensitive comparison of the characters.
    bool operator==(const DocText &other) const;
    bool operator!=(const DocText &other) const { return !(*this == other); }

    // Bytes held by the given texts together, each shared buffer counted once.
    static qsizetype bytesHeld(const QVector<const DocText *> &texts);

private:
    struct Piece {
        QString buf;
        qsizetype off = 0;
        qsizetype len = 0;
        const QChar *data() const { return buf.constData() + off; }
    };
    static Piece ownPiece(const QString &text);
    // The character at pos, which is in the text.
    QChar at(qsizetype pos) const;
    qsizetype commonStart(const DocText &other) const;
    // At most limit characters.
    qsizetype commonEnd(const DocText &other, qsizetype limit) const;

    QVector<Piece> pieces_;
    qsizetype length_ = 0;
};
