#pragma once

#include <QString>

struct Shared;

// The state file "fmas.ddb" and the settings file "fmas2.ddb" in the program folder, or in the
// per-user data folder when they cannot be written there.

// Reads the records of both folders and takes the newest valid one (by the settings file's
// modification time; the program folder's at equal times); sets DefaultBrowser from it.
// Never fails and never blocks: what is not a regular file is not read, and what cannot be
// read reads as zeros.
void ReadSettings(Shared &shared);

// Writes both records with the browser in DefaultBrowser: in the program folder, else in the
// per-user folder, in either case so that the next start takes them. Returns false when they
// could not be written anywhere; the setting then stays in memory, and *failure names each file
// that could not be written with the reason, a line each.
bool WriteSettings(Shared &shared, QString *failure = nullptr);

// Starts the default browser on BrowseFile, or shows message 1 when none is set. A browser
// that cannot be started gets a message.
void RunBrowser(Shared &shared);

// Starts the help viewer on the program's help file.
void ShowHelp(Shared &shared);

namespace SettingsFiles {
inline constexpr const char *StateName = "fmas.ddb";
inline constexpr const char *SettingsName = "fmas2.ddb";
}
