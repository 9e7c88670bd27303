#include "fonts/FrameFontTables.h"

#include "platform/fonts/FontResolver.h"
#include "platform/fonts/InstalledFonts.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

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
        platform::ListInstalledFamilies(platform::SystemFontResolver());
    FontCatalogSources sources;
    sources.families = &families;
    sources.postScriptMap = &workspace.m_PostScriptMap;
    sources.fontFiles = &tables.fontFiles;
    sources.document = doc;
    sources.noTrueType = (workspace.m_Preferences.OptionWords[1] & Preferences::kNoTrueType) != 0;
    sources.jobOpen = workspace.m_VplJob != nullptr;
    BuildFontCatalog(tables.catalog, workspace.m_SystemFontNames, sources);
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
    if (resolved && resolved->exact && resolved->format == platform::FontFormat::Type1)
        return platform::FromOsPath(resolved->path);
    return std::nullopt;
}
