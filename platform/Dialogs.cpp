/*
 * Turns the program's numbered message-box styles and pipe-separated file filters into Qt dialogs
 * and maps the results back. buttonsForStyle is the one button table that both messageBox and
 * defaultAnswerForStyle read, so the shown default and the computed default agree. Open and save
 * dialogs share prepareFileDialog. Saving goes through SaveDialog, which takes over acceptance
 * only when the typed name holds a quote and then resolves it with typedSaveName. The colour, font
 * and print wrappers report cancellation as nullopt or false.
 */
#include "Dialogs.h"

#include "FontEffectsDialog.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Pairs a Qt button with the MessageAnswer it returns; list order is the order the buttons are
// added, so index 1 is the "second button" of the 256 flag.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonSpec> buttonsForStyle(int style)
{
    // Only the low three bits pick the buttons, so icon and default flags leave them alone; styles
    // 2, 5, 6 and 7 fall to OK alone. Example: 4 + 32 + 256 = 292, and 292 & 7 = 4 gives Yes/No.
    switch (style & 7) {
    case 1: return {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
    case 3: return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
    case 4: return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    default: return {{QMessageBox::Ok, AnswerOk}};
    }
}

} // namespace

int defaultAnswerForStyle(int style)
{
    const auto buttons = buttonsForStyle(style);
    // Style 260 gives index 1, AnswerNo; 256 alone has only OK, so it falls back to index 0,
    // AnswerOk.
    const int index = (style & 256) && buttons.size() > 1 ? 1 : 0;
    return buttons.at(index).answer;
}

QString toQtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Reads description/pattern pairs; a trailing description with no patterns is dropped because
    // i + 1 must exist.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Makes "*.*" match names without a dot as well.
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    return out.join(QLatin1String(";;"));
}

QString withDefaultExt(const QString &name, const QString &defaultExt)
{
    const QFileInfo info(name);
    // Only the last path component is checked, so a dot in a folder name does not stop the
    // extension.
    if (name.isEmpty() || defaultExt.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.')))
        return name;
    return name + QLatin1Char('.') + defaultExt;
}

QString typedSaveName(const QString &typed, const QString &folder, const QString &defaultExt)
{
    // Balanced quotes split into an odd count: "a" "b" gives "", a, " ", b, "". The even-indexed
    // parts lie outside the quotes and must all be blank.
    const QStringList parts = typed.split(QLatin1Char('"'));
    // "a" or "a" "b": quoted names with nothing but blanks around them.
    bool list = parts.size() >= 3 && parts.size() % 2 == 1;
    for (int i = 0; list && i < parts.size(); i += 2)
        list = parts.at(i).trimmed().isEmpty();
    // The first quoted name is taken; any other text is the name, quotes included.
    QString name = list ? parts.at(1) : typed;
    if (name.trimmed().isEmpty())
        return {};
    // Only "~" alone or "~/" expands; "~name" stays literal.
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        name.replace(0, 1, QDir::homePath());
    // An absolute name stays as it is; a relative one is resolved against folder.
    return withDefaultExt(QDir(folder).absoluteFilePath(name), defaultExt);
}

int RealDialogs::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    // Mask 0x70 picks the icon bits; 0 and the other combinations (80, 96, 112) show none.
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto buttons = buttonsForStyle(style);
    QList<QAbstractButton *> made;
    for (const auto &spec : buttons)
        made << box.addButton(spec.button);
    const int defIndex = (style & 256) && made.size() > 1 ? 1 : 0;
    // addButton returns QAbstractButton, but setDefaultButton takes a QPushButton.
    box.setDefaultButton(qobject_cast<QPushButton *>(made.at(defIndex)));
    // Esc and the close box: Cancel where there is one, else the only button.
    for (int i = 0; i < buttons.size(); ++i) {
        // With OK alone, that button is also the escape button, so Esc answers OK.
        if (buttons.at(i).answer == AnswerCancel || buttons.size() == 1)
            box.setEscapeButton(made.at(i));
    }
    // Wide enough for its title: window managers cut a caption longer than the box.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // The spacer spans every column in a new last row, so the box is at least the title's
        // width plus 140 pixels wide.
        const int width = box.fontMetrics().horizontalAdvance(title) + 140;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    for (int i = 0; i < made.size(); ++i) {
        if (box.clickedButton() == made.at(i))
            return buttons.at(i).answer;
    }
    // No listed button was clicked: a one-button box answers with that button, and any other box
    // answers AnswerCancel, Yes/No included.
    return buttons.size() == 1 ? buttons.first().answer : AnswerCancel;
}

namespace {

// Qt's own save dialog takes a typed name holding a quote for a list of quoted names and keeps
// a part of it; this one saves under the name as typed. A native dialog has no such box and is
// left alone.
class SaveDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // typed_ is set only on the quote path below; otherwise Qt's own selection is returned.
    QString chosen() const { return typed_.isEmpty() ? selectedFiles().value(0) : typed_; }

protected:
    void accept() override
    {
        // Qt's name box is found by its object name. When it is missing, hidden or quote-free,
        // Qt's accept runs unchanged.
        auto *box = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!box || !box->isVisible() || !box->text().contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QString name = typedSaveName(box->text(), directory().absolutePath(), defaultSuffix());
        // A blank name leaves the dialog open.
        if (name.isEmpty())
            return;
        const QFileInfo info(name);
        // A typed folder is entered with the name box cleared, and the dialog stays open.
        if (info.isDir()) {
            setDirectory(name);
            box->clear();
            return;
        }
        // The question and its wording as Qt's dialog asks it.
        if (info.exists() && !testOption(DontConfirmOverwrite)
            && QMessageBox::warning(this, windowTitle(),
                                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        typed_ = name;
        // Skips QFileDialog::accept so that the typed text is not parsed again; chosen() then
        // returns typed_.
        QDialog::accept();
    }

private:
    QString typed_;
};

QString startFolder(const FileRequest &request)
{
    return request.startFolder.isEmpty() ? QDir::currentPath() : request.startFolder;
}

void prepareFileDialog(QFileDialog &dialog, const FileRequest &request, bool save)
{
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The descriptions already name their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Splits on ";;" because toQtFileFilter joins with it; an empty filter yields no list and
    // leaves Qt's default filter.
    const QStringList filters = toQtFileFilter(request.filter).split(QLatin1String(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Converts the 1-based index and clamps it: 0 or less picks the first filter, and 5 with
        // three filters picks the third.
        dialog.selectNameFilter(filters.value(qBound(0, request.filterIndex - 1, int(filters.size()) - 1)));
    }
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

} // namespace

QString RealDialogs::openFile(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent, request.title, startFolder(request));
    prepareFileDialog(dialog, request, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString RealDialogs::saveFile(QWidget *parent, const FileRequest &request)
{
    SaveDialog dialog(parent, request.title, startFolder(request));
    prepareFileDialog(dialog, request, true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // chosen() covers both the quote path and Qt's own acceptance.
    return dialog.chosen();
}

QString RealDialogs::browseFolder(QWidget *parent, const QString &title)
{
    // The tree starts at its top every time, not at the current folder.
    return QFileDialog::getExistingDirectory(parent, title, QDir::rootPath(), QFileDialog::ShowDirsOnly);
}

std::optional<QColor> RealDialogs::pickColor(QWidget *parent, const QColor &initial)
{
    // An invalid colour from getColor means the user cancelled.
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<FontChoice> RealDialogs::pickFont(QWidget *parent, const FontChoice &initial)
{
    FontEffectsDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool RealDialogs::printerSetup(QWidget *parent, QPrinter *printer)
{
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RealDialogs::printDialog(QWidget *parent, QPrinter *printer, bool hasSelection, bool *selectionOnly)
{
    QPrintDialog dialog(printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    if (hasSelection)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // selectionOnly may be null; it is true only when the selection was offered and then chosen.
    if (selectionOnly)
        *selectionOnly = hasSelection && dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
}
