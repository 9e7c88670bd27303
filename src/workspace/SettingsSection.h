#pragma once

// The section of the settings store that holds every setting of the program.

#include <string_view>

constexpr std::u16string_view g_SettingsSection = u"Version 2.0";
// The company key the settings were kept under before they moved to the
// folder of the program's name (app/ProgramSettingsFolder.h).
constexpr std::u16string_view kCompanyName = u"Vexmor Software, Inc.";
constexpr std::u16string_view kProductName = u"Torvanis";
