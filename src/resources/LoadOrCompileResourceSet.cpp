/*
 * Brings a document's resource set into memory, from its compiled file when
 * ReadCompiledResourceSet accepts that for the source's write time, and by parsing the source text
 * otherwise. CompileEnvironment does the loading and derives the dependent settings;
 * LoadOrCompileResourceSet calls it, has the compiled file written after a fresh parse, and then
 * settles the default folder, the fonts and the printer language. The steps share their state
 * through the document, so their order matters: defaults come first, then the set's own values,
 * then what is derived from them.
 */
#include "resources/LoadOrCompileResourceSet.h"

#include <cerrno>
#include <optional>
#include <string>

#include "model/FileExceptionMessages.h"
#include "model/NumberedMessages.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "resources/CompiledResourceSet.h"
#include "resources/DefaultPrinterFonts.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "resources/ResourceSetCompileSteps.h"
#include "model/ResourceSetState.h"

namespace {

constexpr uint32_t kLanguageStatementMark = 1u << 7;

struct OpenedSource {
    CString path;
    int64_t modified = 0;
};

// Finds the source and names the set after it. A missing source is
// reported unless it is the default set's, which ships without one.
std::optional<OpenedSource> OpenResourceSetSource(OrvexDoc_struct& doc, std::u16string_view sourcePath)
{
    const CString fileName = platform::PathFileName(sourcePath);
    const CString setName = platform::PathWithoutExtension(fileName);
    const std::optional<CString> found = platform::FindExistingPathNoCase(sourcePath);
    const std::optional<platform::FileTimes> times =
        found ? platform::GetFileTimes(*found) : std::optional<platform::FileTimes>{};
    if (!times) {
        if (!platform::EqualsNoCase(setName, kDefaultResourceSetName))
            ReportError(doc, 5050, fileName, platform::PathFolderPart(sourcePath));
        return std::nullopt;
    }
    // The set's name is the file name without its extension, so a source "SALES.env" names the set
    // SALES; a source that was not found leaves the field untouched here.
    platform::CopyToField(doc.ResourceSetName, setName);
    return OpenedSource{*found, times->modified};
}

// The ink catalogue, palette and ink the set names, and its HIGHLIGHT
// option, for the ink lookups of the document.
void TakeInkSettingsFromSet(OrvexDoc_struct& doc)
{
    constexpr uint32_t kHighlightOption = 1u << 1;
    const ResourceSetHeader& s = *doc.ResourceNames.set.settings;
    InkCatalogState& inks = doc.InkCatalog;
    inks.resourceCatalog = CString(platform::FieldText(s.icatalog));
    inks.resourcePalette = CString(platform::FieldText(s.palette));
    inks.resourceInk = CString(platform::FieldText(s.ink));
    inks.highlightOption = (s.printerOptions & kHighlightOption) != 0;
}

}  // namespace

bool CompileEnvironment(OrvexDoc_struct& doc, std::u16string_view sourcePath, int64_t& sourceTime)
{
    ResetResourceSetDefaults(doc);
    const std::optional<OpenedSource> source = OpenResourceSetSource(doc, sourcePath);
    if (!source)
        return false;
    sourceTime = source->modified;
    const bool fresh = !ReadCompiledResourceSet(doc, sourceTime);
    if (fresh) {
        const std::optional<std::string> text = platform::ReadFileBytes(source->path);
        if (!text) {
            // errno must still be that of the failed read, so no other call may come between the
            // two.
            ShowFileExceptionMessage(&doc, CFileException::FromErrno(errno, source->path), source->path);
            return false;
        }
        // The defaults are set a second time so that the parse does not build on values a refused
        // compiled file may have left in the document.
        ResetResourceSetDefaults(doc);
        ParseEnvironment(doc, *text);
        ResolvePageDefinitionSizes(doc);
    }
    ApplyDefaultPaper(doc);
    DerivePrinterSwitches(doc);
    if (fresh && (doc.Settings.flags & ResourceSetSettings::kPaperGiven))
        UpdatePaperSizeCodes(doc, true);
    FinishLanguageAndPrinter(doc);
    TakeInkSettingsFromSet(doc);
    if (fresh)
        ChooseDefaultPrinterFonts(doc);
    return fresh;
}

void LoadOrCompileResourceSet(OrvexDoc_struct& doc, std::u16string_view sourcePath)
{
    // The flag covers the whole load, including the rotation of the fonts; an early return added
    // below would have to clear it too.
    doc.StateFlags |= kDocCompilingResourceSet;
    int64_t sourceTime = 0;
    // False also stands for a missing or unreadable source, so the steps below run in that case as
    // well.
    if (CompileEnvironment(doc, sourcePath, sourceTime))
        WriteCompiledResourceSet(doc, sourceTime);
    if (platform::FieldText(doc.DefaultResourceFolder).empty())
        platform::CopyToField(doc.DefaultResourceFolder, GetUserOrProgramFolder(false));
    const ResourceSetState& set = doc.ResourceNames.set;
    if (set.settings->printerType <= 1)
        RotateResourceFonts(doc);
    doc.StateFlags &= ~kDocCompilingResourceSet;
    // Without a language statement in the set the document keeps the printer language it had.
    if (set.marks.maskA & kLanguageStatementMark)
        doc.Settings.printerLanguage = set.settings->languageCode;
}
