#pragma once

// What fontconfig finds and FreeType measures depends on, as one text: two
// equal texts mean the same searches find the same files with the same
// contents, so that what was computed from them may be kept between runs.

#include <fontconfig/fontconfig.h>

#include <string>

namespace platform {

// fontconfig's and FreeType's builds, the languages and system root the
// searches take, the configuration files and folders, the font folders and
// every listed font file (each file with its size and modification time).
std::string DescribeFontConfiguration(FcConfig* config);

}  // namespace platform
