/*
 * Writes resource-set records back as statement text: page definitions, fonts, logos, graphics,
 * font aliases and image names. Each public writer sends the comments that precede its statement,
 * then the words in a fixed order, and closes with EndStatement. Fonts and logos share the helpers
 * for forms, attributes and sizes, and names pass through a quoting helper suited to their place.
 * Values equal to a default are mostly left out. FamilyInForce is carried by the caller from font
 * to font, so fonts must be written in the order in which they are to be read.
 */
#include "resources/ResourceStatementWriters.h"

#include "resources/FontAliases.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/SymbolSets.h"
#include "model/FontRecords.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"
#include "model/PDE_record.h"
#include "resources/PrinterFontNames.h"
#include "model/ResourceSetState.h"
#include "resources/StatementLexer.h"
#include "resources/StatementWriter.h"
#include "model/alias_family_record.h"
#include "model/font_family_table.h"
#include "model/graphic_name_record.h"

namespace {

// Indexed by orientation code, in which bit 0 means portrait and bit 1 inverse. A variant index is
// a different numbering and has to go through CodeOfVariantIndex first.
constexpr std::u16string_view kOrientationWords[4] = {u"LANDSCAPE", u"PORTRAIT", u"INVERSE LANDSCAPE",
                                                       u"INVERSE PORTRAIT"};
// File type 1 is the first word and type 21 the last. The position is the type, so a word put in
// the middle would shift those after it.
constexpr std::u16string_view kGraphicTypeWords[] = {u"DIB",  u"GIF", u"PCX", u"TIFF", u"JPEG", u"IMG", u"PSEG",
                                                      u"PCL",  u"EPS", u"XES", u"LGO",  u"AFP",  u"PSD", u"TGA",
                                                      u"LEAD", u"PS",  u"PDF", u"WMF",  u"PNG",  u"DOC", u"XLS"};

// Image names: quoted when anything but letters, digits and points is in
// them (they are read as names whatever they spell).
CString SimpleName(std::u16string_view name)
{
    // An empty name is quoted as well, so that the statement still has something in the name's
    // place.
    if (!NeedsQuotes(name) && !name.empty())
        return CString(name);
    return QuoteStatementText(name, QuoteFor(name), false, false);
}

// Alias, family and alias-statement names: quoted also when they spell a
// keyword or start like a number.
CString AliasName(std::u16string_view name)
{
    // The test for an empty name stands before the look at its first character. A name such as
    // "3of9" is quoted for its leading digit.
    if (!NeedsQuotes(name) && !IsKeyword(name) && !name.empty() && !(name[0] >= u'0' && name[0] <= u'9'))
        return CString(name);
    return QuoteStatementText(name, QuoteFor(name), false, false);
}

// Font, logo and graphic names: quoted in angle brackets when they hold a
// special or wide character or spell a keyword.
CString FormName(std::u16string_view name)
{
    const bool wide = std::any_of(name.begin(), name.end(), [](char16_t c) { return c > 0x7F; });
    const bool numeric = !name.empty() && (name[0] >= u'0' && name[0] <= u'9') && !HasSpecialCharacter(name);
    // A leading digit is enough for quoting, as in "10Pitch", even if every character is plain.
    if (!HasSpecialCharacter(name) && !IsKeyword(name) && !wide && !numeric && !name.empty())
        return CString(name);
    return QuoteStatementText(name, u'\'', false, true);
}

CString FileText(std::u16string_view file)
{
    // The empty test comes first because the later ones read the first character. A leading point
    // also calls for quotes, so ".cache" is quoted.
    const bool plain = !file.empty() && !HasSpecialOrWideCharacter(file) && !(file[0] >= u'0' && file[0] <= u'9')
        && file.front() != u'.' && !IsKeyword(file);
    return plain ? CString(file) : QuoteStatementText(file, u'\'', false, false);
}

void WriteAliases(StatementWriter& w, const std::vector<Dictionary_record*>& aliases)
{
    for (const Dictionary_record* a : aliases) {
        // An alias marked temporary lasts for the run that entered it.
        if (a == nullptr || a->Name().empty() || (a->flags & kDictTemporaryAlias))
            continue;
        w.WriteWord(u" ALIAS", true);
        w.WriteWord(AliasName(a->Name()), false);
    }
}

void WriteForm(StatementWriter& w, const font_variant& form, bool withId)
{
    CString name(VariantName(form));
    w.WriteWord(FormName(name), false);
    if (!form.fileName.empty())
        w.WriteWord(u"=" + FileText(form.fileName), false);
    WriteAliases(w, form.aliases);
    // A negative identifier means none was given; 0 is a real one and is written.
    if (withId && form.identifier >= 0) {
        w.WriteWord(u" ID", true);
        w.WriteWord(platform::Format(u"%d", static_cast<int>(form.identifier)), false);
    }
}

int64_t RoundedQuotient(int64_t a, int64_t b)
{
    // Rounds halves away from zero, the same on both sides: 7 by 2 gives 4 and -7 by 2 gives -4.
    // The divisor must be positive.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// A resolved length back in thousandths of the unit it was written in
// (printer dots counted at 300 dpi).
int64_t ResolvedThousandths(const value_unit& v)
{
    const int64_t x = v.value;
    switch (v.Unit()) {
    // An inch is 300000 internal units, so one inch written in centimetres gives 300000 * 254 /
    // 30000 = 2540, that is 2.54. The same length in dots gives 300000 thousandths, or 300 dots.
    case UnitCentimetre: return RoundedQuotient(x * 254, 30000);
    case UnitPrinterDot: return x;
    case UnitCharsPerInch:
    // Pitches are the inverse of a length: 30000 units give 10000, or 10 to the inch. Zero is
    // caught because it would be the divisor.
    case UnitLinesPerInch: return x == 0 ? 0 : RoundedQuotient(300000000LL, x);
    default: return RoundedQuotient(x, 300);
    }
}

CString Thousandths(const value_unit& v)
{
    bool negative = v.Negative();
    int64_t whole = v.Whole();
    int64_t fraction = v.Thousandths();
    if (v.IsResolved()) {
        const int64_t t = ResolvedThousandths(v);
        // The sign is taken off before the split, because -500 has a whole part of 0 and would
        // lose its minus; it comes out as "-0.5".
        negative = t < 0;
        whole = (negative ? -t : t) / 1000;
        fraction = (negative ? -t : t) % 1000;
    }
    CString text = platform::Format(u"%s%u", negative ? u"-" : u"", static_cast<unsigned>(whole));
    if (fraction != 0) {
        // Three digits are needed before the zeros are cut from the end: 50 becomes "050" and then
        // ".05", where a plain "50" would read as a half.
        CString decimals = platform::Format(u"%03u", static_cast<unsigned>(fraction));
        while (!decimals.empty() && decimals.back() == u'0')
            decimals.pop_back();
        text += u"." + decimals;
    }
    return text;
}

std::u16string_view UnitWord(uint32_t unit)
{
    switch (unit) {
    case UnitCentimetre: return u"CM";
    case UnitPrinterDot: return u"DOTS";
    case UnitCharsPerInch: return u"CPI";
    case UnitLinesPerInch: return u"LPI";
    default: return u"IN";
    }
}

void WriteMeasure(StatementWriter& w, const value_unit& v)
{
    w.WriteWord(Thousandths(v), true);
    w.WriteWord(UnitWord(v.Unit()), false);
}

bool IsOneDot(const value_unit& v)
{
    // A resolved length counts as one dot even if it was written in inches or centimetres. An
    // unresolved one has to be written as exactly 1 dot.
    if (v.IsResolved())
        return v.value == kInternalPerDot
            && (v.Unit() == UnitInch || v.Unit() == UnitCentimetre || v.Unit() == UnitPrinterDot);
    return v.Unit() == UnitPrinterDot && v.Whole() == 1 && v.Thousandths() == 0 && !v.Negative();
}

void WriteSizeGroup(StatementWriter& w, const font_record& font)
{
    uint32_t width = font.fixedWidth;
    const uint32_t whole = (width + 50) / 100;
    // The width is held in hundredths. Narrow ones stay in hundredths, where rounding would lose
    // too much: 449 is written as 449, but 450 as 5 and 1250 as 13.
    width = whole < 5 && width < 500 ? width : whole;
    CString group = platform::Format(u" (%u,%u", width, static_cast<unsigned>(font.cellHeight));
    // An ascent that is unknown or taller than the cell is left out.
    if (font.ascent != kNoAscent && font.ascent <= font.cellHeight)
        group += platform::Format(u"/%u", static_cast<unsigned>(font.ascent));
    // Codes 32 to 255 are the default range. If either end differs both are written, as in "
    // (12,50/40,33,255)".
    if (font.firstCode != 32 || font.lastCode != 255)
        group += platform::Format(u",%u,%u", static_cast<unsigned>(font.firstCode), static_cast<unsigned>(font.lastCode));
    w.WriteWord(group + u")", false);
}

void WriteWidthGroup(StatementWriter& w, const font_record& font)
{
    CString height = platform::Format(u" %u", static_cast<unsigned>(font.cellHeight));
    if (font.ascent != kNoAscent && font.ascent <= font.cellHeight)
        height += platform::Format(u"/%u", static_cast<unsigned>(font.ascent));
    w.WriteWord(height, false);
    w.WriteWord(u" {", false);
    const int count = font.lastCode - font.firstCode + 1;
    // WidthTableText reads one width for each code without a check of its own, so the table must
    // hold at least the whole range.
    const bool fits = count > 0 && static_cast<size_t>(count) <= font.widths.size();
    const CString table = fits ? WidthTableText(font.widths.data(), font.firstCode, font.lastCode) : CString();
    // Long tables break between their items.
    size_t start = 0;
    while (start < table.size()) {
        // The comma stays with the item before it, so joining the pieces gives the table back
        // unchanged.
        size_t end = table.find(u',', start);
        end = end == CString::npos ? table.size() : end + 1;
        w.WriteWord(std::u16string_view(table).substr(start, end - start), false);
        start = end;
    }
    // No widths at all still need an entry between the braces.
    if (table.empty())
        w.WriteWord(u"  0:0", false);
    w.WriteWord(u"}", false);
}

void WriteFontAttributes(StatementWriter& w, const font_record& font, bool scaled)
{
    if (font.symbolSet != 0) {
        w.WriteWord(u" SYMBOL", true);
        w.WriteWord(FormatSymbolSet(font.symbolSet), false);
    } else if (!font.codePageName.empty()) {
        w.WriteWord(u" CODEPAGE", true);
        w.WriteWord(QuoteStatementText(font.codePageName, u'\'', false, false), false);
    }
    // With a symbol set the branch above wrote SYMBOL alone; the code page follows here, so it
    // appears once either way.
    if (font.symbolSet != 0 && !font.codePageName.empty()) {
        w.WriteWord(u" CODEPAGE", true);
        w.WriteWord(QuoteStatementText(font.codePageName, u'\'', false, false), false);
    }
    // A scaled font has no size of its own to state.
    if (!scaled && font.pointSize != 0)
        w.WriteWord(PointSizeText(font.pointSize), false);
    const CString weight = WeightWord(font.Weight());
    if (!weight.empty())
        w.WriteWord(u" " + weight, false);
    const bool logo = font.Has(kFontLogo);
    // Styles 1 to 3 of a font all become ITALIC, so the text no longer tells them apart. A logo
    // with style 2 keeps the number, as STYLE 2.
    if (!logo && font.style >= 1 && font.style <= 3) {
        w.WriteWord(u" ITALIC", false);
    } else if (font.style != 0) {
        w.WriteWord(u" STYLE", true);
        w.WriteWord(platform::Format(u"%u", static_cast<unsigned>(font.style)), false);
    }
    if (font.typeFace != kNoTypeFace) {
        w.WriteWord(u" TYPE", true);
        w.WriteWord(platform::Format(u"%u", static_cast<unsigned>(font.typeFace)), false);
    }
    // 300 is taken as the default resolution and 0 as not given.
    if (font.resolution != 0 && font.resolution != 300) {
        w.WriteWord(u" DPI", true);
        w.WriteWord(platform::Format(u"%u", static_cast<unsigned>(font.resolution)), false);
    }
    if (font.Has(kFontInverted))
        w.WriteWord(u" INVERTED", false);
    if (!logo && (font.flags2 & kFlags2Mirror))
        w.WriteWord(u" MIRROR", false);
    if (font.Has(kFontUnbounded))
        w.WriteWord(u" UNBOUNDED", false);
    if (font.flags2 & kFlags2Right)
        w.WriteWord(u" RIGHT", false);
}

void WriteScaling(StatementWriter& w, const font_record& font)
{
    // 0xFFFF is a marker for AFM, not a number of units, and must be tested before the general
    // case.
    if (font.designUnits == 0xFFFF) {
        w.WriteWord(u"AFM", true);
    } else if (font.designUnits != 0 && font.designUnits != kDefaultDesignUnits) {
        w.WriteWord(u"TFM", true);
        w.WriteWord(platform::Format(u"%u", static_cast<unsigned>(font.designUnits)), true);
    }
}

void WriteFamily(StatementWriter& w, const font_record& font, FamilyInForce& inForce)
{
    // Families are compared by address, and a statement is written just when the family changes.
    // Three fonts in a row with one family get a single FAMILY line.
    if (font.family != nullptr && font.family != inForce.family) {
        w.WriteWord(u"FAMILY", true);
        w.WriteWord(AliasName(font.family->name), false);
        // The two numbers are the character codes of a short name: 72 and 86 give "HV". A first
        // number of 0 means there is none, whatever the second holds.
        if (font.family->number1 != 0) {
            CString abbreviation(1, static_cast<char16_t>(font.family->number1));
            if (font.family->number2 != 0)
                abbreviation += static_cast<char16_t>(font.family->number2);
            w.WriteWord(u"=" + AliasName(abbreviation), false);
        }
        if (!font.family->faceName.empty()) {
            w.WriteWord(u" ALIAS", true);
            w.WriteWord(AliasName(font.family->faceName), false);
        }
        w.EndStatement();
        inForce.family = font.family;
    } else if (font.family == nullptr && inForce.family != nullptr) {
        // FAMILY without a name ends the family in force; otherwise this font would be read as
        // belonging to it.
        w.WriteLastWord(u"FAMILY");
        inForce.family = nullptr;
    }
}

// The forms of a combined statement: landscape, portrait, inverse
// landscape, inverse portrait.
void WriteCombinedForms(StatementWriter& w, const font_record& font)
{
    bool first = true;
    for (const int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
        if (!font.HasVariant(index))
            continue;
        if (!first)
            w.WriteWord(u"", true);
        first = false;
        // The flag bits go by variant index, the word below by orientation code. INTERNAL wins if
        // a form has both bits.
        if (font.flags & (0x10u << index))
            w.WriteWord(u"INTERNAL", true);
        else if (font.flags & (0x10000u << index))
            w.WriteWord(u"REVERSE", true);
        w.WriteWord(kOrientationWords[CodeOfVariantIndex(index)], true);
        WriteForm(w, font.variants[static_cast<size_t>(index)], true);
    }
}

bool OnlyPortrait(const font_record& font)
{
    // True for portrait and no other form, so a font with portrait and landscape goes to the
    // combined statement.
    return (font.flags & kFontVariantFlags) == kFontPortrait;
}

}  // namespace

CString PointSizeText(uint16_t hundredths)
{
    CString text = platform::Format(u" POINT %u", hundredths / 100u);
    const unsigned rest = hundredths % 100u;
    // 1250 gives 12.5, 1205 gives 12.05 and 1200 gives 12 without a point.
    if (rest != 0)
        text += rest % 10 == 0 ? platform::Format(u".%u", rest / 10) : platform::Format(u".%02u", rest);
    return text;
}

CString WeightWord(uint32_t weight)
{
    // Weights 5 to 9 have no word. Bold counts up from 10, so 12 is BOLD5, and light counts down
    // from 4, so 2 is LIGHT5 and 0 is LIGHT7.
    if (weight >= 10)
        return weight == 10 ? CString(u"BOLD") : platform::Format(u"BOLD%u", weight - 7);
    if (weight <= 4)
        return weight == 4 ? CString(u"LIGHT") : platform::Format(u"LIGHT%u", 7 - weight);
    return {};
}

CString WidthTableText(const uint16_t* widths, int firstCode, int lastCode)
{
    CString text;
    // Counting starts at code 0, so any other first code has to be named before the first width.
    bool skipped = firstCode != 0;
    bool any = false;
    int previous = -1;
    int run = 0;
    auto endRun = [&] {
        if (run > 1)
            text += platform::Format(u"*%d", run);
        run = 0;
    };
    for (int code = firstCode; code <= lastCode; ++code) {
        const int width = widths[code - firstCode];
        if (width == 0) {
            // A zero width is not written, and the next item names its code instead. From code 32,
            // the widths 50, 50, 0, 60 give "32:50*2,35:60".
            endRun();
            previous = -1;
            skipped = true;
            continue;
        }
        if (width == previous && !skipped) {
            ++run;
            continue;
        }
        // The repeat count belongs to the item before, so it has to be written ahead of the comma.
        endRun();
        if (any)
            text += u",";
        if (skipped)
            text += platform::Format(u"%d:", code);
        text += platform::Format(u"%d", width);
        any = true;
        skipped = false;
        previous = width;
        run = 1;
    }
    // The last run is still open when the loop ends, and without this call its count would be
    // lost.
    endRun();
    return text;
}

void WritePdeStatement(StatementWriter& w, const PDE_record& pde)
{
    w.FlushCommentsBefore(pde.statementNumber);
    w.WriteWord(u"PDE", true);
    w.WriteWord(platform::Utf8ToUtf16(pde.name), true);
    const int code = static_cast<int>(pde.Orientation());
    // The masks keep the index within the four words whatever other bits the code has.
    w.WriteWord(kOrientationWords[(code & 1) + (code & 2)], true);
    // A size of one dot each way is written as the bare word DOTS, with no number.
    if (IsOneDot(pde.width) && IsOneDot(pde.height)) {
        w.WriteWord(u"DOTS", false);
    } else if (!(pde.flags & PDE_record::kSizesApart)) {
        // One measure stands for both sizes here; the height is written only when the record marks
        // the two as given apart.
        WriteMeasure(w, pde.width);
    } else {
        WriteMeasure(w, pde.width);
        w.WriteWord(u",", true);
        WriteMeasure(w, pde.height);
    }
    if (pde.flags & PDE_record::kOriginGiven) {
        w.WriteWord(u" ORIGIN", true);
        WriteMeasure(w, pde.originX);
        w.WriteWord(u",", true);
        WriteMeasure(w, pde.originY);
    }
    w.EndStatement();
}

void WriteFontStatement(OrvexDoc_struct& doc, StatementWriter& w, const font_record& font, uint16_t statementNumber,
                        FamilyInForce& family)
{
    const bool scaled = font.Has(kFontPrinterTemplate);
    // Fonts with nothing to write leave before WriteFamily, so they neither open nor close a
    // family.
    if (scaled || OnlyPortrait(font)) {
        if (VariantName(font.variants[VariantPortrait]).empty())
            return;
    } else if ((font.flags & kFontVariantFlags) == 0) {
        return;
    }
    // The family statement goes first, so the comments sent next stand directly above the font
    // they belong to.
    WriteFamily(w, font, family);
    w.FlushCommentsBefore(statementNumber);
    if (scaled || OnlyPortrait(font)) {
        if (font.flags & 0x10u)
            w.WriteWord(u"INTERNAL", true);
        if (scaled) {
            w.WriteWord(u"SCALED", true);
            WriteScaling(w, font);
        }
        w.WriteWord(u"FONT", true);
        WriteForm(w, font.variants[VariantPortrait], true);
    } else {
        WriteCombinedForms(w, font);
        // The settings are checked for one name, that of the first present form in the order of
        // the statement.
        for (const int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
            if (font.HasVariant(index)) {
                CheckFontNameSettings(doc, font, VariantName(font.variants[static_cast<size_t>(index)]));
                break;
            }
        }
    }
    WriteFontAttributes(w, font, scaled);
    // A font without a width table is written with its fixed width even if it is not marked as
    // fixed pitch.
    if (font.Has(kFontFixedPitch) || font.widths.empty())
        WriteSizeGroup(w, font);
    else
        WriteWidthGroup(w, font);
    w.EndStatement();
}

void WriteLogoStatement(StatementWriter& w, const font_record& logo, uint16_t statementNumber)
{
    const bool scaled = logo.Has(kFontPrinterTemplate);
    if ((logo.flags & kFontVariantFlags) == 0)
        return;
    w.FlushCommentsBefore(statementNumber);
    if (scaled) {
        w.WriteWord(u"SCALED", true);
        WriteScaling(w, logo);
        w.WriteWord(u"LOGO", true);
        WriteForm(w, logo.variants[VariantPortrait], true);
    } else if (OnlyPortrait(logo)) {
        w.WriteWord(u"LOGO", true);
        WriteForm(w, logo.variants[VariantPortrait], true);
    } else {
        w.WriteWord(u"LOGO", true);
        WriteCombinedForms(w, logo);
    }
    WriteFontAttributes(w, logo, scaled);
    if (logo.Has(kFontFixedPitch) || logo.widths.empty())
        WriteSizeGroup(w, logo);
    else
        WriteWidthGroup(w, logo);
    // Byte 1 holds the text length, the next 72 bytes the colour name, and the text follows from
    // byte 74.
    constexpr size_t kTextStart = 2 + 72;
    if (logo.logoText.size() > kTextStart) {
        // The stored length is cut to the bytes that are there, so a short record is not read past
        // its end.
        const size_t length = std::min<size_t>(logo.logoText[1], logo.logoText.size() - kTextStart);
        std::string text(reinterpret_cast<const char*>(logo.logoText.data() + kTextStart), length);
        text = text.substr(0, text.find('\0'));
        size_t start = 0;
        bool first = true;
        // One quoted text is written for each line. "A\nB" gives two, a newline at the end adds
        // none, and an empty text still gives one pair of quotes.
        do {
            const size_t cut = text.find('\n', start);
            const std::string line = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            const CString wide = platform::Utf8ToUtf16(line);
            w.WriteWord(first ? u" " : u", ", false);
            w.WriteWord(QuoteStatementText(wide, QuoteFor(wide), false, false), false);
            first = false;
            start = cut == std::string::npos ? text.size() + 1 : cut + 1;
        } while (start < text.size());
        std::string colour(reinterpret_cast<const char*>(logo.logoText.data() + 2), 72);
        colour = colour.substr(0, colour.find('\0'));
        // A first byte below 0x20 is not taken as the start of a colour name.
        if (!colour.empty() && static_cast<unsigned char>(colour[0]) >= 0x20) {
            w.WriteWord(u" COLOR", true);
            const CString name = platform::Utf8ToUtf16(colour);
            w.WriteWord(QuoteStatementText(name, u'"', false, false), false);
        }
    }
    w.EndStatement();
}

void WriteGraphicStatement(StatementWriter& w, const graphic_name_record& graphic)
{
    const int type = graphic.FileType();
    // Leaves before the comments are sent, so they remain for a later statement. Types 22 and 23
    // are written without a type word, just like 0.
    if (type >= 24)
        return;
    w.FlushCommentsBefore(graphic.statementNumber);
    if (graphic.flags & graphic_name_record::kInternal)
        w.WriteWord(u"INTERNAL", true);
    w.WriteWord(u"GRAPHIC", true);
    if (type >= 1 && type <= static_cast<int>(std::size(kGraphicTypeWords)))
        w.WriteWord(u"\"" + CString(kGraphicTypeWords[type - 1]) + u"\"", true);
    if (graphic.flags & graphic_name_record::kOrientationGiven)
        w.WriteWord(kOrientationWords[graphic.OrientationCode()], true);
    const std::u16string_view name = graphic.entry != nullptr ? graphic.entry->Name() : std::u16string_view{};
    w.WriteWord(FormName(name), false);
    if (!graphic.fileName.empty())
        w.WriteWord(u"=" + FileText(graphic.fileName), false);
    WriteAliases(w, graphic.aliases);
    if (graphic.sizes[2] != 0 && graphic.sizes[2] != 300) {
        w.WriteWord(u" DPI", true);
        w.WriteWord(platform::Format(u"%u", static_cast<unsigned>(graphic.sizes[2])), false);
    }
    // The sizes are stored height first but written width first, and a size of 0 becomes 150.
    const unsigned width = graphic.sizes[1] < 1 ? 150 : graphic.sizes[1];
    const unsigned height = graphic.sizes[0] < 1 ? 150 : graphic.sizes[0];
    w.WriteWord(platform::Format(u" (%u,%u)", width, height), false);
    // The field may be full without an ending zero, so the length is bounded by the field. A name
    // that fills it completely is not written.
    const std::string colour(graphic.colour, strnlen(graphic.colour, sizeof graphic.colour));
    if (!colour.empty() && colour.size() < sizeof graphic.colour) {
        w.WriteWord(u" COLOR", true);
        w.WriteWord(QuoteStatementText(platform::Utf8ToUtf16(colour), u'"', false, false), false);
    }
    w.EndStatement();
}

void WriteFontAliasStatement(StatementWriter& w, const alias_family_record& alias)
{
    // Here the comments go out before the tests, so they are kept even if the alias itself gives
    // no statement.
    w.FlushCommentsBefore(alias.statementNumber);
    if (alias.members.empty() || alias.form == nullptr)
        return;
    w.WriteWord(AliasName(alias.form->Name()), true);
    if (alias.styleWord & 4)
        w.WriteWord(u"LOGO", true);
    w.WriteWord(kOrientationWords[alias.OrientationCode()], false);
    WriteAliases(w, alias.members);
    if (alias.symbolSet != 0) {
        w.WriteWord(u" SYMBOL", true);
        w.WriteWord(FormatSymbolSet(alias.symbolSet), false);
    }
    if (alias.pointSize != 0)
        w.WriteWord(PointSizeText(alias.pointSize), false);
    // A weight of 0 means none was asked for and must not reach WeightWord, which would make it
    // LIGHT7.
    const CString weight = alias.Weight() == 0 ? CString() : WeightWord(static_cast<uint32_t>(alias.Weight()));
    if (!weight.empty())
        w.WriteWord(u" " + weight, false);
    if (alias.Italic())
        w.WriteWord(u" ITALIC", false);
    w.EndStatement();
}

void WriteImageNameStatement(StatementWriter& w, const ImageNameEntry& entry)
{
    w.FlushCommentsBefore(entry.statementNumber);
    w.WriteWord(u"IMAGENAME", true);
    w.WriteWord(SimpleName(entry.name), true);
    w.WriteWord(kOrientationWords[entry.orientation & 3], false);
    w.WriteWord(u" ALIAS", true);
    w.WriteWord(SimpleName(entry.fileName), false);
    auto option = [&](std::u16string_view word, std::initializer_list<int64_t> values) {
        w.WriteWord(u" " + CString(word), false);
        for (const int64_t v : values)
            w.WriteWord(platform::Format(u" %lld", static_cast<long long>(v)), false);
    };
    if (entry.rotate != 0)
        option(u"ROTATE", {entry.rotate});
    // 10000 is full scale and 0 means not given. Both numbers are written if either one counts, so
    // 0 and 5000 give " SCALED 0 5000".
    if ((entry.scaled[0] != 0 && entry.scaled[0] != 10000) || (entry.scaled[1] != 0 && entry.scaled[1] != 10000))
        option(u"SCALED", {entry.scaled[0], entry.scaled[1]});
    if (entry.flip != 0)
        option(u"FLIP", {entry.flip});
    if (entry.page != 0)
        option(u"PAGE", {entry.page});
    // The cast takes the 16 bits as signed, so 65526 is written as -10. Brightness and sharpen are
    // treated the same way.
    if (entry.contrast != 0)
        option(u"CONTRAST", {static_cast<int16_t>(entry.contrast)});
    if (entry.brightness != 0)
        option(u"BRIGHTNESS", {static_cast<int16_t>(entry.brightness)});
    if (entry.sharpen != 0)
        option(u"SHARPEN", {static_cast<int16_t>(entry.sharpen)});
    // One edge that is not zero brings out all four, since their position tells which is which.
    if (entry.crop[0] != 0 || entry.crop[1] != 0 || entry.crop[2] != 0 || entry.crop[3] != 0) {
        w.WriteWord(u" CROP", false);
        for (const uint16_t c : entry.crop) {
            // Thousandths are split so that the common number format can be used: 1250 becomes 1
            // and 250 and is written as "1.25", without a unit.
            const value_unit v = value_unit::Literal(false, c / 1000u, c % 1000u, 0);
            w.WriteWord(u" " + Thousandths(v), false);
        }
    }
    // The colour is written as three numbers, highest byte first: 0x80FF00 gives 128 255 0. A
    // value of 0 counts as no colour.
    if (entry.colour != 0)
        option(u"COLOR", {(entry.colour >> 16) & 0xFF, (entry.colour >> 8) & 0xFF, entry.colour & 0xFF});
    w.EndStatement();
}
