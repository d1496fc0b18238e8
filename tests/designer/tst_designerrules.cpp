#include "FolderChooser.h"
#include "MetaText.h"
#include "Platform.h"
#include "RelPath.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "TestEnv.h"

#include <QTest>

class TestDesignerRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void relativePath_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("logo");
        QTest::newRow("same folder") << "C:\\Web\\Site\\" << "C:\\Web\\Site\\logo.gif" << "logo.gif" << "logo.gif";
        QTest::newRow("subfolder") << "C:\\Web\\Site\\" << "C:\\Web\\Site\\images\\logo.gif" << "images/logo.gif" << "logo.gif";
        QTest::newRow("sibling") << "C:\\Web\\Site\\" << "C:\\Web\\Other\\pic.gif" << "../Other/pic.gif" << "pic.gif";
        QTest::newRow("two up") << "C:\\Web\\Site\\" << "C:\\Stock\\pic.gif" << "../../Stock/pic.gif" << "pic.gif";
        QTest::newRow("another drive") << "C:\\Web\\Site\\" << "D:\\pic.gif" << "" << "";
        QTest::newRow("drive root") << "C:\\" << "C:\\logo.gif" << "logo.gif" << "logo.gif";
        QTest::newRow("base without trailing separator") << "C:\\Web\\Site" << "C:\\Web\\Site\\logo.gif" << "Site/logo.gif" << "logo.gif";
        QTest::newRow("case matters") << "C:\\web\\" << "C:\\Web\\pic.gif" << "../Web/pic.gif" << "pic.gif";
        // Whole names only: Site is not the start of Sites.
        QTest::newRow("Site vs Sites") << "C:\\Web\\Site\\" << "C:\\Web\\Sites\\pic.gif" << "../Sites/pic.gif" << "pic.gif";
        // A name met twice does not stop the walk early.
        QTest::newRow("repeated folder name") << "C:\\a\\b\\a\\" << "C:\\a\\b\\a\\x.gif" << "x.gif" << "x.gif";
        QTest::newRow("repeated name, deeper target") << "C:\\a\\b\\" << "C:\\a\\x\\a\\b\\p.gif" << "../x/a/b/p.gif" << "p.gif";
        QTest::newRow("empty target") << "C:\\Web\\" << "" << "" << "";
        QTest::newRow("network path") << "\\\\srv\\share\\" << "\\\\srv\\share\\img\\p.gif" << "img/p.gif" << "p.gif";
    }
    void relativePath()
    {
        QFETCH(QString, base);
        QFETCH(QString, target);
        QFETCH(QString, rel);
        QFETCH(QString, logo);
        const QStringList work = RelPathRule::split(base, QLatin1Char('\\'));
        const QString result = RelPathRule::slash(RelPathRule::make(work, target, QLatin1Char('\\')));
        QCOMPARE(result, rel);
        QCOMPARE(RelPathRule::logoName(result), logo);
        // Again with the same inputs: nothing of the first run is kept.
        QCOMPARE(RelPathRule::slash(RelPathRule::make(RelPathRule::split(base, QLatin1Char('\\')), target, QLatin1Char('\\'))), rel);
    }

    void workListHoldsFolders()
    {
        QCOMPARE(RelPathRule::split(QStringLiteral("C:\\Web\\Site\\"), QLatin1Char('\\')),
                 (QStringList{QStringLiteral("C:"), QStringLiteral("Web"), QStringLiteral("Site")}));
        QCOMPARE(RelPathRule::split(QStringLiteral("\\\\s\\"), QLatin1Char('\\')),
                 (QStringList{QString(), QString(), QStringLiteral("s")}));
    }

    void logoName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("in a folder") << "images/logo.gif" << "logo.gif";
        QTest::newRow("bare") << "logo.gif" << "logo.gif";
        QTest::newRow("folder only") << "images/" << "";
    }
    void logoName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        Shared s;
        GetLogoName(s, path);
        QCOMPARE(s.LogoFileName, name);
    }

    // Through the shared variables with this machine's separator; a failed run empties RelPath.
    void sharedSteps()
    {
        Shared s;
        QStringList work{QStringLiteral("stale")};
        const QString sep = Platform::separator();
        s.BasePath = sep + QStringLiteral("web") + sep + QStringLiteral("site") + sep;
        s.TargetPath = sep + QStringLiteral("web") + sep + QStringLiteral("img") + sep + QStringLiteral("a b.gif");
        QCOMPARE(ComputeRelPath(s, work), QStringLiteral("../img/a b.gif"));
        QVERIFY(!work.contains(QStringLiteral("stale")));
        s.TargetPath = QStringLiteral("elsewhere.gif");
        QCOMPARE(ComputeRelPath(s, work), QString());
        QCOMPARE(s.RelPath, QString());
    }

    void cleanUp_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("spaced");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("CR LF") << "a\r\nb" << "a b" << "a b";
        QTest::newRow("LF LF") << "a\n\nb" << "a b" << "a b";
        QTest::newRow("CR CR") << "a\r\rb" << "a  b" << "a  b";
        QTest::newRow("LF CR") << "a\n\rb" << "a  b" << "a  b";
        QTest::newRow("CR LF CR LF") << "a\r\n\r\nb" << "a  b" << "a  b";
        QTest::newRow("comma at line end") << "a,\r\nb" << "a, b" << "a, b";
        QTest::newRow("comma") << "a,b" << "a,b" << "a, b";
        QTest::newRow("two commas") << "a,,b" << "a,,b" << "a, , b";
        QTest::newRow("comma tab") << "a,\tb" << "a,\tb" << "a, \tb";
        QTest::newRow("comma at end") << "a," << "a," << "a, ";
        QTest::newRow("break at end") << "a\r\n" << "a " << "a ";
        QTest::newRow("lone CR at end") << "a\r" << "a " << "a ";
        QTest::newRow("blanks kept") << "  a  b  " << "  a  b  " << "  a  b  ";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("keywords") << "sport,golf" << "sport,golf" << "sport, golf";
    }
    void cleanUp()
    {
        QFETCH(QString, in);
        QFETCH(QString, spaced);
        QFETCH(QString, cleaned);
        QCOMPARE(testitSpace(in), spaced);
        QCOMPARE(testitComma(testitSpace(in)), cleaned);
        QCOMPARE(CleanMetaText(in), cleaned);
        QCOMPARE(CleanMetaText(cleaned), cleaned);
    }

    void pickFolder_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        const QString sep = Platform::separator();
        QTest::newRow("folder gets a separator") << "/tmp/web" << "/tmp/web" + sep;
        QTest::newRow("root keeps one") << "/" << "/";
        QTest::newRow("cancelled") << "" << "";
    }
    void pickFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        ScriptedDialogs d;
        d.folderAnswers.push_back(chosen);
        QCOMPARE(PickFolder(d, nullptr, QStringLiteral("Set the Project Folder...")), result);
        QCOMPARE(d.asked.size(), 1);
        QCOMPARE(d.asked[0].kind, QStringLiteral("folder"));
        QCOMPARE(d.asked[0].title, QStringLiteral("Set the Project Folder..."));
    }
};

QTEST_GUILESS_MAIN(TestDesignerRules)
#include "tst_designerrules.moc"
