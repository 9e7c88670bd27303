#pragma once

// The files behind fonts and logos: a printer font file in the fonts folder,
// its screen form (".FON") in the system fonts folder and a logo file
// (".LGO") in the images folder.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;
struct font_variant;

// Extensions in search order; the position + 1 is the variant's file kind.
constexpr std::u16string_view kPrinterFontExtensions[] = {u".FNT", u".FNX", u".FNH", u".FNP", u".CF", u".CF"};

// kind 1 font, 2 logo. True when the record can be used; a missing file is
// noted with report, else shown in a box (and the result is false).
bool EnsureFontFile(OrvexDoc_struct& doc, font_record* record, std::u16string_view name, int kind, bool report);
// True when the font needs no file or its screen file was found.
bool FindFontFile(OrvexDoc_struct& doc, font_record& record, CString& path);
void FindVariantFontFile(OrvexDoc_struct& doc, font_variant& variant);
std::optional<CString> FindScreenFontFile(std::u16string_view fileName, std::u16string_view folder);
bool FindLogoFile(OrvexDoc_struct& doc, const font_record& record, CString& path);
std::optional<CString> LogoFileExists(std::u16string_view name, std::u16string_view folder);
std::optional<CString> GetVariantFileName(OrvexDoc_struct& doc, const font_record* record, std::u16string_view name);
// The file-name part of the path without its extension; for kinds 1 and 3
// without blanks, tabs and commas, else `defaultName`.
CString MakeFontFilePath(std::u16string_view defaultName, std::u16string_view path, int kind, CString& name);
void ShowMissingFontFileMessage(std::u16string_view path, int kind);
