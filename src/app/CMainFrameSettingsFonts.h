#pragma once

// The PostScript font table as the main frame takes it at start-up: read
// from the user folder, sorted by display name and given the style codes of
// the default resource set's fonts.

#include "fonts/PostScriptFontMap.h"
#include "platform/text/CString.h"

class Workspace;
struct OrvexDoc_struct;

// Each row whose display name the document's name dictionary knows takes a
// style code from that font's weight (w) and italic bit: italic 3 for w >= 10,
// 5 for w <= 4, else 1; upright 2 for w >= 10, 4 for w <= 4, else the row's
// own. Names the dictionary lacks are added to `missing` once.
void MarkPostScriptFontRows(OrvexDoc_struct& doc, PostScriptFontMap& map, CStringArray& missing);

// Reads "PostScript.Tbl" of the user folder into the table in force for the
// default record (its own when it has rows, else the program's), sorts it and
// marks its rows.
void LoadFramePostScriptTable(Workspace& workspace, OrvexDoc_struct& defaultRecord);
