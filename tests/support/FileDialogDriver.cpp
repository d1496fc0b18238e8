/*
 * Drives a real QFileDialog through ModalDriver: opener opens it, and the action finds its name
 * box, records the title and start folder, and gives the box the focus. It then types each text
 * and presses Enter, stopping once the dialog closes. What the dialog showed after the last Enter
 * is returned, and a dialog still open is rejected.
 */
#include "FileDialogDriver.h"

#include "ModalDriver.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

FileDialogSeen typeIntoFileDialog(const QStringList &texts, const std::function<void()> &opener)
{
    FileDialogSeen seen;
    ModalDriver modal;
    modal.drive(
        [&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            // A widget that is not a QFileDialog, or that has no line edit named "fileNameEdit",
            // leaves shown false.
            auto *box = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!box)
                return; // the driver closes it
            seen.shown = true;
            seen.title = dialog->windowTitle();
            seen.startFolder = dialog->directory().absolutePath();
            // A box without the focus takes the name of every file that the dialog picks out
            // while one types, which a user never sees.
            dialog->activateWindow();
            // focused holds only when the window became active and the box then took the focus.
            seen.focused = QTest::qWaitForWindowActive(dialog);
            box->setFocus();
            seen.focused = seen.focused && box->hasFocus();
            for (const QString &text : texts) {
                // A null text keeps the box as the dialog filled it, while an empty non-null text
                // clears it.
                if (!text.isNull()) {
                    box->clear();
                    QTest::keyClicks(box, text);
                }
                QTest::keyClick(box, Qt::Key_Return);
                if (!dialog->isVisible())
                    break;
            }
            // Read before reject(), so folder and box reflect the last Enter and not the cancel.
            seen.stayedOpen = dialog->isVisible();
            seen.folder = dialog->directory().absolutePath();
            seen.box = box->text();
            if (seen.stayedOpen)
                dialog->reject();
        },
        opener);
    return seen;
}
