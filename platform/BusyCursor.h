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
};
