#pragma once

// The installed families kept in a file between runs: opening every
// family's face to list it is a good part of a short run's start. The file
// is taken only when its key is the one this run computes (this build of the
// lister and fontconfig's configuration and font files, with their sizes and
// times), so that it holds what listing would give; any other file is
// ignored and replaced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/InstalledFonts.h"

// <cache folder>/Torvanis/installed-families.cache
CString InstalledFamiliesCachePath();

// ListInstalledFamilies, or the families `cacheFile` keeps for the same
// fonts; a list made is kept there. An empty `cacheFile` keeps nothing.
std::vector<platform::InstalledFontFamily> ListInstalledFamiliesKept(const platform::FontResolver& resolver, std::u16string_view cacheFile);

// The key of the families `resolver` lists; empty when it cannot be told.
std::string InstalledFamiliesKey(const platform::FontResolver& resolver);
// The file's bytes for these families.
std::string InstalledFamiliesBytes(std::string_view key, const std::vector<platform::InstalledFontFamily>& families);
// The families of a file's bytes; nullopt unless whole, unchanged and
// written for `key`.
std::optional<std::vector<platform::InstalledFontFamily>> ReadInstalledFamilies(std::string_view bytes, std::string_view key);
