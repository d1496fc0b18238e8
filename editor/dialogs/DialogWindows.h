#pragma once

class Switcher;

// Registers the editor's dialogs: page head/body, description/keywords, mail link, image.
void registerEditorDialogs(Switcher &switcher);
