#include "Dialogs.h"
#include "FileDialogDriver.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Types texts into the file dialog that ask opens; returns what ask returned.
QString typeInto(const std::function<QString()> &ask, const QStringList &texts, FileDialogSeen *seen = nullptr)
{
    QString result;
    const FileDialogSeen shown = typeIntoFileDialog(texts, [&] { result = ask(); });
    if (seen)
        *seen = shown;
    return result;
}

FileRequest webSave(const QString &ext = QStringLiteral("htm"))
{
    FileRequest request;
    request.title = QStringLiteral("Save File...");
    request.filter = QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|");
    request.defaultExt = ext;
    request.confirmOverwrite = false;
    return request;
}

// Has poll answer the question that comes up over the file dialog with button, noting its
// text. It gives up after a few seconds, so that nothing waits for ever, and it stops with poll.
void answerQuestion(QTimer &poll, QMessageBox::StandardButton button, QString *text)
{
    const QDeadlineTimer deadline(5000);
    QObject::connect(&poll, &QTimer::timeout, [&poll, deadline, button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && !deadline.hasExpired())
            return;
        poll.stop();
        if (box) {
            *text = box->text();
            box->button(button)->click();
        }
    });
    poll.start(10);
}

} // namespace

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // The save dialog returns the name as it was typed, quotes and all; only a text made of
    // quoted names is read as Qt's list of names. The editor's dialogs add no extension.
    void saveTakesTypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("file"); // in the start folder; empty: nothing chosen
        QTest::newRow("quoted word inside") << "my \"best\" page.htm" << "htm" << "my \"best\" page.htm";
        QTest::newRow("one quote") << "a\"b.htm" << "htm" << "a\"b.htm";
        QTest::newRow("quoted word, no extension") << "say \"hi\"" << "htm" << "say \"hi\".htm";
        QTest::newRow("editor: no extension added") << "my \"best\" page" << "" << "my \"best\" page";
        QTest::newRow("whole name quoted") << "\"page.htm\"" << "htm" << "page.htm";
        QTest::newRow("list of names") << "\"a\" \"b\"" << "htm" << "a.htm";
        QTest::newRow("no quote") << "fresh" << "htm" << "fresh.htm";
        QTest::newRow("empty quoted name") << "\"\"" << "htm" << "";
    }
    void saveTakesTypedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ext);
        QFETCH(QString, file);
        TestEnv env;
        // Files named by the parts Qt's list reading keeps.
        for (const char *name : {"best.htm", "b.htm", "hi.htm", "best"})
            QVERIFY(writeAll(env.file(QLatin1String(name)), "other page"));
        RealDialogs real;
        FileDialogSeen after;
        const QString chosen = typeInto([&] { return real.saveFile(nullptr, webSave(ext)); }, {typed}, &after);
        QVERIFY(after.shown && after.focused);
        QCOMPARE(after.title, QStringLiteral("Save File..."));
        QCOMPARE(after.startFolder, env.path());
        QCOMPARE(chosen, file.isEmpty() ? QString() : env.file(file));
        // A text that names no file leaves the dialog open, as an empty box does.
        QCOMPARE(after.stayedOpen, file.isEmpty());
    }

    // The name offered by the program comes back unchanged when the user just presses Enter.
    void saveKeepsOfferedName()
    {
        TestEnv env;
        RealDialogs real;
        FileRequest request = webSave();
        request.fileName = env.file(QStringLiteral("my \"best\" page.htm"));
        const QString chosen = typeInto([&] { return real.saveFile(nullptr, request); }, {QString()});
        QCOMPARE(chosen, request.fileName);
    }

    // A typed folder name with quotes opens that folder; a name typed there is saved in it.
    void saveOpensQuotedFolder()
    {
        TestEnv env;
        const QString folder = env.file(QStringLiteral("my \"site\""));
        QVERIFY(QDir().mkpath(folder));
        RealDialogs real;
        FileDialogSeen after;
        QString chosen = typeInto([&] { return real.saveFile(nullptr, webSave()); }, {QStringLiteral("my \"site\"")},
                                  &after);
        QVERIFY(chosen.isEmpty());
        QVERIFY(after.stayedOpen);
        QCOMPARE(after.folder, folder);
        QCOMPARE(after.box, QString());

        chosen = typeInto([&] { return real.saveFile(nullptr, webSave()); },
                          {QStringLiteral("my \"site\""), QStringLiteral("page")});
        QCOMPARE(chosen, folder + QStringLiteral("/page.htm"));
    }

    // Where a dialog asks before an existing file is replaced, a quoted name is asked about too.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(int, answer);
        QFETCH(bool, taken);
        TestEnv env;
        const QString page = env.file(QStringLiteral("my \"best\" page.htm"));
        QVERIFY(writeAll(page, "old"));
        RealDialogs real;
        FileRequest request = webSave();
        request.confirmOverwrite = true;
        QString question;
        QTimer poll;
        FileDialogSeen after;
        const QString chosen = typeInto(
            [&] {
                answerQuestion(poll, QMessageBox::StandardButton(answer), &question);
                return real.saveFile(nullptr, request);
            },
            {QStringLiteral("my \"best\" page.htm")}, &after);
        QVERIFY2(question.startsWith(QStringLiteral("my \"best\" page.htm already exists.")), qPrintable(question));
        QCOMPARE(chosen, taken ? page : QString());
        QCOMPARE(after.stayedOpen, !taken);
    }

    // The open dialog is Qt's as it was: a typed existing name is opened.
    void openTakesTypedName()
    {
        TestEnv env;
        QVERIFY(writeAll(env.file(QStringLiteral("page.htm")), "page"));
        RealDialogs real;
        FileRequest request;
        request.title = QStringLiteral("Open");
        request.filter = QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|");
        FileDialogSeen after;
        const QString chosen = typeInto([&] { return real.openFile(nullptr, request); }, {QStringLiteral("page.htm")},
                                        &after);
        QCOMPARE(after.title, QStringLiteral("Open"));
        QCOMPARE(chosen, env.file(QStringLiteral("page.htm")));
    }

    // The folder browser starts at the top of the tree, wherever the current folder is; a
    // folder typed into it is what it returns.
    void folderBrowserStartsAtTheTop_data()
    {
        QTest::addColumn<QString>("current"); // empty: the test's own folder
        QTest::newRow("the test's folder") << QString();
        QTest::newRow("programs folder") << QStringLiteral("/usr/bin");
    }
    void folderBrowserStartsAtTheTop()
    {
        QFETCH(QString, current);
        TestEnv env;
        QVERIFY(QDir().mkdir(env.file(QStringLiteral("web"))));
        if (!current.isEmpty())
            QVERIFY(QDir::setCurrent(current));
        RealDialogs real;
        FileDialogSeen seen;
        const QString chosen = typeInto([&] { return real.browseFolder(nullptr, QStringLiteral("Set the Project Folder...")); },
                                        {env.file(QStringLiteral("web"))}, &seen);
        QCOMPARE(seen.title, QStringLiteral("Set the Project Folder..."));
        QCOMPARE(seen.startFolder, QDir::rootPath());
        QCOMPARE(chosen, env.file(QStringLiteral("web")));
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
