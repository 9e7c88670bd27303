/*
 * Checks small helpers that turn texts into other forms and back: encodings, numbers and file
 * sizes, trimmed and bounded copies, paper keywords, symbol sets and ink references. Most are pure
 * functions, tested with plain TEST cases or tables of inputs and results. The groups built on
 * CoreFixture also need its number characters, or its document and the list of shown messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/CoreFixture.h"
#include "core/FormatByteSize.h"
#include "model/InkReference.h"
#include "platform/text/FixedField.h"
#include "core/NumberTexts.h"
#include "core/PaperKeywords.h"
#include "core/StringHelpers.h"
#include "model/SymbolSets.h"
#include "model/TextConversion.h"
#include "formula/FormulaValueReaders.h"

namespace {

TEST(TextConversion, CodePageAndUtf8ConversionsKeepTheirText)
{
    EXPECT_EQ(ToASCII(u"Caf\u00e9"), "Caf\xe9");
    EXPECT_EQ(ToASCII(u"\u4e2d"), "#") << "unmappable in the ANSI code page";
    EXPECT_EQ(ToASCII(u""), "");
    EXPECT_EQ(ToUNICODE("Caf\xc3\xa9"), u"Caf\u00e9");

    const std::string first = ToASCII(u"short");
    const std::string second = ToASCII(std::u16string(2000, u'x'));
    EXPECT_EQ(first, "short") << "a result outlives the next call";
    EXPECT_EQ(second.size(), 2000u);
}

TEST(TextConversion, ByteForByteFormsCutToTheField)
{
    // U+0141 keeps only its low byte 0x41, which is A. The literal is split because the B after
    // \x41 would otherwise be read as another hex digit.
    EXPECT_EQ(NarrowFromWideTruncating(u"A\u0141B", 10), std::string("A\x41" "B"));
    // The size includes the terminator, so a field of 4 holds three characters.
    EXPECT_EQ(NarrowFromWideTruncating(u"abcdef", 4), "abc");
    EXPECT_EQ(WideFromNarrowWidening("\xe9z", 10), u"\u00e9z");
    // The emoji takes two UTF-16 units. Size 3 leaves room for two units, and a is followed by
    // only half a pair, so the pair is dropped; size 4 holds all three.
    EXPECT_EQ(WideFromUtf8("a\xf0\x9f\x98\x80", 3), u"a") << "no half of a surrogate pair";
    EXPECT_EQ(WideFromUtf8("a\xf0\x9f\x98\x80", 4), u"a\U0001F600");

    auto doc = std::make_unique<OrvexDoc_struct>();
    EXPECT_EQ(NarrowFromWideForDocument(*doc, u"\u20ac"), "\xac") << "switch clear: low byte";
    // With the switch clear each byte becomes one character. With it set the two directions
    // differ: narrowing writes the ANSI code page, while widening reads UTF-8, so C3 A9 becomes é.
    EXPECT_EQ(WideFromNarrowForDocument(*doc, "\xc3\xa9"), u"\u00c3\u00a9");
    doc->TextCodePageSwitch = 1;
    EXPECT_EQ(NarrowFromWideForDocument(*doc, u"\u20ac"), "\x80") << "switch set: ANSI code page";
    EXPECT_EQ(WideFromNarrowForDocument(*doc, "\xc3\xa9"), u"\u00e9");

    // Positions count from 0. Position 1 holds U+0100, which does not fit a byte; from 2 on only b
    // is left, and the range may reach past the end.
    EXPECT_TRUE(HasNonByteCharacters(1, 1, u"a\u0100b"));
    EXPECT_FALSE(HasNonByteCharacters(2, 9, u"a\u0100b"));
}

class NumberTexts : public CoreFixture {};

TEST_F(NumberTexts, TextToIntTruncatesDecimalsWithTheDecimalCharacter)
{
    struct Case { const char16_t* text; int32_t value; };
    // Reading stops at the first character that does not belong to a number, and an exponent
    // counts, so 1.5e2 gives 150.
    const Case dotCases[] = {{u"2.9", 2}, {u"-2.9", -2}, {u" 42x", 42}, {u"abc", 0}, {u"1.5e2", 150}, {u"", 0}};
    for (const Case& c : dotCases)
        EXPECT_EQ(TextToInt(c.text), c.value) << platform::Utf16ToUtf8(c.text);
    // The first argument is the decimal character and the second the thousands separator.
    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(TextToInt(u"2.9"), 2) << "read as a whole number";
    EXPECT_EQ(TextToLong(u"-7,75"), -7);
    // A value beyond 32 bits is held at the largest one instead of wrapping.
    EXPECT_EQ(TextToInt(u"99999999999"), INT32_MAX);
}

TEST_F(NumberTexts, FormatDecimalCutsZerosOnlyForDefaultDecimals)
{
    // 0 asks for the default decimals, whose trailing zeros are cut together with a bare point. An
    // explicit count keeps its zeros.
    EXPECT_EQ(FormatDecimal(2.5, 0), u"2.5");
    EXPECT_EQ(FormatDecimal(2.0, 0), u"2");
    EXPECT_EQ(FormatDecimal(0.0, 0), u"0");
    EXPECT_EQ(FormatDecimal(2.0, 2), u"2.00");
    EXPECT_EQ(FormatDecimal(1.0, 1), u"1.0");
    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(FormatDecimal(2.5, 0), u"2,5");
    EXPECT_EQ(FormatDecimal(2.0, 0), u"2");
    EXPECT_EQ(FormatDecimal(2.0, 2), u"2.00") << "asked decimals are left alone";

    // Unlike FormatDecimal, this form cuts the zeros but keeps the point.
    EXPECT_EQ(FormatThreeDecimals(2.0), u"2.");
    EXPECT_EQ(FormatThreeDecimals(1.25), u"1.25");
    EXPECT_TRUE(IsZeroValue(-0.0));
    EXPECT_EQ(ToDots300(240, 240), 300);
    // 1 x 300 / 600 is 0.5, which rounds to 1 and truncates to 0.
    EXPECT_EQ(ToDots300(1, 600), 1) << "rounded";
    EXPECT_EQ(ToDots300Truncated(1, 600), 0);
    EXPECT_EQ(ToDots300(7, 0), 7) << "0 means 300 dpi";
}

TEST(FileSizeTexts, SizesKeepThreeDecimalsWithoutTrailingZeros)
{
    struct Case {
        uint64_t bytes;
        const char16_t* text;
    };
    // The unit is chosen from the byte count before rounding. One byte below 1 Gb is therefore
    // still shown in Mb, and its 1023.999999 rounds to "1024."; 1100 bytes are 1.0742 Kb, shown as
    // 1.074.
    for (const Case& c : {Case{1023, u"1023 bytes"}, Case{1024, u"1. Kb"}, Case{1100, u"1.074 Kb"},
                          Case{1536, u"1.5 Kb"}, Case{(1u << 20) - 1, u"1023.999 Kb"}, Case{1u << 20, u"1. Mb"},
                          Case{(1u << 30) - 1, u"1024. Mb"}, Case{uint64_t{3} << 29, u"1.5 Gb"}})
        EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

TEST_F(NumberTexts, DotsAt300AreTheQuotientsOfEveryResolution)
{
    // value x 300 / dpi, rounded half up or truncated, towards zero.
    const auto rounded = [](int32_t v, int64_t dpi) { return static_cast<int32_t>((v * int64_t{300} + dpi / 2) / dpi); };
    // The product is formed in 64 bits because INT32_MAX x 300 overflows 32. Integer division
    // drops the fraction towards zero, so -1 at 600 dpi gives 0.
    const auto truncated = [](int32_t v, int64_t dpi) { return static_cast<int32_t>(v * int64_t{300} / dpi); };
    std::vector<int32_t> values{INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX, 123456789, -123456789};
    // The range passes the largest resolution, 1200, on both sides of zero, so each possible
    // remainder occurs with either sign.
    for (int32_t v = -1201; v <= 1201; ++v)
        values.push_back(v);
    for (const int32_t dpi : {0, 300, 600, 72, 240, 1200})
        for (const int32_t v : values) {
            const int64_t d = dpi == 0 ? 300 : dpi;
            // Below 300 dpi the result grows: INT32_MAX at 72 dpi would be about 8.9 billion. A
            // dpi of 0 also meets this condition, so the extreme values are left out for it too.
            if (dpi < 300 && (v < -7000000 || v > 7000000))
                continue;  // the quotient leaves 32 bits
            EXPECT_EQ(ToDots300(v, dpi), rounded(v, d)) << v << " at " << dpi;
            EXPECT_EQ(ToDots300Truncated(v, dpi), truncated(v, d)) << v << " at " << dpi;
        }
}

TEST_F(NumberTexts, NumericTextAcceptsSignsSeparatorsAndSuffixes)
{
    struct Case { const char16_t* text; bool noThousands; bool numeric; };
    // Known units such as mm, cpi and the inch sign may follow the number, with or without a
    // blank, but xyz may not. A separator after the decimal point is refused, and a lone point
    // passes while a lone minus does not.
    const Case cases[] = {
        {u"1,234.5 mm", false, true}, {u"1,234.5", true, false}, {u"1.2.3", false, false},
        {u"12 xyz", false, false},    {u"12mm", false, true},    {u" -3 ", false, true},
        {u".", false, true},          {u"-", false, false},      {u"", false, false},
        {u"1.5,0", false, false},     {u"4\"", false, true},     {u"12 cpi", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericText(c.text, c.noThousands), c.numeric) << platform::Utf16ToUtf8(c.text);
}

TEST(StringHelpers, WildcardsBacktrackToTheLastStar)
{
    struct Case { const char16_t* pattern; const char16_t* text; bool match; };
    // In a*bc against abcbc the first bc fits but leaves text over, so the star has to take in
    // more and try again. A question mark needs exactly one character, and case is ignored for
    // ASCII letters but not for é.
    const Case cases[] = {
        {u"*.dtd", u"CARD.DTD", true}, {u"a*b*c", u"aXbYbZc", true}, {u"a*bc", u"abcbc", true},
        {u"?x", u"x", false},          {u"*", u"", true},            {u"a**", u"a", true},
        {u"a*c", u"abd", false},       {u"\u00e9", u"\u00c9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.match)
            << platform::Utf16ToUtf8(c.pattern) << " ~ " << platform::Utf16ToUtf8(c.text);
}

TEST(StringHelpers, BoundedCopiesJoinsAndTrims)
{
    // The size 8 includes the terminator and leaves seven characters. AppendBounded below counts
    // differently: its limit of 5 is the length of the text itself.
    EXPECT_EQ(JoinStrings(8, {u"abcd", u"efgh"}), u"abcdefg");
    EXPECT_EQ(CopyBounded(std::u16string_view(u"ab\0cd", 5), 9), u"ab");
    CString buffer = u"abc";
    AppendBounded(buffer, u"defgh", 5);
    EXPECT_EQ(buffer, u"abcde");
    EXPECT_EQ(CopyTrimTrailingBlanks(u"ab  cd", 4), u"ab");
    CString blanks = u"   ";
    TrimBlanks(blanks);
    EXPECT_EQ(blanks, u"");
    std::string narrow = "  x y  ";
    TrimBlanksNarrow(narrow);
    EXPECT_EQ(narrow, "x y");
    EXPECT_EQ(CopyUpperAscii(u"ab\u00e9cd", 3), u"AB\u00e9");
    // The limit counts the characters kept, not those read: A, B and C fill it, and D is left out.
    EXPECT_EQ(CopyWithoutBlanksAndCommas(u"A, B\tC D", 3), u"ABC");
    CString marks = u"?a?b?";
    EXPECT_EQ(RemoveQuestionMarks(marks), 3);
    EXPECT_EQ(marks, u"ab");
    CString separators = u"a, b\tc";
    RemoveCommasAndTabs(separators);
    EXPECT_EQ(separators, u"a bc");
}

TEST(StringHelpers, NamePredicates)
{
    EXPECT_TRUE(IsNoneText(u"none", true));
    // The second argument matters for empty text, which counts as none only when it is false.
    EXPECT_TRUE(IsNoneText(u"<NONE>", true));
    EXPECT_TRUE(IsNoneText(u"", false));
    EXPECT_FALSE(IsNoneText(u"", true));
    // With the first argument true the two texts decide and the last flag has no say.
    EXPECT_TRUE(EitherTextNonEmpty(true, u"", u"x", false));
    EXPECT_TRUE(EitherTextNonEmpty(false, u"", u"", true));
    EXPECT_FALSE(EitherTextNonEmpty(true, u"", u"", true));
    EXPECT_TRUE(IsTiffExtension(u"TIFF"));
    EXPECT_FALSE(IsJpegExtension(u"jpg"));
    CString name = u"voruvodCardTemplate";
    // The old prefix is replaced in place, and only in this exact case.
    EXPECT_TRUE(MapLegacyCutterTemplateName(name));
    EXPECT_EQ(name, u"VUVCardTemplate");
    CString other = u"VoruVodCard";
    EXPECT_FALSE(MapLegacyCutterTemplateName(other));
    EXPECT_TRUE(IsExtendedOutputLanguage(8, 7));
    EXPECT_FALSE(IsExtendedOutputLanguage(8, 6));
    EXPECT_TRUE(IsExtendedOutputLanguage(42, 0));
}

TEST(PaperKeywords, ExactKeywordsOnly)
{
    EXPECT_EQ(PaperKeywordIndex(u"USLETTER"), 0);
    EXPECT_EQ(PaperKeywordIndex(u"Custom"), 16);
    // The keywords are case-sensitive; 24, one past the last index tested, means that nothing
    // matched.
    EXPECT_EQ(PaperKeywordIndex(u"custom"), 24);
    EXPECT_EQ(PaperKeywordIndex(u"75X75"), 23);
}

class SymbolSets : public CoreFixture {};

TEST_F(SymbolSets, ParseReportsMalformedAndTooLargeIdentifiers)
{
    struct Case { const char16_t* text; uint16_t value; std::vector<uint32_t> messages; };
    // The value is number x 32 plus the letter's place in the alphabet: 8U is 8 x 32 + 21 = 277. A
    // missing number counts as 0. 3000 is lowered to 2047, the largest number that still fits 16
    // bits with its letter, and reported as 5064.
    const Case cases[] = {
        {u"8U", 277, {}},
        {u"19U", 629, {}},
        {u"U", 21, {}},
        {u"3000U", 2047 * 32 + 21, {5064}},
        {u"8", 0, {5016}},
        {u"8u", 0, {5016}},
        {u"", 0, {}},
    };
    for (const Case& c : cases) {
        host_.shown.clear();
        EXPECT_EQ(ParseSymbolSet(doc(), c.text), c.value) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(ShownIds(), c.messages) << platform::Utf16ToUtf8(c.text);
    }
}

TEST(SymbolSetsFormat, PacksNumberAndLetter)
{
    EXPECT_EQ(FormatSymbolSet(277), u"8U");
    EXPECT_EQ(FormatSymbolSet(629), u"19U");
    // Only letter positions 1 to 26 give a text, so 0 and 27 both come back empty.
    EXPECT_EQ(FormatSymbolSet(32 * 5), u"") << "letter position 0";
    EXPECT_EQ(FormatSymbolSet(32 * 5 + 27), u"");
    CString text;
    EXPECT_EQ(DefaultSymbolSetText(text), 277);
    EXPECT_EQ(text, u"8U");
}

TEST(InkReference, SplitsFromTheRightAndCutsToTheFields)
{
    struct Case { const char16_t* text; const char16_t* catalogue; const char16_t* palette; const char16_t* ink; };
    // The last two dots separate the parts, so extra dots stay in the catalogue: A.B.C.D gives
    // A.B, C and D. Outer blanks are trimmed and the catalogue is cut to eight characters.
    const Case cases[] = {
        {u"  RED ", u"", u"", u"RED"},
        {u"WARM.RED", u"", u"WARM", u"RED"},
        {u"PMS.WARM.RED", u"PMS", u"WARM", u"RED"},
        {u"LONGCATALOGUE.P.I", u"LONGCATA", u"P", u"I"},
        {u"A.B.C.D", u"A.B", u"C", u"D"},
    };
    for (const Case& c : cases) {
        const InkReferenceParts parts = SplitInkReference(c.text);
        EXPECT_EQ(parts.catalogue, c.catalogue) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(parts.palette, c.palette);
        EXPECT_EQ(parts.ink, c.ink);
    }
    EXPECT_EQ(SplitInkReference(std::u16string(40, u'x')).ink.size(), 32u);
}

class InkReferenceOfDocument : public CoreFixture {};

TEST_F(InkReferenceOfDocument, BecomesTheDefaultInkAndRegistersItsListsInHighlightColour)
{
    doc().Options64 |= 1u << 18;  // no catalogue file check
    DocumentColourSettings& settings = doc().ColourSettings;
    settings.colorMode = kColorModeHighlight;
    // These start above zero so that the checks for 0 at the end prove that they were cleared.
    settings.currentPalette = 3;
    settings.currentCatalog = 2;
    SplitInkReference(doc(), u" pms.warm.RED ");
    EXPECT_EQ(platform::FieldText(settings.defaultInk), u"RED");
    EXPECT_TRUE(settings.defaultInkSet);
    EXPECT_EQ(platform::FieldText(settings.defaultCatalog), u"pms");
    EXPECT_TRUE(settings.catalogGiven);
    EXPECT_EQ(platform::FieldText(settings.defaultPalette), u"warm");
    EXPECT_TRUE(settings.paletteGiven);
    EXPECT_EQ(doc().Colours.catalogCount, 1);
    // The registered list holds the name in capitals and starts at index 1, while the default
    // field keeps the case as typed.
    EXPECT_EQ(platform::FieldText(doc().Colours.catalogNames[1]), u"PMS");
    EXPECT_EQ(doc().Colours.paletteCount, 1);
    EXPECT_EQ(settings.currentPalette, 0) << "cleared after the registrations";
    EXPECT_EQ(settings.currentCatalog, 0);

    // The catalogue part is bad.pal, dot included. Message 7017 is shown, but the ink is still
    // taken over.
    SplitInkReference(doc(), u"bad.pal.ette.BLUE");
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{7017}));
    EXPECT_EQ(platform::FieldText(settings.defaultInk), u"BLUE");
}

TEST_F(InkReferenceOfDocument, OutsideHighlightColourOnlyTheInkIsKept)
{
    DocumentColourSettings& settings = doc().ColourSettings;
    // The same kind of reference now leaves catalogue and palette unset, registers nothing and
    // shows no message.
    settings.colorMode = kColorModeFull;
    SplitInkReference(doc(), u"PMS.WARM.RED");
    EXPECT_EQ(platform::FieldText(settings.defaultInk), u"RED");
    EXPECT_FALSE(settings.catalogGiven);
    EXPECT_FALSE(settings.paletteGiven);
    EXPECT_EQ(doc().Colours.catalogCount, 0);
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
