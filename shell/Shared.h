#pragma once

#include "SettingsRecords.h"

#include <QString>
#include <functional>
#include <optional>

class Dialogs;
class MdiFrame;
class Switcher;

// Window codes of the switcher's protocol.
enum WindowCodeValue : qint16 {
    WinTagloomer = 1,
    WinBrowserSet = 30,
    WinDesigner = 50,
    WinCalculator = 75,
    WinAbout = 77,
    WinMetaText = 94,
    WinEditor = 95,
    WinImage = 96,
    WinMailLink = 97,
    WinPageHead = 98,
};

// A window code that may not have been set yet; an unset code equals no number.
using WindowCode = std::optional<qint16>;

// The program's shared variables, one object made by main (or by a test) and handed to
// every window.
struct Shared {
    // Services
    Dialogs *dialogs = nullptr;
    Switcher *switcher = nullptr;
    MdiFrame *frame = nullptr;          // MDIForm1; null until the frame exists
    // Ends the program (the designer's and the editor's Exit, closing the frame).
    std::function<void()> EndProgram;

    // Window switcher
    WindowCode ToWindow;
    WindowCode FromWindow;
    qint16 ToolRequest = 0;

    // Numbered messages
    std::optional<qint16> MessageNo;
    std::optional<qint16> EditMsgNo;
    QString LastAnswer;

    // Settings and browser
    QString DefaultBrowser;
    QString BrowseFile;
    QString WorkFolder;
    qint16 StateWord = 0;
    StateRecord StateRec;
    SettingsRecord SettingsRec;
    // Where the settings were last read from or written to (the program folder, or the per-user
    // folder); empty when neither could be read.
    QString SettingsFolder;

    // Relative link path and the designer's page
    QString BasePath;
    QString TargetPath;
    QString RelPath;
    QString LogoFileName;
    QString FormFileName;

    // Editor
    QString DocFileName;
    bool Modified = false;
    QString UndoText;
    qint16 TagCode = 0;
    bool NewPageMode = false;
    QString MetaKind;
    QString ColorHex;
    QString ProjFolder;
};
