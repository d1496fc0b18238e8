#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

// A frame window holding child windows. The current child's menus take the frame's menu bar
// (the active child's, or while another program holds the focus the one last active); while
// no child lends menus the frame shows its own.
// A child that is a QMainWindow lends the menus of its own (hidden) menu bar.
class MdiFrame : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MdiFrame)
public:
    explicit MdiFrame(QWidget *parent = nullptr);
    ~MdiFrame() override;

    QMdiArea *mdiArea() const { return area_; }

    // Adds a child window, shown maximised; the sub-window deletes itself and the child on close.
    QMdiSubWindow *addChild(QWidget *child);
    // The sub-window that holds child, or nullptr.
    QMdiSubWindow *subWindowOf(const QWidget *child) const;

    // The frame's own top-level menus, shown while no child lends its menus.
    void setOwnMenus(const QList<QMenu *> &menus);

    // Re-reads the current child's menus (after a child changed its menu bar).
    void refreshMenus();

private:
    void showMenusOf(QWidget *child);

    QMdiArea *area_;
    bool dying_ = false;
    QList<QMenu *> ownMenus_;
};
