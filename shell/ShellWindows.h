#pragma once

class Switcher;

// Registers the shell's dialogs: default browser, calculator, about box.
void registerShellWindows(Switcher &switcher);
