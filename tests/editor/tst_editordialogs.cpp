#include "BodyFrm.h"
#include "DialogRules.h"
#include "DialogWindows.h"
#include "DocumentTarget.h"
#include "EmailAdd1.h"
#include "FolderLists.h"
#include "MdiFrame.h"
#include "OpenImage.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "TextBox.h"
#include "WindowIcon.h"
#include "desc_key.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>


namespace {

// A single double-quote character, so blankTemplate can spell the attribute quotes without
// escaping each one.
const QString Q = QStringLiteral("\"");

// Stands in for the editor window: a document text box that records the undo snapshots and
// the focus requests the dialogs make.
class StandInEditor final : public QMainWindow, public DocumentTarget {
public:
    // `open` decides what documentOpen reports until showDocument is called; the fixture passes
    // its documentOpen flag here when the switcher creates the editor.
    explicit StandInEditor(bool open)
        : edit_(new QPlainTextEdit(this))
        , box_(new TextBox(edit_))
        , open_(open)
    {
        setObjectName(QStringLiteral("Editor1"));
        edit_->setObjectName(QStringLiteral("Text1"));
        setCentralWidget(edit_);
    }
    // The dialogs reach the document only through this TextBox wrapper around the central
    // QPlainTextEdit.
    TextBox *documentText() override { return box_; }
    bool documentOpen() const override { return open_; }
    void showDocument() override { open_ = true; }
    // Records the whole text at the moment of the call, so a snapshot equal to the old text proves
    // it was taken before the insertion changed the document.
    void takeUndoSnapshot() override { snapshots << box_->text(); }
    // Adds the bool, so a request counts only while the document is open: an editor created closed
    // and never shown keeps zero requests.
    void focusDocument() override { focusRequests += open_; }
    // Replaces the whole text and counts the replacement; insertions into a selection leave
    // newPages at zero.
    void replaceWithNewPage(const QString &page) override
    {
        box_->setText(page);
        ++newPages;
    }

    // Sets the text and selects `selected` within it (nothing when empty: caret at the end).
    void setDocument(const QString &text, const QString &selected = QString())
    {
        // Selection start goes to the first occurrence of `selected`, so callers pass a string
        // that occurs in `text`; with an empty `selected` the caret sits at the end and insertions
        // append.
        box_->setText(text);
        if (selected.isEmpty()) {
            box_->setSelStart(int(box_->length()));
        } else {
            box_->setSelStart(int(text.indexOf(selected)));
            box_->setSelLength(int(selected.size()));
        }
    }
    QString text() const { return box_->text(); }

    // Public so tests read them directly: snapshots in call order, and counters starting at zero
    // for each new editor.
    QStringList snapshots;
    int focusRequests = 0;
    int newPages = 0;

private:
    // The edit widget is parented to this window and owned by it; box_ wraps it for the dialogs.
    QPlainTextEdit *edit_;
    TextBox *box_;
    bool open_;
};

// Members are built in declaration order, so `shared` exists before `switcher{shared}` binds to
// it; reordering the members would hand the switcher an unconstructed Shared.
struct Fixture {
    TestEnv env;
    ScriptedDialogs dialogs;
    Shared shared;
    MdiFrame frame;
    Switcher switcher{shared};
    // Read by the editor factory when the switcher creates the window, so a test that wants a
    // closed document sets it before its first editor() call.
    bool documentOpen = true;

    Fixture()
    {
        // Dialogs and frame are pointed at before any window is registered, so every dialog built
        // from this Shared sees the scripted prompts and this frame.
        shared.dialogs = &dialogs;
        shared.frame = &frame;
        // A known title lets tests tell whether a dialog rewrote the frame title.
        frame.setWindowTitle(QStringLiteral("before"));
        switcher.registerWindow(WinEditor, Switcher::Kind::Child,
                                [this](Shared &) { return new StandInEditor(documentOpen); });
        registerEditorDialogs(switcher);
    }
    // The cast holds because the only factory registered under WinEditor returns a StandInEditor.
    StandInEditor *editor() { return static_cast<StandInEditor *>(switcher.window(WinEditor)); }
    QString folder(const QString &name) const
    {
        // mkpath also makes missing parents, so "site/images" works before "site" exists; the
        // result is absolute and in native separators, matching what the dialogs write into their
        // fields.
        QDir(env.path()).mkpath(name);
        return QDir::toNativeSeparators(QDir(env.path()).absoluteFilePath(name));
    }
};

template <typename T>
T *child(QWidget *w, const char *name)
{
    // The lookup is by object name and searches all descendants, not only direct children.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The process's current folder; several dialogs change it, and tests compare it before and after.
QString current() { return Platform::currentFolder(); }

// The complete page that Template writes with only the base folder filled.
QString blankTemplate()
{
    // Lines end in CRLF, the description and keywords hold their placeholders, the body tag has no
    // attributes and one blank follows the closing html tag.
    return QStringLiteral("<html><head>\r\n<title>Blank Template</title>\r\n<meta name=") + Q + "description" + Q
           + " content=" + Q + "No Description ?" + Q + ">\r\n<meta name=" + Q + "keywords" + Q + " content=" + Q
           + "No Keywords ?" + Q + ">\r\n</head>\r\n<body >\r\n\r\n\r\n</body></html> ";
}

// A small real picture; GIFs are copied, as Qt cannot write them.
void writePicture(const QString &path, const QColor &colour)
{
    // The copied GIF comes from the test resources; other extensions are drawn as a 12 by 8 image,
    // the size the preview check expects.
    if (path.endsWith(QLatin1String(".gif"))) {
        QVERIFY(QFile::copy(QStringLiteral(":/pictures/image_strip.gif"), path));
        return;
    }
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    // A failed QVERIFY here returns from this helper only; the failure is recorded and the calling
    // test carries on.
    QVERIFY(image.save(path));
}

// A dialog loaded by the switcher as the editor's commands load it, and shown.
QDialog *openDialog(Fixture &f, int code)
{
    // Makes sure the editor window exists before the dialog loads, and points the work and base
    // folders at the current folder.
    f.editor();
    f.shared.WorkFolder = f.shared.BasePath = current();
    auto *d = qobject_cast<QDialog *>(f.switcher.window(qint16(code)));
    // A code that yields no QDialog aborts the run rather than returning null to the test.
    if (!d)
        qFatal("no dialog for code %d", code);
    d->show();
    // Only a warning, so a platform that never exposes the window still lets the flag and font
    // checks run.
    if (!QTest::qWaitForWindowExposed(d))
        qWarning("dialog %d was not exposed", code);
    return d;
}

} // namespace

class TestEditorDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test slot.
    void initTestCase() { initTestProcess(); }

    // ---- Rules ----

    void bodyTagAttributes_data()
    {
        // Row values map, in this order, onto the PageHeadFields members set in the test below.
        QTest::addColumn<QStringList>("values"); // bgcolor, background, text, link, vlink, alink
        QTest::addColumn<QString>("bodyTag");
        QTest::newRow("none") << QStringList{"", "", "", "", "", ""} << QStringLiteral("<body >");
        // With bgcolor empty the tag keeps the blank after "body" and adds its own, giving two
        // blanks before background.
        QTest::newRow("picture without colour: two blanks")
            << QStringList{"", "images/bg.gif", "", "", "", ""}
            << QStringLiteral("<body  background=\"images/bg.gif\">");
        // bgcolor alone is written with blanks round the equals sign, unlike every other
        // attribute.
        QTest::newRow("colour only") << QStringList{"#FF0000", "", "", "", "", ""}
                                     << QStringLiteral("<body bgcolor = \"#FF0000\">");
        // vlink is given before alink here, but the tag writes alink first.
        QTest::newRow("all, alink before vlink")
            << QStringList{"#000001", "bg.jpg", "#000002", "#000003", "#000004", "#000005"}
            << QStringLiteral("<body bgcolor = \"#000001\" background=\"bg.jpg\" text=\"#000002\" "
                              "link=\"#000003\" alink=\"#000005\" vlink=\"#000004\">");
    }
    // Builds the head from the six fields, wraps it in the page template and checks the body tag
    // sits between the head's end and the fixed empty body.
    void bodyTagAttributes()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, bodyTag);
        PageHeadFields f;
        f.bgColor = values[0];
        f.bgImage = values[1];
        f.textColor = values[2];
        f.linkColor = values[3];
        f.vlinkColor = values[4];
        f.alinkColor = values[5];
        const QString page = DialogRules::templatePage(DialogRules::pageHead(f));
        QVERIFY2(page.contains(QStringLiteral("</head>\r\n") + bodyTag + QStringLiteral("\r\n\r\n\r\n</body></html> ")),
                 qPrintable(page));
    }

    void pageHeadPlaceholdersAndText()
    {
        PageHeadFields f;
        // pageHead writes its placeholders back into the fields it is given, so after the call f
        // holds the text that went into the page.
        QCOMPARE(DialogRules::templatePage(DialogRules::pageHead(f)), blankTemplate());
        QCOMPARE(f.description, QStringLiteral("No Description ?"));
        QCOMPARE(f.keywords, QStringLiteral("No Keywords ?"));

        // Quotes and markup go in as typed.
        PageHeadFields g;
        g.title = QStringLiteral("Tom's \"best\" <b>shop</b>");
        g.description = QStringLiteral("a \"b\" & <c>");
        const QString head = DialogRules::pageHead(g);
        // Title and description are not escaped: quotes, ampersands and angle brackets reach the
        // page as typed.
        QVERIFY(head.contains(QStringLiteral("<title>Tom's \"best\" <b>shop</b></title>\r\n")));
        QVERIFY(head.contains(QStringLiteral("content=\"a \"b\" & <c>\">")));
        // headBody closes the head with ">", a CRLF, then the body and one trailing blank: "H" and
        // "word" give "H>\r\nword ".
        QCOMPARE(DialogRules::headBody(QStringLiteral("H"), QStringLiteral("word")), QStringLiteral("H>\r\nword "));
    }

    void imageSources_data()
    {
        // Each row traces folder plus file name to a target path, then to a link relative to the
        // base.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("src");
        // The target path ends with a separator even though it names a file; imageSource accepts
        // it in that form.
        QTest::newRow("subfolder") << "C:\\site" << "C:\\site\\images" << "C:\\site\\images\\logo.gif\\"
                                   << "images/logo.gif";
        QTest::newRow("base itself") << "C:\\site" << "C:\\site" << "C:\\site\\logo.gif\\" << "logo.gif";
        QTest::newRow("sibling") << "C:\\site" << "C:\\pics" << "C:\\pics\\logo.gif\\" << "../pics/logo.gif";
        QTest::newRow("drive root") << "C:\\site" << "C:\\" << "C:\\logo.gif\\" << "../logo.gif";
        QTest::newRow("root base") << "C:\\" << "C:\\images" << "C:\\images\\logo.gif\\" << "images/logo.gif";
        // No relative link exists across drives, so the source is empty.
        QTest::newRow("other drive") << "C:\\site" << "D:\\pics" << "D:\\pics\\logo.gif\\" << "";
    }
    void imageSources()
    {
        QFETCH(QString, base);
        QFETCH(QString, folder);
        QFETCH(QString, target);
        QFETCH(QString, src);
        const QChar bs = QLatin1Char('\\');
        QCOMPARE(DialogRules::imageTargetPath(folder, QStringLiteral("logo.gif"), bs), target);
        QCOMPARE(DialogRules::imageSource(base, target, bs), src);
        // The img tag puts the source between quotes as given, even when it is empty.
        QCOMPARE(DialogRules::imgTag(src), QStringLiteral("<img src=\"") + src + QStringLiteral("\">"));
    }

    // Where "/" separates folders, a backslash is part of a file name and stays in the link.
    void imageSourceKeepsBackslashInName()
    {
        const QChar slash = QLatin1Char('/');
        // Only "/" is passed as the separator, so the backslash in the name is not treated as a
        // folder break.
        const QString target = DialogRules::imageTargetPath(QStringLiteral("/site/img"), QStringLiteral("a\\b.gif"), slash);
        QCOMPARE(DialogRules::imageSource(QStringLiteral("/site"), target, slash), QStringLiteral("img/a\\b.gif"));
    }

    // ---- Page head/body dialog ----

    void templateWithOnlyBaseFolder()
    {
        // New-page mode: OK with only the base folder filled must replace the whole document with
        // the blank template.
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("old text"));
        const QString site = f.folder(QStringLiteral("site"));
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        // Counts finished signals, so the dialog closing itself after OK is observed.
        QSignalSpy closed(&dlg, &QDialog::finished);
        child<QLineEdit>(&dlg, "Text3")->setText(site);
        // ok_Click is called directly, without showing the dialog.
        dlg.ok_Click();
        QCOMPARE(ed->text(), blankTemplate());
        QCOMPARE(ed->newPages, 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f.shared.NewPageMode);
        // OK also makes the base folder the current folder and puts it in the frame title.
        QCOMPARE(current(), site);
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - path = ") + site);
        QVERIFY(ed->snapshots.isEmpty()); // the editor's own change handling records it
        QCOMPARE(ed->focusRequests, 1);
        // A valid base folder raises no prompt of any kind.
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    void templateOpensTheDocument()
    {
        Fixture f;
        f.documentOpen = false;
        StandInEditor *ed = f.editor();
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        dlg.ok_Click();
        // OK in new-page mode opens the document before writing the template into it.
        QVERIFY(ed->documentOpen());
        QCOMPARE(ed->text(), blankTemplate());
    }

    void headBodyReplacesSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        // Default fields give the placeholder head that the dialog produces when nothing but the
        // base folder is filled.
        PageHeadFields empty;
        const QString head = DialogRules::pageHead(empty);
        // The selection becomes the body after the head: "WORD" turns into head, ">\r\nWORD " and
        // the remaining " bbb", hence the two blanks.
        QTest::newRow("a word") << "WORD" << QStringLiteral("aaa ") + head + QStringLiteral(">\r\nWORD  bbb");
        // With no selection the caret is at the end, so head and an empty body are appended.
        QTest::newRow("at the caret") << "" << QStringLiteral("aaa WORD bbb") + head + QStringLiteral(">\r\n ");
    }
    void headBodyReplacesSelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("aaa WORD bbb"), selected);
        // Insertion mode: the head and body replace the selection and no new page is made.
        f.shared.NewPageMode = false;
        BodyFrm dlg(f.shared);
        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        dlg.ok_Click();
        QCOMPARE(ed->text(), expected);
        QCOMPARE(ed->newPages, 0); // the document stays what it was
    }

    // Colours through the five buttons; a cancelled colour dialog leaves its field alone.
    void colourButtons()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("x"));
        BodyFrm dlg(f.shared);
        auto *bg = child<QLineEdit>(&dlg, "Text4");
        // Answers are consumed one per click in order; each nullopt acts as a cancelled colour
        // dialog.
        f.dialogs.colorAnswers = {QColor(255, 0, 0), std::nullopt, QColor(0, 0, 255), QColor(0x12, 0x34, 0x56),
                                  QColor(0, 0x80, 0), QColor(0xAB, 0xCD, 0xEF), std::nullopt};
        // Command3 feeds background colour Text4; colours come back as uppercase #RRGGBB.
        child<QPushButton>(&dlg, "Command3")->click();
        QCOMPARE(bg->text(), QStringLiteral("#FF0000"));
        child<QPushButton>(&dlg, "Command3")->click(); // cancelled
        QCOMPARE(bg->text(), QStringLiteral("#FF0000"));
        // In order, Command4 sets text, Command5 link, Command6 vlink and Command7 alink, taking
        // blue, #123456, #008000 and #ABCDEF.
        child<QPushButton>(&dlg, "Command4")->click();
        child<QPushButton>(&dlg, "Command5")->click();
        child<QPushButton>(&dlg, "Command6")->click();
        child<QPushButton>(&dlg, "Command7")->click();
        // The last colour picked also stays in Shared.ColorHex.
        QCOMPARE(f.shared.ColorHex, QStringLiteral("#ABCDEF"));
        child<QPushButton>(&dlg, "Command4")->click(); // cancelled, with a value in the field
        QCOMPARE(child<QLineEdit>(&dlg, "Text5")->text(), QStringLiteral("#0000FF"));
        // Seven clicks asked seven times, cancelled ones included.
        QCOMPARE(f.dialogs.count(QStringLiteral("color")), 7);

        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        // This time OK goes through the button's click, not ok_Click, so the button's connection
        // is covered too.
        child<QPushButton>(&dlg, "ok")->click();
        QVERIFY2(ed->text().contains(QStringLiteral("<body bgcolor = \"#FF0000\" text=\"#0000FF\" link=\"#123456\" "
                                                    "alink=\"#ABCDEF\" vlink=\"#008000\">\r\n")),
                 qPrintable(ed->text()));
    }

    void fieldsCleanedAndInsertedUnchanged()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        // Title with quotes and markup, typed into Text2, must reach the page unchanged.
        child<QLineEdit>(&dlg, "Text2")->setText(QStringLiteral("Bob's \"Shop\" <i>now</i>"));
        // Each wrapper is a temporary view on the dialog's own plain text edit.
        TextBox description(child<QPlainTextEdit>(&dlg, "Text9"));
        description.setText(QStringLiteral("first line\r\nsecond line\r\n"));
        TextBox keywords(child<QPlainTextEdit>(&dlg, "Text10"));
        keywords.setText(QStringLiteral("sport,golf, tennis"));
        dlg.ok_Click();
        const QString text = ed->text();
        // Line breaks in the description become single blanks, and a comma with no blank after it
        // gains one while an existing ", " is left as it is.
        QVERIFY2(text.startsWith(QStringLiteral("<html><head>\r\n<title>Bob's \"Shop\" <i>now</i></title>\r\n"
                                                "<meta name=\"description\" content=\"first line second line \">\r\n"
                                                "<meta name=\"keywords\" content=\"sport, golf, tennis\">\r\n")),
                 qPrintable(text));
    }

    void baseFolderChecks()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("keep me"));
        const QString before = current();
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        QSignalSpy closed(&dlg, &QDialog::finished);
        // Base folder field, left empty for the first checks.
        auto *base = child<QLineEdit>(&dlg, "Text3");

        // No base folder: message 22, for OK and for the picture browse.
        dlg.ok_Click();
        // Command1 is the background picture browse; it stops at the same message before any file
        // dialog opens.
        dlg.Command1_Click();
        QCOMPARE(f.dialogs.messages(),
                 QStringList(2, QStringLiteral("Path Error No 22|No Base Folder / Directory\r\r Selected ")));
        QCOMPARE(f.dialogs.count(QStringLiteral("open")), 0);

        // A folder typed by hand that does not exist: message 23, whichever button.
        base->setText(QStringLiteral("no such folder"));
        // Only the first message gets an answer; the second falls back to the scripted default.
        f.dialogs.messageAnswers = {AnswerOk};
        dlg.ok_Click();
        dlg.ok_Click(); // the default, Cancel
        QCOMPARE(f.dialogs.messages().mid(2),
                 QStringList(2, QStringLiteral("Path Error No 23|Folder / Directory Incorrect\r\rProceed without Path")));
        // The last prompt's style is recorded as 273.
        QCOMPARE(f.dialogs.asked.last().style, 273);
        // Neither answer lets the dialog proceed: it stays open, new-page mode stays on, and text,
        // title, current folder and focus are all untouched.
        QCOMPARE(closed.count(), 0);
        QVERIFY(f.shared.NewPageMode);
        QCOMPARE(ed->text(), QStringLiteral("keep me"));
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("before"));
        QCOMPARE(current(), before);
        QCOMPARE(ed->focusRequests, 0);
    }

    void baseFolderBrowse()
    {
        Fixture f;
        // The folder current before browsing, later expected in ProjFolder.
        const QString start = current();
        const QString site = f.folder(QStringLiteral("site"));
        BodyFrm dlg(f.shared);
        auto *base = child<QLineEdit>(&dlg, "Text3");

        // No folder answers are queued, so the scripted browse returns nothing and the field stays
        // empty.
        dlg.Command2_Click(); // cancelled
        QCOMPARE(base->text(), QString());
        QCOMPARE(f.dialogs.asked.last().title, QStringLiteral("Browse for Destination..."));

        f.dialogs.folderAnswers = {site};
        // A chosen folder lands in the field with a trailing separator and becomes the current
        // folder.
        dlg.Command2_Click();
        QCOMPARE(base->text(), site + Platform::separator());
        QCOMPARE(current(), site);
        QCOMPARE(f.shared.ProjFolder, start);

        // A folder that cannot be entered: message 26, the folder before is current again.
        f.dialogs.folderAnswers = {site + QStringLiteral("/gone")};
        // The folder does not exist, so entering it fails.
        dlg.Command2_Click();
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Path Error No 26|Folder / Directory Incorrect")});
        // The field is left holding the word "Error", which later reaches OK as if it were a
        // folder.
        QCOMPARE(base->text(), QStringLiteral("Error"));
        QCOMPARE(current(), site);
        // OK then tries "Error" as a folder and stops at message 23.
        dlg.ok_Click();
        // One message from the failed browse, one from OK.
        QCOMPARE(f.dialogs.messages().size(), 2);
        QVERIFY(f.dialogs.messages().last().startsWith(QStringLiteral("Path Error No 23|")));
    }

    void backgroundPictureBrowse()
    {
        Fixture f;
        const QString site = f.folder(QStringLiteral("site"));
        f.folder(QStringLiteral("site/images"));
        // The picture link is made relative to this current folder.
        QDir::setCurrent(site);
        BodyFrm dlg(f.shared);
        // The base is the current folder, whatever was typed as the base folder.
        child<QLineEdit>(&dlg, "Text3")->setText(QStringLiteral("typed by hand"));
        auto *picture = child<QLineEdit>(&dlg, "Text1");
        // The scripted file dialog returns this full path.
        f.dialogs.fileAnswers = {site + QStringLiteral("/images/bg.gif")};
        dlg.Command1_Click();
        // The chosen file becomes a link relative to the current folder: site/images/bg.gif gives
        // "images/bg.gif".
        QCOMPARE(picture->text(), QStringLiteral("images/bg.gif"));
        QCOMPARE(f.dialogs.asked.last().filter, QStringLiteral("Graphic Files (*.gif;jpg)|*.gif;*.jpg"));
        QCOMPARE(f.dialogs.asked.last().startFolder, site);
        // The base path is stored with a trailing separator.
        QCOMPARE(f.shared.BasePath, site + Platform::separator());
        QCOMPARE(current(), site);

        dlg.Command1_Click(); // cancelled: the field is emptied
        QCOMPARE(picture->text(), QString());
    }

    // NewPageMode is False after every way out.
    void newPageModeResetOnClose_data()
    {
        // 0 is OK, 1 is Cancel, 2 is the window's close button.
        QTest::addColumn<int>("way");
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("close button") << 2;
    }
    void newPageModeResetOnClose()
    {
        QFETCH(int, way);
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("text"));
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        // Shown so close() goes through a real close.
        dlg.show();
        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        if (way == 0)
            dlg.ok_Click();
        else if (way == 1)
            dlg.cancel_Click();
        else
            dlg.close();
        QVERIFY(!f.shared.NewPageMode);
        // Only OK changes the text.
        QCOMPARE(ed->text() == QStringLiteral("text"), way != 0);
        // OK and Cancel each ask for focus once; closing the window asks for none.
        QCOMPARE(ed->focusRequests, way == 2 ? 0 : 1);
    }

    void withoutTheEditorNothingBreaks()
    {
        // The editor is never requested here, yet OK, the meta dialog and the mail dialog must all
        // run without failing.
        Fixture f;
        f.shared.NewPageMode = true;
        BodyFrm dlg(f.shared);
        child<QLineEdit>(&dlg, "Text3")->setText(f.env.path());
        dlg.ok_Click();
        QVERIFY(!f.shared.NewPageMode);
        desc_key meta(f.shared);
        TextBox(child<QPlainTextEdit>(&meta, "Text1")).setText(QStringLiteral("x"));
        meta.Command1_Click();
        EmailAdd1 mail(f.shared);
        child<QLineEdit>(&mail, "Text1")->setText(QStringLiteral("a@b"));
        mail.Command1_Click();
        // The mail address is still stored in LogoFileName.
        QCOMPARE(f.shared.LogoFileName, QStringLiteral("a@b"));
    }

    // ---- Description and keywords ----

    void metaTags_data()
    {
        // `kind` becomes the meta tag's name attribute as given.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tag");
        QTest::newRow("keywords sport,golf") << "keyword" << "sport,golf"
                                             << "<meta name=\"keyword\" content=\"sport, golf\">";
        // Each CRLF becomes one blank: "one\r\ntwo" gives "one two".
        QTest::newRow("two lines") << "description" << "one\r\ntwo" << "<meta name=\"description\" content=\"one two\">";
        QTest::newRow("trailing line break") << "description" << "one\r\n"
                                             << "<meta name=\"description\" content=\"one \">";
        // A blank line is two breaks, so two blanks result.
        QTest::newRow("blank line between") << "description" << "a\r\n\r\nb"
                                            << "<meta name=\"description\" content=\"a  b\">";
        // Only commas without a following blank gain one; a blank before a comma stays.
        QTest::newRow("comma with blank, blank before comma") << "keyword" << "a, b ,c"
                                                              << "<meta name=\"keyword\" content=\"a, b , c\">";
        // Text of blanks only still counts as text and is inserted.
        QTest::newRow("three blanks") << "description" << "   " << "<meta name=\"description\" content=\"   \">";
        QTest::newRow("quotes and markup") << "description" << "say \"hi\" <b>"
                                           << "<meta name=\"description\" content=\"say \"hi\" <b>\">";
    }
    void metaTags()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, tag);
        Fixture f;
        StandInEditor *ed = f.editor();
        // "OLD" is selected, so the tag replaces it between the head tags.
        ed->setDocument(QStringLiteral("<head>OLD</head>"), QStringLiteral("OLD"));
        f.shared.MetaKind = kind;
        desc_key dlg(f.shared);
        TextBox(child<QPlainTextEdit>(&dlg, "Text1")).setText(typed);
        dlg.Command1_Click();
        QCOMPARE(ed->text(), QStringLiteral("<head>") + tag + QStringLiteral("</head>"));
        // One snapshot, taken before the change, holds the text as it was.
        QCOMPARE(ed->snapshots, QStringList{QStringLiteral("<head>OLD</head>")});
        QCOMPARE(ed->focusRequests, 1);
    }

    void metaDialogModes()
    {
        Fixture f;
        f.editor();
        // The same checks run for both kinds in one fixture.
        for (const QString &kind : {QStringLiteral("description"), QStringLiteral("keyword")}) {
            f.shared.MetaKind = kind;
            desc_key dlg(f.shared);
            const bool keywords = kind == QLatin1String("keyword");
            const QString caption = keywords ? QStringLiteral("Enter Keywords") : QStringLiteral("Enter Page Description");
            QCOMPARE(dlg.windowTitle(), caption);
            QCOMPARE(child<QGroupBox>(&dlg, "Frame1")->title(), caption);
            // The three hint labels are visible only in keyword mode.
            for (const char *name : {"Label1", "Label2", "Label3"})
                QCOMPARE(child<QLabel>(&dlg, name)->isVisibleTo(&dlg), keywords);
        }
    }

    void emptyTextsInsertNothing()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        // "am" is selected, so any insertion would visibly change "same".
        ed->setDocument(QStringLiteral("same"), QStringLiteral("am"));
        f.shared.MetaKind = QStringLiteral("keyword");
        f.shared.LogoFileName = QStringLiteral("logo.gif");
        desc_key meta(f.shared);
        // Empty keyword text: nothing is inserted.
        meta.Command1_Click();
        EmailAdd1 mail(f.shared);
        // Empty address: nothing is inserted and LogoFileName keeps its old value.
        mail.Command1_Click();
        EmailAdd1 mail2(f.shared);
        child<QLineEdit>(&mail2, "Text1")->setText(QStringLiteral("x@y"));
        // Command2 closes without inserting even though an address was typed.
        mail2.Command2_Click();
        QCOMPARE(ed->text(), QStringLiteral("same"));
        QVERIFY(ed->snapshots.isEmpty());
        QCOMPARE(f.shared.LogoFileName, QStringLiteral("logo.gif"));
        // Each of the three closings still asked for focus once.
        QCOMPARE(ed->focusRequests, 3);
    }

    // ---- Mail link ----

    void mailLinks_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // A selection is wrapped in the mailto link.
        QTest::newRow("around a selection") << "write to us" << "me@example.org"
                                            << "Please <a href=\"mailto:me@example.org\">write to us</a> today.";
        // At the caret, which is at the end, an empty link is appended.
        QTest::newRow("at the caret") << "" << "me@example.org"
                                      << "Please write to us today.<a href=\"mailto:me@example.org\"></a>";
        // Blanks and a quote in the address go into the href as typed.
        QTest::newRow("blanks and a quote as typed") << "us" << " a\"b "
                                                     << "Please write to <a href=\"mailto: a\"b \">us</a> today.";
    }
    void mailLinks()
    {
        QFETCH(QString, selected);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("Please write to us today."), selected);
        EmailAdd1 dlg(f.shared);
        child<QLineEdit>(&dlg, "Text1")->setText(address);
        dlg.Command1_Click();
        QCOMPARE(ed->text(), expected);
        // The address is also kept in LogoFileName.
        QCOMPARE(f.shared.LogoFileName, address);
        QCOMPARE(ed->snapshots, QStringList{QStringLiteral("Please write to us today.")});
    }

    // ---- Image ----

    void imageTags_data()
    {
        // Folders are resolved against the site folder below; "/" means the file system root.
        QTest::addColumn<QString>("folder"); // relative to the base folder "site"; "/" the root
        QTest::addColumn<QString>("src");
        QTest::newRow("subfolder") << "images" << "images/logo.gif";
        QTest::newRow("base itself") << "." << "logo.gif";
        QTest::newRow("sibling") << "../pics" << "../pics/logo.gif";
        // The root row's source depends on how deep the temporary site folder lies, so it is
        // computed in the test.
        QTest::newRow("root") << "/" << "";
    }
    void imageTags()
    {
        QFETCH(QString, folder);
        QFETCH(QString, src);
        Fixture f;
        StandInEditor *ed = f.editor();
        // "PIC" is selected and is replaced by the img tag.
        ed->setDocument(QStringLiteral("A PIC B"), QStringLiteral("PIC"));
        const QString site = f.folder(QStringLiteral("site"));
        f.folder(QStringLiteral("site/images"));
        f.folder(QStringLiteral("pics"));
        QDir::setCurrent(site);
        // Base and work folder both start as the site folder.
        f.shared.BasePath = f.shared.WorkFolder = current();
        if (src.isEmpty()) // from the root: one step up for each folder of the base
            src = QStringLiteral("../").repeated(QDir::fromNativeSeparators(site).count(QLatin1Char('/')))
                  + QStringLiteral("logo.gif");
        const QString dir = folder == QLatin1String("/") ? QStringLiteral("/") : QDir(site).absoluteFilePath(folder);
        OpenImage dlg(f.shared);
        // Choosing the folder in the folder list is what the dialog reads as the picture's
        // location.
        QVERIFY(child<DirListBox>(&dlg, "Dir1")->setPath(dir));
        child<QLineEdit>(&dlg, "Text1")->setText(QStringLiteral("logo.gif"));
        // Command1 inserts the tag for the typed name in the chosen folder.
        dlg.Command1_Click();
        QCOMPARE(ed->text(), QStringLiteral("A <img src=\"") + src + QStringLiteral("\"> B"));
        QCOMPARE(ed->snapshots, QStringList{QStringLiteral("A PIC B")});
        // The dialog stores the base with a trailing separator, the relative link in RelPath and
        // the full target, ending in a separator, in TargetPath.
        QCOMPARE(f.shared.BasePath, site + Platform::separator());
        QCOMPARE(f.shared.RelPath, src);
        QVERIFY(f.shared.TargetPath.endsWith(QStringLiteral("logo.gif") + Platform::separator()));
        // The current folder is the site again after inserting.
        QCOMPARE(current(), site);
        QCOMPARE(ed->focusRequests, 1);
    }

    void imagePickAndPreview()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QString());
        const QString site = f.folder(QStringLiteral("site"));
        const QString images = f.folder(QStringLiteral("site/images"));
        writePicture(site + QStringLiteral("/tile.bmp"), Qt::red);
        writePicture(site + QStringLiteral("/photo.jpg"), Qt::green);
        writePicture(images + QStringLiteral("/logo.gif"), Qt::blue);
        writePicture(images + QStringLiteral("/flat.bmp"), Qt::blue);
        // A .gif file whose contents are not a picture.
        writeAll(images + QStringLiteral("/broken.gif"), "not a picture at all");
        QDir::setCurrent(site);
        f.shared.BasePath = f.shared.WorkFolder = current();
        OpenImage dlg(f.shared);
        auto *files = child<FileListBox>(&dlg, "File1");
        auto *dirs = child<DirListBox>(&dlg, "Dir1");
        auto *name = child<QLineEdit>(&dlg, "Text1");
        auto *preview = child<QLabel>(&dlg, "Picture1");

        // At load bitmaps and icons are listed too.
        QCOMPARE(files->pattern(), QStringLiteral("*.bmp;*.ico;*.jpg;*.gif"));
        QVERIFY(files->fileNames().contains(QStringLiteral("tile.bmp")));
        // Selecting a row copies its name into Text1 and LogoFileName and loads the preview.
        files->setCurrentRow(int(files->fileNames().indexOf(QStringLiteral("photo.jpg"))));
        QCOMPARE(name->text(), QStringLiteral("photo.jpg"));
        QCOMPARE(f.shared.LogoFileName, QStringLiteral("photo.jpg"));
        QCOMPARE(preview->pixmap().size(), QSize(12, 8));

        // Another folder: no more bitmaps, the preview is cleared, the name stays.
        QVERIFY(dirs->setPath(images));
        QCOMPARE(files->pattern(), QStringLiteral("*.jpg;*.gif"));
        QCOMPARE(files->path(), images);
        QVERIFY(!files->fileNames().contains(QStringLiteral("flat.bmp")));
        QVERIFY(preview->pixmap().isNull());
        QCOMPARE(name->text(), QStringLiteral("photo.jpg"));
        // The file list follows the folder list and the current folder follows too.
        QCOMPARE(current(), images);

        files->setCurrentRow(int(files->fileNames().indexOf(QStringLiteral("logo.gif"))));
        // The cache key identifies the pixmap shown, so an unchanged key proves the preview was
        // not replaced.
        const qint64 shown = preview->pixmap().cacheKey();
        QVERIFY(!preview->pixmap().isNull());
        // A picture that cannot be loaded: its name is taken, the preview stays, no message.
        files->setCurrentRow(int(files->fileNames().indexOf(QStringLiteral("broken.gif"))));
        QCOMPARE(name->text(), QStringLiteral("broken.gif"));
        QCOMPARE(preview->pixmap().cacheKey(), shown);
        QVERIFY(f.dialogs.asked.isEmpty());

        dlg.Command1_Click();
        // The link is relative to the base, site, even though the current folder is now images.
        QCOMPARE(ed->text(), QStringLiteral("<img src=\"images/broken.gif\">"));
    }

    // The file list reads like the folder list: by name, whatever order the disk keeps.
    void imageFilesListedByName()
    {
        Fixture f;
        const QString pics = f.folder(QStringLiteral("pics"));
        for (const char *name : {"b.gif", "a.jpg", "C.gif", "d.txt", "aa.gif", "Ab.jpg"})
            writeAll(pics + QLatin1Char('/') + QLatin1String(name), "x");
        // Sorting ignores case, so "aa.gif" comes before "Ab.jpg" and "b.gif" before "C.gif", and
        // the .txt file is left out.
        QCOMPARE(FileListBox::matching(pics, QString::fromLatin1(DialogRules::WebPictures)),
                 (QStringList{"a.jpg", "aa.gif", "Ab.jpg", "b.gif", "C.gif"}));
    }

    // Typing a name's first letters selects it in both lists: a folder, which Enter opens,
    // and a picture, which is then picked.
    void imageListsTypedToByName()
    {
        Fixture f;
        const QString site = f.folder(QStringLiteral("site"));
        const QString images = f.folder(QStringLiteral("site/images"));
        f.folder(QStringLiteral("site/icons"));
        writePicture(images + QStringLiteral("/logo.gif"), Qt::blue);
        writePicture(images + QStringLiteral("/banner.jpg"), Qt::red);
        QDir::setCurrent(site);
        f.shared.BasePath = f.shared.WorkFolder = current();
        OpenImage dlg(f.shared);
        auto *dirs = child<DirListBox>(&dlg, "Dir1");
        auto *files = child<FileListBox>(&dlg, "File1");
        // Two letters pick "images" over "icons", which also starts with "i".
        QTest::keyClicks(dirs, QStringLiteral("im"));
        QVERIFY(dirs->currentItem());
        QCOMPARE(dirs->currentItem()->text(), QStringLiteral("images"));
        // Return opens the current entry, moving the folder list, the file list and the current
        // folder together.
        QTest::keyClick(dirs, Qt::Key_Return);
        QCOMPARE(dirs->path(), images);
        QCOMPARE(files->path(), images);
        QCOMPARE(current(), images);
        // Typing in the file list picks the file as a click would, filling the name and
        // LogoFileName.
        QTest::keyClicks(files, QStringLiteral("lo"));
        QCOMPARE(child<QLineEdit>(&dlg, "Text1")->text(), QStringLiteral("logo.gif"));
        QCOMPARE(f.shared.LogoFileName, QStringLiteral("logo.gif"));
    }

    void imageUnreadableFolderAndDrive()
    {
        Fixture f;
        const QString site = f.folder(QStringLiteral("site"));
        const QString gone = f.folder(QStringLiteral("site/gone"));
        QDir::setCurrent(site);
        f.shared.BasePath = f.shared.WorkFolder = current();
        OpenImage dlg(f.shared);
        auto *dirs = child<DirListBox>(&dlg, "Dir1");
        auto *files = child<FileListBox>(&dlg, "File1");
        // The entry is found while the folder still exists, then the folder is removed before it
        // is opened.
        QListWidgetItem *entry = dirs->findItems(QStringLiteral("gone"), Qt::MatchEndsWith).value(0);
        QVERIFY(entry);
        QVERIFY(QDir(gone).removeRecursively());
        // Activating the entry of a folder that has gone leaves the list, the current folder and
        // the wide pattern as they were, with no message.
        emit dirs->itemActivated(entry);
        QCOMPARE(dirs->path(), site);
        QCOMPARE(current(), site);
        QCOMPARE(files->pattern(), QStringLiteral("*.bmp;*.ico;*.jpg;*.gif"));

        // A drive change back to the same drive keeps the folder and the wide pattern.
        emit child<DriveListBox>(&dlg, "Drive1")->Change();
        QCOMPARE(dirs->path(), site);
        QCOMPARE(current(), site);
        QCOMPARE(files->pattern(), QStringLiteral("*.bmp;*.ico;*.jpg;*.gif"));
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    void imageEmptyNameAndCancel()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("text"));
        const QString site = f.folder(QStringLiteral("site"));
        const QString other = f.folder(QStringLiteral("other"));
        QDir::setCurrent(site);
        f.shared.BasePath = f.shared.WorkFolder = current();
        {
            OpenImage dlg(f.shared);
            QVERIFY(child<DirListBox>(&dlg, "Dir1")->setPath(other));
            QCOMPARE(current(), other);
            // With no name, Command1 inserts nothing but still makes the base the current folder.
            dlg.Command1_Click(); // empty name: nothing inserted, the base is current again
            QCOMPARE(current(), site);
        }
        {
            OpenImage dlg(f.shared);
            QVERIFY(child<DirListBox>(&dlg, "Dir1")->setPath(other));
            child<QLineEdit>(&dlg, "Text1")->setText(QStringLiteral("x.gif"));
            // The work folder equals the base here, so both paths end at the site folder.
            dlg.Command2_Click(); // Cancel: the work folder is current again
            QCOMPARE(current(), site);
        }
        QCOMPARE(ed->text(), QStringLiteral("text"));
        QVERIFY(ed->snapshots.isEmpty());
        // One focus request from each dialog's closing.
        QCOMPARE(ed->focusRequests, 2);
    }

    // Neither button is the default or the cancel button.
    void enterAndEscapePressNoButton()
    {
        Fixture f;
        StandInEditor *ed = f.editor();
        ed->setDocument(QStringLiteral("text"));
        EmailAdd1 mail(f.shared);
        OpenImage image(f.shared);
        BodyFrm page(f.shared);
        // Each dialog is shown and every push button gets Return and Escape while focused.
        for (QDialog *d : std::initializer_list<QDialog *>{&mail, &image, &page}) {
            QSignalSpy closed(d, &QDialog::finished);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            for (QPushButton *b : d->findChildren<QPushButton *>()) {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
                QTest::keyClick(b, Qt::Key_Escape);
            }
            // Neither key closed the dialog.
            QCOMPARE(closed.count(), 0);
        }
        QCOMPARE(ed->text(), QStringLiteral("text"));
        // Nor did either key raise any prompt or insert anything.
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    // ---- Looks: window decorations, fonts, label colours ----

    void windowDecorations_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("forbidden");
        QTest::addColumn<QString>("icon");
        // Every dialog needs a Dialog window with a custom title bar.
        const int title = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // The control box is the system menu together with the close button.
        const int controlBox = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Hints none of the four dialogs may carry.
        const int neverShown = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                               | Qt::WindowContextHelpButtonHint | Qt::FramelessWindowHint;
        const int fixed = Qt::MSWindowsFixedSizeDialogHint;
        // Each row gives the flags that must all be set, flags that must all be clear, and the
        // icon resource expected, empty for none.
        QTest::newRow("page: fixed, control box, no icon")
            << int(WinPageHead) << (title | controlBox | fixed) << neverShown << QString();
        QTest::newRow("description: sizable, control box, no icon")
            << int(WinMetaText) << (title | controlBox) << (neverShown | fixed) << QString();
        QTest::newRow("mail: fixed, no control box, icon")
            << int(WinMailLink) << (title | fixed) << (neverShown | controlBox) << QStringLiteral(":/pictures/mail_icon.png");
        QTest::newRow("image: fixed, no control box, icon")
            << int(WinImage) << (title | fixed) << (neverShown | controlBox) << QStringLiteral(":/pictures/image_icon.png");
    }
    void windowDecorations()
    {
        QFETCH(int, code);
        QFETCH(int, required);
        QFETCH(int, forbidden);
        QFETCH(QString, icon);
        Fixture f;
        // A frame icon the dialogs without one of their own must not show.
        QPixmap frameIcon(32, 32);
        frameIcon.fill(Qt::red);
        // A red frame icon that a dialog without its own icon would wrongly show.
        f.frame.setWindowIcon(QIcon(frameIcon));
        QDialog *d = openDialog(f, code);
        // What the widget asks for and what reaches the window system.
        for (const Qt::WindowFlags flags : {d->windowFlags(), d->windowHandle()->flags()}) {
            // The window type bits alone must be exactly Dialog.
            QCOMPARE(int(flags & Qt::WindowType_Mask), int(Qt::Dialog));
            QCOMPARE(int(flags) & required, required);
            QCOMPARE(int(flags) & forbidden, 0);
        }
        QCOMPARE(d->isSizeGripEnabled(), false);
        // A fixed-size hint must go with equal minimum and maximum sizes, and a sizable dialog
        // must not have them equal.
        QCOMPARE(d->minimumSize() == d->maximumSize(), bool(required & Qt::MSWindowsFixedSizeDialogHint));

        const QImage image = shownIcon(d);
        QCOMPARE(image.size(), QSize(32, 32));
        // No icon means no visible pixel at all, so the red frame icon must not show through.
        if (icon.isEmpty()) {
            QCOMPARE(firstVisiblePixel(image), QPoint(-1, -1));
        } else {
            // The resource icon goes through a premultiplied-alpha round trip before the
            // pixel-for-pixel comparison.
            QCOMPARE(image, QImage(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The page dialog's text boxes show the window's bold font; the labels keep their own.
    void pageBoxesShowWindowFont()
    {
        Fixture f;
        QDialog *d = openDialog(f, WinPageHead);
        // The dialog font is 8.25 point bold in this family.
        QCOMPARE(d->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(d->font().bold());
        QCOMPARE(d->font().pointSizeF(), 8.25);
        QList<QWidget *> boxes;
        for (QLineEdit *box : d->findChildren<QLineEdit *>())
            boxes << box;
        for (QPlainTextEdit *box : d->findChildren<QPlainTextEdit *>())
            boxes << box;
        // Ten boxes: line edits and plain text edits together.
        QCOMPARE(boxes.size(), 10);
        for (QWidget *box : boxes) {
            QVERIFY2(box->font() == d->font(), qPrintable(box->objectName() + QStringLiteral(": ") + box->font().toString()));
            // QFontInfo checks the font as resolved, not only as requested.
            QVERIFY2(QFontInfo(box->font()).bold(), qPrintable(box->objectName()));
        }
        auto *description = child<QPlainTextEdit>(d, "Text9");
        // A plain text edit also has its document's default font set to match.
        QCOMPARE(description->document()->defaultFont(), d->font());
        // The labels keep their own point sizes rather than the dialog's.
        QCOMPARE(child<QLabel>(d, "Label4")->font().pointSizeF(), 9.75);
        QCOMPARE(child<QLabel>(d, "Label1")->font().pointSizeF(), 12.0);
    }

    // Each label in the colour it is given, as it paints: a shade lighter or darker fails.
    void labelColours_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        // One row per label: dialog code, name for the row title, label name and expected colour.
        const struct {
            int code;
            const char *dialog;
            const char *label;
            QRgb colour;
        } rows[] = {
            {WinPageHead, "page", "Label1", 0x00FF00},  {WinPageHead, "page", "Label4", 0xFFFFFF},
            {WinPageHead, "page", "Label5", 0x00FFFF},  {WinPageHead, "page", "Label6", 0xC0C000},
            {WinPageHead, "page", "Label7", 0xFFC080},  {WinPageHead, "page", "Label8", 0x8080FF},
            {WinPageHead, "page", "Label9", 0xFF00FF},  {WinPageHead, "page", "Label10", 0xFF0000},
            {WinPageHead, "page", "Label2", 0x00C000},  {WinPageHead, "page", "Label3", 0xFFFF00},
            {WinMetaText, "keywords", "Label1", 0x000080}, {WinMetaText, "keywords", "Label2", 0xC04000},
            {WinMetaText, "keywords", "Label3", 0x404000}, {WinImage, "image", "Label1", 0x000000},
        };
        for (const auto &row : rows)
            QTest::addRow("%s %s", row.dialog, row.label) << row.code << QString::fromLatin1(row.label) << QColor(row.colour);
    }
    void labelColours()
    {
        QFETCH(int, code);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        Fixture f;
        // Without keyword mode the three meta dialog hint labels would be hidden and fail the
        // visibility check.
        f.shared.MetaKind = QStringLiteral("keyword"); // shows the keyword hints
        QDialog *d = openDialog(f, code);
        auto *l = d->findChild<QLabel *>(label);
        QVERIFY(l);
        QVERIFY(l->isVisible());
        // The palette's foreground colour is compared by name, as #rrggbb.
        QCOMPARE(l->palette().color(l->foregroundRole()).name(), colour.name());

        // The window as drawn, with the label and without it: only the label adds that colour.
        auto pixelsOfColour = [&] {
            // The area is the label's rectangle in dialog coordinates, grabbed with or without the
            // label.
            const QRect area(l->mapTo(d, QPoint(0, 0)), l->size());
            const QImage drawn = d->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    n += drawn.pixelColor(x, y) == colour;
            return n;
        };
        const int withLabel = pixelsOfColour();
        l->hide();
        // Hiding the label leaves the dialog's own background in the same area for comparison.
        const int without = pixelsOfColour();
        QVERIFY2(withLabel > without, qPrintable(QStringLiteral("%1: %2 pixels with the label, %3 without")
                                                      .arg(colour.name())
                                                      .arg(withLabel)
                                                      .arg(without)));
    }

    // ---- Through the switcher: each code opens its dialog modally, centred, and unloads it ----

    void openedThroughSwitcher_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("closer");
        // Each row gives the code, the dialog's object name, its caption and the button that
        // closes it.
        QTest::newRow("description") << int(WinMetaText) << "desc_key" << "Enter Page Description" << "Command2";
        QTest::newRow("image") << int(WinImage) << "OpenImage" << "Scrivlet  -  Select Image File" << "Command2";
        QTest::newRow("mail") << int(WinMailLink) << "EmailAdd1" << "Scrivlet  -  Email Address" << "Command2";
        QTest::newRow("page") << int(WinPageHead) << "BodyFrm" << "Scrivlet" << "cancel";
    }
    void openedThroughSwitcher()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, closer);
        Fixture f;
        f.editor();
        f.shared.MetaKind = QStringLiteral("description");
        f.shared.WorkFolder = f.shared.BasePath = current();
        f.shared.NewPageMode = true;
        QString seenName, seenCaption;
        // Starts far from centre, so if the timer never finds a modal widget the centring check
        // fails.
        QPoint offCentre(99, 99);
        // SwitchWindow blocks while the dialog runs modally, so this zero-delay timer fires inside
        // the modal loop, records what it sees and clicks the closing button.
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            seenName = w->objectName();
            seenCaption = w->windowTitle();
            // Offset between the window frame's centre and the primary screen's centre.
            offCentre = w->frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
            if (auto *b = w->findChild<QPushButton *>(closer))
                QTest::mouseClick(b, Qt::LeftButton);
        });
        // A fallback that closes any modal widget still open after five seconds, so a missed click
        // cannot hang the run.
        QTimer::singleShot(5000, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        // The switcher opens whichever window code is in ToWindow.
        f.shared.ToWindow = qint16(code);
        f.switcher.SwitchWindow();
        QCOMPARE(seenName, name);
        QCOMPARE(seenCaption, caption);
        // Centred, give or take the frame the platform adds once the window shows.
        QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        // Once the modal call returns, the switcher no longer holds the dialog loaded.
        QVERIFY(!f.switcher.loaded(qint16(code)));
        // For the page dialog, new-page mode must have been switched off by the Cancel.
        QVERIFY(!f.shared.NewPageMode || code != WinPageHead);
        QCOMPARE(f.editor()->focusRequests, 1);
    }
};

// QTEST_MAIN supplies main, creating the application and running each private slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEditorDialogs)
#include "tst_editordialogs.moc"
