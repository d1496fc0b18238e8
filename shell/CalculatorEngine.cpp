/*
 * Runs the calculator's arithmetic and keyboard mapping over a CalcState it borrows: press() turns
 * a key into one of the operation methods, each of which edits the 12-character display and the
 * shared state. Typed characters and released key codes reach press() through fromCharacter and
 * fromKeyCode. readNumber turns the display into a number before every calculation or memory step,
 * and showNumber turns results back into display text. Every change to the display goes through
 * show(), so nothing longer than 12 characters is ever kept.
 */
#include "CalculatorEngine.h"

#include <QLocale>
#include <cmath>

CalcEngine::CalcEngine(CalcState &state)
    : state_(state)
{
}

// Extra characters are dropped, not rejected, so a thirteenth digit typed into a full display
// simply vanishes.
void CalcEngine::setDisplay(const QString &text) { display_ = text.left(DisplayLength); }

void CalcEngine::show(const QString &text) { setDisplay(text); }

void CalcEngine::digit(int d)
{
    const QString text = QString::number(d);
    // After a result or an operator, the first digit replaces the display instead of being
    // appended to it.
    if (state_.NewEntry) {
        show(text);
        state_.NewEntry = false;
    } else {
        show(display_ + text);
    }
}

void CalcEngine::point()
{
    // This check runs before the NewEntry one, so a result such as "1.5" still on the display
    // makes "." beep instead of starting a new entry.
    if (display_.contains(QLatin1Char('.'))) {
        if (onBeep)
            onBeep();
        return;
    }
    if (state_.NewEntry) {
        show(QStringLiteral("."));
        state_.NewEntry = false;
    } else {
        show(display_ + QLatin1Char('.'));
    }
}

bool CalcEngine::evaluate()
{
    const std::optional<double> x = readNumber(display_);
    if (!x) {
        show(QString());
        return false;
    }
    double &acc = state_.Accumulator;
    // The display is the right operand and the accumulator the left: with Accumulator 10,
    // PendingOp 2 and display "4", the accumulator becomes 6 and "6" is shown.
    switch (state_.PendingOp) {
    case 1: acc = *x + acc; break;
    case 2: acc = acc - *x; break;
    case 3: acc = *x * acc; break;
    case 4: acc = acc / *x; break;
    default: acc = *x; break;
    }
    // Division by zero, 0 / 0 and overflow leave a value that is not finite; it stays stored.
    if (!std::isfinite(acc)) {
        // On this path PendingOp and NewEntry are left as they were.
        show(QString());
        return false;
    }
    state_.PendingOp = 0;
    state_.NewEntry = true;
    show(showNumber(acc));
    return true;
}

void CalcEngine::equals() { evaluate(); }

void CalcEngine::operate(int op)
{
    // Applying the previous operator first gives strict left-to-right order: "2 + 3 *" shows 5 at
    // the "*" and then waits for the next operand. The new operator is set even when evaluate
    // failed.
    evaluate();
    state_.PendingOp = qint16(op);
    state_.NewEntry = true;
}

void CalcEngine::sign()
{
    if (state_.NewEntry) {
        show(QStringLiteral("-"));
        state_.NewEntry = false;
    } else if (display_.startsWith(QLatin1Char('-'))) {
        show(display_.mid(1));
    } else {
        // show() cuts the result to 12 characters, so "123456789012" becomes "-12345678901".
        show(QLatin1Char('-') + display_);
    }
}

void CalcEngine::clearEntry() { show(QString()); }

void CalcEngine::clear()
{
    clearEntry();
    // Memory and NewEntry are not touched by a full clear.
    state_.Accumulator = 0;
    state_.PendingOp = 0;
}

void CalcEngine::backspace()
{
    const int n = int(display_.size());
    // A single character, or a minus sign with one digit, leaves "0" instead of an empty display
    // or a lone "-"; an empty display also becomes "0".
    if (n <= 1 || (n <= 2 && display_.startsWith(QLatin1Char('-'))))
        show(QStringLiteral("0"));
    else
        show(display_.left(n - 1));
}

void CalcEngine::memoryStore()
{
    // An empty display stores 0, since readNumber reads it as 0.
    if (const std::optional<double> x = readNumber(display_))
        state_.MemoryValue = *x;
    else
        show(QString());
}

void CalcEngine::memoryRecall() { show(showNumber(state_.MemoryValue)); }

void CalcEngine::memoryAdd()
{
    const std::optional<double> x = readNumber(display_);
    if (!x) {
        show(QString());
        return;
    }
    state_.MemoryValue = *x + state_.MemoryValue;
    // A sum that overflows stays in memory; only the display is emptied.
    if (!std::isfinite(state_.MemoryValue))
        show(QString());
}

void CalcEngine::memoryClear() { state_.MemoryValue = 0; }

void CalcEngine::press(CalcKey key)
{
    switch (key) {
    case CalcKey::Digit0: case CalcKey::Digit1: case CalcKey::Digit2: case CalcKey::Digit3:
    case CalcKey::Digit4: case CalcKey::Digit5: case CalcKey::Digit6: case CalcKey::Digit7:
    case CalcKey::Digit8: case CalcKey::Digit9:
        // Relies on Digit0 to Digit9 being consecutive in CalcKey.
        digit(int(key) - int(CalcKey::Digit0));
        return;
    case CalcKey::Add: operate(1); return;
    case CalcKey::Subtract: operate(2); return;
    case CalcKey::Multiply: operate(3); return;
    case CalcKey::Divide: operate(4); return;
    case CalcKey::Equals: equals(); return;
    case CalcKey::Point: point(); return;
    case CalcKey::Sign: sign(); return;
    case CalcKey::Clear: clear(); return;
    case CalcKey::ClearEntry: clearEntry(); return;
    case CalcKey::Backspace: backspace(); return;
    case CalcKey::Memory: memoryStore(); return;
    case CalcKey::RecallMemory: memoryRecall(); return;
    case CalcKey::AddMemory: memoryAdd(); return;
    case CalcKey::ClearMemory: memoryClear(); return;
    }
}

std::optional<CalcKey> CalcEngine::fromCharacter(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return CalcKey(int(CalcKey::Digit0) + (c.unicode() - '0'));
    switch (c.unicode()) {
    case '+': return CalcKey::Add;
    case '-': return CalcKey::Subtract;
    case '*': case 'x': case 'X': return CalcKey::Multiply;
    case '/': return CalcKey::Divide;
    case '\r': case '=': return CalcKey::Equals;
    case '.': return CalcKey::Point;
    // Both cases clear only the entry; Sign and Clear have no character here.
    case 'C': case 'c': return CalcKey::ClearEntry;
    default: return std::nullopt;
    }
}

std::optional<CalcKey> CalcEngine::fromKeyCode(int code)
{
    // The ten consecutive codes map to Digit0 to Digit9 in order.
    if (code >= 96 && code <= 105)
        return CalcKey(int(CalcKey::Digit0) + (code - 96));
    switch (code) {
    case 106: return CalcKey::Multiply;
    case 107: return CalcKey::Add;
    case 108: return CalcKey::Equals;
    case 109: return CalcKey::Subtract;
    case 110: return CalcKey::Point;
    case 111: return CalcKey::Divide;
    // Two different codes both mean Backspace.
    case 8: case 46: return CalcKey::Backspace;
    default: return std::nullopt;
    }
}

std::optional<double> CalcEngine::readNumber(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    // The C locale makes "." the decimal point whatever the user's locale, and rejecting group
    // separators makes text such as "1,000" unreadable instead of 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {
// "1.50000E+20" -> "1.5E+20"
QString dropMantissaZeros(QString text)
{
    // Callers pass only 'E' format text, so e always finds the exponent.
    const int e = int(text.indexOf(QLatin1Char('E')));
    QString mantissa = text.left(e);
    const QString exponent = text.mid(e);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    return mantissa + exponent;
}
} // namespace

QString CalcEngine::showNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Also catches -0.0, which compares equal to 0.
    if (value == 0)
        return QStringLiteral("0"); // no "-0"
    // 15 significant digits; for 10 / 3 this gives "3.33333333333333", 16 characters, which is
    // then cut to 12 below.
    const QString text = QString::number(value, 'G', 15);
    if (text.size() <= DisplayLength)
        return text;
    // Cutting fraction digits only rounds the number down in magnitude: 10 / 3 shows
    // 3.3333333333. Cutting integer digits or the exponent would show another number, so
    // those get a shorter exponent form instead.
    const int dot = int(text.indexOf(QLatin1Char('.')));
    // Only when the integer part and the point fit in 12 characters is the fraction cut.
    if (!text.contains(QLatin1Char('E')) && dot >= 0 && dot <= DisplayLength)
        return text.left(DisplayLength);
    // Fewer decimals are tried until the text fits: 123456789012345 first gives
    // "1.2345678901235E+14" and fits at 6 decimals as "1.234568E+14".
    for (int decimals = 13; decimals >= 0; --decimals) {
        const QString e = dropMantissaZeros(QString::number(value, 'E', decimals));
        if (e.size() <= DisplayLength)
            return e;
    }
    return text.left(DisplayLength);
}
