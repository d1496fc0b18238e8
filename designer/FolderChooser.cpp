/*
 * Normalizes the browser's answer to native separators before the trailing-separator test, and
 * returns empty on cancel so nothing gets appended.
 */
#include "FolderChooser.h"

#include "Dialogs.h"
#include "Platform.h"

#include <QDir>

QString PickFolder(Dialogs &dialogs, QWidget *owner, const QString &title)
{
    QString folder = dialogs.browseFolder(owner, title);
    if (folder.isEmpty())
        return QString();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(Platform::separator()))
        folder += Platform::separator();
    return folder;
}
