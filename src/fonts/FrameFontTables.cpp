/*
 * Fills and serves the font lists kept in the workspace's FrameFontTables. The installed font
 * files are listed on first need and then shared by the catalogue build and the file search. The
 * TrueType table is read once and stays in file order, while an output run receives its own sorted
 * copy together with a freshly read PDF font map. The ribbon's family list is derived from the
 * system font names that the catalogue build is given to fill.
 */
#include "fonts/FrameFontTables.h"

#include <algorithm>

#include "fonts/KeptInstalledFamilies.h"
#include "fonts/PostScriptFontMap.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/InstalledFonts.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

// The ribbon places these itself, between the installed families.
constexpr std::u16string_view kRibbonStandardFamilies[] = {u"Courier", u"Helvetica", u"Symbol", u"Times",
                                                           u"ZapfDingbats"};

// Listing happens only while the map is not loaded, so both callers can ask for it freely.
void LoadInstalledFontFiles(FontFileMap& files)
{
    if (!files.Loaded())
        files.Load(platform::SystemFontResolver().ListFiles());
}

}  // namespace

void BuildSystemFontList(Workspace& workspace, const OrvexDoc_struct* doc)
{
    if (workspace.OutputRunActive)
        return;
    FrameFontTables& tables = workspace.m_FontTables;
    LoadInstalledFontFiles(tables.fontFiles);
    const std::vector<platform::InstalledFontFamily> families =
        ListInstalledFamiliesKept(platform::SystemFontResolver(), tables.familiesCacheFile);
    // The sources hold pointers to the local family list and to workspace members, so they are
    // good only for the build call below.
    FontCatalogSources sources;
    sources.families = &families;
    sources.postScriptMap = &workspace.m_PostScriptMap;
    sources.fontFiles = &tables.fontFiles;
    sources.document = doc;
    sources.noTrueType = (workspace.m_Preferences.OptionWords[1] & Preferences::kNoTrueType) != 0;
    sources.jobOpen = workspace.m_VplJob != nullptr;
    BuildFontCatalog(tables.catalog, workspace.m_SystemFontNames, sources);
    workspace.Windows().RefreshRibbonFontList();
}

CStringArray RibbonFontFamilies(const std::vector<SystemFontNames>& systemNames)
{
    CStringArray names;
    for (const SystemFontNames& entry : systemNames) {
        const CString face = platform::FieldText(entry.faceName);
        // This comparison heeds case, unlike the sort below: "Courier" is left out, but a face
        // spelled "courier" would stay in the list.
        const bool standard = std::any_of(std::begin(kRibbonStandardFamilies), std::end(kRibbonStandardFamilies),
                                          [&](std::u16string_view family) { return family == face; });
        if (!face.empty() && !standard)
            names.push_back(face);
    }
    // Sorting has to come first and use the same case rule, because unique drops only neighbours.
    // Of "Arial" and "ARIAL" one remains, and which spelling it is stays open.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return platform::CompareNoCase(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const CString& a, const CString& b) { return platform::CompareNoCase(a, b) == 0; }),
                names.end());
    return names;
}

bool LoadFrameTrueTypeTable(Workspace& workspace, OrvexDoc_struct& doc)
{
    FrameFontTables& tables = workspace.m_FontTables;
    if (tables.trueTypeTableRead)
        return true;
    // Set before the read, so a table that failed to load is not tried again by later calls.
    tables.trueTypeTableRead = true;
    if (ReadTrueTypeTable(doc, kTrueTypeTableName, tables.trueTypeTable))
        return true;
    // Drops rows that a failed read may have left behind, so no half-read table is used.
    tables.trueTypeTable.clear();
    tables.trueTypeTable.shrink_to_fit();
    return false;
}

OutputFontTables PrepareOutputFontTables(Workspace& workspace, OrvexDoc_struct& doc)
{
    LoadFrameTrueTypeTable(workspace, doc);
    FrameFontTables& tables = workspace.m_FontTables;
    ReadPdfFontMap(doc, kPdfFontMapName, tables.pdfFontMap);
    OutputFontTables output{tables.trueTypeTable, tables.pdfFontMap};
    // Only the run's copy is sorted, as the frame's table must keep file order for writing back.
    // Rows with equal face names keep their order in the file. Names compare by code unit with
    // case heeded, and a bisecting lookup has to use the same order.
    std::stable_sort(output.trueTypeTable.begin(), output.trueTypeTable.end(),
                     [](const TrueTypeTableRow& a, const TrueTypeTableRow& b) {
                         return std::u16string_view(a.faceName) < std::u16string_view(b.faceName);
                     });
    return output;
}

std::optional<CString> FindFontFile(Workspace& workspace, std::u16string_view face)
{
    FontFileMap& files = workspace.m_FontTables.fontFiles;
    LoadInstalledFontFiles(files);
    if (std::optional<CString> file = files.FindWindowsFontFile(face, false))
        return file;
    if (std::optional<CString> file = files.FindWindowsFontFile(face, true))
        return file;
    // Type 1 outlines: the face as fontconfig resolves it exactly.
    const std::optional<platform::FontFile> resolved = platform::SystemFontResolver().Resolve(face);
    // The resolver may answer with a substitute for an unknown face; only an exact Type 1 match
    // counts, otherwise the caller gets nothing.
    if (resolved && resolved->exact && resolved->format == platform::FontFormat::Type1)
        return platform::FromOsPath(resolved->path);
    return std::nullopt;
}
