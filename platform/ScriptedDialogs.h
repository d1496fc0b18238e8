#pragma once

#include "Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

// Answers every dialog from queues a test fills and records what was asked. An empty queue
// gives the cancel answer (for a message box: the answer of its default button).
class ScriptedDialogs final : public Dialogs {
public:
    struct Asked {
        QString kind;        // "message", "open", "save", "folder", "color", "font", "printerSetup", "print"
        QString title;
        QString text;        // message text
        int style = 0;       // message style
        QString filter;      // file dialogs
        int filterIndex = 0;
        QString startFolder; // file dialogs: the current folder when asked, unless a start folder was given
        QString fileName;    // file dialogs: proposed name
        QString defaultExt;  // file dialogs: added to an answer without one, as the real dialog does
        bool confirmOverwrite = true; // save dialogs: asks before replacing a file
        FontChoice font;     // font dialog: what it was shown with
        bool hasSelection = false; // print dialog: the selection was offered
        QWidget *parent = nullptr;
        bool busyCursor = false;   // the wait cursor was showing while the user was asked
    };

    QList<Asked> asked;
    // Runs as each dialog is asked, while a real one would be up: a test looks at the windows then.
    std::function<void(const Asked &)> whileAsked;

    std::deque<int> messageAnswers;
    std::deque<QString> fileAnswers;   // open and save dialogs share one queue
    std::deque<QString> folderAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    QList<std::optional<FontChoice>> fontAnswers;
    std::deque<bool> printAnswers;     // printer set-up and print dialogs
    bool printSelectionOnly = false;

    int messageBox(QWidget *parent, const QString &text, int style, const QString &title) override;
    QString openFile(QWidget *parent, const FileRequest &request) override;
    QString saveFile(QWidget *parent, const FileRequest &request) override;
    QString browseFolder(QWidget *parent, const QString &title) override;
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) override;
    std::optional<FontChoice> pickFont(QWidget *parent, const FontChoice &initial) override;
    bool printerSetup(QWidget *parent, QPrinter *printer) override;
    bool printDialog(QWidget *parent, QPrinter *printer, bool hasSelection, bool *selectionOnly) override;

    // The messages asked so far, as "title|text".
    QStringList messages() const;
    int count(const QString &kind) const;

private:
    void record(Asked a);
};
