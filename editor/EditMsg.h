#pragma once

#include "Messages.h"

struct Shared;

// The editor's messages.
const MessageTable &editorMessages();

// Shows editorMessages()[EditMsgNo]; LastAnswer becomes "Yes", "No" or "Cancel".
void EditMsg(Shared &shared);
