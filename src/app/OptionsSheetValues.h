#pragma once

// The Options command's two halves: the settings, the frame's values and the
// document's handed to the pages of the Options sheet, and the pages' values
// taken back after OK.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CPreferencePropSheet;
class Workspace;

// The unit names of the unit lists, by unit code ("Grids" for 3).
CString OptionsUnitName(uint32_t unit);

// "C%03uM%03uY%03uK%03u" or "R%03uG%03uB%03u", then "C%03u" with the first
// index or else "D%03u" with the second, when either is set.
CString FormatColourOverride(bool cmyk, uint32_t cmykValue, uint32_t rgb, int firstIndex, int secondIndex);

void FillOptionsSheet(CPreferencePropSheet& sheet, const Workspace& workspace, CDravikDoc& doc);

// What taking the values back changed that the frame carries out.
struct OptionsApplied {
    bool autoSaveChanged = false;
    bool noTrueTypeChanged = false;
    bool readerChanged = false;
    bool userFolderChanged = false;
    bool dataViewChanged = false;
    bool designFontChanged = false;
};
OptionsApplied ApplyOptionsSheet(const CPreferencePropSheet& sheet, Workspace& workspace, CDravikDoc& doc);
