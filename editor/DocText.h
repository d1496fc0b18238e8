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

    // The text's characters, slice by slice, without copying them.
    QVector<QStringView> chunks() const;

    // This text with `removed` characters from pos replaced by `inserted`; both are clamped
    // to the text.
    DocText replaced(qsizetype pos, qsizetype removed, const QString &inserted) const;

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

    QVector<Piece> pieces_;
    qsizetype length_ = 0;
};
