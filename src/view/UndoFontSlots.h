#pragma once

// The fonts of an undo snapshot. The snapshot keeps the font table, whose
// slots point at the document's font records; a later compaction of the
// fonts may free a record the snapshot still names. The names of its fonts
// are kept with it, and a restored slot whose record is gone is loaded
// again by its name.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Font numbers (1..fontCount, logos from 257) with their names.
using UndoFontNames = std::vector<std::pair<int16_t, CString>>;

UndoFontNames SaveUndoFontNames(OrvexDoc_struct& doc);
// After the saved table was put back: every slot names a record the document owns.
void ReviveUndoFontSlots(OrvexDoc_struct& doc, const UndoFontNames& names);
