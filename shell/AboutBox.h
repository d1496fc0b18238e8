#pragma once

#include "TiledDialog.h"
#include "VersionInfo.h"
#include "ui_AboutBox.h"

#include <QPoint>

struct Shared;

// The about box of both tools: title, version, copyright and description of the build.
class frmAbout final : public TiledDialog, public Ui::frmAbout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmAbout)
public:
    explicit frmAbout(Shared &shared, const VersionInfo &version = VersionInfo::current(),
                      QWidget *parent = nullptr);

    // Where the editor shows it: left 1350, top 1935 twips, in pixels.
    static QPoint storedPosition();

public slots:
    void Form_Load();
    void cmdOK_Click();

private:
    VersionInfo version_;
};
