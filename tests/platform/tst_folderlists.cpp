#include "FolderLists.h"
#include "Platform.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// The leftmost column of row's rectangle that is drawn in something other than the list's
// base colour; -1 when the row is bare.
int leftmostDrawn(const QImage &image, const QRect &row, const QColor &base)
{
    for (int x = row.left(); x <= row.right() && x < image.width(); ++x) {
        for (int y = row.top(); y <= row.bottom() && y < image.height(); ++y) {
            if (image.pixelColor(x, y) != base)
                return x;
        }
    }
    return -1;
}

} // namespace

class TestFolderLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // Each entry carries its folder's own name, so typing the first letters of a folder
    // selects it and Enter opens it.
    void folderTypedToByName()
    {
        TestEnv env;
        const QString tree = env.file(QStringLiteral("tree"));
        for (const char *name : {"alpha", "beta", "Bravo", "charlie"})
            QVERIFY(QDir().mkpath(tree + QLatin1Char('/') + QLatin1String(name)));
        DirListBox list;
        QVERIFY(list.setPath(tree));
        QSignalSpy changed(&list, &DirListBox::Change);
        QTest::keyClicks(&list, QStringLiteral("br"));
        QVERIFY(list.currentItem());
        QCOMPARE(list.currentItem()->text(), QStringLiteral("Bravo"));
        QCOMPARE(changed.count(), 0); // selecting opens nothing
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.path(), QDir::toNativeSeparators(tree + QStringLiteral("/Bravo")));

        // The root by its path, every other entry by its folder's name alone.
        QCOMPARE(list.item(0)->text(), Platform::rootOfDrive(Platform::driveOf(tree)));
        for (int i = 1; i < list.count(); ++i) {
            const QString text = list.item(i)->text();
            QVERIFY2(!text.startsWith(QLatin1Char(' ')), qPrintable(text));
        }
        QCOMPARE(list.currentItem()->text(), QStringLiteral("Bravo"));
    }

    // The indent is drawn: each parent one step further right, the subfolders one step
    // further than the folder shown.
    void folderIndentDrawn()
    {
        TestEnv env;
        const QString shown = env.file(QStringLiteral("a/b"));
        for (const char *name : {"c", "d"})
            QVERIFY(QDir().mkpath(shown + QLatin1Char('/') + QLatin1String(name)));
        DirListBox list;
        list.resize(400, 600);
        QVERIFY(list.setPath(shown));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QImage image = list.viewport()->grab().toImage();
        const QColor base = list.palette().color(QPalette::Base);
        QList<int> left;
        for (int i = 0; i < list.count(); ++i) {
            const QRect row = list.visualItemRect(list.item(i));
            QVERIFY2(image.rect().contains(row), qPrintable(list.item(i)->text()));
            left << leftmostDrawn(image, row, base);
            QVERIFY(left.last() >= 0);
        }
        const int chain = list.count() - 2; // the root down to the folder shown
        for (int i = 1; i < chain; ++i)
            QVERIFY2(left.at(i) > left.at(i - 1), qPrintable(list.item(i)->text()));
        QCOMPARE(left.at(chain), left.at(chain + 1));
        QVERIFY(left.at(chain) > left.at(chain - 1));
    }
};

QTEST_MAIN(TestFolderLists)
#include "tst_folderlists.moc"
