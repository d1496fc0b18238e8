#pragma once

struct Shared;

// The state file "fmas.ddb" and the settings file "fmas2.ddb" in the program folder (or, when
// they cannot be made there, in the per-user data folder).

// Reads both records; sets DefaultBrowser from a valid record. Never fails: what cannot be
// read reads as zeros.
void ReadSettings(Shared &shared);

// Writes both records with the browser in DefaultBrowser. Returns false when they could not
// be written anywhere; the setting then stays in memory.
bool WriteSettings(Shared &shared);

// Starts the default browser on BrowseFile, or shows message 1 when none is set. A browser
// that cannot be started gets a message.
void RunBrowser(Shared &shared);

// Starts the help viewer on the program's help file.
void ShowHelp(Shared &shared);

namespace SettingsFiles {
inline constexpr const char *StateName = "fmas.ddb";
inline constexpr const char *SettingsName = "fmas2.ddb";
}
