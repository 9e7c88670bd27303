#pragma once

// The font lists the main frame keeps for the whole program: the font
// catalogue, the installed font files by face, the TrueType table and the
// PDF font map.

#include <vector>

#include "fonts/FontCatalog.h"
#include "fonts/FontFileMap.h"
#include "fonts/TrueTypeTable.h"

struct FrameFontTables {
    FontCatalog catalog;
    FontFileMap fontFiles;
    std::vector<TrueTypeTableRow> trueTypeTable;
    std::vector<PdfFontMapRow> pdfFontMap;
};

class Workspace;
struct OrvexDoc_struct;

// Rebuilds the catalogue and the system font-name list of the workspace
// from the installed families and the document (may be null); nothing while
// an output run is in progress.
void BuildSystemFontList(Workspace& workspace, const OrvexDoc_struct* doc);
// The face's TrueType file, then its OpenType file, then its Type 1 file.
std::optional<CString> FindFontFile(Workspace& workspace, std::u16string_view face);
