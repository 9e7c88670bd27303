/*
 * Collects font names from the installed screen families, the open document and a few standard
 * families into one sorted list, each name paired with a kind that tells where it came from.
 * BuildFontCatalog runs the whole sequence: it clears the list, adds the screen families, then the
 * document's fonts, then the standard names, and marks the catalog built at the end. Rows go in
 * through FontCatalog::Add, which asks FindPosition for the place, so the rows stay in the name
 * order that the binary searches depend on. The jobOpen flag travels down to Add and decides
 * whether a PostScript row absorbs another row of the same name.
 */
#include "fonts/FontCatalog.h"

#include <algorithm>
#include <set>

#include "fonts/FontFileMap.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"

namespace {

constexpr std::u16string_view kCatalogStandardFamilies[] = {u"Courier", u"Helvetica", u"Times", u"ZapfDingbats"};
constexpr uint32_t kAliasFamilyMember = 0x200;

// Compares by UTF-16 code unit, so case matters and capitals sort before small letters.
// FindPosition and LookupKind must share this order, or their binary searches miss rows.
int CompareCatalogNames(std::u16string_view a, std::u16string_view b) { return a.compare(b); }

// Display name of the map, then PostScript name of the map; a PostScript
// name gives its record's display name.
std::optional<fontTable> ClassifyByPostScriptMap(const PostScriptFontMap& map, std::u16string_view name)
{
    const std::optional<InstalledFontMatch> match = FindInstalledFont(map, name);
    if (!match)
        return std::nullopt;
    return MakeFontTableRow(match->postScriptName ? std::u16string_view(match->displayName) : name,
                            kCatalogPostScriptDisplay);
}

// A screen family: TrueType, display font of the map, device font with a
// registered file, or plain device font; dropped when it is a PostScript
// name of the map (the record's display name stands for it).
void AddScreenFamily(FontCatalog& catalog, const platform::InstalledFontFamily& family,
                     const FontCatalogSources& sources)
{
    // The TrueType bit is tested before the map, so a TrueType face stays TrueType even when the
    // map lists its name.
    if (family.fontType & platform::kTrueTypeFontType) {
        catalog.Add(MakeFontTableRow(family.face, kCatalogTrueType), sources.jobOpen);
        return;
    }
    // Without a map there is no match, and the family falls through to the two device kinds below.
    const std::optional<InstalledFontMatch> match =
        sources.postScriptMap ? FindInstalledFont(*sources.postScriptMap, family.face) : std::nullopt;
    if (match && !match->postScriptName) {
        catalog.Add(MakeFontTableRow(family.face, kCatalogPostScriptDisplay), sources.jobOpen);
        return;
    }
    if (match)
        return;
    const bool registered = sources.fontFiles && sources.fontFiles->FindWindowsFontFile(family.face, true);
    catalog.Add(MakeFontTableRow(family.face, registered ? kCatalogRegisteredDevice : kCatalogDeviceFont),
                sources.jobOpen);
}

// Type 0 always passes the first test; other types need the device or the TrueType bit. With
// noTrueType set, only families of type 0 and Courier remain, so other device families go too.
bool PassesScreenEnumeration(const platform::InstalledFontFamily& family, bool noTrueType)
{
    const int type = family.fontType;
    if (type != 0 && (type & (platform::kDeviceFontType | platform::kTrueTypeFontType)) == 0)
        return false;
    return !(noTrueType && type != 0 && family.face != u"Courier");
}

bool IsSkippedDocumentFontName(std::u16string_view name)
{
    for (std::u16string_view prefix : {std::u16string_view(u"NeueModern-"), std::u16string_view(u"NeueClassic-"),
                                       std::u16string_view(u"micro_f")})
        if (name.size() >= prefix.size() && platform::EqualsNoCase(name.substr(0, prefix.size()), prefix))
            return true;
    return false;
}

// The order is a preference: the first variant that is defined and has a name wins. An empty
// result means none had one, and the callers then skip the record.
CString FirstVariantName(const font_record& record, std::initializer_list<int> order)
{
    for (int index : order)
        if (record.HasVariant(index) && !VariantName(record.variants[static_cast<size_t>(index)]).empty())
            return CString(VariantName(record.variants[static_cast<size_t>(index)]));
    return {};
}

}  // namespace

fontTable MakeFontTableRow(std::u16string_view name, int32_t kind)
{
    fontTable row;
    platform::CopyToField(row.name, name);
    row.kind = kind;
    return row;
}

// Returns the index of the matching row, or the index where the row must be inserted when found is
// false. Equal names are told apart by kind, as far as the mode asks for it.
int FontCatalog::FindPosition(const fontTable& row, bool& found, int mode)
{
    const CString name = platform::FieldText(row.name);
    int low = 0;
    int high = static_cast<int>(rows_.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        fontTable& existing = rows_[static_cast<size_t>(middle)];
        const int order = CompareCatalogNames(name, platform::FieldText(existing.name));
        if (order == 0) {
            if (mode == kCatalogByName) {
                found = true;
                return middle;
            }
            // With a job open, one PostScript side is enough to make both rows one. The existing
            // row takes the new kind if it was not PostScript itself, so this search can change a
            // stored row.
            if (mode == kCatalogPostScriptWins && ((existing.kind | row.kind) & kCatalogPostScriptBit)) {
                if (!(existing.kind & kCatalogPostScriptBit))
                    existing.kind = row.kind;
                found = true;
                return middle;
            }
            if (row.kind == existing.kind) {
                found = true;
                return middle;
            }
            if (row.kind > existing.kind)
                low = middle + 1;
            else
                high = middle - 1;
        } else if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    found = false;
    // Here low is the insertion point: searching Courier among Arial and Times moves low to 1,
    // then high to 0, and returns 1.
    return low;
}

// Returns the row's index whether it was inserted or already there. A later insertion further up
// shifts it, so the index should not be kept.
int FontCatalog::Add(const fontTable& row, bool jobOpen)
{
    bool found = false;
    const int at = FindPosition(row, found, jobOpen ? kCatalogPostScriptWins : kCatalogByNameAndKind);
    if (!found)
        rows_.insert(rows_.begin() + at, row);
    return at;
}

bool FontCatalog::AddFaceName(std::u16string_view name, bool jobOpen)
{
    const fontTable row = MakeFontTableRow(name, kCatalogDeviceFont);
    // The name is read back from the row's field so that it is compared in the form the stored
    // rows have.
    const CString kept = platform::FieldText(row.name);
    // A row of any kind blocks the name. Add alone could insert a second row under the same name
    // with a different kind.
    for (const fontTable& existing : rows_)
        if (platform::FieldText(existing.name) == kept)
            return false;
    Add(row, jobOpen);
    return true;
}

std::optional<int32_t> FontCatalog::LookupKind(std::u16string_view name) const
{
    // Finds the first row of the name, so that row's kind answers when several kinds share it.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), name, [](const fontTable& row, std::u16string_view n) {
        return CompareCatalogNames(platform::FieldText(row.name), n) < 0;
    });
    if (at == rows_.end() || platform::FieldText(at->name) != name)
        return std::nullopt;
    return at->kind;
}

bool IsSIPrinterFont(std::u16string_view face)
{
    // The comparison is exact in case, so a face starting with "si_micro_f" does not count.
    for (std::u16string_view prefix : {std::u16string_view(u"SI_NeueClassic"), std::u16string_view(u"SI_NeueModern"),
                                       std::u16string_view(u"SI_micro_f")})
        if (face.starts_with(prefix))
            return true;
    return false;
}

// A display name match returns at once and beats a PostScript match from an earlier record. Among
// PostScript matches the last record wins, because each one overwrites the one before.
std::optional<InstalledFontMatch> FindInstalledFont(const PostScriptFontMap& map, std::u16string_view face)
{
    std::optional<InstalledFontMatch> byPostScriptName;
    for (const PostScript_map_record& record : map) {
        if (record.IsComment())
            continue;
        const CString display = platform::FieldText(record.displayName);
        if (display == face)
            return InstalledFontMatch{display, false};
        if (platform::FieldText(record.postScriptName) == face)
            byPostScriptName = InstalledFontMatch{display.substr(0, 70), true};
    }
    return byPostScriptName;
}

void AddDocumentFamiliesToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc, const PostScriptFontMap& map,
                                  bool jobOpen)
{
    // Families are compared by pointer, so one shared by several definitions is added once.
    std::vector<const font_family_table*> families;
    for (const auto& record : doc.Fonts.definitions)
        if (record->family && !record->Has(kFontTrueTypeSubstitute)
            && std::find(families.begin(), families.end(), record->family) == families.end())
            families.push_back(record->family);
    for (const font_family_table* family : families)
        catalog.Add(MakeFontTableRow(family->name, kCatalogDocumentFamily), jobOpen);

    for (const auto& alias : doc.Fonts.aliasFamilies) {
        // The first member speaks for the whole alias family: if it is null or lacks the flag, no
        // member is added. A null further on skips only itself.
        if (alias->members.empty() || !alias->members.front() || !(alias->members.front()->flags & kAliasFamilyMember))
            continue;
        for (const Dictionary_record* member : alias->members) {
            if (!member)
                continue;
            const std::u16string_view name = member->Name();
            if (std::optional<fontTable> row = ClassifyByPostScriptMap(map, name)) {
                bool found = false;
                catalog.FindPosition(*row, found, kCatalogByNameAndKind);
                if (!found)
                    catalog.Add(*row, jobOpen);
            } else {
                catalog.Add(MakeFontTableRow(name, kCatalogDeviceFont), jobOpen);
            }
        }
    }
}

void AddDocumentFontRecordsToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc, int orientationCode,
                                     bool jobOpen)
{
    for (const auto& record : doc.Fonts.definitions) {
        // Records that belong to a family are left to AddDocumentFamiliesToCatalog, which lists
        // the family's name instead.
        if (record->Has(kFontPrinterTemplate) || record->Has(kFontLogo) || record->family)
            continue;
        // The variant of the given orientation is preferred; the fixed order below applies only
        // when that one has no name.
        CString name = FirstVariantName(*record, {VariantIndexOfCode(orientationCode)});
        if (name.empty())
            name = FirstVariantName(*record, {VariantPortrait, VariantLandscape, VariantInversePortrait,
                                              VariantInverseLandscape});
        if (name.empty() || IsSkippedDocumentFontName(name))
            continue;
        catalog.Add(MakeFontTableRow(name, kCatalogDocumentFont), jobOpen);
    }
}

void AddDocumentFontSlotsToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc, bool jobOpen)
{
    // Slot 0 is left out, and the cap keeps the index below kMaxFonts whatever fontCount says.
    const int last = std::min<int>(doc.FontTable.fontCount, kMaxFonts - 1);
    for (int number = 1; number <= last; ++number) {
        const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
        if (!record || record->Has(kFontTrueTypeSubstitute))
            continue;
        const CString name = FirstVariantName(*record, {VariantLandscape, VariantPortrait, VariantInverseLandscape,
                                                        VariantInversePortrait});
        if (!name.empty())
            catalog.Add(MakeFontTableRow(name, kCatalogDocumentFont), jobOpen);
    }
}

void BuildFontCatalog(FontCatalog& catalog, std::vector<SystemFontNames>& systemNames,
                      const FontCatalogSources& sources)
{
    catalog.Clear();
    std::vector<platform::InstalledFontFamily> listed;
    if (sources.families) {
        for (const platform::InstalledFontFamily& family : *sources.families) {
            if (!PassesScreenEnumeration(family, sources.noTrueType))
                continue;
            // Added to the list before the SI test, so SI printer fonts still reach the system
            // names although the catalog leaves them out.
            listed.push_back(family);
            if (!IsSIPrinterFont(family.face))
                AddScreenFamily(catalog, family, sources);
        }
    }
    systemNames = BuildSystemFontNames(listed);

    // An empty map stands in for a missing one, so the lookups below need no null check and simply
    // match nothing.
    const PostScriptFontMap noMap;
    const PostScriptFontMap& map = sources.postScriptMap ? *sources.postScriptMap : noMap;
    if (sources.document) {
        AddDocumentFamiliesToCatalog(catalog, *sources.document, map, sources.jobOpen);
        AddDocumentFontRecordsToCatalog(catalog, *sources.document, GetDefaultFontOrientation(*sources.document),
                                        sources.jobOpen);
        AddDocumentFontSlotsToCatalog(catalog, *sources.document, sources.jobOpen);
    }
    // These names are offered even when neither the screen nor the document has them. One that the
    // map knows only as a PostScript name is left out.
    for (std::u16string_view family : kCatalogStandardFamilies) {
        const std::optional<InstalledFontMatch> match = FindInstalledFont(map, family);
        if (match && !match->postScriptName)
            catalog.Add(MakeFontTableRow(family, kCatalogPostScriptDisplay), sources.jobOpen);
        else if (!match)
            catalog.Add(MakeFontTableRow(family, kCatalogDeviceFont), sources.jobOpen);
    }
    catalog.SetBuilt(true);
}
