#pragma once

// What fontconfig finds and FreeType measures depends on, as one text: two
// equal texts mean the same searches find the same files with the same
// contents, so that what was computed from them may be kept between runs.

#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

// fontconfig's and FreeType's builds, the languages and system root the
// searches take, the configuration files and folders, the font folders and
// every listed font file (each file with its size and modification time).
std::string DescribeFontConfiguration(FcConfig* config);

// What a configuration was read from, to be checked without fontconfig: the
// environment fontconfig reads and the builds of fontconfig and FreeType,
// and the stamp (size, modification time, "-" when missing) of every file
// and folder it read or searched (the configuration files and folders, the
// user's configuration files it would include were they there, the font
// folders and every listed font file).
struct FontConfigurationStamps {
    std::string environment;
    std::vector<std::pair<std::string, std::string>> files;  // path, stamp
    bool operator==(const FontConfigurationStamps&) const = default;
};

// `addedFolders`: folders of font files added to the configuration
// (FcConfigAppFontAddDir), which fontconfig lists with no font folder.
FontConfigurationStamps StampFontConfiguration(FcConfig* config, const std::vector<std::string>& addedFolders = {});

// The environment part of the stamps, as it is now.
std::string FontConfigurationEnvironment();

// True while the environment and every stamp are as recorded.
bool FontConfigurationStampsHold(const FontConfigurationStamps& stamps);

}  // namespace platform
