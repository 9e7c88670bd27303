/*
 * Finds the Type 1 outline that the PostScript map names for a document font, and the metrics path
 * beside it. The font number becomes a name and style, the map turns these into a file name, and
 * InstalledType1Outline turns that into an existing path. A step that finds nothing ends the
 * search with nullopt.
 */
#include "fonts/InstalledType1Fonts.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "fonts/PrinterFontFaces.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr uint32_t kInstalledType1BoldWeight = 10;

// The map's font file: as given when it is a whole path, else in the system
// fonts folder, then the document's local and global ones. None when no
// folder holds it, so the font is drawn as any other installed font.
std::optional<CString> InstalledType1Outline(const OrvexDoc_struct& doc, const CString& file)
{
    if (IsAbsolutePath(file))
        return FileExistsState(file) != NoSuchFile ? std::optional<CString>(file) : std::nullopt;
    for (CString folder : {GetSystemFontsFolder(), GetFontsFolder(doc, false), GetFontsFolder(doc, true)}) {
        // An empty folder must be skipped: it has no last character to test, and adding a slash
        // would point at the root.
        if (folder.empty())
            continue;
        if (folder.back() != u'/' && folder.back() != u'\\')
            folder += u'/';
        if (FileExistsState(folder + file) != NoSuchFile)
            return folder + file;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InstalledType1Files> FindInstalledType1Font(OrvexDoc_struct& doc, const PostScriptFontMap& programMap,
                                                          int number)
{
    FontNameOfNumber name;
    if (!GetDrawnFontName(doc, number, name, false, true))
        return std::nullopt;
    const font_record* record = SlotOrFontZero(doc.FontTable, number);
    // Bold and italic add up, so a weight of 12 with the italic bit gives 3.
    const uint16_t style = static_cast<uint16_t>((record->Weight() >= kInstalledType1BoldWeight ? 2 : 0) |
                                                 ((record->style & 1) != 0 ? 1 : 0));
    const PostScriptFontMap& map = ActivePostScriptMap(doc, programMap);
    std::optional<PostScriptFontChoice> choice = FindPostScriptFontForStyle(map, name.name, style);
    // A map record without a font file counts as a miss, so the display name gets its turn. That
    // lookup may replace the choice with nothing, hence the same test again below.
    if (!choice || choice->fontFile.empty()) {
        const CString face = GetDisplayFontName(doc, *record, name.name, 0);
        if (!face.empty() && face != name.name)
            choice = FindPostScriptFontForStyle(map, face, style);
    }
    if (!choice || choice->fontFile.empty())
        return std::nullopt;
    const std::optional<CString> outline = InstalledType1Outline(doc, choice->fontFile);
    if (!outline)
        return std::nullopt;
    CString metrics = *outline;
    // Only a dot in the last path part starts an extension: "/a.d/abc" keeps its dot, while
    // "/a/abc.pfb" leads to "/a/abc.pfm".
    if (const size_t dot = metrics.find_last_of(u'.'); dot != CString::npos && metrics.find_first_of(u"/\\", dot) == CString::npos)
        metrics.resize(dot);
    return InstalledType1Files{*outline, metrics + u".pfm", choice->style};
}
