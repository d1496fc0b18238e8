#include "MinimisedModals.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Windows the user sees and works in; popups, tooltips and the splash screen come and go.
bool ordinaryWindow(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool modalWindow(const QWidget *w) { return w->isWindow() && ordinaryWindow(w) && w->windowModality() != Qt::NonModal; }

// The window that owns w (the one its parent lies in), if any.
QWidget *ownerOf(const QWidget *w)
{
    QWidget *parent = w->parentWidget();
    return parent ? parent->window() : nullptr;
}

bool owns(const QWidget *owner, const QWidget *w)
{
    for (const QWidget *o = ownerOf(w); o; o = ownerOf(o)) {
        if (o == owner)
            return true;
    }
    return false;
}

// Whether modal keeps window from input, as Qt decides it. What the modal window owns (its own
// message boxes) lies above it, and so does a modal window shown after it; a window-modal one
// blocks only the windows that own it.
bool blocks(const QWidget *modal, const QWidget *window, const QWidgetList &modals)
{
    if (window == modal || owns(modal, window))
        return false;
    if (modals.indexOf(window) > modals.indexOf(modal))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    return owns(window, modal);
}

// The modal windows that block a window shown, or one of them (a message box over a minimised
// About box that blocks the frame): they belong above it. modals in the order they were shown.
QWidgetList blockingSet(const QWidgetList &modals, const QWidgetList &shown)
{
    QWidgetList blocking;
    for (bool more = true; more;) {
        more = false;
        for (QWidget *modal : modals) {
            if (blocking.contains(modal))
                continue;
            const auto blocked = [&](const QWidget *w) { return blocks(modal, w, modals); };
            if (std::any_of(shown.begin(), shown.end(), blocked) || std::any_of(blocking.begin(), blocking.end(), blocked)) {
                blocking.append(modal);
                more = true;
            }
        }
    }
    return blocking;
}

// One for the application, gone with it.
QPointer<MinimisedModals> &installed()
{
    static QPointer<MinimisedModals> rule;
    return rule;
}

} // namespace

MinimisedModals::MinimisedModals(QObject *parent)
    : QObject(parent)
{
    // Long enough for a window manager to have minimised or restored a whole group, and for the
    // focus to have gone where it goes.
    quiet_.setSingleShot(true);
    quiet_.setInterval(250);
    connect(&quiet_, &QTimer::timeout, this, &MinimisedModals::showBlockingModals);
    setWindowSystem(WindowSystem::forApplication());
}

void MinimisedModals::install()
{
    // Watches every object of the program: the dialogs Qt makes inside its static functions and
    // the message boxes are reached too.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installed())
        return;
    installed() = new MinimisedModals(app);
    app->installEventFilter(installed());
}

MinimisedModals *MinimisedModals::instance() { return installed(); }

bool MinimisedModals::checkDue() const { return quiet_.isActive(); }

void MinimisedModals::setQuietTime(int ms) { quiet_.setInterval(ms); }

void MinimisedModals::checkNow()
{
    if (!quiet_.isActive())
        return;
    quiet_.stop();
    showBlockingModals();
}

std::unique_ptr<WindowSystem> MinimisedModals::setWindowSystem(std::unique_ptr<WindowSystem> windowSystem)
{
    std::swap(windowSystem_, windowSystem);
    // A modal window may wait for the focus to leave another program, and one the window manager
    // left below a window it blocks is raised once the program has the focus.
    windowSystem_->watchFocus([this] { lookAgain(); });
    shownOrder_.removeAll(nullptr);
    windowSystem_->follow(!shownOrder_.isEmpty());
    return windowSystem;
}

bool MinimisedModals::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            lookAgain();
        break;
    case QEvent::Show:
        // Shown by the program, not back from the window manager.
        if (!event->spontaneous() && watched->isWidgetType() && modalWindow(static_cast<QWidget *>(watched))) {
            auto *w = static_cast<QWidget *>(watched);
            shownOrder_.removeAll(w);
            shownOrder_.append(w);
            windowSystem_->follow(true);
        }
        break;
    case QEvent::Hide:
        // Closed by the program: the last one closed, the window system follows nothing more.
        if (!event->spontaneous() && watched->isWidgetType() && modalWindow(static_cast<QWidget *>(watched)))
            lookAgain();
        break;
    case QEvent::ApplicationStateChange:
        lookAgain();
        break;
    default:
        break;
    }
    return false;
}

void MinimisedModals::lookAgain()
{
    attempts_ = 0;
    quiet_.start();
}

void MinimisedModals::showBlockingModals()
{
    shownOrder_.removeAll(nullptr);
    QWidgetList modals;
    for (QWidget *w : std::as_const(shownOrder_)) {
        if (w->isVisible() && modalWindow(w))
            modals.append(w);
    }
    // Most focus moves find no modal window open: nothing to ask the window system.
    if (modals.isEmpty()) {
        windowSystem_->follow(false);
        return;
    }
    const WindowSystem &system = *windowSystem_;
    QWidgetList shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (ordinaryWindow(w) && w->isVisible() && !system.minimised(w))
            shown.append(w);
    }
    const QWidgetList blocking = blockingSet(modals, shown);
    if (blocking.isEmpty())
        return;
    const WindowSystem::Focus focus = system.focus();
    // Shown again, or raised, it would come between the user and the program they work in;
    // it waits for the focus to move.
    if (focus == WindowSystem::Focus::AnotherProgram)
        return;
    // Where nobody holds the focus, the top modal window takes it only if the program held it
    // last: the window manager left it nowhere after it minimised the program's window.
    const bool programsFocus = focus == WindowSystem::Focus::ThisProgram || focus == WindowSystem::Focus::NobodyAfterThisProgram;
    bool restoring = false;
    // In the order they were shown, so the last lies on top. The window manager may bring one
    // back anywhere, or leave one below a window it blocks when that one comes back.
    for (QWidget *modal : std::as_const(modals)) {
        if (!blocking.contains(modal))
            continue;
        const bool wasMinimised = system.minimised(modal);
        if (wasMinimised) {
            windowSystem_->restore(modal);
            restoring = true;
        }
        const auto over = [&](const QWidget *w) { return blocks(modal, w, modals) && system.stackedBelow(modal, w); };
        if (wasMinimised || std::any_of(shown.begin(), shown.end(), over) || std::any_of(blocking.begin(), blocking.end(), over))
            modal->raise();
    }
    QWidget *top = QApplication::activeModalWidget();
    const bool activating = programsFocus && blocking.contains(top) && !system.holdsFocus(top);
    if (activating)
        windowSystem_->activate(top);
    // The window manager may refuse a restore or an activation, or undo it: look again once it
    // has had its say, a few times, and then only after something changes.
    if ((restoring || activating) && ++attempts_ < maxAttempts)
        quiet_.start();
}
