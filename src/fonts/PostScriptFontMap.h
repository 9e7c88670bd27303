#pragma once

// The PostScript font map and its table file "PostScript.Tbl".
//
// The main frame keeps the map of the whole program; a document whose
// resource set carries a map of its own (one entry or more) uses that one.
// Callers pass the map they hold; ActivePostScriptMap chooses.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/PostScript_map_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

using PostScriptFontMap = OCArray<PostScript_map_record>;

constexpr std::u16string_view kPostScriptTableName = u"PostScript.Tbl";

// The style table: names of the 24 style codes.
std::optional<uint16_t> StyleCodeFromName(std::u16string_view name);
// "Roman" for a code not in the table.
std::u16string_view StyleNameOfCode(uint16_t code);

// The document's own map when it has entries, else the program's.
const PostScriptFontMap& ActivePostScriptMap(const OrvexDoc_struct& doc, const PostScriptFontMap& programMap);

// Empties the map and reads the file. A missing file gives the ten comment
// lines of a new table; bad lines are left out and the first is reported
// (10063); an existing file that cannot be read reports 10002. An empty path
// leaves the map as it is.
void ReadPostScriptTable(OrvexDoc_struct& doc, PostScriptFontMap& map, std::u16string_view path);
// Writes the map as UTF-8 lines, creating the file when needed. False after
// a failure, which is reported (10003).
bool WritePostScriptTable(OrvexDoc_struct& doc, const PostScriptFontMap& map, std::u16string_view path);
// One line of the file for a record (without its line end).
CString FormatPostScriptMapLine(const PostScript_map_record& record);

// Index of the first record whose display and PostScript names equal the record's, or -1.
int FindPostScriptMapEntry(const PostScriptFontMap& map, const PostScript_map_record& record);

struct PostScriptFontChoice {
    CString postScriptName;
    CString fontFile;
    CString encoding;
    CString kerningFile;
    uint16_t style = 0;
};
// The record that serves a display name in a style.
std::optional<PostScriptFontChoice> FindPostScriptFontForStyle(const PostScriptFontMap& map,
                                                               std::u16string_view displayName, uint16_t style);
// Index of the record whose PostScript or display name is the name, or -1.
// The name is first given its form in the system font-name list.
int FindPostScriptMapRecord(const PostScriptFontMap& map, std::u16string_view name, PostScript_map_record* out);
