#pragma once

#include "OrderPage.h"
#include "ui_OrdwrightF.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

struct Shared;
class QAction;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;
class TextBox;

// The order-form designer: five tabs of page settings, saving the page and previewing it.
class OrdwrightF final : public QMainWindow, public Ui::OrdwrightF {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrdwrightF)
public:
    explicit OrdwrightF(Shared &shared, QWidget *parent = nullptr);

    QToolBar *Toolbar1 = nullptr;
    // The option arrays, by index.
    QRadioButton *FormOption1[2] = {};
    QRadioButton *FormOption2[2] = {};

    // A multi-line box's text with CR LF line breaks, and setting it.
    QString text(QPlainTextEdit *box) const;
    void setText(QPlainTextEdit *box, const QString &text);

    // The page settings as the controls hold them now.
    OrderFormSettings gatherSettings() const;
    // The toolbar button with this key.
    QAction *toolbarButton(const QString &key) const;

public slots:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    void Toolbar1_ButtonClick(QAction *button);
    void defb_Click();
    void Exit1b_Click();
    void Scrivlet1_Click();
    void calc1_Click();
    void About1_Click();
    void ExitF_Click();
    void Help2_Click();
    void Opt1_Click();
    void Opt2_Click();
    void Opt3_Click();
    void Opt4_Click();
    void Opt5_Click();

    void FormsCommand6_Click();
    void SetProjectFolder();

    void Command3_Click();
    // The writing step for the page named in "File Saved as"; false when it could not be written.
    bool FormCommand3_Click();
    void Command2_Click();

    void FormCommand1_Click();
    void FormCommand2_Click();
    void FormList1_Click();
    void FormList2_Click();
    void FormCommand5_Click();
    void FormCommand7_Click();
    void Command1_Click();
    void FormsCcards_Click();
    void FormPricing_Click();
    void FormOption4_Click();
    void FormOption5_Click();
    void FormOption6_Click();
    void FormOption7_Click();
    void FormOption1_Click(int index);
    void Logofind5_Click();
    void FormHeadLogo_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void connectControls();
    // Writes the page to FormFileName; false, with the reason, when it could not be written.
    bool MakeFormPage(QString *error);
    // The writing step for file: "File Saved as" shows file once the page is written; false
    // (after a message, with "File Saved as" and FormFileName as they were) when it is not.
    bool writePage(const QString &file);
    void switchTo(qint16 code);
    void setFrameCaption(const QString &caption);
    void showProblem(const QString &text);
    QList<QCheckBox *> standardBoxes() const;

    Shared &shared_;
    QHash<QPlainTextEdit *, TextBox *> boxes_;
    // The save dialog's file name, kept between saves.
    QString dialog2FileName_;
};
