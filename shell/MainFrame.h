#pragma once

#include "MdiFrame.h"

struct Shared;
class QMenu;

// The main frame: always maximised, holds the designer and the editor; closing it ends the
// program once its children have closed.
class MDIForm1 final : public MdiFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MDIForm1)
public:
    explicit MDIForm1(Shared &shared, QWidget *parent = nullptr);

    QMenu *file1;

    // Runs the load steps: current folder, settings, the designer.
    void MDIForm_Load();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void MDIForm_Resize();
    void MDIForm_Unload();

    Shared &shared_;
};
