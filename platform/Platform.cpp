/*
 * Wraps the operating-system services the program uses: folders, drives, the working folder,
 * program files, starting programs, font substitutes and window settings. The program folder and
 * the user-data folder each come from a function-local static override while it is non-empty, and
 * from the platform otherwise; setting an empty string brings the platform's folder back. The
 * drive functions have a Windows branch that reads the real drive letters and a branch for other
 * systems that treats "/" as the only drive. Watching minimised modal windows is handed to
 * MinimisedModals::install.
 */
#include "Platform.h"

#include "MinimisedModals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QWidget>

#include <algorithm>

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
QString &userDataFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

namespace Platform {

QChar separator() { return QDir::separator(); }

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString &folder) { programFolderOverride() = folder; }

void setUserDataFolder(const QString &folder) { userDataFolderOverride() = folder; }

QString userDataFolder()
{
    if (!userDataFolderOverride().isEmpty())
        return userDataFolderOverride();
    // The folder is created on every call, so callers can write settings files in it straight
    // away.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder);
}

#ifdef Q_OS_WIN
QStringList drives()
{
    QStringList out;
    for (const QFileInfo &fi : QDir::drives())
        out << fi.absolutePath().left(2).toLower();
    return out;
}

QString driveOf(const QString &path)
{
    // A path that starts with a letter and a colon names its drive, so "D:\x" gives "d:". Any
    // other path, relative or not, takes the drive of the current folder.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2).toLower();
    return driveOf(QDir::currentPath());
}

QString rootOfDrive(const QString &drive) { return drive.left(2) + QLatin1Char('\\'); }

bool setCurrentDrive(const QString &drive)
{
    // The current folder of another drive is not tracked; its root stands in for it.
    if (driveOf(QDir::currentPath()) == drive.left(2).toLower())
        return true;
    // Changing to the root of the drive, such as "d:\" for "d:", makes that drive current.
    return QDir::setCurrent(rootOfDrive(drive));
}

QString programsFolder() { return QStringLiteral("c:\\Program Files\\"); }
#else
QStringList drives() { return {QStringLiteral("/")}; }
QString driveOf(const QString &) { return QStringLiteral("/"); }
QString rootOfDrive(const QString &) { return QStringLiteral("/"); }
bool setCurrentDrive(const QString &) { return true; }
QString programsFolder() { return QStringLiteral("/usr/bin"); }
#endif

bool driveReadable(const QString &drive)
{
    return QFileInfo(rootOfDrive(drive)).isReadable();
}

QString currentFolder() { return QDir::toNativeSeparators(QDir::currentPath()); }

bool setCurrentFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(folder);
    // For a folder, isExecutable means it may be entered, so a folder that cannot be entered is
    // refused before setCurrent is tried.
    if (!fi.isDir() || !fi.isExecutable())
        return false;
    return QDir::setCurrent(folder);
}

QStringList programFiles(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isHidden())
            continue;
#ifdef Q_OS_WIN
        // On Windows a program is a file with the exe suffix, in any case.
        if (fi.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) != 0)
            continue;
#else
        // On other systems the execute permission decides instead of the suffix.
        if (!fi.isExecutable())
            continue;
#endif
        out << fi.fileName();
    }
    sortNames(out);
    return out;
}

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that are equal apart from case fall back to a case-sensitive comparison of code
        // units. So "README" sorts before "Readme", whatever order the disk gave them in.
        return c != 0 ? c < 0 : a < b;
    });
}

bool startProgram(const QString &program, const QString &argument, QString *error)
{
    QString arg = argument;
    // Only leading blanks are removed, so " notes.txt" is passed as "notes.txt" and any trailing
    // blanks stay.
    while (arg.startsWith(QLatin1Char(' ')))
        arg.remove(0, 1);
    const QFileInfo fi(program);
    // This check runs before starting, so a missing program or a folder gets the "not found"
    // message instead of the start failure.
    if (program.isEmpty() || !fi.exists() || fi.isDir()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "The program %1 was not found.").arg(program);
        return false;
    }
    QStringList args;
    // An empty argument adds nothing, so the program starts with no arguments instead of one empty
    // argument.
    if (!arg.isEmpty())
        args << arg;
    if (!QProcess::startDetached(program, args)) {
        if (error)
            *error = QCoreApplication::translate("Platform", "The program %1 could not be started.").arg(program);
        return false;
    }
    return true;
}

bool openWithViewer(const QString &path, QString *error)
{
#ifdef Q_OS_WIN
    return startProgram(QStringLiteral("hh.exe"), path, error);
#else
    // xdg-open is looked up on the search path. Without it the call fails here, before
    // startProgram is reached.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "No viewer was found to open %1.").arg(path);
        return false;
    }
    return startProgram(opener, path, error);
#endif
}

void beep() { QApplication::beep(); }

void installFontSubstitutes()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")};
    for (const char *name : {"MS Sans Serif", "Verdana", "Tahoma", "BankGothic Md BT"})
        QFont::insertSubstitutions(QLatin1String(name), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
}

void setTopmost(QWidget *window)
{
    // A null window is ignored. Changing a window flag on a shown window makes Qt hide it, so a
    // caller must show it again afterwards.
    if (window)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void watchMinimisedModals() { MinimisedModals::install(); }

void setNoIcon(QWidget *window)
{
    // A null icon would fall back to the parent's; a clear one shows nothing.
    QPixmap clear(32, 32);
    // A new pixmap's content is undefined. Filling it with transparent pixels gives an icon that
    // is not null but shows nothing.
    clear.fill(Qt::transparent);
    window->setWindowIcon(QIcon(clear));
}

} // namespace Platform
