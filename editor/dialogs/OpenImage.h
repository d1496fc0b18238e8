#pragma once

#include "EditorDialog.h"

#include <memory>

namespace Ui {
class OpenImage;
}

// The image dialog: browse drives and folders, pick a picture with a preview, insert an img
// tag whose src is relative to the project folder (BasePath).
class OpenImage final : public EditorDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenImage)
public:
    explicit OpenImage(Shared &shared, QWidget *parent = nullptr);
    ~OpenImage() override;

public slots:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

private:
    std::unique_ptr<Ui::OpenImage> ui;
    QString imgTag_;
};
