#pragma once

// The face names that font files give themselves, read from their bytes:
// bitmap ".FON" files, TrueType and OpenType files and collections, Type 1
// outlines. Every offset and count the file gives is checked against its size.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// Kinds of font file, by extension.
inline constexpr int kFontFileNone = 0;
inline constexpr int kFontFileBitmap = 1;
inline constexpr int kFontFileTrueType = 2;
inline constexpr int kFontFileOpenType = 3;   // CFF outlines
inline constexpr int kFontFileType1 = 4;

struct FontFileFace {
    int kind = kFontFileNone;
    CString faceName;  // at most 267 characters
};

// The full names of the file's fonts (a collection gives at most eight),
// joined by " & ", with " (TrueType)" or " (OpenType)"; kind 0 without one.
FontFileFace ReadTrueTypeFaceNames(std::string_view bytes);
// The description of a bitmap font resource file, after its ':'.
std::optional<CString> ReadFonFaceName(std::string_view bytes);
// The font name of a Type 1 font file (".pfb" or plain text).
std::optional<CString> ReadType1FaceName(std::string_view bytes);

// The kind of the file by its extension and the face name it gives (a
// ".pfm" path is read through the ".pfb" file beside it).
FontFileFace GetFontFileFaceName(std::u16string_view path);
