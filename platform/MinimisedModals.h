#pragma once

#include <QObject>
#include <QTimer>

// The rule Platform::watchMinimisedModals() installs: a modal window of the program that gets
// minimised comes back only where it would leave a window it blocks shown. Tests reach the
// installed one to say when it checks.
class MinimisedModals final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinimisedModals)
public:
    // Installs the rule for every window of the application, once.
    static void install();
    // The installed rule, or null.
    static MinimisedModals *instance();

    // Whether window states changed since the rule last checked them.
    bool checkDue() const;
    // How long the window states must hold still before the rule checks them (250 ms unless
    // set): a window manager may minimise or restore the windows of a group one by one.
    void setQuietTime(int ms);
    // The due check, at once.
    void checkNow();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MinimisedModals(QObject *parent);
    void restoreBlockingModals();

    QTimer quiet_;
};
