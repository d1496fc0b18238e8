/*
 * Tests the calculator engine by driving it with scripted key presses and checking its display,
 * its shared state and its beeps, and by calling its number formatting and parsing helpers
 * directly. The run helper turns each script token into a button press, a typed character, a key
 * code or a pasted display text. The keys rows each start from a fresh CalcState and compare the
 * accumulator, pending operator, memory and beep count, skipping any expectation left empty or set
 * to -1. Separate tests check that the state kept in CalcState outlives an engine, and that
 * showNumber and readNumber round-trip.
 */
#include "CalculatorEngine.h"
#include "TestEnv.h"

#include <QTest>
#include <cmath>

namespace {

// Runs a script of space-separated keys: digits and points ("10", "2.5") enter one key each,
// "+", "-", "*", "/", "=", ".", "+/-", "C", "CE", "BS", "M", "RM", "M+", "CM" are the buttons,
// "k:x" types a character, "k:CR" types Enter, "code:96" releases a key by its code, and
// "paste:text" puts text into the display as a paste would.
void run(CalcEngine &engine, const QString &script)
{
    // Every name here is looked up before the other token forms, so a lone "." or "-" is pressed
    // as a button and never reaches the digit loop.
    static const QHash<QString, CalcKey> buttons{
        {QStringLiteral("+"), CalcKey::Add},          {QStringLiteral("-"), CalcKey::Subtract},
        {QStringLiteral("*"), CalcKey::Multiply},     {QStringLiteral("/"), CalcKey::Divide},
        {QStringLiteral("="), CalcKey::Equals},       {QStringLiteral("."), CalcKey::Point},
        {QStringLiteral("+/-"), CalcKey::Sign},       {QStringLiteral("C"), CalcKey::Clear},
        {QStringLiteral("CE"), CalcKey::ClearEntry},  {QStringLiteral("BS"), CalcKey::Backspace},
        {QStringLiteral("M"), CalcKey::Memory},       {QStringLiteral("RM"), CalcKey::RecallMemory},
        {QStringLiteral("M+"), CalcKey::AddMemory},   {QStringLiteral("CM"), CalcKey::ClearMemory},
    };
    // SkipEmptyParts means doubled spaces in a script yield no empty token, so the digit loop
    // never sees an empty string.
    for (const QString &token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (buttons.contains(token)) {
            engine.press(buttons.value(token));
        } else if (token.startsWith(QLatin1String("k:"))) {
            const QString t = token.mid(2);
            // "k:CR" exists because a space-separated script cannot carry Enter itself; any other
            // token uses only its first character after the prefix.
            const QChar c = t == QLatin1String("CR") ? QChar(u'\r') : t.at(0);
            if (const auto key = CalcEngine::fromCharacter(c))
                engine.press(*key);
        } else if (token.startsWith(QLatin1String("code:"))) {
            // A character or code that fromCharacter or fromKeyCode does not map gives an empty
            // optional and is ignored; rows 144 and 147 expect exactly that.
            if (const auto key = CalcEngine::fromKeyCode(token.mid(5).toInt()))
                engine.press(*key);
        } else if (token.startsWith(QLatin1String("paste:"))) {
            // Setting the display directly reaches texts that key presses cannot build, such as
            // "-5", "abc" or "1E+300", so the engine's parsing of bad or extreme text can be
            // tested.
            engine.setDisplay(token.mid(6));
        } else {
            // Tokens such as "2.5" are pressed one character at a time: '.' becomes Point and a
            // digit d becomes Digit0 plus d, giving Digit2, Point, Digit5.
            for (const QChar c : token)
                engine.press(c == QLatin1Char('.') ? CalcKey::Point : CalcKey(int(CalcKey::Digit0) + c.digitValue()));
        }
    }
}

// "inf", "nan" or a number, as the expected accumulator and memory are written.
bool sameValue(double actual, const QString &expected)
{
    // std::isinf accepts infinity of either sign, so "inf" does not check the sign.
    if (expected == QLatin1String("inf"))
        return std::isinf(actual);
    // NaN never compares equal to anything, itself included, so it needs its own check.
    if (expected == QLatin1String("nan"))
        return std::isnan(actual);
    // Equality is exact, so "9.9999999999" only passes if the engine stores the value parsed from
    // the cut display text and not 10/3*3.
    return actual == expected.toDouble();
}

} // namespace

class TestCalcEngine : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function, as QtTest calls initTestCase first.
    void initTestCase() { initTestProcess(); }

    // Every row starts from the state of a first use: accumulator 0, nothing pending, memory 0.
    // Empty expectations for accumulator or memory are not checked; pending -1 likewise.
    void keys_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("accumulator");
        // The PendingOp values these rows expect are 0 after "=", 1 after "+", 3 after "*" and 4
        // after "/".
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<int>("beeps");

        // Evaluated as typed: 2+3 gives 5, then 5*4 gives 20.
        QTest::newRow("left to right, no precedence") << "2 + 3 * 4 =" << "20" << "20" << 0 << "" << 0;
        QTest::newRow("operator then equals repeats the value") << "7 + =" << "14" << "14" << 0 << "" << 0;
        // The second "+" evaluates 7+7=14 and leaves Add (1) pending.
        QTest::newRow("operator twice repeats the value") << "7 + +" << "14" << "14" << 1 << "" << 0;
        QTest::newRow("equals on empty display at first use") << "=" << "0" << "0" << 0 << "" << 0;
        QTest::newRow("leading zeros stay") << "0 5" << "05" << "" << -1 << "" << 0;
        // 1/0 leaves the accumulator infinite and the display empty, and the divide (4) stays
        // pending.
        QTest::newRow("divide by zero empties, keeps pending") << "1 / 0 =" << "" << "inf" << 4 << "" << 0;
        QTest::newRow("C after divide by zero clears") << "1 / 0 = C" << "" << "0" << 0 << "" << 0;
        QTest::newRow("0 / 0") << "0 / 0 =" << "" << "nan" << 4 << "" << 0;
        // "3." plus ten threes is exactly twelve characters.
        QTest::newRow("result cut to 12 characters") << "10 / 3 =" << "3.3333333333" << "" << 0 << "" << 0;
        // The "*" reads the shown 3.3333333333 back, so the product is 9.9999999999, not 10.
        QTest::newRow("next operator reads the cut result back") << "10 / 3 = * 3 =" << "9.9999999999" << "9.9999999999" << 0 << "" << 0;
        // The minus sign takes one of the twelve characters, leaving nine threes after the point.
        QTest::newRow("negative result cut") << "10 +/- / 3 =" << "-3.333333333" << "" << 0 << "" << 0;
        QTest::newRow("thirteenth digit dropped") << "123456789012 3" << "123456789012" << "" << -1 << "" << 0;
        QTest::newRow("point on a display with one beeps") << "1.5 ." << "1.5" << "" << -1 << "" << 1;
        QTest::newRow("point right after a result beeps") << "5 / 2 = ." << "2.5" << "2.5" << 0 << "" << 1;
        QTest::newRow("point starts a new entry") << "5 + . 5 =" << "5.5" << "5.5" << 0 << "" << 0;
        QTest::newRow("backspace on -5") << "paste:-5 BS" << "0" << "" << -1 << "" << 0;
        QTest::newRow("backspace on 12") << "12 BS" << "1" << "" << -1 << "" << 0;
        QTest::newRow("backspace on 7") << "7 BS" << "0" << "" << -1 << "" << 0;
        QTest::newRow("backspace on empty") << "BS" << "0" << "" << -1 << "" << 0;
        QTest::newRow("backspace by Backspace key code") << "123 code:8" << "12" << "" << -1 << "" << 0;
        QTest::newRow("backspace by Delete key code") << "123 code:46" << "12" << "" << -1 << "" << 0;
        QTest::newRow("CE empties the display only") << "5 + 12 CE" << "" << "5" << 1 << "" << 0;
        QTest::newRow("keyboard c is CE, not C") << "5 + 12 k:c" << "" << "5" << 1 << "" << 0;
        QTest::newRow("keyboard C is CE too") << "5 + 12 k:C 3 =" << "8" << "8" << 0 << "" << 0;
        QTest::newRow("sign on 5") << "5 +/-" << "-5" << "" << -1 << "" << 0;
        QTest::newRow("sign twice") << "5 +/- +/-" << "5" << "" << -1 << "" << 0;
        QTest::newRow("sign on -123") << "paste:-123 +/-" << "123" << "" << -1 << "" << 0;
        // After a result, the sign key starts a new entry holding just "-", while the accumulator
        // keeps 5.
        QTest::newRow("sign after a result starts -") << "2 + 3 = +/-" << "-" << "5" << 0 << "" << 0;
        QTest::newRow("sign after a result, then 3") << "2 + 3 = +/- 3" << "-3" << "5" << 0 << "" << 0;
        // Prepending "-" to twelve digits would make thirteen characters, so the last digit is
        // dropped.
        QTest::newRow("sign keeps 12 characters") << "123456789012 +/-" << "-12345678901" << "" << -1 << "" << 0;
        // M reads the empty display as 0, as readNumber reads "", so memory drops from 7 to 0.
        QTest::newRow("M on empty display stores 0") << "paste:7 M+ CE M" << "" << "" << -1 << "0" << 0;
        QTest::newRow("RM after CM shows 0") << "5 M CM RM" << "0" << "" << -1 << "0" << 0;
        QTest::newRow("M then M+") << "5 M CE 3 M+ RM" << "8" << "" << -1 << "8" << 0;
        QTest::newRow("RM keeps entering: next digit appended") << "5 M CE RM 1" << "51" << "" << -1 << "5" << 0;
        QTest::newRow("x multiplies") << "6 k:x 7 =" << "42" << "42" << 0 << "" << 0;
        QTest::newRow("X multiplies") << "6 k:X 7 k:=" << "42" << "42" << 0 << "" << 0;
        QTest::newRow("Enter evaluates") << "6 k:* 7 k:CR" << "42" << "42" << 0 << "" << 0;
        QTest::newRow("typed digits, minus and divide") << "k:9 k:- k:1 k:/ k:4 k:=" << "2" << "2" << 0 << "" << 0;
        QTest::newRow("other characters do nothing") << "1 k:a k:% k:, 2" << "12" << "" << -1 << "" << 0;
        QTest::newRow("keypad codes") << "code:97 code:107 code:98 code:106 code:99 code:108" << "9" << "9" << 0 << "" << 0;
        QTest::newRow("keypad point, subtract, divide") << "code:101 code:110 code:101 code:109 code:96 code:110 code:101 code:111 code:98 =" << "2.5" << "2.5" << 0 << "" << 0;
        QTest::newRow("unknown key code does nothing") << "4 code:65 code:13" << "4" << "" << -1 << "" << 0;
        QTest::newRow("pasted text that is not a number") << "5 + paste:abc =" << "" << "5" << 1 << "" << 0;
        QTest::newRow("minus alone is no number") << "5 + paste:- =" << "" << "5" << 1 << "" << 0;
        QTest::newRow("point alone is no number") << "5 + . =" << "" << "5" << 1 << "" << 0;
        // "1,000" does not parse, so "=" fails: the display empties and the accumulator stays 0.
        QTest::newRow("group separators are no number") << "paste:1,000 =" << "" << "0" << 0 << "" << 0;
        QTest::newRow("pasted infinity is no number") << "paste:inf =" << "" << "0" << 0 << "" << 0;
        // Reading "abc" fails, yet "*" (3) still replaces the pending "+" and the accumulator
        // keeps 5.
        QTest::newRow("failed operator still becomes pending") << "5 + paste:abc *" << "" << "5" << 3 << "" << 0;
        // "*" then "=" repeats the value, 1e300*1e300, which overflows to infinity.
        QTest::newRow("overflow empties, keeps infinity") << "paste:1E+300 * =" << "" << "inf" << 3 << "" << 0;
        // Infinity times 2 is still infinite, so this "=" fails too and the display stays empty.
        QTest::newRow("after overflow the next equals fails too") << "paste:1E+300 * = 2 =" << "" << "inf" << 3 << "" << 0;
        QTest::newRow("M with a bad display keeps memory") << "4 M paste:x M" << "" << "" << -1 << "4" << 0;
        // The first M+ gives 2e308, which overflows, and the second keeps the infinite memory.
        QTest::newRow("M+ overflow keeps the infinite sum") << "paste:1E+308 M M+ M+" << "" << "" << -1 << "inf" << 0;
        QTest::newRow("RM of an infinite memory shows nothing") << "paste:1E+308 M M+ RM" << "" << "" << -1 << "inf" << 0;
        // 1e-600 underflows to 0, which is shown as an ordinary result.
        QTest::newRow("underflow is no error") << "paste:1E-300 * paste:1E-300 =" << "0" << "0" << 0 << "" << 0;
        // The accumulator keeps the exact product 123456789000000, while the display rounds it to
        // seven significant digits.
        QTest::newRow("large result keeps its magnitude") << "123456789 * 1000000 =" << "1.234568E+14" << "123456789000000" << 0 << "" << 0;
        // The "/" reads the shown 1.234568E+14 back, so the quotient is 123456800, not 123456789.
        QTest::newRow("exponent result reads back") << "123456789 * 1000000 = / 1000000 =" << "123456800" << "123456800" << 0 << "" << 0;
        QTest::newRow("small result in exponent form") << "1 / 10000000 =" << "1E-07" << "" << 0 << "" << 0;
        // 0 times -1 is negative zero, which must still be shown as "0".
        QTest::newRow("no negative zero") << "0 * paste:-1 =" << "0" << "0" << 0 << "" << 0;
    }
    void keys()
    {
        QFETCH(QString, script);
        QFETCH(QString, display);
        QFETCH(QString, accumulator);
        QFETCH(int, pending);
        QFETCH(QString, memory);
        QFETCH(int, beeps);
        CalcState state;
        CalcEngine engine(state);
        int beeped = 0;
        // beeped is captured by reference, so every onBeep call during run is counted.
        engine.onBeep = [&] { ++beeped; };
        run(engine, script);
        QCOMPARE(engine.display(), display);
        if (!accumulator.isEmpty())
            QVERIFY2(sameValue(state.Accumulator, accumulator), qPrintable(QString::number(state.Accumulator, 'g', 17)));
        if (pending >= 0)
            QCOMPARE(int(state.PendingOp), pending);
        if (!memory.isEmpty())
            QVERIFY2(sameValue(state.MemoryValue, memory), qPrintable(QString::number(state.MemoryValue, 'g', 17)));
        QCOMPARE(beeped, beeps);
    }

    // The state belongs to the window's record, not to the engine: a second engine on the same
    // state carries on with an empty display.
    void stateOutlivesTheEngine()
    {
        CalcState state;
        {
            CalcEngine first(state);
            // Memory becomes 6; 2+3 makes the accumulator 5 and leaves "*" pending with a new
            // entry due.
            run(first, "6 M CE 2 + 3 *");
        }
        QCOMPARE(state.Accumulator, 5.0);
        QCOMPARE(int(state.PendingOp), 3);
        QVERIFY(state.NewEntry);
        QCOMPARE(state.MemoryValue, 6.0);
        CalcEngine second(state);
        // The display is not part of CalcState, so a new engine starts with it empty.
        QCOMPARE(second.display(), QString());
        run(second, "4 =");
        // The pending multiply carries over: 5*4 gives 20.
        QCOMPARE(second.display(), QStringLiteral("20"));
        run(second, "RM");
        QCOMPARE(second.display(), QStringLiteral("6"));
    }

    void showNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("integer") << 20.0 << "20";
        QTest::newRow("no trailing zeros") << 2.5 << "2.5";
        // 0.1+0.2 is 0.30000000000000004 in binary, which rounds to 0.3 at 15 significant digits.
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("fraction cut") << 10.0 / 3.0 << "3.3333333333";
        QTest::newRow("twelve integer digits") << 123456789012.0 << "123456789012";
        // Twelve integer digits fill the display, so the fraction .5 is dropped.
        QTest::newRow("twelve digits and a fraction") << 123456789012.5 << "123456789012";
        QTest::newRow("thirteen integer digits") << 1234567890123.0 << "1.234568E+12";
        QTest::newRow("exponent form") << 1e15 << "1E+15";
        QTest::newRow("long exponent form shortened") << 1.2345678901234567e17 << "1.234568E+17";
        QTest::newRow("negative three-digit exponent") << -1.5e-100 << "-1.5E-100";
        // The mantissa is cut to four decimals so that "-1.2346E-100" fits in twelve characters.
        QTest::newRow("long negative exponent form") << -1.2345678901234567e-100 << "-1.2346E-100";
        QTest::newRow("small") << 0.0001 << "0.0001";
        QTest::newRow("smaller") << 0.00001 << "1E-05";
        QTest::newRow("infinity") << qInf() << "";
        QTest::newRow("not a number") << qQNaN() << "";
    }
    void showNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QString shown = CalcEngine::showNumber(value);
        QCOMPARE(shown, text);
        QVERIFY(shown.size() <= CalcEngine::DisplayLength);
        // What is shown reads back as the value to at least five significant digits.
        if (!shown.isEmpty()) {
            const auto back = CalcEngine::readNumber(shown);
            QVERIFY(back);
            // The tolerance is relative to the value, so a zero value must read back exactly.
            QVERIFY(std::fabs(*back - value) <= std::fabs(value) * 1e-4);
        }
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("empty is 0") << "" << true << 0.0;
        QTest::newRow("digits") << "05" << true << 5.0;
        QTest::newRow("negative") << "-5" << true << -5.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("exponent") << "1.5E+20" << true << 1.5e20;
        QTest::newRow("minus alone") << "-" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("group separator") << "1,000" << false << 0.0;
        QTest::newRow("too large") << "1E+999" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The result is an optional, so failed parses carry no value; the value column is compared
        // only when ok is true.
        const std::optional<double> got = CalcEngine::readNumber(text);
        QCOMPARE(bool(got), ok);
        if (ok)
            QCOMPARE(*got, value);
    }
};

// Generates a main with a QCoreApplication, so no GUI is needed; the moc include below supplies
// the Q_OBJECT code for a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestCalcEngine)
#include "tst_calculatorengine.moc"
