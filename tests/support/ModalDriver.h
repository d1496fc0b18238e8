#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs action on the modal window that the next call opens, as soon as it is up. Whatever
// happens, no modal window stays open longer than the timeout: it is closed and the step
// counts as failed. Nothing is left waiting once the call has returned.
class ModalDriver final {
public:
    using Action = std::function<void(QWidget *)>;

    // Returns the object name of the modal window that was driven ("" when none came up, or
    // "timeout" when it had to be closed).
    QString drive(const Action &action, const std::function<void()> &opener);
};
