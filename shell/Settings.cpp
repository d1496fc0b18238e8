#include "Settings.h"

#include "Dialogs.h"
#include "Messages.h"
#include "Platform.h"
#include "Shared.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString pathIn(const QString &folder, const char *name)
{
    return folder + Platform::separator() + QLatin1String(name);
}

// Opens (creating) both files for reading and writing in folder.
bool canOpenBoth(const QString &folder)
{
    for (const char *name : {SettingsFiles::StateName, SettingsFiles::SettingsName}) {
        QFile f(pathIn(folder, name));
        if (!f.open(QIODevice::ReadWrite))
            return false;
    }
    return true;
}

QByteArray readRecord(const QString &path, int size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(size);
}

// Writes the record over the start of the file; bytes beyond it stay.
bool writeRecord(const QString &path, const QByteArray &record)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    if (!f.seek(0) || f.write(record) != record.size())
        return false;
    return f.flush();
}

} // namespace

void ReadSettings(Shared &shared)
{
    const QString programFolder = Platform::programFolder();
    QString folder = programFolder;
    if (!canOpenBoth(folder)) {
        const QString fallback = Platform::userDataFolder();
        if (canOpenBoth(fallback))
            folder = fallback;
    }
    shared.SettingsFolder = folder;

    // A per-user copy that has never been written carries on what the program folder holds.
    QString readFolder = folder;
    if (folder != programFolder && QFile(pathIn(folder, SettingsFiles::SettingsName)).size() == 0
        && QFile(pathIn(programFolder, SettingsFiles::SettingsName)).size() > 0)
        readFolder = programFolder;

    shared.StateRec = StateRecord::fromBytes(readRecord(pathIn(readFolder, SettingsFiles::StateName), StateRecord::Size));
    shared.StateWord = shared.StateRec.Word1;
    shared.SettingsRec =
        SettingsRecord::fromBytes(readRecord(pathIn(readFolder, SettingsFiles::SettingsName), SettingsRecord::Size));
    // Only blanks are trimmed: other characters, zero bytes among them, stay.
    shared.DefaultBrowser = shared.SettingsRec.Valid == 1 ? trimBlanks(shared.SettingsRec.BrowserPath()) : QString();
}

bool WriteSettings(Shared &shared)
{
    shared.StateRec.Word0 = 0;
    shared.StateRec.Word1 = shared.StateWord;
    shared.SettingsRec.BrowserPath() = SettingsRecord::fitField(shared.DefaultBrowser);
    shared.SettingsRec.Valid = 1;

    auto writeIn = [&](const QString &folder) {
        return writeRecord(pathIn(folder, SettingsFiles::StateName), shared.StateRec.toBytes())
               && writeRecord(pathIn(folder, SettingsFiles::SettingsName), shared.SettingsRec.toBytes());
    };
    QString folder = shared.SettingsFolder.isEmpty() ? Platform::programFolder() : shared.SettingsFolder;
    if (writeIn(folder))
        return true;
    const QString fallback = Platform::userDataFolder();
    if (fallback != folder && writeIn(fallback)) {
        shared.SettingsFolder = fallback;
        return true;
    }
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
