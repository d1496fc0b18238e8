#pragma once

#include "WindowSystem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QWidget;

// The rule Platform::watchMinimisedModals() installs: a modal window of the program that gets
// minimised comes back where it would leave a window it blocks shown, but never while another
// program holds the focus. Tests reach the installed one to say when it checks and what the
// window system tells it.
class MinimisedModals final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinimisedModals)
public:
    // Installs the rule for every window of the application, once.
    static void install();
    // The installed rule, or null.
    static MinimisedModals *instance();

    // Whether the rule will check the windows once their states have held still: they
    // changed, the focus moved, or a restore is to be verified.
    bool checkDue() const;
    // How long the window states must hold still before the rule checks them (250 ms unless
    // set): a window manager may minimise or restore the windows of a group one by one.
    void setQuietTime(int ms);
    // The due check, at once.
    void checkNow();

    // The window system the rule asks; returns the one it asked before.
    std::unique_ptr<WindowSystem> setWindowSystem(std::unique_ptr<WindowSystem> windowSystem);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MinimisedModals(QObject *parent);
    // Something changed (a window's state, the focus): the windows are checked once they hold
    // still.
    void lookAgain();
    void showBlockingModals();

    QTimer quiet_;
    std::unique_ptr<WindowSystem> windowSystem_;
    // Restores made since the last change, and how many a window manager that keeps refusing
    // them is asked for.
    int attempts_ = 0;
    static constexpr int maxAttempts = 5;
    // The modal windows in the order they were shown: one blocks only those shown before it.
    QList<QPointer<QWidget>> shownOrder_;
};
