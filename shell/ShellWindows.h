#pragma once

class Switcher;

// The program's names, fonts and the rules for all its windows; called once the application
// object exists. Captions are shown exactly as set: no display name is set, since Qt would add
// one to every caption and message box title.
void setUpApplication();

// Registers the shell's dialogs: default browser, calculator, about box.
void registerShellWindows(Switcher &switcher);
