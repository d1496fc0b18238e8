/*
 * Reads a document whole and decodes it, recording its encoding, line-break kind and final break
 * in a FileForm. write uses that FileForm to rebuild the same layout from the edited text.
 * GetFolder trims a path to its folder.
 */
#include "DocumentFile.h"

#include "Blanks.h"
#include "TextBox.h"
#include "WholeFile.h"

#include <new>

namespace DocumentFile {

namespace {

QString lineBreakFor(int kinds)
{
    // Any kinds value other than exactly BreakLf or BreakCr, 0 included, gives CR LF.
    if (kinds == TextBox::BreakLf)
        return QStringLiteral("\n");
    if (kinds == TextBox::BreakCr)
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

} // namespace

ReadResult read(const QString &path)
{
    ReadResult r;
    QByteArray bytes;
    if (!WholeFile::read(path, &bytes, &r.error))
        return r;
    try {
        int kinds = 0;
        QString whole = TextBox::toDocument(AnsiCodec::decode(bytes, &r.form.encoding), &kinds);
        bytes = QByteArray();
        r.form.lineBreak = lineBreakFor(kinds);
        // Blanks first, so that blanks before the final line break stay.
        const auto [start, end] = blankBounds(whole);
        r.form.finalBreak = end > start && whole.at(end - 1) == QChar::ParagraphSeparator;
        const qsizetype textEnd = end - (r.form.finalBreak ? 1 : 0);
        // When no blanks are trimmed, text and asRead share one buffer. Otherwise asRead keeps the
        // blanks and drops only a trailing paragraph separator.
        if (start == 0 && end == whole.size()) {
            whole.truncate(textEnd);
            r.text = whole;
            r.asRead = r.text;
        } else {
            r.text = whole.mid(start, textEnd - start);
            if (whole.endsWith(QChar::ParagraphSeparator))
                whole.chop(1);
            r.asRead = whole;
        }
    } catch (const std::bad_alloc &) {
        // Running out of memory while decoding is reported like a read error, with ok left false.
        r.error = WholeFile::notEnoughMemory();
        return r;
    }
    r.ok = true;
    return r;
}

QByteArray bytes(const DocText &text, const FileForm &form)
{
    QVector<QStringView> pieces = text.chunks();
    // Static, so the one-character view appended to pieces still points at live storage when
    // encode reads it.
    static const QChar FinalBreak = QChar::ParagraphSeparator;
    if (form.finalBreak)
        pieces.append(QStringView(&FinalBreak, 1));
    return AnsiCodec::encode(pieces, form.encoding, form.lineBreak);
}

bool write(const QString &path, const DocText &text, const FileForm &form, QString *error)
{
    QByteArray data;
    try {
        data = bytes(text, form);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = WholeFile::notEnoughMemory();
        return false;
    }
    return WholeFile::write(path, data, error);
}

QString GetFolder(const QString &docFolder, QChar separator)
{
    // Starting one before the end skips a trailing separator: with a backslash, both "C:\a\b\" and
    // "C:\a\b" give "C:\a".
    for (qsizetype i = docFolder.size() - 2; i >= 0; --i) {
        if (docFolder.at(i) == separator)
            return docFolder.left(i);
    }
    return QString();
}

} // namespace DocumentFile
