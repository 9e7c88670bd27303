#pragma once

// Loading a printer font or logo file: recognised by its first 128 bytes
// and read by the reader of its kind. Failures are reported to the document.

#include <optional>
#include <string_view>

#include "fonts/HalvekFontFile.h"
#include "fonts/PostScriptFontHeader.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Kinds of a loaded file: 1 or 2 Halvek (1: older bit order), 3 a file
// beginning "ii" (nothing read), 10 a PostScript font.
inline constexpr int kLoadedHalvekOlderOrder = 1;
inline constexpr int kLoadedHalvek = 2;
inline constexpr int kLoadedOther = 3;
inline constexpr int kLoadedPostScript = 10;

struct LoadedFontFile {
    int kind = 0;
    HalvekFontFile halvek;          // kinds 1 and 2
    PostScriptFontHeader postScript;  // kind 10
};

// The file's load; nothing after a reported failure: 10002 when it cannot
// be read, 10029 when it is no font or is damaged, 14022 for a cell too
// large. An encrypted Halvek font loads after message 14021.
// The conversion slots take the loaded file from here (and read a Type 3
// font's characters or register a Type 1 font).
std::optional<LoadedFontFile> LoadPrinterFontFile(OrvexDoc_struct& doc, std::u16string_view path);
// The same on bytes already read.
std::optional<LoadedFontFile> LoadPrinterFontBytes(OrvexDoc_struct& doc, std::u16string_view path,
                                                   std::string_view bytes);
