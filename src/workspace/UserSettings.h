#pragma once

// The preferences record's settings: the four option words, counters, times,
// the underline word and the texts, read from and written to the settings
// store under their key names. Keys whose default depends on the document
// record ("Ruler Unit", "Form Unit") or on other state are read by the main
// frame (CMainFrame::LoadSettings), which calls these.

#include "workspace/Preferences.h"

namespace platform {
class ProfileStore;
}

// Clears the record, sets the system-fonts bit and reads every key of the
// record except "Ruler Unit" and "Form Unit". A missing or unreadable value
// gives its default.
void LoadPreferenceSettings(const platform::ProfileStore& store, Preferences_record& prefs);
// The two unit keys; their defaults are 1 with metric units, else 0.
void LoadUnitSettings(const platform::ProfileStore& store, Preferences_record& prefs, bool metric);

// Writes every key LoadPreferenceSettings and LoadUnitSettings read, in the
// encoding of its field.
void SavePreferenceSettings(platform::ProfileStore& store, const Preferences_record& prefs);
