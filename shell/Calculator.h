#pragma once

#include "CalculatorEngine.h"
#include "TiledDialog.h"
#include "ui_Calculator.h"

#include <QSet>
#include <array>

class QKeyEvent;
struct Shared;

// The always-on-top four-function calculator. Its accumulator, pending operator, new-entry
// flag and memory live with the switcher, so they survive closing it; the display starts empty.
//
// Keys: every typed character goes through the character table and every released key through
// the key-code table, wherever the focus is. A keypad key whose character the character table
// knows acts once, when it is typed; its release is not acted on again.
class calc1 final : public TiledDialog, public Ui::calc1 {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(calc1)
public:
    explicit calc1(Shared &shared, QWidget *parent = nullptr);

    std::array<QPushButton *, 10> cmdNumber{};
    std::array<QPushButton *, 5> cmdOperator{}; // Index 1 to 4

    const CalcState &state() const { return state_; }

    // The code a released key has in the key-code table (0 for keys it does not name).
    static int keyCode(const QKeyEvent *event);

public slots:
    void Form_Load();
    void setpostop();
    void cmdNumber_Click(int Index);
    void cmdDecimal_Click();
    void cmdOperator_Click(int Index);
    void cmdEquals_Click();
    void cmdPlusMinus_Click();
    void cmdClear_Click();
    void cmdClearEntry_Click();
    void Backspace();
    void Memory1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Form_KeyPress(QChar KeyAscii);
    void Form_KeyUp(int KeyCode);
    void txtDisplay_KeyPress(QChar KeyAscii);
    void txtDisplay_KeyUp(int KeyCode);
    void txtDisplay_Change();
    void txtDisplay_GotFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(CalcKey key);
    static CalcState &stateFor(Shared &shared, CalcState &fallback);

    CalcState ownState_;
    CalcState &state_;
    CalcEngine engine_;
    // Keypad keys already acted on by their character.
    QSet<int> typedKeypadKeys_;
};
