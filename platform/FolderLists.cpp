/*
 * Fills three list widgets from the file system through Platform helpers. DriveListBox holds the
 * drives and signals Change only on a user pick or a setDrive that moves it. DirListBox lists the
 * ancestors of path_ and then its subfolders, storing each entry's native path and depth in item
 * roles that IndentDelegate and open read. FileListBox shows the names in path_ that match
 * pattern_, through matching. Both list boxes rebuild their contents from scratch on each refresh,
 * under a BusyCursor.
 */
#include "FolderLists.h"

#include "BusyCursor.h"
#include "Platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>

DriveListBox::DriveListBox(QWidget *parent)
    : QComboBox(parent)
{
    refresh();
    // activated fires on user picks only, so setCurrentIndex calls in code do not reach Change
    // through here.
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

void DriveListBox::refresh()
{
    const QSignalBlocker block(this);
    const QString current = drive();
    clear();
    addItems(Platform::drives());
    // Keeps the shown drive if it is still listed. On the first fill nothing is shown yet, so the
    // current folder's drive is used; if no match is found, the first entry is shown.
    const int i = findText(current.isEmpty() ? Platform::driveOf(Platform::currentFolder()) : current);
    setCurrentIndex(i < 0 ? 0 : i);
}

QString DriveListBox::drive() const { return currentText(); }

void DriveListBox::setDrive(const QString &path)
{
    const QString d = Platform::driveOf(path);
    // An unlisted drive is appended so that it can be shown.
    int i = findText(d);
    if (i < 0) {
        addItem(d);
        i = count() - 1;
    }
    if (i == currentIndex())
        return;
    {
        // The blocker is scoped so that the single Change below is the only signal emitted.
        const QSignalBlocker block(this);
        setCurrentIndex(i);
    }
    emit Change();
}

namespace {
// Roles above Qt::UserRole avoid Qt's own roles.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int DepthRole = Qt::UserRole + 2;

// Draws each folder indented by its depth, so that the item's text stays the folder's own
// name and typing its first letters finds it.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        // Moving the rect's left edge shifts the icon and the text together.
        indented.rect.setLeft(option.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

private:
    // Half an icon a level.
    static int indent(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        // With 16-pixel icons a level is 8 pixels, so depth 3 is indented 24; qMax keeps at least
        // 1 pixel a level.
        return index.data(DepthRole).toInt() * qMax(1, option.decorationSize.width() / 2);
    }
};
} // namespace

DirListBox::DirListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemActivated, this, &DirListBox::open);
}

void DirListBox::open(QListWidgetItem *item)
{
    if (item)
        setPath(item->data(PathRole).toString());
}

bool DirListBox::setPath(const QString &folder)
{
    const QFileInfo fi(folder);
    // A folder must be both readable and executable (enterable) before it is shown; an empty path
    // is refused.
    if (folder.isEmpty() || !fi.isDir() || !fi.isReadable() || !fi.isExecutable())
        return false;
    // Cleaned, absolute and native, so that different spellings of one folder compare equal to
    // path_.
    const QString clean = QDir::toNativeSeparators(QDir::cleanPath(fi.absoluteFilePath()));
    const bool changed = clean != path_;
    path_ = clean;
    // Re-reads the folder even when the path is unchanged; only a real change emits Change.
    refresh();
    if (changed)
        emit Change();
    return true;
}

void DirListBox::refresh()
{
    BusyCursor busy; // a folder of thousands of entries takes a moment
    clear();
    if (path_.isEmpty())
        return;
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // The chain of parents, root first, each indented one step further.
    QStringList chain;
    QDir d(path_);
    chain.prepend(d.absolutePath());
    // cdUp fails at the root, which ends the loop: /usr/share gives "/", "/usr" and "/usr/share"
    // at depths 0, 1 and 2.
    while (d.cdUp())
        chain.prepend(d.absolutePath());
    int depth = 0;
    for (const QString &p : chain) {
        // The root entry shows its whole native path; every other entry shows its last name only.
        const QString name = depth == 0 ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        auto *item = new QListWidgetItem(openIcon, name, this);
        item->setData(PathRole, QDir::toNativeSeparators(p));
        item->setData(DepthRole, depth);
        ++depth;
    }
    // The current row is path_ itself, the last of the ancestor entries.
    setCurrentRow(count() - 1);
    // Unsorted because Platform::sortNames orders the names next.
    QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    Platform::sortNames(subs);
    for (const QString &s : subs) {
        auto *item = new QListWidgetItem(closedIcon, s, this);
        item->setData(PathRole, QDir::toNativeSeparators(QDir(path_).filePath(s)));
        // Subfolders sit one level below path_.
        item->setData(DepthRole, depth);
    }
}

FileListBox::FileListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
}

bool FileListBox::setPath(const QString &folder)
{
    const QFileInfo fi(folder);
    if (!fi.isDir() || !fi.isReadable())
        return false;
    path_ = QDir::toNativeSeparators(QDir::cleanPath(fi.absoluteFilePath()));
    refresh();
    return true;
}

void FileListBox::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    refresh();
}

QStringList FileListBox::matching(const QString &folder, const QString &pattern)
{
    QList<QRegularExpression> res;
    // An empty pattern gives no expressions, so no file matches.
    for (const QString &p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" matches every name, as it always has, with or without a dot.
        const QString glob = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        // The expression must match the whole name, in any case.
        res << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                                  QRegularExpression::CaseInsensitiveOption);
    }
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (it.fileInfo().isHidden())
            continue;
        for (const QRegularExpression &re : res) {
            if (re.match(name).hasMatch()) {
                out << name;
                // Stops at the first match so that a name matching two patterns is listed once.
                break;
            }
        }
    }
    Platform::sortNames(out);
    return out;
}

void FileListBox::refresh()
{
    BusyCursor busy; // a folder of thousands of files takes a moment
    clear();
    if (!path_.isEmpty())
        addItems(matching(path_, pattern_));
}

QStringList FileListBox::fileNames() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}
