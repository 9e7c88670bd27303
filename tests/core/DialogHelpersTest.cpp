#include "CoreFixture.h"
#include "core/DelimitedTexts.h"
#include "core/NumberTextChecks.h"

namespace {

class DialogHelpers : public CoreFixture {
protected:
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const auto& box : host_.shown)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DialogHelpers, DelimitersFromTheirTexts)
{
    struct Case {
        std::u16string_view text;
        std::string expected;
    } const cases[] = {
        {u"/t", "\t"}, {u"\\T", "\t"}, {u"/n", "\n"}, {u"/f", "\f"}, {u"/124", "|"},
        {u";", ";"},   {u"", ","},     {u"/0", "/0"}, {u"~~", "~~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelimiterCharFromText(doc(), c.text), c.expected) << platform::Utf16ToUtf8(c.text);
}

TEST_F(DialogHelpers, DelimitedFieldsWithQuotes)
{
    struct Case {
        std::u16string_view text;
        CString first, rest;
    } const cases[] = {
        {u"\"a\"\"b\",c", u"a\"b", u"c"},
        {u"one,  two,three", u"one", u"two,three"},
        {u"'x,y',z", u"x,y", u"z"},
        {u"last", u"last", u""},
    };
    for (const Case& c : cases) {
        CString first, rest;
        SeparateDelimitedStrings(c.text, u',', first, rest);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
    }
    CString first = u"kept", rest = u"kept";
    SeparateDelimitedStrings(u"", u',', first, rest);
    EXPECT_EQ(first, u"kept");
}

TEST_F(DialogHelpers, NumberTextsAreCheckedBeforeTheirUnit)
{
    CString text = u"1.2.3";
    EXPECT_TRUE(ValidateNumberText(text, false));
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '1.2'"});

    text = u"-5";
    EXPECT_TRUE(ValidateNumberText(text, true));
    EXPECT_EQ(text, u"5");
    EXPECT_EQ(Texts().back(), u"Number must be greater/equal than zero - '-5'");

    EXPECT_TRUE(IsValidNumberText(u" -12.5 "));
    EXPECT_TRUE(IsValidNumberText(u"12.5mm"));
    EXPECT_FALSE(IsValidNumberText(u"12x5"));
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5mm"), 4u);
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5"), 4u);
}

TEST_F(DialogHelpers, SixteenthsAndHalves)
{
    SixteenthsReader reader;
    EXPECT_EQ(ParseSixteenths(reader, u"12"), 192);
    EXPECT_EQ(ParseSixteenths(reader, u"0.5"), 8);
    EXPECT_EQ(ParseSixteenths(reader, u" 1.25"), 20);
    EXPECT_EQ(ParseSixteenths(reader, u"2x"), 32);
    EXPECT_EQ(ParseSixteenths(reader, u"3y"), 48);
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '2x'"})
        << "reported once per reader";
    EXPECT_TRUE(HalfOfSmallerReached(4, 10, 12));
    EXPECT_FALSE(HalfOfSmallerReached(3, 10, 12));
}

}  // namespace

#include <fstream>

#include "core/DisplayTexts.h"
#include "core/ListHelpers.h"
#include "platform/ui/CComboBox.h"

namespace {

TEST_F(DialogHelpers, LongTextsAreShortenedInTheMiddle)
{
    CString out;
    EXPECT_FALSE(ShortenLongText(CString(67, u'a'), out));
    EXPECT_EQ(out.size(), 67u);
    const CString long68 = CString(36, u'b') + CString(32, u'c');
    EXPECT_TRUE(ShortenLongText(long68, out));
    EXPECT_EQ(out.size(), 77u);
    EXPECT_EQ(out.substr(36, 5), u" ... ");
    EXPECT_EQ(LoadProductName(), u"Torvanis");
}

TEST_F(DialogHelpers, FilterEntriesAndFolders)
{
    const std::u16string_view filter = u"Images (*.bmp)|*.bmp|Data files|*.csv;*.txt|";
    CString out = u"kept";
    EXPECT_EQ(ExtensionOfFilterEntry(out, filter, 1), 0);
    EXPECT_EQ(out, u"*.bmp");
    EXPECT_EQ(ExtensionOfFilterEntry(out, filter, 2), 0);
    EXPECT_EQ(out, u"*.csv");
    out = u"kept";
    EXPECT_NE(ExtensionOfFilterEntry(out, filter, 3), 0);
    EXPECT_EQ(out, u"kept");

    CString path = u"/work/Forms/card.dtd";
    EXPECT_FALSE(StripFolderIfEqual(path, u"/work/Data/"));
    EXPECT_TRUE(StripFolderIfEqual(path, u"/WORK/forms/"));
    EXPECT_EQ(path, u"card.dtd");
}

TEST_F(DialogHelpers, FilesAreListedByExtensionWithTheirCase)
{
    for (const char* name : {"a.png", "B.PNG", "c.txt", "a.bmp"})
        std::ofstream(folder_ / name) << "x";
    const CString pattern = platform::FromOsPath(folder_.string() + "/*.*");
    CStringArray names;
    std::u16string_view both = u"png;PNG";
    ListFilesToArray(names, pattern, false, true, true, &both);
    EXPECT_EQ(names, (CStringArray{u"a.png", u"B.PNG"}));
    std::u16string_view lower = u"png";
    ListFilesToArray(names, pattern, false, true, true, &lower);
    EXPECT_EQ(names, CStringArray{u"a.png"});
    ListFilesToArray(names, pattern, true, true, true, nullptr);
    EXPECT_EQ(names, (CStringArray{u"a", u"B", u"c"})) << "one name per file title";

    CComboBox combo;
    FillComboWithFiles(combo, pattern, u"c", true);
    EXPECT_EQ(FindComboStringNoCase(combo, u"b"), 2);
    EXPECT_EQ(FindComboStringNoCase(combo, u"zz"), -1);
    EXPECT_EQ(combo.GetCurSel(), 3);
}

}  // namespace
