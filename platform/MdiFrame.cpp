#include "MdiFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

MdiFrame::MdiFrame(QWidget *parent)
    : QMainWindow(parent)
    , area_(new QMdiArea(this))
{
    setCentralWidget(area_);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area reports no active child while another program holds the focus; the frame
    // keeps showing the menus of the child that was active.
    connect(area_, &QMdiArea::subWindowActivated, this, &MdiFrame::refreshMenus);
}

MdiFrame::~MdiFrame()
{
    // Children go first, while the frame can still answer their signals.
    dying_ = true;
    delete area_;
}

QMdiSubWindow *MdiFrame::addChild(QWidget *child)
{
    QMdiSubWindow *sub = area_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(child->windowIcon());
    // A child is closed by its own commands and always fills the frame: no system menu, no
    // minimise, restore or close buttons.
    sub->setSystemMenu(nullptr);
    sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    connect(child, &QObject::destroyed, this, [this] { showMenusOf(nullptr); refreshMenus(); });
    if (auto *mw = qobject_cast<QMainWindow *>(child))
        mw->menuBar()->setVisible(false);
    sub->showMaximized();
    showMenusOf(child);
    return sub;
}

QMdiSubWindow *MdiFrame::subWindowOf(const QWidget *child) const
{
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        if (sub->widget() == child)
            return sub;
    }
    return nullptr;
}

void MdiFrame::setOwnMenus(const QList<QMenu *> &menus)
{
    ownMenus_ = menus;
    refreshMenus();
}

void MdiFrame::refreshMenus()
{
    if (dying_)
        return;
    QMdiSubWindow *sub = area_->currentSubWindow();
    showMenusOf(sub ? sub->widget() : nullptr);
}

void MdiFrame::showMenusOf(QWidget *child)
{
    if (dying_)
        return;
    QList<QAction *> actions;
    auto *mw = qobject_cast<QMainWindow *>(child);
    if (mw && mw->menuWidget()) {
        mw->menuBar()->setVisible(false);
        actions = mw->menuBar()->actions();
    }
    if (actions.isEmpty()) {
        for (QMenu *m : ownMenus_)
            actions << m->menuAction();
    }
    QMenuBar *bar = menuBar();
    if (bar->actions() == actions)
        return;
    bar->clear();
    for (QAction *a : actions)
        bar->addAction(a);
}
