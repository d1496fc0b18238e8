// The main road in one process, as a user walks it: the designer saves an order page, the
// editor makes a page from the template with a tag, an image and a mail link, saves it, opens
// it again, closes it and ends the program.

#include "DesignerWindows.h"
#include "DialogWindows.h"
#include "DocumentEdit.h"
#include "Editor1.h"
#include "EditorWindows.h"
#include "FolderLists.h"
#include "MainFrame.h"
#include "ModalDriver.h"
#include "OrdwrightF.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "ShellWindows.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "TextBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString Q = QStringLiteral("\"");

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!c)
        qWarning("no control %s", name);
    return c;
}

void click(QWidget *w, const char *name)
{
    if (auto *b = child<QPushButton>(w, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TestScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void mainRoad()
    {
        TestEnv env;
        ScriptedDialogs dialogs;
        Shared shared;
        shared.dialogs = &dialogs;
        int ended = 0;
        shared.EndProgram = [&ended] { ++ended; };
        Switcher switcher(shared);
        registerShellWindows(switcher);
        registerDesignerWindows(switcher);
        registerEditorWindows(switcher);
        registerEditorDialogs(switcher);
        ModalDriver modal;

        // The site: a folder with a picture in images/.
        const QString site = QDir::toNativeSeparators(env.file(QStringLiteral("site")));
        const QString images = site + Platform::separator() + QStringLiteral("images");
        QVERIFY(QDir().mkpath(images));
        const QString logo = images + Platform::separator() + QStringLiteral("logo.gif");
        QVERIFY(QFile::copy(QStringLiteral(":/pictures/image_strip.gif"), logo));
        const QByteArray logoBytes = readAll(logo);
        QVERIFY(!logoBytes.isEmpty());

        // Start: the frame loads and opens the designer.
        auto frame = std::make_unique<MDIForm1>(shared);
        frame->show();
        frame->MDIForm_Load();
        QCoreApplication::processEvents();
        OrdwrightF *designer = switcher.loadedAs<OrdwrightF>(WinDesigner);
        QVERIFY(designer);

        // The designer: project folder, the fields it needs, a logo, save.
        dialogs.folderAnswers.push_back(site);
        designer->FormsCommand6_Click();
        QCOMPARE(Platform::currentFolder(), site);
        designer->WebFormName->setText(QStringLiteral("Order"));
        designer->RecipientAdd->setText(QStringLiteral("sales@example.com"));
        designer->FormSubject->setText(QStringLiteral("Order"));
        designer->FormAction->setText(QStringLiteral("/cgi-bin/formmail.pl"));
        dialogs.fileAnswers.push_back(logo);
        designer->Logofind5_Click();
        QCOMPARE(designer->FormText14->text(), QStringLiteral("images/logo.gif"));
        const QString orderPage = site + Platform::separator() + QStringLiteral("order.htm");
        dialogs.fileAnswers.push_back(orderPage);
        designer->Command3_Click();
        QCOMPARE(dialogs.messages(), QStringList());

        // The order page is the designer's page for these fields with the logo at its head;
        // the logo is copied beside it.
        QByteArray expectedOrder = readAll(QStringLiteral(TEST_DATA_DIR "/initial.htm"));
        QVERIFY(!expectedOrder.isEmpty());
        const QByteArray bodyLine = "<body background=indtextb.jpg>\r\n";
        QVERIFY(expectedOrder.contains(bodyLine));
        expectedOrder.replace(bodyLine, bodyLine + "<center><img src=\"logo.gif\"></center>\r\n");
        QCOMPARE(readAll(orderPage), expectedOrder);
        QCOMPARE(readAll(site + Platform::separator() + QStringLiteral("logo.gif")), logoBytes);

        // The editor, from the designer.
        designer->Scrivlet1_Click();
        QCoreApplication::processEvents();
        QVERIFY(!switcher.loaded(WinDesigner));
        Editor1 *editor = switcher.loadedAs<Editor1>(WinEditor);
        QVERIFY(editor);
        TextBox *text = editor->documentText();

        // New, in the site folder.
        dialogs.folderAnswers.push_back(site);
        editor->new1_Click();
        QVERIFY(editor->documentOpen());
        QCOMPARE(Platform::currentFolder(), site);

        // Template: a title and the base folder.
        QString seen = modal.drive(
            [&](QWidget *w) {
                if (auto *title = child<QLineEdit>(w, "Text2"))
                    title->setText(QStringLiteral("Welcome Page"));
                if (auto *base = child<QLineEdit>(w, "Text3"))
                    base->setText(site);
                click(w, "ok");
            },
            [&] { editor->Command31_Click(); });
        QCOMPARE(seen, QStringLiteral("BodyFrm"));
        QVERIFY(!switcher.loaded(WinPageHead));
        QVERIFY(!shared.NewPageMode);
        const QString bodyOpen = QStringLiteral("<body >\r\n");
        QVERIFY2(text->text().contains(bodyOpen), qPrintable(text->text()));

        // A tag: "Welcome" typed at the top of the body, then made bold with its button.
        text->setSelStart(int(text->text().indexOf(bodyOpen) + bodyOpen.size()));
        editor->Text1->setFocus();
        QTest::keyClicks(editor->Text1, QStringLiteral("Welcome"));
        text->setSelStart(text->selStart() - 7);
        text->setSelLength(7);
        QTest::mouseClick(editor->findChild<QWidget *>(QStringLiteral("Command33")), Qt::LeftButton);
        QTest::keyClick(editor->Text1, Qt::Key_Return);

        // An image from the images folder.
        seen = modal.drive(
            [&](QWidget *w) {
                if (auto *dirs = child<DirListBox>(w, "Dir1"))
                    dirs->setPath(images);
                if (auto *files = child<FileListBox>(w, "File1"))
                    files->setCurrentRow(int(files->fileNames().indexOf(QStringLiteral("logo.gif"))));
                click(w, "Command1");
            },
            [&] { editor->t7_Click(); });
        QCOMPARE(seen, QStringLiteral("OpenImage"));
        QCOMPARE(Platform::currentFolder(), site);

        // A mail link around the words typed after the image.
        QTest::keyClicks(editor->Text1, QStringLiteral(" Write to us"));
        text->setSelStart(text->selStart() - 11);
        text->setSelLength(11);
        seen = modal.drive(
            [&](QWidget *w) {
                if (auto *address = child<QLineEdit>(w, "Text1"))
                    address->setText(QStringLiteral("sales@example.com"));
                click(w, "Command1");
            },
            [&] { editor->Command19_Click(); });
        QCOMPARE(seen, QStringLiteral("EmailAdd1"));

        const QString page = QStringLiteral("<html><head>\r\n<title>Welcome Page</title>\r\n<meta name=") + Q
                             + "description" + Q + " content=" + Q + "No Description ?" + Q + ">\r\n<meta name=" + Q
                             + "keywords" + Q + " content=" + Q + "No Keywords ?" + Q
                             + ">\r\n</head>\r\n<body >\r\n<b>Welcome</b>\r\n<img src=" + Q + "images/logo.gif" + Q
                             + "> <a href=" + Q + "mailto:sales@example.com" + Q
                             + ">Write to us</a>\r\n\r\n</body></html> ";
        QCOMPARE(text->text(), page);
        QVERIFY(shared.Modified);

        // Save under a name of the user's choosing.
        const QString docPath = site + Platform::separator() + QStringLiteral("welcome.htm");
        dialogs.fileAnswers.push_back(docPath);
        editor->save1_Click();
        QCOMPARE(readAll(docPath), (page + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(shared.DocFileName, docPath);
        QVERIFY(!shared.Modified);

        // Open it again: the same page, the blank before the final line break kept.
        dialogs.fileAnswers.push_back(docPath);
        editor->op1_Click();
        QCOMPARE(text->text(), page);
        QCOMPARE(shared.DocFileName, docPath);

        // Close File: opening marks the document modified, so the question comes; "No".
        dialogs.messageAnswers.push_back(AnswerNo);
        editor->closefile_Click();
        QVERIFY(!editor->documentOpen());
        QVERIFY(frame->windowTitle().endsWith(QStringLiteral(" {No File Currently Open}")));
        QCOMPARE(readAll(docPath), (page + QStringLiteral("\r\n")).toLatin1());

        // Exit: nothing left to save, the program ends at once.
        const int asked = int(dialogs.asked.size());
        editor->Exit1_Click();
        QCOMPARE(ended, 1);
        QCOMPARE(int(dialogs.asked.size()), asked);

        // Everything the user was asked, in order, and no message besides the save question.
        QStringList kinds;
        for (const ScriptedDialogs::Asked &a : dialogs.asked)
            kinds << a.kind;
        QCOMPARE(kinds, QStringList({"folder", "open", "save", "folder", "save", "open", "message"}));
        QCOMPARE(QDir(site).entryList(QDir::Files, QDir::Name),
                 QStringList({"logo.gif", "order.htm", "welcome.htm"}));
    }
};

QTEST_MAIN(TestScenario)
#include "tst_scenario.moc"
