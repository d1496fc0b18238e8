#pragma once

class Switcher;

// Registers the designer window.
void registerDesignerWindows(Switcher &switcher);
