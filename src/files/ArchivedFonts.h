#pragma once

// The font tables and font files an opened project archive brings: its
// "PostScript.Tbl" and "TrueType.tbl" (left in the archive folder) are
// merged into the program's tables, and the outline files they name are
// installed for the user.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

namespace platform {
class FontResolver;
}

// Rows of the archived tables whose fonts the program's tables lack are
// inserted in name order (a missing program table is copied whole); the
// archived tables are deleted. The files the added PostScript rows name
// ("PFB", "OTF", "TTF") are returned for installing.
CStringArray MergeArchivedFontTables(OrvexDoc_struct& doc, std::u16string_view archiveFolder,
                                     std::u16string_view programFolder);

// Installs the listed files not yet known (into the user's fonts folder
// when `fontsFolder` is empty); the number installed.
int InstallArchivedFonts(OrvexDoc_struct& doc, platform::FontResolver& resolver, std::u16string_view fontsFolder,
                         const CStringArray& fontFiles);
