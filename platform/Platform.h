#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The few operating-system services the program uses, each mapped once here.
namespace Platform {

// The separator the program joins folders and names with.
QChar separator();

// The program folder. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString &folder); // empty: the executable's folder again
// The per-user folder used when the program folder cannot hold the settings files. Tests
// point it at a folder of their own.
QString userDataFolder();
void setUserDataFolder(const QString &folder); // empty: the platform's per-user folder again

// Drives: the real drives on Windows; one drive, "/", elsewhere.
QStringList drives();
QString driveOf(const QString &path);   // "c:" on Windows, "/" elsewhere
QString rootOfDrive(const QString &drive);
bool setCurrentDrive(const QString &drive);
bool driveReadable(const QString &drive);

// The current folder is the process's working folder.
QString currentFolder();
bool setCurrentFolder(const QString &folder);

// Where the default-browser dialog starts looking for programs.
QString programsFolder();

// The folder's program files: "*.exe" on Windows, executable regular files elsewhere;
// hidden and system files are left out. By name, as sortNames orders them.
QStringList programFiles(const QString &folder);

// Sorts names as the browsing lists show them: without regard to case; names that differ
// only in case keep one fixed order. The disk's own order looks random.
void sortNames(QStringList &names);

// Starts program with one argument, without a shell; the argument's leading blanks are
// removed first. On failure returns false and sets *error.
bool startProgram(const QString &program, const QString &argument, QString *error = nullptr);

// Opens a document with the desktop's viewer for it (the help file).
bool openWithViewer(const QString &path, QString *error = nullptr);

void beep();

// Maps the Windows font names the windows use onto fonts this machine has, metric-compatible
// where there is one (Liberation), so that captions fit as laid out.
void installFontSubstitutes();

// Keeps a top-level window above all others.
void setTopmost(QWidget *window);

// From then on a modal window of the program that gets minimised comes back where it would
// leave a window it blocks shown: the user would see a program that answers nothing. The
// program minimised as a whole stays minimised, as the window manager made it; a blocked window
// that comes back without its modal window brings that one back above it. Nothing comes back
// while another program holds the focus, which it would take: it waits until the user turns to
// the program. Installed once, however often it is called.
void watchMinimisedModals();

// A title bar without an icon. Having none of its own, a window would show its parent's or the
// program's.
void setNoIcon(QWidget *window);

} // namespace Platform
