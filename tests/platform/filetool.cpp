// Reads or writes one file through the program's file layer and says what happened, so that a
// test can do it as another user: root ignores file permissions.
//   filetool write PATH TEXT    filetool fill PATH SIZE (SIZE bytes of 'x')    filetool read PATH
#include "WholeFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString error;
    bool ok = false;
    if (args.size() == 4 && args[1] == QLatin1String("write")) {
        ok = WholeFile::write(args[2], args[3].toUtf8(), &error);
    } else if (args.size() == 4 && args[1] == QLatin1String("fill")) {
        ok = WholeFile::write(args[2], QByteArray(args[3].toInt(), 'x'), &error);
    } else if (args.size() == 3 && args[1] == QLatin1String("read")) {
        QByteArray bytes;
        ok = WholeFile::read(args[2], &bytes, &error);
        if (ok)
            error = QString::fromUtf8(bytes);
    } else {
        error = QStringLiteral("usage: filetool write PATH TEXT | fill PATH SIZE | read PATH");
    }
    std::fputs(qPrintable(ok ? QStringLiteral("ok ") + error : error), stdout);
    return ok ? 0 : 1;
}
