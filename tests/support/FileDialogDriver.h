#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the real file dialog showed after the last Enter in its name box.
struct FileDialogSeen {
    bool shown = false;      // a file dialog with a name box came up
    QString title;
    QString startFolder;
    bool focused = false;    // the name box had the focus while the texts were typed
    bool stayedOpen = false; // the last Enter did not close it (it was then cancelled)
    QString folder;
    QString box;
};

// Types each text into the name box of the real file dialog that opener opens, as a user does,
// and presses Enter after each; a null text presses Enter on the box as the dialog filled it.
// A dialog still open after the last text is cancelled. Bounded by the modal driver's timeouts.
FileDialogSeen typeIntoFileDialog(const QStringList &texts, const std::function<void()> &opener);
