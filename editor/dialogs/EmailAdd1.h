#pragma once

#include "EditorDialog.h"

#include <memory>

namespace Ui {
class EmailAdd1;
}

// The mail-link dialog: wraps the editor's selection in a mailto link.
class EmailAdd1 final : public EditorDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailAdd1)
public:
    explicit EmailAdd1(Shared &shared, QWidget *parent = nullptr);
    ~EmailAdd1() override;

public slots:
    void Form_Load();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

private:
    std::unique_ptr<Ui::EmailAdd1> ui;
};
