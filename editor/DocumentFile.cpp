#include "DocumentFile.h"

#include "WholeFile.h"

#include <new>

namespace DocumentFile {

namespace {

// Length of the line break that ends text; 0 when it ends with none.
qsizetype finalBreakLength(const QString &text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return 2;
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        return 1;
    return 0;
}

} // namespace

ReadResult read(const QString &path)
{
    ReadResult r;
    QByteArray bytes;
    if (!WholeFile::read(path, &bytes, &r.error))
        return r;
    try {
        QString text = AnsiCodec::decode(bytes, &r.form.encoding);
        bytes = QByteArray();
        r.form.lineBreak = lineBreakOf(text);
        r.asRead = text;
        r.asRead.chop(finalBreakLength(text));
        // Blanks first, so that blanks before the final line break stay.
        r.text = trimBlanks(text);
        const qsizetype finalBreak = finalBreakLength(r.text);
        r.form.finalBreak = finalBreak > 0;
        r.text.chop(finalBreak);
    } catch (const std::bad_alloc &) {
        r.error = QStringLiteral("There is not enough memory to hold the whole file.");
        return r;
    }
    r.ok = true;
    return r;
}

QString lineBreakOf(const QString &text)
{
    bool crlf = false, lf = false, cr = false;
    const QChar *p = text.constData();
    const QChar *end = p + text.size();
    for (; p < end; ++p) {
        if (*p == QLatin1Char('\r')) {
            if (p + 1 < end && p[1] == QLatin1Char('\n')) {
                crlf = true;
                ++p;
            } else {
                cr = true;
            }
        } else if (*p == QLatin1Char('\n')) {
            lf = true;
        }
    }
    if (lf && !cr && !crlf)
        return QStringLiteral("\n");
    if (cr && !lf && !crlf)
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

QByteArray bytes(const QString &crlfText, const FileForm &form)
{
    QString text = crlfText;
    if (form.lineBreak != QLatin1String("\r\n"))
        text.replace(QLatin1String("\r\n"), form.lineBreak);
    if (form.finalBreak)
        text.append(form.lineBreak);
    return AnsiCodec::encode(text, form.encoding);
}

QString trimTrailingBlanks(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    return name.left(end);
}

bool write(const QString &path, const QString &crlfText, const FileForm &form, QString *error)
{
    QByteArray data;
    try {
        data = bytes(crlfText, form);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("There is not enough memory to write the file.");
        return false;
    }
    return WholeFile::write(path, data, error);
}

QString GetFolder(const QString &docFolder, QChar separator)
{
    for (qsizetype i = docFolder.size() - 2; i >= 0; --i) {
        if (docFolder.at(i) == separator)
            return docFolder.left(i);
    }
    return QString();
}

} // namespace DocumentFile
