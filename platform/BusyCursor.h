#pragma once

#include <QtGlobal>

// The wait cursor for as long as the object lives: put one around work that can take more
// than a moment (reading and writing files, printing, filling long lists), so that the user
// sees the program working. It comes back on every way out, errors and exceptions included.
// Show messages after the scope ends, so that they get the normal cursor.
class BusyCursor final {
public:
    BusyCursor();
    ~BusyCursor();
    Q_DISABLE_COPY_MOVE(BusyCursor)

    // True while a wait cursor is showing.
    static bool showing();
    // How many times a wait cursor has been put up so far.
    static int timesShown();
};

// Runs work under the wait cursor and returns what it returns, with the normal cursor back, so
// that a message about the result comes after it.
template<typename Work>
auto whileBusy(Work &&work) -> decltype(work())
{
    BusyCursor busy;
    return work();
}
