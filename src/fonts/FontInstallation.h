#pragma once

// Installing a project's font file for the user: the file is copied into the
// user's fonts folder, where fontconfig finds it in every later session, and
// made known to the running program. Nothing is installed system-wide.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

namespace platform {
class FontResolver;
}

enum class FontInstallResult { Failed, Installed, AlreadyPresent };

// Installs the font file `name` (found through the document's fonts
// folders) into `fontsFolder` (the user's fonts folder when empty) and
// gives its face name. A Type 1 outline takes its ".pfm" metrics along. An
// identical file already there counts as present; a different file of that
// name is never overwritten (Failed).
FontInstallResult InstallFontFile(const OrvexDoc_struct& doc, platform::FontResolver& resolver,
                                  std::u16string_view fontsFolder, std::u16string_view name, CString& face);
