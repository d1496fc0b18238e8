#pragma once

#include <QString>
#include <functional>
#include <optional>

// The calculator's own variables; they outlive the window (the switcher keeps them).
struct CalcState {
    double Accumulator = 0;
    qint16 PendingOp = 0; // 0 none, 1 add, 2 subtract, 3 multiply, 4 divide
    bool NewEntry = false;
    double MemoryValue = 0;
};

// What a key of the calculator does.
enum class CalcKey {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Add, Subtract, Multiply, Divide,
    Equals, Point, Sign, Clear, ClearEntry, Backspace,
    Memory, RecallMemory, AddMemory, ClearMemory,
};

// Four-function arithmetic, strictly left to right, over a 12-character display that is the
// only home of the number being entered. Works on a CalcState it does not own.
class CalcEngine final {
public:
    static constexpr int DisplayLength = 12;

    explicit CalcEngine(CalcState &state);

    QString display() const { return display_; }
    // Any text (typed, pasted); kept to its first 12 characters.
    void setDisplay(const QString &text);

    void digit(int d);
    void point();
    void operate(int op); // 1 to 4
    void equals();
    void sign();
    void clearEntry();
    void clear();
    void backspace();
    void memoryStore();
    void memoryRecall();
    void memoryAdd();
    void memoryClear();

    void press(CalcKey key);

    // Sounds when "." meets a display that already has one.
    std::function<void()> onBeep;

    // The keyboard tables: a typed character, a released key's code.
    static std::optional<CalcKey> fromCharacter(QChar c);
    static std::optional<CalcKey> fromKeyCode(int code);

    // Display text to number: empty is 0; nullopt when it is not a finite number.
    static std::optional<double> readNumber(const QString &text);
    // Number to display text: at most 15 significant digits, no trailing zeros, exponent form
    // for very large or small magnitudes, kept within 12 characters.
    static QString showNumber(double value);

private:
    // Equals' steps; false when they failed (the display is then empty).
    bool evaluate();
    void show(const QString &text);

    CalcState &state_;
    QString display_;
};
