#include "Settings.h"

#include "Blanks.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Platform.h"
#include "Shared.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A settings file larger than this is not one of ours: a record is a few kilobytes.
constexpr qint64 MaxSettingsFile = 1024 * 1024;

QString pathIn(const QString &folder, const char *name)
{
    return folder + Platform::separator() + QLatin1String(name);
}

// Creates the file, empty, where nothing of that name is yet (not even a broken link).
void createIfMissing(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

// The records of one folder as start-up finds them.
struct Place {
    QString folder;
    bool read = false; // the settings file is a regular file that could be read
    StateRecord state;
    SettingsRecord settings;
    QDateTime written; // when the settings file was last written

    bool valid() const { return read && settings.Valid == 1; }
};

Place readPlace(const QString &folder)
{
    Place place;
    place.folder = folder;
    const QString settingsPath = pathIn(folder, SettingsFiles::SettingsName);
    QByteArray bytes;
    // Only a regular file is read: a named pipe or a device would block or never end.
    if (!WholeFile::read(settingsPath, &bytes, nullptr, MaxSettingsFile))
        return place;
    place.read = true;
    place.settings = SettingsRecord::fromBytes(bytes);
    place.written = QFileInfo(settingsPath).lastModified();
    if (WholeFile::read(pathIn(folder, SettingsFiles::StateName), &bytes, nullptr, MaxSettingsFile))
        place.state = StateRecord::fromBytes(bytes);
    return place;
}

// The record start-up takes: the newest valid one, the program folder's at equal times.
// Without a valid record, one that could be read, so that its spare fields carry on.
const Place *chosenPlace(const Place &home, const Place &spare)
{
    if (home.valid() && spare.valid())
        return spare.written > home.written ? &spare : &home;
    for (const Place *place : {&home, &spare}) {
        if (place->valid())
            return place;
    }
    for (const Place *place : {&home, &spare}) {
        if (place->read)
            return place;
    }
    return nullptr;
}

// Writes the record over the start of the file, whole and in one step; bytes beyond the
// record stay. What is not a regular file, or is read-only, is not written; *error says why.
bool writeRecord(const QString &path, const QByteArray &record, QString *error)
{
    QByteArray bytes;
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !WholeFile::read(path, &bytes, error, MaxSettingsFile))
        return false;
    bytes.replace(0, qMin(bytes.size(), record.size()), record);
    return WholeFile::write(path, bytes, error);
}

// The record just written in folder must be the one the next start takes, also when the
// other folder's file carries a later time (a clock set back since it was written there).
void keepNewest(const QString &folder, const QString &other)
{
    const QString path = pathIn(folder, SettingsFiles::SettingsName);
    const QFileInfo theirs(pathIn(other, SettingsFiles::SettingsName));
    if (!theirs.isFile() || theirs.lastModified() < QFileInfo(path).lastModified())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(theirs.lastModified().addSecs(1), QFileDevice::FileModificationTime);
}

// One folder however it is named: a trailing separator, "." or "..", or a symbolic link.
bool sameFolder(const QString &a, const QString &b)
{
    const QString realA = QFileInfo(a).canonicalFilePath();
    const QString realB = QFileInfo(b).canonicalFilePath();
    if (!realA.isEmpty() && !realB.isEmpty())
        return realA == realB;
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

} // namespace

void ReadSettings(Shared &shared)
{
    const QString home = Platform::programFolder();
    const QString spare = Platform::userDataFolder();
    for (const char *name : {SettingsFiles::StateName, SettingsFiles::SettingsName})
        createIfMissing(pathIn(home, name));
    // The per-user folder holds what could not be written in the program folder; whichever
    // of the two was written last holds the user's latest choice.
    const Place homePlace = readPlace(home);
    const Place sparePlace = sameFolder(home, spare) ? Place{} : readPlace(spare);
    const Place *chosen = chosenPlace(homePlace, sparePlace);
    shared.SettingsFolder = chosen ? chosen->folder : QString();
    shared.StateRec = chosen ? chosen->state : StateRecord{};
    shared.StateWord = shared.StateRec.Word1;
    shared.SettingsRec = chosen ? chosen->settings : SettingsRecord{};
    // Only blanks are trimmed: other characters, zero bytes among them, stay.
    shared.DefaultBrowser = shared.SettingsRec.Valid == 1 ? trimBlanks(shared.SettingsRec.BrowserPath()) : QString();
}

bool WriteSettings(Shared &shared, QString *failure)
{
    shared.StateRec.Word0 = 0;
    shared.StateRec.Word1 = shared.StateWord;
    shared.SettingsRec.BrowserPath() = SettingsRecord::fitField(shared.DefaultBrowser);
    shared.SettingsRec.Valid = 1;
    const QByteArray state = shared.StateRec.toBytes();
    const QByteArray settings = shared.SettingsRec.toBytes();

    // The program folder first, where the files belong; the per-user folder when they
    // cannot be written there. The settings file goes last: its time marks the record.
    const QString home = Platform::programFolder();
    const QString spare = Platform::userDataFolder();
    QStringList folders{home};
    if (!sameFolder(home, spare))
        folders << spare;
    QStringList failures;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString &folder = folders.at(i);
        if (i > 0)
            QDir().mkpath(folder);
        QString path = pathIn(folder, SettingsFiles::StateName);
        QString error;
        if (writeRecord(path, state, &error)) {
            path = pathIn(folder, SettingsFiles::SettingsName);
            if (writeRecord(path, settings, &error)) {
                if (folders.size() > 1)
                    keepNewest(folder, i == 0 ? spare : home);
                shared.SettingsFolder = folder;
                return true;
            }
        }
        failures << path + QStringLiteral(": ") + error;
    }
    if (failure)
        *failure = failures.join(QStringLiteral("\r\n"));
    return false;
}

void RunBrowser(Shared &shared)
{
    if (shared.DefaultBrowser.isEmpty()) {
        shared.MessageNo = 1;
        ShowMessage(shared);
        return;
    }
    QString error;
    if (!Platform::startProgram(shared.DefaultBrowser, shared.BrowseFile, &error))
        shared.dialogs->messageBox(Messages::ownerWindow(shared), error, 48, QStringLiteral("Browser Error"));
}

void ShowHelp(Shared &shared)
{
    const QString help = Platform::programFolder() + Platform::separator() + QLatin1String("Ordwrghts.chm");
    QString error;
    if (!QFile::exists(help)) {
        error = QCoreApplication::translate("Help", "The help file %1 was not found.").arg(help);
    } else if (Platform::openWithViewer(help, &error)) {
        return;
    }
    shared.dialogs->messageBox(Messages::ownerWindow(shared), error, 48, QStringLiteral("Help"));
}
