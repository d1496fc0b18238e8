#pragma once

#include <functional>
#include <memory>

class QWidget;

// What the minimised-modal rule asks of the window system: who holds the focus, how the window
// manager keeps the program's windows (minimised, stacked), and a restore. Tests put their own
// in its place.
class WindowSystem {
public:
    enum class Focus {
        // Nobody, and another program held it last, or that cannot be told.
        Nobody,
        // Nobody, and the program held it last: a window manager may focus no window after it
        // minimised the focused one (metacity, marco).
        NobodyAfterThisProgram,
        ThisProgram,
        AnotherProgram,
    };

    virtual ~WindowSystem() = default;

    // Who holds the keyboard focus. The program, too, once the user turned to it while the
    // window manager kept the focus where it was (one of its windows raised above the window
    // that holds the focus).
    virtual Focus focus() const = 0;
    // Whether window holds the focus, as the window manager reports it.
    virtual bool holdsFocus(const QWidget *window) const = 0;
    // As the window manager keeps it, which may differ from what Qt last heard.
    virtual bool minimised(const QWidget *window) const = 0;
    // Whether the window manager stacks window below other; false where that cannot be told.
    virtual bool stackedBelow(const QWidget *window, const QWidget *other) const = 0;
    // Asks for window to be shown again; the window manager may refuse or take its time.
    virtual void restore(QWidget *window) = 0;
    // Asks for window to take the focus.
    virtual void activate(QWidget *window) = 0;
    // From then on calls moved when focus() may have changed. Once, before anything else is
    // asked.
    virtual void watchFocus(std::function<void()> moved) = 0;
    // Whether the program has modal windows open. Only while it has, the window system follows
    // the focus, for NobodyAfterThisProgram and for moved, and asks the window server anything;
    // from the time it is told, it can tell who held the focus last.
    virtual void follow(bool modalsOpen) = 0;

    // The one for the window system the application shows its windows on.
    static std::unique_ptr<WindowSystem> forApplication();
};
