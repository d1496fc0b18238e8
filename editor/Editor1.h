#pragma once

#include "DocumentFile.h"
#include "Dialogs.h"
#include "DocText.h"
#include "DocumentTarget.h"

#include <QMainWindow>
#include <memory>

struct Shared;
class DocumentEdit;
class DocumentMirror;
class QAction;
class QFrame;
class QListWidget;
class QPrinter;
class QTabWidget;
class QToolBar;
class UndoHistory;
namespace Ui { class Editor1; }

// What the editor keeps for the life of the program, across its window's unloads.
struct EditorState {
    std::shared_ptr<UndoHistory> history;
    DocText UndoText;
};

// The HTML page editor: a child window of the main frame with its toolbar, the tag buttons,
// the document text box and its menus.
class Editor1 final : public QMainWindow, public DocumentTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Editor1)
public:
    explicit Editor1(Shared &shared, QWidget *parent = nullptr);
    ~Editor1() override;

    // DocumentTarget
    TextBox *documentText() override { return text_; }
    bool documentOpen() const override;
    void showDocument() override;
    void takeUndoSnapshot() override;
    void focusDocument() override;
    void replaceWithNewPage(const QString &page) override;

    // Controls.
    QToolBar *Toolbar1;
    QFrame *Picture2;
    QTabWidget *SSTab1;
    DocumentEdit *Text1;
    QListWidget *List1;

    // The toolbar's button at a position from 1, separators counted.
    QAction *toolbarButton(int position) const;
    DocumentMirror *mirror() const { return mirror_; }
    UndoHistory &history() const;

    // Settings the common dialog keeps between uses.
    struct CommonDialog {
        QString fileName;
        QString startFolder;
        QString filter;
        int flags = 0;
        // On only while the font or the print dialog is in use.
        bool CancelError = false;
        // Effects and colour stay as the last font dialog left them.
        FontChoice font;
    } Dialog1;
    // The one printer the printer dialogs set up and Print prints on.
    QPrinter &printer();

    // Undo history and clipboard.
    void SaveUndo();
    void UndoIt();
    void RedoIt();
    void SelectAllText();
    void CutText();
    void CopyText();
    void PasteText();

    // Tag insertion: TagCode names the tag.
    void AddTags();
    void AddSingleTag();

    // Document files.
    QString SavePrompt(const QString &filter);
    bool LoadFile();
    bool SaveFile();
    bool WriteSaveText();
    void NewCmd();
    void OpenCmd();
    void SaveCmd();
    void SaveAsCmd();
    void BrowseProjectFolder();
    DocText SaveText;

public slots:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Text1_Change();
    void SSTab1_DblClick();
    void Toolbar1_ButtonClick(QAction *button);

    // File
    void new1_Click();
    void op1_Click();
    void save1_Click();
    void save2_Click();
    void print0_Click();
    void print1_Click();
    void closefile_Click();
    void browser2x_Click();
    void Exit1_Click();
    // Edit
    void undo2_Click();
    void sela_Click();
    void cut1_Click();
    void copy1_Click();
    void Paste1_Click();
    // Tags
    void t1_Click();
    void t2_Click();
    void U1_Click();
    void h1_Click();
    void h2_Click();
    void h3_Click();
    void sup2_Click();
    void subs2_Click();
    void t3_Click();
    void t4_Click();
    void t5_Click();
    void t6_Click();
    void nbsp_Click();
    void BlQuote_Click();
    void Pre2_Click();
    void t8_Click();
    void t9_Click();
    void t10_Click();
    void t11_Click();
    void templ1_Click();
    void color1_Click();
    void pgedesc_Click();
    void key1x_Click();
    void fmend_Click();
    void files1_Click();
    void t7_Click();
    void email1_Click();
    void co1_Click();
    // Other tools and help
    void Meta1_Click();
    void batchm_Click();
    void Ordwright1_Click();
    void calc1a_Click();
    void ab1_Click();
    void help1_Click();
    // Tag buttons
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    void Command20_Click();
    void Command21_Click();
    void Command22_Click();
    void Command23_Click();
    void Command24_Click();
    void Command25_Click();
    void Command26_Click();
    void Command27_Click();
    void Command28_Click();
    void Command29_Click();
    void Command30_Click();
    void Command31_Click();
    void Command33_Click();
    void Command34_Click();
    void Command35_Click();
    // The view-in-browser command of the toolbar.
    void ViewInBrowser();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    void setPictures();
    void pairTag(qint16 code);
    void singleTag(qint16 code);
    void setUndoButtons(bool undo, bool redo);
    void setTitleLine(const QString &line);
    void caretToEnd();
    // The text box shows the history's current entry; only what differs is replaced.
    void showCurrentEntry();
    void switchTo(qint16 code);
    // Writes text to name; on success the name (without trailing blanks) becomes DocFileName.
    bool writeDocument(const QString &name, const DocText &text);
    void makeDocumentFolderCurrent();
    void showFileError(const QString &what, const QString &path, const QString &reason);
    QString wholeText() const;
    // Message 25 when no document is open; true when one is.
    bool needDocument();
    // The save question before a command that drops the document; the answer, or "" when
    // nothing needed saving.
    QString askToSave();
    // The description/keywords dialog for the meta tag kind.
    void openMetaText(const QString &kind);
    // The document belongs to no file: no name, and it is written as a new document is.
    void forgetFile();
    // The save dialog; an existing file chosen there is replaced without a question.
    QString askSaveName(FileRequest request);

    Shared &shared_;
    std::unique_ptr<Ui::Editor1> ui_;
    TextBox *text_;
    DocumentMirror *mirror_;
    EditorState *state_;
    std::unique_ptr<EditorState> ownState_;   // without a switcher
    DocumentFile::FileForm docForm_;
    bool activationHooked_ = false;
    std::unique_ptr<QPrinter> printer_;
};
