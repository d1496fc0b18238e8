#include "DocumentFile.h"

#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace DocumentFile {

ReadResult read(const QString &path)
{
    ReadResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        return r;
    }
    r.text = AnsiCodec::decode(bytes, &r.encoding);
    if (r.text.endsWith(QLatin1String("\r\n")))
        r.text.chop(2);
    else if (r.text.endsWith(QLatin1Char('\n')) || r.text.endsWith(QLatin1Char('\r')))
        r.text.chop(1);
    r.ok = true;
    return r;
}

QString trimTrailingBlanks(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    return name.left(end);
}

bool write(const QString &path, const QString &text, AnsiCodec::Encoding encoding, QString *error)
{
    const QFileInfo info(path);
    const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A file without any write permission is read-only, also for a user who could override it.
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & writeBits))) {
        if (error)
            *error = info.isFile() ? QStringLiteral("The file is read-only.")
                                   : QStringLiteral("The name belongs to a folder or device.");
        return false;
    }
    QByteArray bytes = AnsiCodec::encode(text, encoding);
    bytes.append("\r\n");
    return WholeFile::write(path, bytes, error);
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
