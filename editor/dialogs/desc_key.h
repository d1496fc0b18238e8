#pragma once

#include "EditorDialog.h"

#include <memory>

class TextBox;

namespace Ui {
class desc_key;
}

// The description/keywords dialog: one cleaned meta tag in place of the editor's selection.
// MetaKind ("description" or "keyword") is both its mode and the tag's name.
class desc_key final : public EditorDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(desc_key)
public:
    explicit desc_key(Shared &shared, QWidget *parent = nullptr);
    ~desc_key() override;

public slots:
    void Form_Load();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    // The clean-up, on Text1 in place.
    void testitSpace();
    void testitComma();

private:
    std::unique_ptr<Ui::desc_key> ui;
    TextBox *text_ = nullptr;  // Text1 with CR LF line breaks
};
