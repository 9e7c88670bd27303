/*
 * Checks what a printer font's name says about the font, and how that knowledge is used when an
 * environment source is parsed and written back. The first two tests call the name functions
 * alone; the others send statements through Parsed and look at the font records or at the message
 * boxes that come out. Point sizes are held in hundredths, so 8.5 in a name becomes 850. Symbol
 * sets are text in a parsed name but numbers in a record, where 8U is 277 and 0N is 14. The tests
 * are tables of cases, traced by name or source text so that a failure shows its row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/LookupResourceName.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "resources/PrinterFontNames.h"
#include "resources/WriteEnvironmentFile.h"

namespace {

class PrinterFontNames : public CoreFixture {
protected:
    // Gives a document of its own for each source, apart from the fixture's doc(). The defaults
    // are set before parsing, because a reset afterwards would act on what the statements had just
    // entered.
    std::unique_ptr<OrvexDoc_struct> Parsed(const std::string& source)
    {
        auto parsed = std::make_unique<OrvexDoc_struct>();
        ResetResourceSetDefaults(*parsed);
        ParseEnvironment(*parsed, source);
        return parsed;
    }
};

// In Courier12-8UP the digits before the separator give 12 * 100 = 1200, the part after it gives
// 8U, and the final P is the orientation letter, which is not part of the symbol set. Mirror10+J
// shows that a recognised name may have an empty symbol set.
TEST(PrinterFontName, SizeSymbolSetAndSeparatorComeFromTheName)
{
    struct Case {
        const char16_t* name;
        bool recognised;
        uint16_t pointSize;
        const char16_t* symbolSet;
        bool underscore;
        bool plus;
    } const cases[] = {
        {u"Courier12-8UP", true, 1200, u"8U", false, false},
        {u"LinePrinter8.5-8UP", true, 850, u"8U", false, false},
        {u"Courier8.25-10UL", true, 825, u"10U", false, false},
        {u"Courier12_0NI", true, 1200, u"0N", true, false},
        {u"Mirror10+J", true, 1000, u"", false, true},
        {u"Gothic123-8UP", false, 0, u"", false, false},  // three whole digits
        {u"Titan10iso-P", false, 0, u"", false, false},   // no size before the separator
        {u"Courier12-8UX", false, 0, u"", false, false},  // no orientation letter
        {u"A12-8UP", true, 1200, u"8U", false, false},
        {u"A1-8UP", false, 0, u"", false, false},         // six characters
        {u"Courier12B-8UP", false, 0, u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        const std::optional<PrinterFontName> parsed = ParsePrinterFontName(c.name);
        ASSERT_EQ(parsed.has_value(), c.recognised);
        // A refused name has no value to read, so the zeros and empty strings in its row are never
        // compared.
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->pointSize, c.pointSize);
        EXPECT_EQ(parsed->symbolSet, c.symbolSet);
        EXPECT_EQ(parsed->underscore, c.underscore);
        EXPECT_EQ(parsed->plus, c.plus);
    }
}

// A letter directly after the separator goes together with that separator, as in Body_J, while
// after a symbol set the letter goes alone: Courier12-8UP keeps its -8U. Seal has no separator and
// keeps its final l, and -P stays whole because nothing would be left of it.
TEST(PrinterFontName, OrientationLettersAreStrippedForComparison)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Titan10iso-P", u"Titan10iso"}, {u"XCP14iso-L", u"XCP14iso"}, {u"Body_J", u"Body"},
        {u"Courier12-8UP", u"Courier12-8U"}, {u"Courier12-8UL", u"Courier12-8U"}, {u"Seal", u"Seal"},
        {u"-P", u"-P"},
    };
    for (const auto& [name, stripped] : cases)
        EXPECT_EQ(StripOrientationLetter(name), stripped) << platform::Utf16ToUtf8(name);
    EXPECT_TRUE(NamesDifferByAtMostOne(u"Gothic-P", u"Gothic-L"));
    EXPECT_TRUE(NamesDifferByAtMostOne(u"Gothic", u"Gothic"));
    // Two places differ here, c against k and P against L, which is one too many.
    EXPECT_FALSE(NamesDifferByAtMostOne(u"Gothic-P", u"Gothik-L"));
    // Eight characters against nine: the extra P at the end is not accepted as a single
    // difference.
    EXPECT_FALSE(NamesDifferByAtMostOne(u"Gothic-P", u"Gothic-PP"));
}

// Two statements share a record when their names match apart from the orientation and nothing else
// sets them apart. A different width table, an added symbol set, or a logo on one side and a plain
// font on the other keeps them as two records.
TEST_F(PrinterFontNames, FormsOfOneFontInSeveralStatementsEndInOneRecord)
{
    struct Case {
        const char* source;
        size_t records;
        uint32_t forms;  // of the first record
    } const cases[] = {
        {"PORTRAIT Titan10iso-P (30, 50);\nLANDSCAPE Titan10iso-L (30, 50);", 1, kFontPortrait | kFontLandscape},
        // Names that differ in one place combine when the width tables agree.
        {"PORTRAIT Gothic1 50 {32: 10 * 3};\nLANDSCAPE Gothic2 50 {32: 10 * 3};", 1, kFontPortrait | kFontLandscape},
        {"PORTRAIT Gothic1 50 {32: 10 * 3};\nLANDSCAPE Gothic2 50 {32: 12 * 3};", 2, kFontPortrait},
        {"PORTRAIT Titan10iso-P (30, 50);\nLANDSCAPE Courier-L (30, 50);", 2, kFontPortrait},
        // A symbol set given names another font.
        {"PORTRAIT Titan10iso-P (30, 50);\nLANDSCAPE Titan10iso-L SYMBOL 8U (30, 50);", 2, kFontPortrait},
        {"LOGO PORTRAIT Seal-P (10, 20) 'x';\nLANDSCAPE Seal-L (10, 20);", 2, kFontPortrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto parsed = Parsed(c.source);
        // The count is asserted because front() below needs a list that is not empty.
        ASSERT_EQ(parsed->Fonts.definitions.size(), c.records);
        // The mask leaves just the form bits. Where two records remain, the portrait statement
        // came first, so the first record must not have gained the landscape bit.
        EXPECT_EQ(parsed->Fonts.definitions.front()->flags & kFontVariantFlags, c.forms);
    }
    // The documents of the loop are gone after each pass, so the first source is parsed again to
    // show that both names lead to the same record.
    auto titan = Parsed(cases[0].source);
    ResourceNameOrientation bits;
    EXPECT_EQ(LookupResourceName(*titan, u"Titan10iso-P", bits, 0, false),
              LookupResourceName(*titan, u"Titan10iso-L", bits, 0, false));
    EXPECT_TRUE(ShownIds().empty());
}

// The name fills in what the statement leaves out, but the two settings do not behave alike. POINT
// 10 replaces the size with 1000 and still lets the name give 277, whereas SYMBOL 0N stops the
// name altogether, so the size stays 0 too.
TEST_F(PrinterFontNames, AFontWithoutSizeOrSymbolSetTakesThemFromItsName)
{
    struct Case {
        const char* source;
        uint16_t pointSize;
        uint16_t symbolSet;
    } const cases[] = {
        {"FONT Courier12-8UP (30, 50);", 1200, 277},
        {"FONT LinePrinter8.5-8UP (18, 35);", 850, 277},
        {"PORTRAIT Courier10-0NP, LANDSCAPE Courier10-0NL (25, 42);", 1000, 14},
        {"FONT Courier12-8UP POINT 10 (30, 50);", 1000, 277},
        // A symbol set given keeps the name from saying anything.
        {"FONT Courier12-8UP SYMBOL 0N (30, 50);", 0, 14},
        {"FONT Titan10iso-P (30, 50);", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto parsed = Parsed(c.source);
        ASSERT_EQ(parsed->Fonts.definitions.size(), 1u);
        EXPECT_EQ(parsed->Fonts.definitions.front()->pointSize, c.pointSize);
        EXPECT_EQ(parsed->Fonts.definitions.front()->symbolSet, c.symbolSet);
    }
}

// Each setting that contradicts the name brings one box with the setting's keyword in parentheses.
// The underscore in Courier12_8UL stands for an inverted font, so leaving INVERTED out of the
// statement is a conflict as well.
TEST_F(PrinterFontNames, WritingAFontWarnsWhereItsNameContradictsItsSettings)
{
    struct Case {
        const char* source;
        std::vector<std::u16string> words;
    } const cases[] = {
        {"LANDSCAPE Courier12-8UL, PORTRAIT Courier12-8UP (30, 50);", {}},
        {"LANDSCAPE Courier12-8UL SYMBOL 0N (30, 50);", {u"SYMBOL"}},
        {"LANDSCAPE Courier12-8UL POINT 10 (30, 50);", {u"POINT"}},
        {"LANDSCAPE Courier12-8UL POINT 10 BOLD (30, 50);", {u"POINT", u"BOLD"}},
        {"LANDSCAPE Courier12-8UL ITALIC (30, 50);", {u"ITALIC"}},
        {"LANDSCAPE Courier12_8UL (30, 50);", {u"INVERTED"}},
        // Plain FONT statements and names without a size are not checked.
        {"FONT Courier12-8UP SYMBOL 0N (30, 50);", {}},
        {"LANDSCAPE Titan10iso-L BOLD (30, 50);", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto parsed = Parsed(c.source);
        // Messages shown while parsing are dropped, so that the ones counted below come from
        // writing alone.
        host_.shown.clear();
        // The written text is not looked at here; the boxes shown on the way are the result under
        // test.
        static_cast<void>(ResourceSetSourceText(*parsed));
        std::vector<std::u16string> words;
        for (const auto& box : host_.shown) {
            EXPECT_NE(box.text.find(u"conflicts with implicit font settings"), CString::npos);
            // The search runs from the end, so parentheses earlier in the message do no harm. For
            // a text ending in (POINT) the length is the distance between the two parentheses less
            // one, which is 5.
            const size_t open = box.text.rfind(u'(');
            words.push_back(box.text.substr(open + 1, box.text.find(u')', open) - open - 1));
        }
        // Order counts as well as content: POINT has to be reported before BOLD.
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
