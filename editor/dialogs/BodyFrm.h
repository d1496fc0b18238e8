#pragma once

#include "EditorDialog.h"

#include <QColor>
#include <memory>

class QLineEdit;
class TextBox;

namespace Ui {
class BodyFrm;
}

// The page head/body dialog: a whole page skeleton (Template) or a page head and body tag in
// place of the selection (Head/Body), from a title, meta texts, colours and a background.
class BodyFrm final : public EditorDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BodyFrm)
public:
    explicit BodyFrm(Shared &shared, QWidget *parent = nullptr);
    ~BodyFrm() override;

public slots:
    void Form_Load();
    void Form_Unload();
    void Command2_Click();  // base folder "Browse"
    void Command1_Click();  // background picture "Browse"
    void Command3_Click();  // background colour
    void Command4_Click();  // text colour
    void Command5_Click();  // link colour
    void Command6_Click();  // visited link colour
    void Command7_Click();  // active link colour
    void ok_Click();
    void cancel_Click();

private:
    std::unique_ptr<Ui::BodyFrm> ui;
    // Message 22 and the focus on the base folder when it is empty.
    bool baseFolderMissing();
    void chooseColor(QLineEdit *field);
    // The work text through the clean-up.
    void BodyTestitSpace();
    void BodyTestitComma();
    QString cleaned(const QString &text);

    TextBox *description_ = nullptr;  // Text9 with CR LF line breaks
    TextBox *keywords_ = nullptr;     // Text10
    QString workText_;
    // The colour dialog opens on the last colour chosen while this dialog is open.
    QColor dialogColor_ = Qt::black;
};
