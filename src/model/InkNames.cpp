/*
 * Enters palette and ink-catalogue names in the document's colour tables and makes the named entry
 * current. Both functions vet the name, search the used entries, then either point the current
 * index at the match or append. The count fields hold the highest used index, so appending raises
 * the count before writing. The first name appended also becomes the default, unless a given flag
 * shows that one is already set.
 */
#include "model/InkNames.h"

#include "model/DocColorSlots.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FolderListing.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kListEntries = 32;
constexpr size_t kCatalogueChars = 6;
constexpr uint32_t kPaletteWithPeriod = 7010;
constexpr uint32_t kTooManyPalettes = 7012;
constexpr uint32_t kTooManyCatalogues = 7013;
constexpr uint32_t kIllegalCatalogueChar = 7017;
constexpr uint32_t kCatalogueNameTooLong = 7018;
constexpr uint32_t kMissingInputFile = 10010;
constexpr uint64_t kNoCatalogueCheck = 1u << 18;  // of the placement option word

bool IsCatalogueChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'$';
}

char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Entry 0 to the highest used entry; the index of the name, or -1.
template <size_t Chars>
int FindEntry(const char16_t (&names)[kListEntries][Chars], int highest, std::u16string_view name)
{
    // The second bound keeps the search inside the array even if the stored count is too high; a
    // negative count gives -1 at once.
    for (int i = 0; i <= highest && i < kListEntries; ++i)
        if (platform::FieldText(names[i]) == name)
            return i;
    return -1;
}

}  // namespace

void RegisterPaletteName(OrvexDoc_struct& doc, std::u16string_view name)
{
    if (name.find(u'.') != std::u16string_view::npos) {
        ReportError(doc, kPaletteWithPeriod, CString(name));
        return;
    }
    doc_color_table& table = doc.Colours;
    DocumentColourSettings& settings = doc.ColourSettings;
    const int found = FindEntry(table.paletteNames, table.paletteCount, name);
    if (found >= 0) {
        settings.currentPalette = static_cast<int16_t>(found);
        return;
    }
    // The highest index is 31, so a count of 31 means a full table. A refused name leaves the
    // current palette as it was.
    if (table.paletteCount >= kListEntries - 1) {
        ReportError(doc, kTooManyPalettes, kListEntries);
        return;
    }
    ++table.paletteCount;
    platform::CopyToField(table.paletteNames[table.paletteCount], name);
    settings.currentPalette = table.paletteCount;
    if (!settings.paletteGiven) {
        platform::CopyToField(settings.defaultPalette, name);
        settings.paletteGiven = 1;
    }
}

void RegisterInkCatalogueName(OrvexDoc_struct& doc, std::u16string_view name)
{
    CString kept;
    bool reported = false;
    // Illegal characters are dropped, not fatal: "a-b.c" reports the '-' once and goes on as
    // "ABC".
    for (const char16_t c : name) {
        if (IsCatalogueChar(c)) {
            kept.push_back(Upper(c));
        } else if (!reported) {
            ReportError(doc, kIllegalCatalogueChar, c, CString(name));
            reported = true;
        }
    }
    // The length is tested after filtering, so "ab-cdefg" counts as the seven characters ABCDEFG
    // and is cut to ABCDEF.
    if (kept.size() > kCatalogueChars) {
        ReportError(doc, kCatalogueNameTooLong, kept, static_cast<int>(kCatalogueChars));
        kept.resize(kCatalogueChars);
    }
    // A missing catalogue file is reported, and the name is registered anyway.
    if (!(doc.Options64 & kNoCatalogueCheck)) {
        const Workspace* workspace = GetWorkspace();
        // Without a workspace the folder part is empty and the bare file name is looked up.
        const CString file = (workspace ? workspace->ProgramFileFolder : CString()) + kept + u".ICF";
        if (!platform::FindExistingPathNoCase(file))
            ReportError(doc, kMissingInputFile, file);
    }
    doc_color_table& table = doc.Colours;
    DocumentColourSettings& settings = doc.ColourSettings;
    // The search uses the filtered, capitalised and cut name, so spellings that differ only in
    // case share one entry.
    const int found = FindEntry(table.catalogNames, table.catalogCount, kept);
    if (found >= 0) {
        settings.currentCatalog = static_cast<int16_t>(found);
        return;
    }
    if (table.catalogCount >= kListEntries - 1) {
        ReportError(doc, kTooManyCatalogues, kListEntries);
        return;
    }
    ++table.catalogCount;
    platform::CopyToField(table.catalogNames[table.catalogCount], kept);
    settings.currentCatalog = table.catalogCount;
    if (!settings.catalogGiven) {
        platform::CopyToField(settings.defaultCatalog, kept);
        settings.catalogGiven = 1;
    }
}
