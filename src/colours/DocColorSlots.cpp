/*
 * Finds, adds, reads and names the slots of the document's colour table. A slot is one index
 * shared by parallel arrays and bit masks, and the masks tell whether its value is RGB or CMYK.
 * FindOrAddDocColor is the main way in: it looks for an exact match, may compact the table, adds a
 * slot, and falls back to the nearest colour when the table is full. Slots refer to the catalogue
 * and palette lists by entry number, where 0 means no name.
 */
#include "model/DocColorSlots.h"

#include <algorithm>
#include <limits>

#include "workspace/Workspace.h"
#include "colours/ColourConversions.h"
#include "colours/InkCatalogs.h"
#include "model/CompactDocumentColors.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"

namespace {

constexpr uint32_t kSlotsDefaultColorsAdded = 0x80000;  // document flag word
constexpr uint32_t kCmykModelPreference = 1u << 18;

// The bound is the table's capacity, not colorCount, so a slot that is still being filled in
// passes too.
bool InTable(int slot) { return slot >= 0 && slot < kColorSlots; }

// A name may fill its field with no terminator, in which case the whole field is taken. The view
// points into the field and follows later changes to it.
std::u16string_view NameOf(const char16_t* field, int chars)
{
    std::u16string_view text(field, static_cast<size_t>(chars));
    return text.substr(0, std::min(text.find(u'\0'), text.size()));
}

// Index of `name` in entries 1..count of a list, appending it when absent.
template <size_t Entries, size_t Chars>
void TakeListEntry(OrvexDoc_struct& doc, const char16_t (&list)[Entries][Chars], int16_t count, uint8_t& index,
                   std::u16string_view name, bool catalog, int slot)
{
    // Entry 0 stands for no name, so the search starts at 1.
    for (int i = 1; i <= count && i < static_cast<int>(Entries); ++i) {
        if (NameOf(list[i], Chars) == name) {
            index = static_cast<uint8_t>(i);
            return;
        }
    }
    // The add functions set the slot's index themselves through the slot number, so the reference
    // they fill is not needed. When the list is full the index keeps the 0 that CreateDocColorSlot
    // gave it.
    ColorReference ignored;
    if (catalog)
        AddCatalogName(doc, name, ignored, slot);
    else
        AddPaletteName(doc, name, ignored, slot);
}

// Chooses the ink name for a value in highlight mode. Black and white are tested first, so they
// keep their names even when the recorded ink has the same value; a value that matches nothing
// gets the default ink's name.
CString HighlightSlotName(OrvexDoc_struct& doc, uint32_t value)
{
    const DocumentColourSettings& s = doc.ColourSettings;
    if (value == kRgbBlack)
        return FindBlackInkName(doc).value_or(u"BLACK");
    if (value == kRgbWhite)
        return u"WHITE";
    if (value == s.recordedInkValue)
        return platform::FieldText(s.recordedInkName);
    if (s.defaultInkSet)
        return platform::FieldText(s.defaultInk);
    return u"RED";
}

// Sets one mask bit and clears the other, so a slot filled here has a single form. An older value
// of the other form stays in its array but is not read while its bit is clear.
void StoreSlotValue(doc_color_table& t, int slot, uint32_t value, bool cmyk)
{
    SetColorMaskBit(t.rgbDefined, slot, !cmyk);
    SetColorMaskBit(t.cmykDefined, slot, cmyk);
    (cmyk ? t.cmykValue : t.rgbValue)[slot] = value;
}

// Adds the squared differences of all four bytes, so it serves both packed forms; the largest sum,
// 4 * 255 * 255 = 260100, fits an int.
int SquaredDistance(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// The slot whose value of the asked form lies nearest; slot 0 when none has that form.
int NearestDocColor(const doc_color_table& t, uint32_t value, bool cmyk)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int n = 0; n < t.colorCount && n < kColorSlots; ++n) {
        if (!ColorMaskBit(cmyk ? t.cmykDefined : t.rgbDefined, n))
            continue;
        const int d = SquaredDistance((cmyk ? t.cmykValue : t.rgbValue)[n], value);
        // Only a smaller distance replaces the best, so the lowest slot wins a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

}  // namespace

// Equal values give equal names, which lets MergeNamedSlots find duplicates by name. RGB
// 0x000000FF becomes "R255G000B000" and CMYK 0x00FFFF3B becomes "C000M255Y255K059".
CString ColorSlotName(uint32_t value, bool cmyk)
{
    if (cmyk)
        return platform::Format(u"C%03uM%03uY%03uK%03u", value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF,
                                value & 0xFF);
    return platform::Format(u"R%03uG%03uB%03u", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Appends a slot without looking for an equal one, which is left to FindDocColor. Returns the new
// slot number, or -1 with an error reported and the table unchanged when it is full.
int CreateDocColorSlot(OrvexDoc_struct& doc, uint32_t value, int tint, bool cmyk)
{
    doc_color_table& t = doc.Colours;
    const int n = t.colorCount;
    if (n > kColorSlots - 1) {
        ReportError(doc, 7011, kColorSlots);
        return -1;
    }
    // The position may hold what an earlier slot left there, so its list indexes and value bits
    // are cleared before the new ones are set.
    t.paletteIndex[n] = 0;
    t.catalogIndex[n] = 0;
    SetColorMaskBit(t.rgbDefined, n, false);
    SetColorMaskBit(t.cmykDefined, n, false);
    t.tint[n] = static_cast<uint8_t>(std::clamp(tint, 0, 100));
    CString name;
    if (doc.ColourSettings.colorMode == kColorModeHighlight) {
        // Highlight inks are RGB slots; a CMYK value is converted rather
        // than stored as if it were RGB.
        if (cmyk)
            value = CmykToRgb(value);
        name = HighlightSlotName(doc, value);
        const DocumentColourSettings& s = doc.ColourSettings;
        // An empty default leaves the index at 0, and FormatInkQualifiedName then uses the
        // catalogue its caller supplies.
        if (s.defaultCatalog[0] != 0)
            TakeListEntry(doc, t.catalogNames, t.catalogCount, t.catalogIndex[n], platform::FieldText(s.defaultCatalog),
                          true, n);
        if (s.defaultPalette[0] != 0)
            TakeListEntry(doc, t.paletteNames, t.paletteCount, t.paletteIndex[n], platform::FieldText(s.defaultPalette),
                          false, n);
        StoreSlotValue(t, n, value, false);
    } else {
        name = ColorSlotName(value, cmyk);
        StoreSlotValue(t, n, value, cmyk);
    }
    platform::CopyToField(t.colorNames[n], name);
    // The slot counts only once it is filled in; until then n equals colorCount.
    ++t.colorCount;
    return n;
}

// Form, value and tint must all match, so an RGB black does not match a CMYK black. Returns the
// lowest matching slot, or -1.
int FindDocColor(const OrvexDoc_struct& doc, uint32_t value, int tint, bool cmyk)
{
    const doc_color_table& t = doc.Colours;
    // Tints below 1, including the -1 that means no tint was given, are stored as 0 and so are
    // looked up as 0.
    const int wanted = tint < 1 ? 0 : tint;
    for (int n = 0; n < t.colorCount && n < kColorSlots; ++n) {
        if (!ColorMaskBit(cmyk ? t.cmykDefined : t.rgbDefined, n))
            continue;
        if ((cmyk ? t.cmykValue : t.rgbValue)[n] == value && t.tint[n] == wanted)
            return n;
    }
    return -1;
}

// On an empty table this makes slot 0 black and slot 1 white, the two that RemoveUnusedSlots
// leaves alone. The document flag keeps them from being added twice.
void AddDefaultDocColors(OrvexDoc_struct& doc)
{
    if ((doc.DocumentFlags & kSlotsDefaultColorsAdded) != 0)
        return;
    const bool cmyk = (GetWorkspace()->m_Preferences.ColourWord & kCmykModelPreference) != 0;
    CreateDocColorSlot(doc, cmyk ? kCmykBlack : kRgbBlack, 0, cmyk);
    CreateDocColorSlot(doc, cmyk ? kCmykWhite : kRgbWhite, 0, cmyk);
    doc.DocumentFlags |= kSlotsDefaultColorsAdded;
}

// The result tells whether the colour is other than black, not whether a slot was added. The slot
// to use comes back in ref, which is filled in even when the table is full.
bool FindOrAddDocColor(OrvexDoc_struct& doc, bool compactFirst, uint32_t value, ColorReference& ref, int tint,
                       bool cmyk)
{
    doc_color_table& t = doc.Colours;
    int n = FindDocColor(doc, value, tint, cmyk);
    bool fullTable = false;
    if (n < 0) {
        // Compaction must come before the new slot is made: no object refers to that slot yet, so
        // it would be dropped as unused. Slots may be renumbered here, so a slot number held from
        // before the call can be out of date.
        if (compactFirst)
            CompactDocumentColors(doc);
        if (doc.ColourSettings.colorMode != kColorModeMonochrome && t.colorCount == 0)
            AddDefaultDocColors(doc);
        n = CreateDocColorSlot(doc, value, tint, cmyk);
        if (n < 0) {
            // A full table must not recolour a slot that other objects use:
            // refer to the nearest colour and leave every slot as it is.
            n = NearestDocColor(t, value, cmyk);
            fullTable = true;
        }
    }
    ref = ColorReference{static_cast<uint8_t>(n), 0, 0, 0};
    const bool black = cmyk ? value == kCmykBlack : value == kRgbBlack;
    if (fullTable)
        return !black;
    StoreSlotValue(t, n, value, cmyk);
    // In full colour a slot found by its value is renamed after that value and loses any ink name
    // it had; black keeps its name.
    if (doc.ColourSettings.colorMode == kColorModeFull && !black)
        platform::CopyToField(t.colorNames[n], ColorSlotName(value, cmyk));
    if (tint != -1) {
        const int clamped = std::clamp(tint, 0, 100);
        if (clamped != t.tint[n]) {
            t.tint[n] = static_cast<uint8_t>(clamped);
            doc.Modified = 1;
        }
    }
    return !black;
}

// With raw set, a CMYK slot's value comes back unconverted, so the caller has to know the slot's
// form to read it. A slot with neither form gives 0, which is black as packed RGB.
uint32_t GetDocColorValue(const OrvexDoc_struct& doc, ColorReference ref, bool raw)
{
    const doc_color_table& t = doc.Colours;
    const int n = ref.slot;
    // Until the default colours are added, slot 1 reads as white whatever the table holds.
    if ((doc.DocumentFlags & kSlotsDefaultColorsAdded) == 0 && n == 1)
        return kRgbWhite;
    if (ColorMaskBit(t.rgbDefined, n))
        return t.rgbValue[n];
    if (ColorMaskBit(t.cmykDefined, n))
        return raw ? t.cmykValue[n] : CmykToRgb(t.cmykValue[n]);
    return 0;
}

// Compares the value in the form it is stored in; the tint plays no part.
bool IsDocColorWhite(const OrvexDoc_struct& doc, int slot)
{
    if (!InTable(slot))
        return false;
    const doc_color_table& t = doc.Colours;
    return (ColorMaskBit(t.rgbDefined, slot) && t.rgbValue[slot] == kRgbWhite)
        || (ColorMaskBit(t.cmykDefined, slot) && t.cmykValue[slot] == kCmykWhite);
}

// Slots 0 and 1 answer false even when the default black and white were stored as CMYK.
bool IsDocColorCmyk(const OrvexDoc_struct& doc, int slot)
{
    return slot > 1 && InTable(slot) && ColorMaskBit(doc.Colours.cmykDefined, slot);
}

int GetDocColorTint(const OrvexDoc_struct& doc, int slot)
{
    return InTable(slot) ? doc.Colours.tint[slot] : 0;
}

int GetDocColorAttribute(const OrvexDoc_struct& doc, int slot)
{
    return InTable(slot) ? doc.Colours.slotAttribute[slot] : 0;
}

// The attribute is both returned and written to its parameter; outside the table everything is 0.
int GetDocColorSlotValue(const OrvexDoc_struct& doc, int slot, int& tint, int& attribute)
{
    tint = 0;
    attribute = 0;
    if (!InTable(slot))
        return 0;
    tint = doc.Colours.tint[slot];
    attribute = doc.Colours.slotAttribute[slot];
    return attribute;
}

// Entry 0 stays empty, so a list holds 31 names; the message says so.
void AddCatalogName(OrvexDoc_struct& doc, std::u16string_view name, ColorReference& ref, int slot)
{
    doc_color_table& t = doc.Colours;
    if (t.catalogCount >= kColorListEntries - 1) {
        ReportError(doc, 7013, kColorListEntries - 1);
        return;
    }
    // The reference takes the count before the name is added and the slot takes it after: for the
    // first name ref.catalog is 0, while the name sits in entry 1 and catalogIndex is 1.
    ref.catalog = static_cast<uint8_t>(t.catalogCount);
    ++t.catalogCount;
    platform::CopyToField(t.catalogNames[t.catalogCount], name);
    if (InTable(slot))
        t.catalogIndex[slot] = static_cast<uint8_t>(t.catalogCount);
}

void AddPaletteName(OrvexDoc_struct& doc, std::u16string_view name, ColorReference& ref, int slot)
{
    doc_color_table& t = doc.Colours;
    if (t.paletteCount >= kColorListEntries - 1) {
        ReportError(doc, 7012, kColorListEntries - 1);
        return;
    }
    // Numbered as in AddCatalogName: the reference gets one less than the entry that the slot's
    // index names.
    ref.palette = static_cast<uint8_t>(t.paletteCount);
    ++t.paletteCount;
    platform::CopyToField(t.paletteNames[t.paletteCount], name);
    if (InTable(slot))
        t.paletteIndex[slot] = static_cast<uint8_t>(t.paletteCount);
}

// The list is passed as one flat run of fixed-width entries. The result counts from 0 at the
// pointer given, and the first of equal names wins.
int FindNameInList(const char16_t* list, int entryChars, int count, std::u16string_view name)
{
    for (int i = 0; i < count; ++i)
        if (NameOf(list + static_cast<ptrdiff_t>(i) * entryChars, entryChars) == name)
            return i;
    return -1;
}

CString FormatTintSuffix(int tint)
{
    return platform::Format(u"C%03u", static_cast<unsigned>(tint));
}

CString FormatInkQualifiedName(const OrvexDoc_struct& doc, int slot, std::u16string_view defaultCatalog,
                               std::u16string_view defaultPalette)
{
    constexpr size_t kLimit = 74;
    if (!InTable(slot))
        return {};
    const doc_color_table& t = doc.Colours;
    const std::u16string_view ink = NameOf(t.colorNames[slot], kColorNameChars);
    // The mask keeps a stored index within the 32 list entries.
    std::u16string_view catalog = t.catalogIndex[slot] ? NameOf(t.catalogNames[t.catalogIndex[slot] & 31], kCatalogNameChars)
                                                       : std::u16string_view{};
    if (catalog.empty())
        catalog = defaultCatalog;
    std::u16string_view palette = t.paletteIndex[slot] ? NameOf(t.paletteNames[t.paletteIndex[slot] & 31], kPaletteNameChars)
                                                       : std::u16string_view{};
    if (palette.empty())
        palette = defaultPalette;
    CString text;
    if (!catalog.empty()) {
        text += catalog;
        text += u'.';
    }
    if (!palette.empty())
        text += palette;
    // Only an ink with neither catalogue nor palette carries its tint in the name: RED with tint
    // 50 gives "REDC050".
    if (palette.empty() && text.empty()) {
        text = ink;
        if (t.tint[slot] != 0)
            text += FormatTintSuffix(t.tint[slot]);
    } else {
        // A catalogue has already added its own dot, so without a palette this one makes the
        // double dot of "CAT..RED"; with a palette alone the result is "PAL.RED".
        text += u'.';
        text += ink;
    }
    return text.substr(0, kLimit);
}

CString ComposeInkQualifiedName(std::u16string_view catalog, std::u16string_view palette, std::u16string_view ink)
{
    CString text;
    if (!catalog.empty()) {
        text += catalog;
        text += u'.';
    }
    if (!palette.empty()) {
        text += palette;
        // The second dot holds the place of the missing palette, so the ink is not read as a
        // palette name.
        text += u'.';
    } else if (!text.empty()) {
        text += u'.';
    }
    text += ink;
    return text.substr(0, 74);
}
