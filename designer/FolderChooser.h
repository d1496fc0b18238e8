#pragma once

#include <QString>

class Dialogs;
class QWidget;

// The folder browser with the caller's title, owned by the calling window; only file-system
// folders. The chosen path ends with the separator; empty: nothing was chosen.
QString PickFolder(Dialogs &dialogs, QWidget *owner, const QString &title);
