#include "DocumentEdit.h"
#include "DocumentMirror.h"
#include "TestEnv.h"
#include "TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void conversions_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("crlf");
        QTest::newRow("crlf") << "a\r\nb" << "a\r\nb";
        QTest::newRow("cr") << "a\rb" << "a\r\nb";
        QTest::newRow("lf") << "a\nb" << "a\r\nb";
        QTest::newRow("line separator kept") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a\r\nb";
        QTest::newRow("cr cr lf") << "a\r\r\nb" << "a\r\n\r\nb";
        QTest::newRow("ends") << "\r\nx\r\n" << "\r\nx\r\n";
        QTest::newRow("nbsp kept") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
    }
    void conversions()
    {
        QFETCH(QString, in);
        QFETCH(QString, crlf);
        QPlainTextEdit edit;
        TextBox box(&edit);
        box.setText(in);
        QCOMPARE(box.text(), crlf);
        QCOMPARE(box.length(), crlf.size());
        QCOMPARE(TextBox::fromDocument(TextBox::toDocument(in)), crlf);
    }

    void positionsCountCrLfAsTwo()
    {
        QPlainTextEdit edit;
        TextBox box(&edit);
        box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        box.setSelStart(4);
        box.setSelLength(6);
        QCOMPARE(box.selStart(), 4);
        QCOMPARE(box.selText(), QStringLiteral("cd\r\n\r\n"));
        box.replaceSelection(QStringLiteral("X\r\nY"));
        QCOMPARE(box.text(), QStringLiteral("ab\r\nX\r\nYef"));
        QCOMPARE(box.selStart(), 8);
        QCOMPARE(box.selLength(), 0);
        // Inside a CR LF pair the position stays at the end of the line.
        box.setSelStart(3);
        QCOMPARE(box.selStart(), 2);
        box.setSelStart(1000);
        QCOMPARE(box.selStart(), int(box.length()));
    }

    // Shift+Return is a line break like Return; a line separator is a character of the text,
    // so that one read from a file is written back as it was.
    void documentEditLineBreaks()
    {
        DocumentEdit edit;
        TextBox box(&edit);
        box.setText(QStringLiteral("ab"));
        box.setSelStart(1);
        QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(box.text(), QStringLiteral("a\r\nb"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1\u20282\n3"));
        edit.paste();
        QCOMPARE(box.text(), QStringLiteral("a\r\n1\u20282\r\n3b"));
        QCOMPARE(box.length(), box.text().size());
        QCOMPARE(edit.document()->blockCount(), 3);
        box.setText(QStringLiteral("x\u2028y\r\nz"));
        QCOMPARE(box.text(), QStringLiteral("x\u2028y\r\nz"));
        box.setSelStart(2);
        box.setSelLength(4);
        QCOMPARE(box.selText(), QStringLiteral("y\r\nz"));
    }

    // The mirror agrees with the document after every kind of change.
    void mirrorFollowsTheDocument()
    {
        QPlainTextEdit edit;
        TextBox box(&edit);
        DocumentMirror mirror(edit.document());
        int changes = 0;
        connect(&mirror, &DocumentMirror::changed, this, [&] { ++changes; });
        QRandomGenerator rng(3);
        box.setText(QStringLiteral("start\r\ntext"));
        QCOMPARE(changes, 1);
        for (int step = 0; step < 400; ++step) {
            const int len = int(box.length());
            const int op = rng.bounded(5);
            if (op == 0) {
                box.setText(QString(rng.bounded(50), QLatin1Char('q')) + QStringLiteral("\r\nz"));
            } else if (op == 1) {
                mirror.setWholeText(DocText(QStringLiteral("w\u2029") + QString(rng.bounded(30), QLatin1Char('w'))));
            } else {
                box.setSelStart(rng.bounded(len + 1));
                box.setSelLength(rng.bounded(6));
                const QString ins[] = {QString(), QStringLiteral("x"), QStringLiteral("\r\n"), QStringLiteral("a\r\nb\u00a0c"),
                                       QStringLiteral("l\u2028s")};
                box.replaceSelection(ins[rng.bounded(5)]);
            }
            QCOMPARE(TextBox::fromDocument(mirror.text().toString()), box.text());
        }
        QVERIFY(changes > 300);
        // Putting back the same characters is no change.
        const int before = changes;
        box.setSelStart(0);
        box.setSelLength(1);
        box.replaceSelection(box.selText());
        QCOMPARE(changes, before);
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
