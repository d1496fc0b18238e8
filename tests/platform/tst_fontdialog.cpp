/*
 * Checks that the font dialog returns the choice it was built with, picks up changes made through
 * its own widgets, and keeps its size when the sample font grows. Each test builds a dialog from a
 * FontChoice and reads dialog.choice(), finding the widgets by type or by label.
 */
#include "FontEffectsDialog.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QTest>

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // A face this machine shows under another family keeps its own name; the effects and the
    // colour come back as they were given.
    void keepsWhatItWasGiven()
    {
        FontChoice given;
        given.face = QStringLiteral("Times New Roman");
        given.size = 10.5;
        given.bold = true;
        given.strikeout = true;
        given.color = QColor(0x87, 0x1F, 0x78);
        FontEffectsDialog dialog(given);
        const FontChoice c = dialog.choice();
        QCOMPARE(c.face, QStringLiteral("Times New Roman"));
        QCOMPARE(c.size, 10.5);
        QVERIFY(c.bold && !c.italic && !c.underline && c.strikeout);
        QCOMPARE(c.color, given.color);
    }

    void takesTheUsersChoices()
    {
        FontChoice given;
        given.face = QStringLiteral("Times New Roman");
        FontEffectsDialog dialog(given);
        auto *face = dialog.findChild<QFontComboBox *>();
        QVERIFY(face && face->count() > 0);
        // The last face in the list is taken and its text kept, so the check below compares
        // against whatever that entry is on this machine.
        const QString other = face->itemText(face->count() - 1);
        face->setCurrentIndex(face->count() - 1);
        dialog.findChild<QDoubleSpinBox *>()->setValue(14);
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
            // The italic box is found by its label, mnemonic included; bold stays unchecked
            // because the given choice never set it.
            if (box->text() == QLatin1String("&Italic"))
                box->setChecked(true);
        }
        const FontChoice c = dialog.choice();
        QCOMPARE(c.face, other);
        QCOMPARE(c.size, 14.0);
        QVERIFY(c.italic && !c.bold);
    }

    // A large size shows a clipped sample; the dialog keeps its size and its buttons on screen.
    void largeSizeKeepsTheDialogsSize()
    {
        FontChoice given;
        given.face = QStringLiteral("Times New Roman");
        given.size = 10;
        FontEffectsDialog dialog(given);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize before = dialog.size();
        dialog.findChild<QDoubleSpinBox *>()->setValue(300);
        // Lets the layout handle the new sample size before the dialog's size is read.
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), before);
        // A fresh dialog at the given size must hint the same size, so the 300-point sample
        // changed neither the shown size nor the size hint.
        QCOMPARE(dialog.sizeHint(), FontEffectsDialog(given).sizeHint());
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
