/*
 * Resolves ink names of a document to colour values, taking them either from a colour name such as
 * R255G000B000 or from an ink catalogue file. A catalogue lookup opens the file into
 * `doc.InkCatalog`, builds an IcfReader over its text, places it with SeekPalette and walks that
 * palette's definitions with ForEachPaletteDefinition. That order matters: the reader keeps a
 * reference to the catalogue text, so it must be built after the open and dropped before another
 * catalogue replaces the text. The open catalogue and its cache of palette positions are shared by
 * the lookups, so one call can change which catalogue a later one finds open.
 */
#include "colours/InkCatalogs.h"

#include <algorithm>

#include "colours/ColourConversions.h"
#include "colours/IcfReader.h"
#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FolderListing.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

constexpr char16_t kDefaultCatalog[] = u"DFAULT";
// Stands for "no colour found". Zero cannot serve, since InkValueByName also returns 0 for real
// colours.
constexpr uint32_t kNoInkColour = 0x80000000;
// The age a cache slot gets when it is filled or hit. Age 0 marks a slot that holds nothing, so
// live entries must stay at 1 or above.
constexpr uint8_t kFreshPaletteAge = 255;

// The cut comes before the case mapping, so `most` counts UTF-16 units of the text as given.
CString UpperCut(std::u16string_view text, size_t most) { return platform::ToUpper(text.substr(0, most)); }

// --- Opening

// Opens catalogue `name` (upper case), or rewinds it when it is open.
bool OpenInkCatalog(OrvexDoc_struct& doc, const CString& name, bool reportMissing)
{
    // When the same catalogue is already open nothing is read again and the palette cache stays
    // valid; callers start afresh by building a new reader. A failed open leaves `path` empty,
    // which is what the other functions test, so the next call for the same name tries the disk
    // again.
    InkCatalogState& state = doc.InkCatalog;
    if (!state.path.empty() && state.openName == name)
        return true;
    // The cached offsets point into the old text, so the cache must be emptied together with it.
    state.path.clear();
    state.text.clear();
    state.paletteCache = {};
    state.openName = name;
    const Workspace* workspace = GetWorkspace();
    // Without a workspace the folder is empty and the bare file name is looked up.
    const CString wanted = (workspace ? workspace->ProgramFileFolder : CString()) + name + u".ICF";
    // The file's name may be written in any case on the disk.
    const std::optional<CString> path = platform::FindExistingPathNoCase(wanted);
    std::optional<std::string> bytes = path ? platform::ReadFileBytes(*path) : std::nullopt;
    // A file that exists but cannot be read is handled like a missing one, with the same message.
    if (!path || !bytes) {
        if (reportMissing)
            ReportError(doc, 10010, wanted);
        return false;
    }
    state.path = *path;
    state.text = std::move(*bytes);
    return true;
}

CString CatalogFileName(const OrvexDoc_struct& doc) { return CString(FileNamePart(doc.InkCatalog.path)); }

void ReportCatalogSyntax(OrvexDoc_struct& doc, const IcfReader& reader)
{
    ReportError(doc, 7022, CatalogFileName(doc), static_cast<unsigned>(reader.Line()));
}

// --- Palettes

void AgePaletteCache(InkCatalogState& state)
{
    // Stops at 1, because 0 would turn a remembered palette into an empty slot. Entries that reach
    // 1 tie as the oldest.
    for (palette_position& entry : state.paletteCache) {
        if (entry.age > 1)
            --entry.age;
    }
}

void RememberPalette(InkCatalogState& state, const CString& name, const IcfReader& reader)
{
    // Empty slots have age 0 and so are used up before any remembered palette is overwritten.
    // Among equal ages min_element gives the first slot.
    auto oldest = std::min_element(state.paletteCache.begin(), state.paletteCache.end(),
                                   [](const palette_position& a, const palette_position& b) { return a.age < b.age; });
    *oldest = {name, kFreshPaletteAge, static_cast<int16_t>(reader.Line()), static_cast<uint32_t>(reader.Offset())};
}

// Puts the reader at the first definition of palette `wanted` (upper
// case; empty: the file's first palette). False when it is not there.
bool SeekPalette(OrvexDoc_struct& doc, IcfReader& reader, CString& wanted, bool report)
{
    // On success the reader stands where the palette's definitions begin, ready for
    // ForEachPaletteDefinition. `wanted` is also an output: an empty request that lands on a named
    // palette receives that name, which later messages then show.
    InkCatalogState& state = doc.InkCatalog;
    for (palette_position& entry : state.paletteCache) {
        // An empty request matches only a palette remembered without a name. When the file's first
        // palette is named, it is cached under that name, so each empty request scans the file
        // again.
        const bool match = wanted.empty() ? entry.age != 0 && entry.name.empty() : entry.age != 0 && entry.name == wanted;
        if (match) {
            // Set to 255 before the ageing pass, so the entry ends at 254, while another entry at
            // 200 drops to 199. The order among entries thus reflects their last use.
            entry.age = kFreshPaletteAge;
            reader.SeekTo(entry.offset, entry.line);
            AgePaletteCache(state);
            return true;
        }
    }
    reader.SeekTo(0, 1);
    ink_definition skipped;
    bool found = false;
    bool sawStatement = false;
    for (bool reading = true; reading;) {
        switch (reader.Next(skipped)) {
        case IcfStatement::Definition:
            // Definitions ahead of any palette statement form a first palette without a name. Next
            // has already consumed one of them, so the reader goes back to the start; otherwise
            // that ink would be lost.
            if (!sawStatement && wanted.empty()) {
                reader.SeekTo(0, 1);
                found = true;
                reading = false;
            }
            break;
        case IcfStatement::Palette: {
            sawStatement = true;
            const CString name = platform::Utf8ToUtf16(reader.paletteName);
            // An unnamed palette satisfies only an empty request. Met while looking for a named
            // palette, it counts as a syntax error and ends the search, even if the wanted name
            // would follow.
            if (!reader.paletteNamed) {
                if (wanted.empty()) {
                    found = true;
                    reading = false;
                } else {
                    ReportCatalogSyntax(doc, reader);
                    reading = false;
                }
            } else if (wanted.empty() || name == wanted) {
                // The reader already stands behind the palette statement, so the offset remembered
                // below leads straight to the first definition.
                wanted = name;
                found = true;
                reading = false;
            }
            break;
        }
        case IcfStatement::End: reading = false; break;
        case IcfStatement::Error:
            ReportCatalogSyntax(doc, reader);
            reading = false;
            break;
        }
    }
    // The name is stored after `wanted` has been filled in. After a syntax error `found` is still
    // false, so with `report` set the palette message 7024 follows the syntax message.
    if (found)
        RememberPalette(state, wanted, reader);
    else if (report)
        ReportError(doc, 7024, wanted, CatalogFileName(doc));
    AgePaletteCache(state);
    return found;
}

// --- Colour names

// Up to `most` digits; none when there is not at least one.
std::optional<int> TakeDigits(std::u16string_view& text, size_t most)
{
    // Consumes the digits from `text` only on success. With `most` 3, "2550" gives 255 and leaves
    // "0" for the caller, whose next letter test then fails. The callers ask for at most four
    // digits, so the value cannot overflow.
    size_t n = 0;
    int value = 0;
    while (n < text.size() && n < most && text[n] >= u'0' && text[n] <= u'9')
        value = value * 10 + (text[n++] - u'0');
    if (n == 0)
        return std::nullopt;
    text.remove_prefix(n);
    return value;
}

bool TakeLetter(std::u16string_view& text, char16_t letter)
{
    if (text.empty() || text[0] != letter)
        return false;
    text.remove_prefix(1);
    return true;
}

// Reads R, G and B parts of one to three digits, four for blue, then an optional C with a tint.
// "R255G0B128C50" gives 255, 0, 128 and tint 50. A C without digits means tint 0, and text behind
// the last part read is ignored. The letters must be upper case.
std::optional<ColourName> ParseRgbName(std::u16string_view text)
{
    ColourName colour;
    std::optional<int> r, g, b;
    if (!TakeLetter(text, u'R') || !(r = TakeDigits(text, 3)) || !TakeLetter(text, u'G') ||
        !(g = TakeDigits(text, 3)) || !TakeLetter(text, u'B') || !(b = TakeDigits(text, 4)))
        return std::nullopt;
    colour.red = *r;
    colour.green = *g;
    colour.blue = *b;
    if (TakeLetter(text, u'C'))
        colour.tint = TakeDigits(text, 4).value_or(0);
    return colour;
}

// Works like ParseRgbName with four parts, black taking up to four digits. The C that starts a
// tint is told from the cyan letter by position alone: it counts as a tint only after the K part.
std::optional<ColourName> ParseCmykName(std::u16string_view text)
{
    ColourName colour;
    colour.cmyk = true;
    std::optional<int> c, m, y, k;
    if (!TakeLetter(text, u'C') || !(c = TakeDigits(text, 3)) || !TakeLetter(text, u'M') ||
        !(m = TakeDigits(text, 3)) || !TakeLetter(text, u'Y') || !(y = TakeDigits(text, 3)) ||
        !TakeLetter(text, u'K') || !(k = TakeDigits(text, 4)))
        return std::nullopt;
    colour.cyan = *c;
    colour.magenta = *m;
    colour.yellow = *y;
    colour.black = *k;
    if (TakeLetter(text, u'C'))
        colour.tint = TakeDigits(text, 3).value_or(0);
    return colour;
}

// --- Results

uint32_t PackedValueOf(const ink_definition& d)
{
    uint32_t value = 0;
    if (d.flags & kInkRgb)
        value = PackRgb(d.rgb[0].Value255(), d.rgb[1].Value255(), d.rgb[2].Value255());
    if (d.flags & kInkGray)
        value = 255u - d.gray.Value255();
    if (d.flags & kInkCmyk)
        value = PackCmyk(d.cmyk[0], d.cmyk[1], d.cmyk[2], d.cmyk[3]);
    if (d.flags & kInkHcmyk)
        value = PackCmyk(d.hcmyk[0], d.hcmyk[1], d.hcmyk[2], d.hcmyk[3]);
    if (d.flags & kInkPclRgb)
        value = PackRgb(d.pclrgb[0], d.pclrgb[1], d.pclrgb[2]);
    if (d.flags & kInkHrgb)
        value = PackRgb(d.hrgb[0], d.hrgb[1], d.hrgb[2]);
    return value;
}

InkLookup LookupFromColourName(const ColourName& name)
{
    InkLookup result;
    auto& d = result.definition;
    if (name.cmyk) {
        result.flags = 0x0211;
        const int parts[4] = {name.cyan, name.magenta, name.yellow, name.black};
        // Brings 0..255 to the 0..64 scale of catalogue definitions, rounding to nearest: 255
        // gives 257 / 4 = 64, 128 gives 32 and 1 gives 0.
        for (int i = 0; i < 4; ++i)
            d.cmyk[i] = static_cast<uint16_t>((parts[i] + 2) / 4);
        const RgbBytes rgb = CmykToRgbAdditive(static_cast<uint8_t>(name.cyan), static_cast<uint8_t>(name.magenta),
                                               static_cast<uint8_t>(name.yellow), static_cast<uint8_t>(name.black));
        d.pclrgb[0] = rgb.red;
        d.pclrgb[1] = rgb.green;
        d.pclrgb[2] = rgb.blue;
        result.value = PackCmyk(name.cyan, name.magenta, name.yellow, name.black);
    } else {
        result.flags = 0x0011;
        // Three digits can exceed 255; only the low eight bits are kept, so 300 becomes 44.
        d.pclrgb[0] = static_cast<uint16_t>(name.red & 0xFF);
        d.pclrgb[1] = static_cast<uint16_t>(name.green & 0xFF);
        d.pclrgb[2] = static_cast<uint16_t>(name.blue & 0xFF);
        const CmykBytes cmyk = RgbToCmykBytes(static_cast<uint8_t>(name.red), static_cast<uint8_t>(name.green),
                                              static_cast<uint8_t>(name.blue));
        const uint8_t parts[4] = {cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black};
        for (int i = 0; i < 4; ++i)
            d.cmyk[i] = static_cast<uint16_t>(((parts[i] + 2) / 4) & 0x1FF);
        result.value = PackRgb(name.red, name.green, name.blue);
    }
    d.flags = result.flags;
    return result;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The HRGB colour of the reds, greens and blues: the ink's own channel.
std::optional<uint32_t> HrgbScreenColour(std::u16string_view ink, const uint16_t (&h)[4])
{
    // `h` holds the shade first, then red, green and blue. An ink whose name marks it as red,
    // green or blue may use a shade, but the other two channels must be 0. Names are matched in
    // upper case; "BLUE" matches as a prefix, while "RED" and "GREEN" must match whole. No value
    // sends the caller on to the ink's other colour forms.
    const auto shaded = [](int s, int r, int g, int b) {
        const RgbBytes rgb = ShadeRgbFromPercent(s, r, g, b);
        return PackRgb(rgb.red, rgb.green, rgb.blue);
    };
    const int s = h[0], r = h[1], g = h[2], b = h[3];
    if (ink == u"RED" || StartsWith(ink, u"R100") || ink == u"VIVID RED")
        return g == 0 && b == 0 ? std::optional(shaded(s, r, 0, 0)) : std::nullopt;
    if (ink == u"GREEN" || StartsWith(ink, u"G100") || ink == u"VIVID GREEN")
        return r == 0 && b == 0 ? std::optional(shaded(s, 0, g, 0)) : std::nullopt;
    if (StartsWith(ink, u"BLUE") || StartsWith(ink, u"B100") || ink == u"STRONG BLUE")
        return r == 0 && g == 0 ? std::optional(shaded(s, 0, 0, b)) : std::nullopt;
    // Any other ink can be shown only without shade and with exactly one channel in use: 0, 0, 80,
    // 0 is accepted, but 0, 40, 80, 0 and 10, 0, 80, 0 are not.
    const int channels = (r != 0) + (g != 0) + (b != 0);
    return s == 0 && channels == 1 ? std::optional(shaded(0, r, g, b)) : std::nullopt;
}

// The first name present wins: the caller's, the resource's, the document default if it was given,
// then the built-in one. The result is never empty, and its upper case is what OpenInkCatalog
// compares with.
CString CatalogNameFor(const OrvexDoc_struct& doc, std::u16string_view given)
{
    if (!given.empty())
        return UpperCut(given, 8);
    if (!doc.InkCatalog.resourceCatalog.empty())
        return UpperCut(doc.InkCatalog.resourceCatalog, 8);
    const CString byDefault = platform::FieldText(doc.ColourSettings.defaultCatalog);
    if (doc.ColourSettings.catalogGiven && !byDefault.empty())
        return UpperCut(byDefault, 8);
    return kDefaultCatalog;
}

// Follows the same order as CatalogNameFor, but has no built-in name. An empty result is
// meaningful: it asks SeekPalette for the file's first palette.
CString PaletteNameFor(const OrvexDoc_struct& doc, std::u16string_view given)
{
    if (!given.empty())
        return UpperCut(given, 32);
    if (!doc.InkCatalog.resourcePalette.empty())
        return UpperCut(doc.InkCatalog.resourcePalette, 32);
    const CString byDefault = platform::FieldText(doc.ColourSettings.defaultPalette);
    if (doc.ColourSettings.paletteGiven && !byDefault.empty())
        return UpperCut(byDefault, 32);
    return {};
}

// The definitions of the palette the reader stands in, one by one, until
// `visit` says stop; false after a syntax error.
template <typename Visit>
bool ForEachPaletteDefinition(OrvexDoc_struct& doc, IcfReader& reader, Visit visit)
{
    // The same object is passed to `visit` every time, so a visitor that wants to keep a
    // definition must copy it.
    ink_definition definition;
    for (;;) {
        switch (reader.Next(definition)) {
        case IcfStatement::Definition:
            if (!visit(definition))
                return true;
            break;
        // The next palette statement bounds the palette, which is why the reader must already
        // stand behind the wanted palette's own statement.
        case IcfStatement::Palette:
        case IcfStatement::End: return true;
        case IcfStatement::Error: ReportCatalogSyntax(doc, reader); return false;
        }
    }
}

}  // namespace

// Matching is case-sensitive, so callers pass upper-case text. RGB is tried first; the two forms
// cannot be confused, since one starts with R and the other with C.
std::optional<ColourName> ParseColorDefinition(const OrvexDoc_struct& doc, std::u16string_view name)
{
    if (std::optional<ColourName> rgb = ParseRgbName(name))
        return rgb;
    // With the highlight option set, BLACK and WHITE are not fixed colours, so the callers here go
    // on to look them up as catalogue inks.
    if (!doc.InkCatalog.highlightOption) {
        if (name == u"BLACK")
            return ColourName{};
        if (name == u"WHITE")
            return ColourName{255, 255, 255};
    }
    return ParseCmykName(name);
}

bool LooksLikeColorName(std::u16string_view name)
{
    // Stricter than the parsers: each letter needs three digits behind it. The length test comes
    // first and keeps the loop inside the name.
    const auto letterWithDigits = [&](size_t at, char16_t letter) {
        if (at + 3 >= name.size() || platform::ToUpper(name[at]) != letter)
            return false;
        for (size_t i = at + 1; i <= at + 3; ++i) {
            if (name[i] < u'0' || name[i] > u'9')
                return false;
        }
        return true;
    };
    // Four groups of four characters need 16, as in C000M064Y128K255. Shorter names of 12 or more
    // are tested as RGB, and what follows the tested groups is not looked at.
    if (name.size() > 15)
        return letterWithDigits(0, u'C') && letterWithDigits(4, u'M') && letterWithDigits(8, u'Y') &&
               letterWithDigits(12, u'K');
    if (name.size() >= 12)
        return letterWithDigits(0, u'R') && letterWithDigits(4, u'G') && letterWithDigits(8, u'B');
    return false;
}

InkLookup LoadInkCatalog(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                         std::u16string_view ink, bool quiet)
{
    // Catalogue, palette and ink names are cut to 8, 32 and 32 characters.
    const CString wantedInk = UpperCut(ink, 32);
    // Naming a catalogue or palette turns the colour name reading off, so a catalogue can define
    // an ink under such a name.
    if (catalog.empty() && palette.empty()) {
        if (const std::optional<ColourName> name = ParseColorDefinition(doc, wantedInk))
            return LookupFromColourName(*name);
    }
    InkCatalogState& state = doc.InkCatalog;
    // Only highlight mode opens a catalogue by name. In the other modes the lookup uses whichever
    // catalogue is already open, whatever `catalog` says, and returns an empty result without a
    // message when there is none.
    if (doc.ColourSettings.colorMode == kColorModeHighlight) {
        if (!OpenInkCatalog(doc, CatalogNameFor(doc, catalog), !state.missingFileQuiet))
            return {};
    } else if (state.path.empty()) {
        return {};
    }
    IcfReader reader(state.text);
    CString wantedPalette = PaletteNameFor(doc, palette);
    InkLookup result;
    // The file's names are 8-bit text, so the wanted name is converted once rather than each
    // definition's names.
    const std::string inkUtf8 = platform::Utf16ToUtf8(wantedInk);
    bool found = false;
    if (SeekPalette(doc, reader, wantedPalette, true)) {
        ForEachPaletteDefinition(doc, reader, [&](const ink_definition& definition) {
            const auto names = definition.names.begin();
            // An ink may have several names, and a match on any of them counts. The search ends at
            // the first match, so a later definition of the same name in the palette has no
            // effect.
            found = std::find(names, names + definition.nameCount, inkUtf8) != names + definition.nameCount;
            if (found)
                result.definition = definition;
            return !found;
        });
    }
    // Also reached when the palette was not found or a syntax error cut the walk short. `quiet`
    // silences just this message; SeekPalette and the walk still report theirs. An empty result
    // has no flags, which is how callers recognise failure.
    if (!found) {
        if (!quiet)
            ReportError(doc, 7023, wantedInk, wantedPalette, CatalogFileName(doc));
        return {};
    }
    result.flags = result.definition.flags;
    result.value = PackedValueOf(result.definition);
    return result;
}

uint32_t InkValueByName(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                        std::u16string_view ink)
{
    // Here a full colour name is honoured even when a catalogue or palette is given, unlike in
    // LoadInkCatalog.
    if ((catalog.empty() && palette.empty()) || LooksLikeColorName(ink)) {
        // A CMYK name has no RGB value to return and gives 0.
        if (const std::optional<ColourName> name = ParseColorDefinition(doc, platform::ToUpper(ink)))
            return name->cmyk ? 0 : PackRgb(name->red, name->green, name->blue);
    }
    // An ink that is not defined is told apart from a black one.
    const InkLookup lookup = LoadInkCatalog(doc, catalog, palette, ink, true);
    return lookup.flags != 0 ? lookup.value : kNoInkColour;
}

uint32_t InkColorToRgb(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                       std::u16string_view ink)
{
    // Tries the colour forms in a fixed order: gray, PCLRGB, HRGB, CMYK, RGB. A failed lookup has
    // no flags, passes all the tests and ends at kNoInkColour, after the lookup has reported it.
    const InkLookup lookup = LoadInkCatalog(doc, catalog, palette, ink, false);
    const ink_definition& d = lookup.definition;
    const CString upperInk = UpperCut(ink, 32);
    if (lookup.flags & kInkGray) {
        // Gray counts ink, not light, so it is inverted: more ink gives a darker screen colour.
        const uint32_t grey = 255u - d.gray.Value255();
        return PackRgb(grey, grey, grey);
    }
    const bool highlight = doc.ColourSettings.colorMode == kColorModeHighlight;
    // In highlight mode the HRGB form takes precedence over PCLRGB. If HrgbScreenColour then finds
    // no colour, the CMYK and RGB forms are tried, but PCLRGB is not tried again.
    if ((lookup.flags & kInkPclRgb) && !(highlight && (lookup.flags & kInkHrgb)))
        return PackRgb(d.pclrgb[0], d.pclrgb[1], d.pclrgb[2]);
    if (lookup.flags & kInkHrgb) {
        if (const std::optional<uint32_t> shown = HrgbScreenColour(upperInk, d.hrgb))
            return *shown;
    }
    if (lookup.flags & kInkCmyk) {
        // Stretches 0..64 to 0..255, rounding down: 64 gives 255 and 32 gives 127.
        const RgbBytes rgb = CmykToRgbAdditive(static_cast<uint8_t>(d.cmyk[0] * 255 / 64),
                                               static_cast<uint8_t>(d.cmyk[1] * 255 / 64),
                                               static_cast<uint8_t>(d.cmyk[2] * 255 / 64),
                                               static_cast<uint8_t>(d.cmyk[3] * 255 / 64));
        return PackRgb(rgb.red, rgb.green, rgb.blue);
    }
    if (lookup.flags & kInkRgb)
        return PackRgb(d.rgb[0].Value255(), d.rgb[1].Value255(), d.rgb[2].Value255());
    return kNoInkColour;
}

InkClass ClassifyInkDefinition(const ink_definition& d)
{
    // Basic means full black, one solid colour alone, or no cyan, magenta and yellow at all. So
    // 64, 0, 0, 0 is basic and 64, 64, 0, 0 is not, while 0, 0, 0, 32 is basic without being full.
    const auto cmykClass = [](const uint16_t (&v)[4]) {
        const int pure = (v[0] == 64) + (v[1] == 64) + (v[2] == 64);
        const int none = (v[0] == 0) + (v[1] == 0) + (v[2] == 0);
        return InkClass{v[3] == 64 || (pure == 1 && none == 2) || none == 3, v[3] == 64,
                        v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0};
    };
    const auto grayClass = [&] { return InkClass{d.gray.IntegerPart() == 1 || d.gray.IsExactly(0), d.gray.IsExactly(1), d.gray.IsExactly(0)}; };
    const auto pclClass = [&] {
        const uint16_t* p = d.pclrgb;
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        const bool pure = (p[0] == 255 && p[1] == 0 && p[2] == 0) || (p[0] == 0 && p[1] == 255 && p[2] == 0) ||
                          (p[0] == 0 && p[1] == 0 && p[2] == 255);
        return InkClass{pure || black, black, p[0] == 255 && p[1] == 255 && p[2] == 255};
    };
    const auto hrgbClass = [&] {
        const uint16_t* h = d.hrgb;
        // Basic needs one part at 100 with the other three at 0, or all four at 0. Only the shade,
        // the first part, at 100 makes the ink full.
        const int hundreds = (h[0] == 100) + (h[1] == 100) + (h[2] == 100) + (h[3] == 100);
        const int zeros = (h[0] == 0) + (h[1] == 0) + (h[2] == 0) + (h[3] == 0);
        return InkClass{(hundreds == 1 && zeros == 3) || zeros == 4, h[0] == 100, zeros == 4};
    };
    // A uniform pattern is basic whatever its colour, except for a gray of exactly 0; its colour
    // form still decides the other two members. PCLRGB is tested last here but second for plain
    // inks, so an ink with several forms can be judged by a different one.
    if ((d.flags & kInkPattern) && (d.flags & kInkUniformPattern)) {
        InkClass c{true, false, false};
        if (d.flags & kInkGray)
            c = grayClass();
        else if (d.flags & kInkCmyk)
            c = cmykClass(d.cmyk);
        else if (d.flags & kInkHcmyk)
            c = cmykClass(d.hcmyk);
        else if (d.flags & kInkHrgb)
            c = hrgbClass();
        else if (d.flags & kInkPclRgb)
            c = pclClass();
        else
            return c;
        c.basic = !((d.flags & kInkGray) && d.gray.IsExactly(0));
        return c;
    }
    if (d.flags & kInkGray)
        return grayClass();
    if (d.flags & kInkPclRgb)
        return pclClass();
    if (d.flags & kInkCmyk)
        return cmykClass(d.cmyk);
    if (d.flags & kInkHcmyk)
        return cmykClass(d.hcmyk);
    if (d.flags & kInkHrgb)
        return hrgbClass();
    // An ink without any colour form counts as basic and full.
    return {true, true, false};
}

std::optional<CString> FindBlackInkName(OrvexDoc_struct& doc)
{
    // An index that was not given or lies outside the table gives an empty name, which lets
    // CatalogNameFor and PaletteNameFor choose their defaults.
    const auto entryName = [](const auto& names, int16_t entry, bool given) -> CString {
        if (!given || entry < 0 || entry >= static_cast<int16_t>(std::size(names)))
            return {};
        return platform::FieldText(names[entry]);
    };
    const CString catalog = entryName(doc.Colours.catalogNames, doc.ColourSettings.currentCatalog,
                                      doc.ColourSettings.catalogGiven != 0);
    const CString palette = entryName(doc.Colours.paletteNames, doc.ColourSettings.currentPalette,
                                      doc.ColourSettings.paletteGiven != 0);
    // A missing file or palette is a normal outcome here and gives no message. The open may
    // replace the shared catalogue, which later lookups outside highlight mode then use.
    if (!OpenInkCatalog(doc, CatalogNameFor(doc, catalog), false))
        return std::nullopt;
    IcfReader reader(doc.InkCatalog.text);
    CString wanted = PaletteNameFor(doc, palette);
    if (!SeekPalette(doc, reader, wanted, false))
        return std::nullopt;
    std::optional<CString> black;
    ForEachPaletteDefinition(doc, reader, [&](const ink_definition& d) {
        // Stays empty for a definition with no known colour form, which then does not count as
        // black. The first form present in this order decides alone: an ink with a gray below 1 is
        // passed over even if its CMYK black is 64.
        std::optional<bool> full;
        if (d.flags & kInkGray)
            full = d.gray.IntegerPart() == 1;
        else if (d.flags & kInkCmyk)
            full = d.cmyk[3] >= 64;
        else if (d.flags & kInkHcmyk)
            full = d.hcmyk[3] >= 64;
        else if (d.flags & kInkHrgb)
            full = d.hrgb[0] >= 100;
        else if (d.flags & kInkPclRgb)
            full = d.pclrgb[0] >= 255 && d.pclrgb[1] >= 255 && d.pclrgb[2] >= 255;
        // A black ink without a name cannot be returned, so the walk goes on to the next one. Once
        // a name is set the walk stops, so the first match wins.
        if (full.value_or(false) && d.nameCount > 0)
            black = CString(platform::Utf8ToUtf16(d.names[0]));
        return !black;
    });
    return black;
}

CString PickHighlightInkName(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette)
{
    // Remains the answer when the catalogue or palette cannot be found, or when the palette has no
    // basic ink with a name.
    CString picked = u"RED";
    if (!OpenInkCatalog(doc, CatalogNameFor(doc, catalog), false))
        return picked;
    IcfReader reader(doc.InkCatalog.text);
    CString wanted = PaletteNameFor(doc, palette);
    if (!SeekPalette(doc, reader, wanted, true))
        return picked;
    ForEachPaletteDefinition(doc, reader, [&](const ink_definition& d) {
        const InkClass c = ClassifyInkDefinition(d);
        if (!c.basic || d.nameCount == 0)
            return true;
        // The first basic ink that is not full ends the search. Full ones are only kept as a
        // fallback, each replacing the one before: a full ink followed by solid cyan gives the
        // cyan ink, while a palette with only full inks gives the last of them.
        if (!c.full) {
            picked = platform::Utf8ToUtf16(d.names[0]);
            return false;
        }
        picked = platform::Utf8ToUtf16(d.names[0]);
        return true;
    });
    return picked;
}
