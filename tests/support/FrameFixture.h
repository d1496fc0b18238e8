#pragma once

#include "MainFrame.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "Switcher.h"
#include "TestEnv.h"

#include <functional>
#include <optional>

// The program as its windows see it: shared state with scripted dialogs, the switcher and the
// main frame, shown. EndProgram only counts.
struct FrameFixture {
    TestEnv env;
    ScriptedDialogs dialogs;
    Shared shared;
    Switcher switcher{shared};
    MDIForm1 *frame = nullptr;
    int ended = 0;

    explicit FrameFixture(bool showFrame = true);
    ~FrameFixture();
    FrameFixture(const FrameFixture &) = delete;
    FrameFixture &operator=(const FrameFixture &) = delete;

    // Sets FromWindow (when given) and ToWindow, and switches.
    void go(qint16 to, std::optional<qint16> from = std::nullopt);

    // A plain window in the designer's place.
    void registerDesignerStandIn();
    // A dialog that runs onOpen when it loads and closes as soon as it is shown.
    void registerClosingDialog(qint16 code, std::function<void(Shared &)> onOpen = {});
};
