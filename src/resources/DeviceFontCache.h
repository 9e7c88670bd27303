#pragma once

// The measured installed families kept in a file of the user's cache folder
// between runs: measuring them is most of a short run's start. A file is
// taken only when its key is the one this run computes (the program's
// build, fontconfig's configuration and every installed font file), so that
// it holds what measuring would give; any other file is ignored and
// replaced once the families are measured again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"
#include "resources/DeviceFonts.h"

// <cache folder>/Torvanis/installed-fonts.cache
CString DeviceFontCachePath();

// What the measured entries depend on; empty when it cannot be told (then
// nothing is kept or read).
std::string DeviceFontCacheKey(bool noTrueType);

// The file's bytes for these entries.
std::string DeviceFontCacheBytes(std::string_view key, const std::vector<device_font_entry>& entries);
// The entries of a file's bytes, nullopt unless they are whole, unchanged
// and written for `key`.
std::optional<std::vector<device_font_entry>> ReadDeviceFontCache(std::string_view bytes, std::string_view key);

// The file read and checked; nullopt when missing, damaged or of other fonts.
std::optional<std::vector<device_font_entry>> LoadDeviceFontCache(std::u16string_view path, std::string_view key);
// Best effort: a folder that cannot be written keeps no file.
void SaveDeviceFontCache(std::u16string_view path, std::string_view key, const std::vector<device_font_entry>& entries);
