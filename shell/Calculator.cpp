/*
 * Puts a calculator window over a CalcEngine: each button and key becomes one CalcKey, and run
 * hands it to the engine together with what the display shows now, then writes the engine's
 * display back. The engine works on the switcher's CalcState for this window when Shared has a
 * switcher, else on the dialog's own. An event filter on the window and all its children sees keys
 * first: typed characters go to the KeyPress handlers, other keys to the KeyUp handlers as numeric
 * codes, and keypad characters are kept from running twice.
 */
#include "Calculator.h"

#include "Platform.h"
#include "Shared.h"
#include "Switcher.h"

#include <QKeyEvent>

CalcState &calc1::stateFor(Shared &shared, CalcState &fallback)
{
    // Returns a reference either way: the switcher's CalcState for WinCalculator, or fallback when
    // Shared has no switcher.
    return shared.switcher ? shared.switcher->windowState<CalcState>(WinCalculator) : fallback;
}

calc1::calc1(Shared &shared, QWidget *parent)
    : TiledDialog(shared, WinCalculator, TileBoxes::Calculator, parent)
    , state_(stateFor(shared, ownState_))
    , engine_(state_)
{
    setupUi(this);
    setClientSizeTwips(3495, 2925);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/program.png")));
    Picture1->hide();
    makePanel(Frame1);
    engine_.onBeep = [] { Platform::beep(); };

    cmdNumber = {cmdNumber_0, cmdNumber_1, cmdNumber_2, cmdNumber_3, cmdNumber_4,
                 cmdNumber_5, cmdNumber_6, cmdNumber_7, cmdNumber_8, cmdNumber_9};
    // Slot 0 stays empty so Index 1 to 4 match the operator buttons' numbers, as cmdOperator_Click
    // expects.
    cmdOperator = {nullptr, cmdOperator_1, cmdOperator_2, cmdOperator_3, cmdOperator_4};

    txtDisplay->setFont(formFont(QStringLiteral("Courier New"), 9.75, true));
    const QFont courier12 = formFont(QStringLiteral("Courier New"), 12, false);
    const QFont sans975 = formFont(QStringLiteral("MS Sans Serif"), 9.75, false);
    const QFont sansBold975 = formFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    const QFont sansBold825 = formFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i <= 9; ++i) {
        cmdNumber[i]->setFont(courier12);
        makeGraphical(cmdNumber[i]);
        // Each lambda captures its own i, so one handler serves all ten digits.
        connect(cmdNumber[i], &QPushButton::clicked, this, [this, i] { cmdNumber_Click(i); });
    }
    for (int i = 1; i <= 4; ++i) {
        cmdOperator[i]->setFont(sansBold975);
        makeGraphical(cmdOperator[i]);
        connect(cmdOperator[i], &QPushButton::clicked, this, [this, i] { cmdOperator_Click(i); });
    }
    // Replaces the font the loop above gave operator 3.
    cmdOperator[3]->setFont(formFont(QStringLiteral("MS Serif"), 9.75, true));
    cmdDecimal->setFont(courier12);
    makeGraphical(cmdDecimal);
    cmdPlusMinus->setFont(sans975);
    makeGraphical(cmdPlusMinus);
    cmdEquals->setFont(sansBold975);
    for (QPushButton *b : {cmdClear, cmdClearEntry, Memory1, Command1, Command2, Command3})
        b->setFont(sansBold825);
    // Four rows of six equal keys, whatever each caption needs.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        // Ignored size policies leave the size to the layout's equal stretches, so a long caption
        // cannot widen its column.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    for (int c = 0; c < keysLayout->columnCount(); ++c)
        keysLayout->setColumnStretch(c, 1);
    for (int r = 0; r < keysLayout->rowCount(); ++r)
        keysLayout->setRowStretch(r, 1);

    connect(cmdDecimal, &QPushButton::clicked, this, &calc1::cmdDecimal_Click);
    connect(cmdEquals, &QPushButton::clicked, this, &calc1::cmdEquals_Click);
    connect(cmdPlusMinus, &QPushButton::clicked, this, &calc1::cmdPlusMinus_Click);
    connect(cmdClear, &QPushButton::clicked, this, &calc1::cmdClear_Click);
    connect(cmdClearEntry, &QPushButton::clicked, this, &calc1::cmdClearEntry_Click);
    connect(Memory1, &QPushButton::clicked, this, &calc1::Memory1_Click);
    connect(Command1, &QPushButton::clicked, this, &calc1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &calc1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &calc1::Command3_Click);
    connect(txtDisplay, &QLineEdit::textChanged, this, &calc1::txtDisplay_Change);

    // Key preview: the window sees every key first, wherever the focus is.
    installEventFilter(this);
    // Only the children that exist now are filtered; a widget added later would not be.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    txtDisplay->setFocus();
    Form_Load();
}

void calc1::Form_Load() { setpostop(); }

void calc1::setpostop() { Platform::setTopmost(this); }

void calc1::run(CalcKey key)
{
    // The display may have been edited or pasted into since the last key.
    engine_.setDisplay(txtDisplay->text());
    // Press is called after setDisplay, so the key acts on what the display showed.
    engine_.press(key);
    txtDisplay->setText(engine_.display());
}

void calc1::cmdNumber_Click(int Index)
{
    // Other indexes do nothing. Index 7 gives the key seven after Digit0, which relies on Digit0
    // to Digit9 following each other in CalcKey.
    if (Index >= 0 && Index <= 9)
        run(CalcKey(int(CalcKey::Digit0) + Index));
}

void calc1::cmdOperator_Click(int Index)
{
    // Index 3 gives keys[2], Multiply.
    static constexpr CalcKey keys[] = {CalcKey::Add, CalcKey::Subtract, CalcKey::Multiply, CalcKey::Divide};
    if (Index >= 1 && Index <= 4)
        run(keys[Index - 1]);
}

void calc1::cmdDecimal_Click() { run(CalcKey::Point); }
void calc1::cmdEquals_Click() { run(CalcKey::Equals); }
void calc1::cmdPlusMinus_Click() { run(CalcKey::Sign); }
void calc1::cmdClear_Click() { run(CalcKey::Clear); }
void calc1::cmdClearEntry_Click() { run(CalcKey::ClearEntry); }
void calc1::Backspace() { run(CalcKey::Backspace); }
void calc1::Memory1_Click() { run(CalcKey::Memory); }
void calc1::Command1_Click() { run(CalcKey::RecallMemory); }
void calc1::Command2_Click() { run(CalcKey::AddMemory); }
void calc1::Command3_Click() { run(CalcKey::ClearMemory); }

// The window's keys go through the display's handlers, so both paths act alike.
void calc1::Form_KeyPress(QChar KeyAscii) { txtDisplay_KeyPress(KeyAscii); }
void calc1::Form_KeyUp(int KeyCode) { txtDisplay_KeyUp(KeyCode); }

void calc1::txtDisplay_KeyPress(QChar KeyAscii)
{
    if (const std::optional<CalcKey> key = CalcEngine::fromCharacter(KeyAscii))
        run(*key);
}

void calc1::txtDisplay_KeyUp(int KeyCode)
{
    if (const std::optional<CalcKey> key = CalcEngine::fromKeyCode(KeyCode))
        run(*key);
}

// Moves the cursor to the end without selecting, after each change and each time the display gets
// the focus.
void calc1::txtDisplay_Change() { txtDisplay->end(false); }
void calc1::txtDisplay_GotFocus() { txtDisplay->end(false); }

// Turns a Qt key into the numeric code fromKeyCode takes, 0 where there is none. Backspace and
// Delete map from anywhere on the keyboard; digits and operators map only with KeypadModifier, so
// keypad 7 gives 96 + 7 = 103 while the main row's 7 gives 0.
int calc1::keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Delete)
        return 46;
    if (!(event->modifiers() & Qt::KeypadModifier))
        return 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // The keypad's decimal key, whichever character the keyboard layout gives it.
    case Qt::Key_Period: case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

bool calc1::eventFilter(QObject *watched, QEvent *event)
{
    // Checked before the key tests and for every event type, so the display's focus still reaches
    // txtDisplay_GotFocus.
    if (watched == txtDisplay && event->type() == QEvent::FocusIn)
        txtDisplay_GotFocus();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return TiledDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Clipboard and window shortcuts, and focus moves, stay with the controls.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
        || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const QString text = key->text();
        if (text.isEmpty())
            return false; // arrows and the like: not a character
        const QChar c = text.at(0);
        // A keypad key whose character the engine takes is remembered, so that its release below
        // is swallowed instead of also running its key code.
        if ((key->modifiers() & Qt::KeypadModifier) && CalcEngine::fromCharacter(c))
            typedKeypadKeys_.insert(key->key());
        Form_KeyPress(c);
        // Consumed, so the character never reaches the display as typed text; only the engine
        // writes the display.
        return true;
    }
    // Auto-repeat releases are swallowed, so a held key runs its KeyUp action once, on the final
    // release.
    if (key->isAutoRepeat())
        return true;
    // Removal also clears the mark, so the next release of that key runs normally.
    if (typedKeypadKeys_.remove(key->key()))
        return true;
    // The release is consumed even when its code is 0 or runs no key.
    Form_KeyUp(keyCode(key));
    return true;
}
