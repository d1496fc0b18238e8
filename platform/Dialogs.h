#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// Answer codes of a message box, as the numbered messages read them.
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// What a file dialog is asked for. The filter is written "Text|pattern|Text|pattern",
// patterns separated by ';'.
struct FileRequest {
    QString title;
    QString filter;
    int filterIndex = 1;     // 1-based
    QString startFolder;     // empty: the current folder
    QString fileName;        // proposed name
    QString defaultExt;      // without the dot; added when the typed name has none
    bool confirmOverwrite = true; // save dialogs: ask before an existing file is chosen
};

// A chosen font with its effects and colour.
struct FontChoice {
    QString face;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor color = Qt::black;
};

// Every platform dialog the program asks, behind one interface: the real one shows Qt's
// dialogs, the scripted one answers from a queue and records what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // style = buttons (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No) + icon (16 stop,
    // 32 question, 48 exclamation, 64 information) + 256 when the second button is default.
    // Returns a MessageAnswer.
    virtual int messageBox(QWidget *parent, const QString &text, int style, const QString &title) = 0;

    // Empty result: nothing chosen (cancelled or closed).
    virtual QString openFile(QWidget *parent, const FileRequest &request) = 0;
    virtual QString saveFile(QWidget *parent, const FileRequest &request) = 0;

    // The folder browser, starting at the top of the tree: only file-system folders; empty
    // result: nothing chosen.
    virtual QString browseFolder(QWidget *parent, const QString &title) = 0;

    // nullopt: cancelled.
    virtual std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<FontChoice> pickFont(QWidget *parent, const FontChoice &initial) = 0;

    // The printer set-up dialog; false: cancelled.
    virtual bool printerSetup(QWidget *parent, QPrinter *printer) = 0;
    // The print dialog; false: cancelled. selectionOnly is set when the user asked for the
    // selection (offered only when hasSelection).
    virtual bool printDialog(QWidget *parent, QPrinter *printer, bool hasSelection, bool *selectionOnly) = 0;
};

// Shows Qt's real dialogs.
class RealDialogs final : public Dialogs {
public:
    int messageBox(QWidget *parent, const QString &text, int style, const QString &title) override;
    QString openFile(QWidget *parent, const FileRequest &request) override;
    QString saveFile(QWidget *parent, const FileRequest &request) override;
    QString browseFolder(QWidget *parent, const QString &title) override;
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) override;
    std::optional<FontChoice> pickFont(QWidget *parent, const FontChoice &initial) override;
    bool printerSetup(QWidget *parent, QPrinter *printer) override;
    bool printDialog(QWidget *parent, QPrinter *printer, bool hasSelection, bool *selectionOnly) override;
};

// "HTML (*.htm)|*.htm;*.html|All|*.*" to Qt's "HTML (*.htm) (*.htm *.html);;All (*.*)".
QString toQtFileFilter(const QString &filter);

// A chosen name as a file dialog returns it with defaultExt: ".ext" added when the file name
// has no dot at all, as Qt's dialog does ("order" gives "order.htm"; "order.txt", "order."
// and ".page" stay). Empty (cancelled) stays empty.
QString withDefaultExt(const QString &name, const QString &defaultExt);

// The file that a name typed into a save dialog's name box names, in folder, with defaultExt
// added as for withDefaultExt. Qt's own dialog reads every quote as the start or end of a name
// in a list ("a" "b") and saves `my "best" page.htm` as best.htm. Here only a text made of quoted
// names alone is such a list, and its first name is taken; any other quote is part of the name.
// "~" stands for the home folder, as in Qt's dialog. Empty: the text names no file ("" or blanks).
QString typedSaveName(const QString &typed, const QString &folder, const QString &defaultExt);

// The answer a message box of this style gives when its default button is taken.
int defaultAnswerForStyle(int style);
