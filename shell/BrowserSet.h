#pragma once

#include "TiledDialog.h"
#include "ui_BrowserSet.h"

struct Shared;

// The default-browser dialog: browse to the browser's program, "Set Browser" makes it the
// default browser and saves it at once; "Exit" leaves without a change. Both go back to the
// folder that was current when the dialog opened; the close box does not.
class BrowserSet final : public TiledDialog, public Ui::BrowserSet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserSet)
public:
    explicit BrowserSet(Shared &shared, QWidget *parent = nullptr);

    // The current folder (with its drive) when the dialog was loaded.
    QString SavedFolder() const { return savedFolder_; }
    // What "Set Browser" stores: the folder shown joined with the name in "File Selected:".
    QString BrowserChoice() const;

    // Fills List1 with the programs of the current folder.
    void get_The_Dirs_brs();

    // The folder Load shows: the programs folder, else its drive's root, else where we are.
    static QString startFolder(const QString &programs);

public slots:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void Command1_Click();
    void Command3_Click();

private:
    QString savedFolder_;
};
