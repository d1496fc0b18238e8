#include "DocText.h"

#include <QSet>
#include <algorithm>
#include <cstring>

namespace {
// Size of the slices a whole text is cut into. An edit copies none of a slice, so fewer,
// larger slices only make the slice lists shorter.
constexpr qsizetype SliceSize = 65536;
// Neighbouring pieces smaller than this together are joined, so that typing does not leave
// one piece per keystroke.
constexpr qsizetype JoinLimit = 512;
} // namespace

DocText::DocText(const QString &text)
    : length_(text.size())
{
    pieces_.reserve((text.size() + SliceSize - 1) / SliceSize);
    for (qsizetype off = 0; off < text.size(); off += SliceSize)
        pieces_.append(Piece{text, off, qMin(SliceSize, text.size() - off)});
}

DocText::Piece DocText::ownPiece(const QString &text)
{
    return Piece{text, 0, text.size()};
}

QString DocText::toString() const
{
    // Slices that still lie in order over the whole of one buffer are that buffer.
    if (!pieces_.isEmpty() && pieces_[0].off == 0 && pieces_[0].buf.size() == length_) {
        const QChar *start = pieces_[0].buf.constData();
        bool whole = true;
        qsizetype at = 0;
        for (const Piece &pc : pieces_) {
            if (pc.buf.constData() != start || pc.off != at) {
                whole = false;
                break;
            }
            at += pc.len;
        }
        if (whole)
            return pieces_[0].buf;
    }
    return mid(0, length_);
}

QString DocText::mid(qsizetype pos, qsizetype count) const
{
    pos = qBound(qsizetype(0), pos, length_);
    count = qBound(qsizetype(0), count, length_ - pos);
    const qsizetype end = pos + count;
    QString out(count, Qt::Uninitialized);
    QChar *p = out.data();
    qsizetype at = 0;   // where the piece starts in the text
    for (const Piece &pc : pieces_) {
        if (at >= end)
            break;
        const qsizetype from = qMax(pos, at);
        const qsizetype to = qMin(end, at + pc.len);
        if (from < to) {
            std::memcpy(static_cast<void *>(p), pc.data() + (from - at), size_t(to - from) * sizeof(QChar));
            p += to - from;
        }
        at += pc.len;
    }
    return out;
}

QVector<QStringView> DocText::chunks() const
{
    QVector<QStringView> out;
    out.reserve(pieces_.size());
    for (const Piece &pc : pieces_)
        out.append(QStringView(pc.data(), pc.len));
    return out;
}

DocText DocText::replaced(qsizetype pos, qsizetype removed, const QString &inserted) const
{
    pos = qBound(qsizetype(0), pos, length_);
    removed = qBound(qsizetype(0), removed, length_ - pos);
    const qsizetype end = pos + removed;
    const qsizetype n = pieces_.size();

    // First piece touched: the one that holds pos, or ends at it (so that typing at the end of
    // a piece extends it); last piece touched: the one that holds end.
    qsizetype i = 0;
    qsizetype startI = 0;
    while (i < n && startI + pieces_[i].len < pos) {
        startI += pieces_[i].len;
        ++i;
    }
    qsizetype j = i;
    qsizetype startJ = startI;
    while (j < n && startJ + pieces_[j].len < end) {
        startJ += pieces_[j].len;
        ++j;
    }

    QVector<Piece> middle;
    middle.reserve(5);
    if (i < n && pos > startI)
        middle.append(Piece{pieces_[i].buf, pieces_[i].off, pos - startI});
    if (!inserted.isEmpty())
        middle.append(ownPiece(inserted));
    if (j < n && end - startJ < pieces_[j].len)
        middle.append(Piece{pieces_[j].buf, pieces_[j].off + (end - startJ), pieces_[j].len - (end - startJ)});

    // Small neighbours take part in the joining.
    qsizetype first = i;
    qsizetype last = qMin(j, n - 1);   // last piece replaced (may be < first when none)
    if (i >= n)
        last = n - 1;
    if (first > 0 && pieces_[first - 1].len < JoinLimit) {
        --first;
        middle.prepend(pieces_[first]);
    }
    if (last + 1 < n && pieces_[last + 1].len < JoinLimit) {
        ++last;
        middle.append(pieces_[last]);
    }

    QVector<Piece> joined;
    joined.reserve(middle.size());
    for (const Piece &pc : middle) {
        if (pc.len == 0)
            continue;
        if (!joined.isEmpty() && joined.last().len + pc.len <= JoinLimit) {
            Piece &prev = joined.last();
            QString buf;
            buf.reserve(prev.len + pc.len);
            buf.append(prev.data(), prev.len);
            buf.append(pc.data(), pc.len);
            prev = ownPiece(buf);
        } else {
            joined.append(pc);
        }
    }

    DocText out;
    out.length_ = length_ - removed + inserted.size();
    out.pieces_.reserve(n + joined.size());
    for (qsizetype k = 0; k < first; ++k)
        out.pieces_.append(pieces_[k]);
    out.pieces_.append(joined);
    for (qsizetype k = last + 1; k < n; ++k)
        out.pieces_.append(pieces_[k]);
    return out;
}

qsizetype DocText::commonStart(const DocText &other) const
{
    qsizetype done = 0;
    qsizetype ia = 0, ib = 0, oa = 0, ob = 0;   // piece, and characters taken from it
    const qsizetype na = pieces_.size(), nb = other.pieces_.size();
    while (ia < na && ib < nb) {
        const Piece &a = pieces_[ia];
        const Piece &b = other.pieces_[ib];
        const qsizetype count = qMin(a.len - oa, b.len - ob);
        const QChar *pa = a.data() + oa;
        const QChar *pb = b.data() + ob;
        // The same characters of the same buffer need no look.
        if (pa != pb && std::memcmp(pa, pb, size_t(count) * sizeof(QChar)) != 0)
            return done + (std::mismatch(pa, pa + count, pb).first - pa);
        done += count;
        oa += count;
        ob += count;
        if (oa == a.len) {
            ++ia;
            oa = 0;
        }
        if (ob == b.len) {
            ++ib;
            ob = 0;
        }
    }
    return done;
}

qsizetype DocText::commonEnd(const DocText &other, qsizetype limit) const
{
    qsizetype done = 0;
    qsizetype ia = pieces_.size() - 1, ib = other.pieces_.size() - 1;
    qsizetype ra = 0, rb = 0;   // characters taken from the piece's end
    while (done < limit && ia >= 0 && ib >= 0) {
        const Piece &a = pieces_[ia];
        const Piece &b = other.pieces_[ib];
        const qsizetype count = qMin(limit - done, qMin(a.len - ra, b.len - rb));
        const QChar *ea = a.data() + a.len - ra;
        const QChar *eb = b.data() + b.len - rb;
        if (ea != eb && std::memcmp(ea - count, eb - count, size_t(count) * sizeof(QChar)) != 0) {
            qsizetype same = 0;
            // Unbounded, yet it stops within the span: memcmp found a difference there.
            while (ea[-1 - same] == eb[-1 - same])
                ++same;
            return done + same;
        }
        done += count;
        ra += count;
        rb += count;
        if (ra == a.len) {
            --ia;
            ra = 0;
        }
        if (rb == b.len) {
            --ib;
            rb = 0;
        }
    }
    return done;
}

QChar DocText::at(qsizetype pos) const
{
    for (const Piece &pc : pieces_) {
        if (pos < pc.len)
            return pc.data()[pos];
        pos -= pc.len;
    }
    return {};
}

DocText::Difference DocText::differenceTo(const DocText &other) const
{
    Difference d;
    d.start = commonStart(other);
    if (d.start == length_ && d.start == other.length_)
        return d;
    // Whole characters only: an edit that starts or ends between the two halves of a pair
    // leaves cursors there and reports half a character changed.
    if (d.start > 0 && at(d.start - 1).isHighSurrogate())
        --d.start;
    qsizetype end = commonEnd(other, qMin(length_, other.length_) - d.start);
    if (end > 0 && at(length_ - end).isLowSurrogate())
        --end;
    d.removed = length_ - d.start - end;
    d.inserted = other.length_ - d.start - end;
    return d;
}

bool DocText::operator==(const DocText &other) const
{
    return length_ == other.length_ && commonStart(other) == length_;
}

qsizetype DocText::bytesHeld(const QVector<const DocText *> &texts)
{
    QSet<const void *> seen;
    qsizetype bytes = 0;
    for (const DocText *t : texts) {
        bytes += t->pieces_.capacity() * qsizetype(sizeof(Piece));
        for (const Piece &pc : t->pieces_) {
            const void *key = pc.buf.constData();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            bytes += pc.buf.capacity() * qsizetype(sizeof(QChar));
        }
    }
    return bytes;
}
