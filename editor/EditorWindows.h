#pragma once

class Switcher;

// Registers the editor window.
void registerEditorWindows(Switcher &switcher);
