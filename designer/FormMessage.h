#pragma once

#include "Messages.h"

struct Shared;

// The designer's numbered messages.
const MessageTable &formMessages();

// Shows formMessages()[MessageNo]; sets LastAnswer ("Yes" for OK, else "No").
void FormMessage(Shared &shared);
