#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

// The three browsing lists of the browser and image dialogs: drives, folders, files.

// The drives; Change when the user (or setDrive) picks another.
class DriveListBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DriveListBox)
public:
    explicit DriveListBox(QWidget *parent = nullptr);
    QString drive() const;
    // Shows the drive of path; emits Change when it differs from the one shown.
    void setDrive(const QString &path);
    void refresh();
signals:
    void Change();
};

// A folder, its parents above it and its subfolders below it, each entry named by its folder's
// own name and drawn indented by its depth. A double click (or Enter) opens an entry; Change
// follows every change of path.
class DirListBox final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirListBox)
public:
    explicit DirListBox(QWidget *parent = nullptr);
    QString path() const { return path_; }
    // Moves to folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString &folder);
    // Re-reads the folder shown.
    void refresh();
signals:
    void Change();

private:
    void open(QListWidgetItem *item);
    QString path_;
};

// The files of a folder that match its patterns ("*.gif;*.jpg"), hidden and system files
// left out; names sorted without regard to case.
class FileListBox final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListBox)
public:
    explicit FileListBox(QWidget *parent = nullptr);
    QString path() const { return path_; }
    bool setPath(const QString &folder);
    QString pattern() const { return pattern_; }
    void setPattern(const QString &pattern);
    void refresh();
    QStringList fileNames() const;

    // The names in folder that match pattern, as listed.
    static QStringList matching(const QString &folder, const QString &pattern);

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};
