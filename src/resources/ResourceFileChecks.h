#pragma once

// Facts about a document's objects and files that the resource lists for
// output need: which logos its objects use, whether its page needs an image
// of its own, where a system font's file is; and the removal of the files
// a list names.

#include <array>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Logo objects per logo number 257 to 384 (index number - 257).
std::array<int, 128> CountLogoUses(const OrvexDoc_struct& doc);
// Whether an object is drawn as a page image on printers of short names
// (circles, paths, dotted lines, boxes with rounded corners or diagonals).
bool DocumentNeedsPageImage(const OrvexDoc_struct& doc);

struct SystemFontFile {
    CString path;                // the file found, else the guess in the system fonts folder
    std::optional<CString> copy; // its copy in the project's fonts folder
};
// The installed file of that face (or of the face with its hyphens read as
// blanks), copied into the project's fonts folder; a face that is not
// installed gives the system fonts folder + face + ".ttf" and no copy.
SystemFontFile FindSystemFontFile(OrvexDoc_struct& doc, std::u16string_view face);

// Deletes every file of the list, the last first; files already gone are
// passed over.
void RemoveListedFiles(const CStringArray& files);
