#pragma once

// The font lists the main frame keeps for the whole program: the font
// catalogue, the installed font files by face, the TrueType table and the
// PDF font map; and the font conversion slots of the last file loaded.

#include <vector>

#include "fonts/FontCatalog.h"
#include "fonts/FontConversion.h"
#include "fonts/FontFileMap.h"
#include "fonts/TrueTypeTable.h"
#include "fonts/LogoColorList.h"

struct FrameFontTables {
    FontCatalog catalog;
    FontFileMap fontFiles;
    std::vector<TrueTypeTableRow> trueTypeTable;  // in file order, as written back
    bool trueTypeTableRead = false;
    std::vector<PdfFontMapRow> pdfFontMap;
    FontConversion conversion;
    // The inks of the current logo (fonts/LogoColorList.h).
    std::vector<LogoColorEntry> logoColors;
    // Where the installed families are kept for the next run (the program's
    // list: InstalledFamiliesCachePath()); empty: listed every time.
    CString familiesCacheFile;
};

class Workspace;
struct OrvexDoc_struct;

// Rebuilds the catalogue and the system font-name list of the workspace
// from the installed families and the document (may be null); nothing while
// an output run is in progress.
void BuildSystemFontList(Workspace& workspace, const OrvexDoc_struct* doc);
// The installed families for the ribbon's font gallery: the face names of
// the system font-name list without the standard PostScript families, in
// order of their names (case ignored), each once.
CStringArray RibbonFontFamilies(const std::vector<SystemFontNames>& systemNames);

// Reads "TrueType.tbl" into the frame's table unless it was read already;
// on a read error the table stays empty. False after such an error.
bool LoadFrameTrueTypeTable(Workspace& workspace, OrvexDoc_struct& doc);

// What a PDF output run draws its fonts with: the TrueType table sorted by
// face name (lookups bisect it, whatever order the file had) and the PDF
// font map, read again at the start of every run.
struct OutputFontTables {
    std::vector<TrueTypeTableRow> trueTypeTable;
    std::vector<PdfFontMapRow> pdfFontMap;
};
OutputFontTables PrepareOutputFontTables(Workspace& workspace, OrvexDoc_struct& doc);

// The face's TrueType file, then its OpenType file, then its Type 1 file.
std::optional<CString> FindFontFile(Workspace& workspace, std::u16string_view face);
