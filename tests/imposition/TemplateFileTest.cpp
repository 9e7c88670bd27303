/*
 * Exercises template files from single lines up to the merged library on disk.
 * TokenizeTemplateLine cuts a line into texts, numbers and a letter, ReadTemplateText turns such
 * lines into records, with a TYPE line opening a new one, and the writer formats records back to
 * text. LoadImportTemplates puts built-in, user and drop-in files together and may rewrite the
 * user file. Lengths are decimals in the files and integer thousandths in the records, so 1050
 * becomes 1050000. Much of the checking is by round trip, so a change to the reader usually needs
 * a matching one in the writer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CoreFixture.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateFileTexts.h"
#include "imposition/TemplateFileWriter.h"
#include "imposition/TemplateLineTokenizer.h"
#include "imposition/TemplateLoader.h"

namespace {

class TemplateFileTest : public CoreFixture {
protected:
    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string ReadText(const std::string& name)
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The templates of a text read as a user file.
    TemplateList Read(const std::string& text, bool* errors = nullptr)
    {
        TemplateList list;
        bool hadErrors = false;
        // The text is passed in rather than read from disk; Cards.tpl turns up in the messages and
        // 7 in the listValue of the records.
        ReadTemplateText(doc(), text, u"Cards.tpl", list, 7, false, hadErrors);
        if (errors)
            *errors = hadErrors;
        return list;
    }
    static std::vector<CString> Names(const TemplateList& list)
    {
        std::vector<CString> names;
        for (const auto& t : list)
            names.push_back(t->name);
        return names;
    }
};

TEST(TemplateLineTokenizer, CutsLinesIntoTextsNumbersAndLetter)
{
    struct Case {
        const char16_t* line;
        std::vector<CString> texts;
        std::vector<int32_t> numbers;
        char16_t letter;
    };
    // In these rows letter starts as the first unquoted character and moves on to a later single
    // letter with a comma behind it: CUTMARKS=V,C,2 gives C, but VSIZE=P,1050,600,R stays at P.
    // Decimals past the third are cut, not rounded (1.23456 becomes 1234), an empty value between
    // commas counts as 0, and trailing blanks and a carriage return are dropped.
    const Case cases[] = {
        {u"VSIZE=P,1050,600,R", {u"P", u"R"}, {1050000, 600000}, u'P'},
        {u"VSIZE=L,1050.5,600", {u"L"}, {1050500, 600000}, u'L'},
        {u"PITCH=1.23456,12.", {}, {1234, 12000}, u'1'},
        {u"MARGIN=.5,-.25,-1.5", {}, {500, -250, -1500}, u'.'},
        {u"NAME='Card \\'A\\''", {u"Card 'A'"}, {}, 0},
        {u"SPLITPDF='a.pdf',\"b c.pdf\"", {u"a.pdf", u"b c.pdf"}, {}, 0},
        {u"CUTMARKS=V,C,2,2,100,5", {u"V", u"C"}, {2000, 2000, 100000, 5000}, u'C'},
        {u"MULTIUP=D,0,'','',P,100,200,L,300", {u"D", u"", u"", u"P", u"L"}, {0, 100000, 200000, 300000}, u'L'},
        {u"MULTIUP=R,2,5,0,VUVLetterTemplate_P_2.dtd", {u"R", u"VUVLetterTemplate_P_2.dtd"}, {2000, 5000, 0}, u'R'},
        {u"FORMNAME=A,'b c.dtd'", {u"A", u"b c.dtd"}, {}, u'A'},
        {u"MARGIN=1,,3", {}, {1000, 0, 3000}, u'1'},
        {u"NAME=Cards   \r", {u"Cards"}, {}, u'C'},
    };
    for (const Case& c : cases) {
        const TemplateLineTokens t = TokenizeTemplateLine(c.line);
        EXPECT_FALSE(t.error) << platform::Utf16ToUtf8(c.line);
        EXPECT_EQ(t.texts, c.texts) << platform::Utf16ToUtf8(c.line);
        EXPECT_EQ(t.numbers, c.numbers) << platform::Utf16ToUtf8(c.line);
        EXPECT_EQ(t.letter, c.letter) << platform::Utf16ToUtf8(c.line);
    }
}

TEST(TemplateLineTokenizer, UnexpectedCharactersAndHugeNumbersAreLineErrors)
{
    const char16_t* bad[] = {
        u"=5",                      // no keyword
        u"NAME='open",              // no closing quote
        u"NAME='a' b",              // a second value after a blank
        u"NAME=two words",          // unquoted blank
        u"BLEED=99999999999999",    // beyond 32 bits
        u"BLEED=2147484",           // 2,147,484,000 thousandths
        u"MARGIN=1,(2)",            // not a value
    };
    for (const char16_t* line : bad)
        EXPECT_TRUE(TokenizeTemplateLine(line).error) << platform::Utf16ToUtf8(line);
    // 2147483.647 gives 2147483647 thousandths, the largest value a signed 32-bit number holds.
    EXPECT_FALSE(TokenizeTemplateLine(u"BLEED=2147483.647").error);
}

TEST_F(TemplateFileTest, ReadsKeywordsIntoTheRecord)
{
    // The first NAME comes before a TYPE line and is ignored. Keywords match without regard to
    // case or leading blanks, and ZSORT passes without a message, unlike the unknown keyword in
    // the fault test below.
    const TemplateList list = Read(
        "; comment\n"
        "   \n"
        "NAME=Ignored\n"
        "type=5,101,1\n"
        "  NAME='Business Card'\r\n"
        "VSIZE=P,1050,600,R\n"
        "PSIZE=L,3300,2550,L\n"
        "MULTIUP=R,2,5,-3,VUVLetterTemplate_L_2.dtd\n"
        "MARGIN=150,150,75,75,30\n"
        "STACKED=4,B\n"
        "DUPLEX=D,I\n"
        "CUTMARKS=P,S,3,1\n"
        "BLEED=37.5\n"
        "CREASE=100,200\n"
        "SELECTION='0x4e2d and 0x0030x1'\n"
        "TYPE=1\n"
        "NAME=123\n"
        "VSIZE=r,1,2,r\n"
        "ZSORT=2\n");
    ASSERT_EQ(list.size(), 2u);
    const ImportTemplateStructure& a = *list[0];
    EXPECT_EQ(a.type, 5u);
    EXPECT_EQ(a.templateNumber, 101);
    EXPECT_EQ(a.templateFlag, 1);
    EXPECT_EQ(a.listValue, 7);
    EXPECT_EQ(a.name, u"Business Card");
    EXPECT_EQ(a.designOrientation, 1u);
    EXPECT_EQ(a.designWidth, 1050000);
    EXPECT_EQ(a.designRotated, 1);
    EXPECT_EQ(a.paperOrientation, 0u);
    EXPECT_EQ(a.longEdgeFeed, 1);
    EXPECT_EQ(a.feedCode, 1u);  // long edge feed on an even orientation
    EXPECT_EQ(a.multiUpMode, kMultiUpRows);
    EXPECT_EQ(a.upRows, 2u);
    EXPECT_EQ(a.upColumns, 5u);
    // The sign of the repeat goes to a flag of its own: -3 is kept as 3 with dataRepeatPositive at
    // 0.
    EXPECT_EQ(a.dataRepeat, 3);
    EXPECT_EQ(a.dataRepeatPositive, 0);
    EXPECT_EQ(a.layoutForm1, u"VUVLetterTemplate_L_2.dtd");
    EXPECT_EQ(a.minimumMargin, 30000);
    EXPECT_EQ(a.stacked, 1);
    EXPECT_EQ(a.stackCount, 4u);
    EXPECT_EQ(a.stackMarkB, 1);
    EXPECT_EQ(a.duplexMode, 1);
    EXPECT_EQ(a.backOrientation, 3u);
    // Counts such as this 3 are kept whole, although the tokenizer hands out 3000; lengths stay in
    // thousandths.
    EXPECT_EQ(a.cropMarksHor, 3u);
    EXPECT_EQ(a.cropMarksVer, 1u);
    EXPECT_EQ(a.hasCropMarks, 1);
    EXPECT_EQ(a.bleed, 37500);
    EXPECT_EQ(a.hasBleed, 1);
    EXPECT_EQ(a.creases[1], 200000);
    EXPECT_EQ(a.creases[2], 0);
    // Decoding is a single pass: 0x0030 yields the character 0, and the 0x1 it forms with the text
    // after it is not decoded again.
    EXPECT_EQ(a.selection, CString(u"\u4e2d and 0") + u"x1");
    // The second record starts from defaults: the stacking and duplex mode of the first do not
    // carry over.
    const ImportTemplateStructure& b = *list[1];
    EXPECT_EQ(b.type, 1u);
    EXPECT_EQ(b.name, u"123");
    EXPECT_EQ(b.designRotated, 0);  // the marker is exact-case
    EXPECT_EQ(b.stacked, 0);
    EXPECT_EQ(b.duplexMode, -1);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(TemplateFileTest, FeedCodeFollowsTheCutterFormAndPaperOrientation)
{
    struct Case {
        const char* type;
        const char* paper;
        const char* form;
        uint32_t feedCode;
    };
    // Form name, type and paper orientation decide together. On type 5, VUVLetterTemplate gives 1
    // on portrait paper and 2 on landscape; VUVLetter2Template on portrait gives 2 for type 5 but
    // 1 for type 9.
    const Case cases[] = {
        {"5", "P,2550,3300", "VUVLetter2Template_P_2.dtd", 2},
        {"5", "L,3300,2550", "mbma4-ptemplate_L_3.dtd", 1},
        {"5", "P,2550,3300", "VUVLetterTemplate_P_2.dtd", 1},
        {"5", "L,3300,2550", "VUVLetterTemplate_L_2.dtd", 2},
        {"9", "P,2550,3300", "VUVTriumphA4-PTemplate_P_1.dtd", 2},
        {"9", "P,2550,3300", "VUVLetter2Template_P_2.dtd", 1},  // a VoruVod form on a Triumph
        {"1", "P,2550,3300", "VUVLetter2Template_P_2.dtd", 0},  // other types keep none
        {"1", "P,2550,3300,L", "x", 2},                          // long edge feed decides alone
        {"5", "P,2550,3300", "", 0},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("TYPE=") + c.type + "\nPSIZE=" + c.paper + "\nMULTIUP=R,2,5,0," + c.form + "\n";
        const TemplateList list = Read(text);
        ASSERT_EQ(list.size(), 1u) << text;
        EXPECT_EQ(list[0]->feedCode, c.feedCode) << text;
    }
}

TEST_F(TemplateFileTest, CustomUpsAndCutStepsFillTheirLists)
{
    // After D come the repeat and two form names; then a letter opens an up and the numbers behind
    // it are its values. The last up has one number, so its second stays 0.
    std::string text = "TYPE=5\nMULTIUP=D,2,'',Back.dtd,L,100,200,P,300\n";
    // 33 steps are one more than the record has places for. Their values are kept as whole
    // numbers, not thousandths.
    for (int i = 1; i <= 33; ++i)
        text += "CUTSTEP=" + std::to_string(i) + ",-" + std::to_string(i) + "\n";
    const TemplateList list = Read(text);
    ASSERT_EQ(list.size(), 1u);
    const ImportTemplateStructure& t = *list[0];
    EXPECT_EQ(t.multiUpMode, kMultiUpCustom);
    EXPECT_EQ(t.dataRepeat, 2);
    EXPECT_EQ(t.layoutForm2, u"Back.dtd");
    const std::vector<TemplateMultiUp> ups = {{0, 100000, 200000}, {1, 300000, 0}};
    EXPECT_EQ(t.customUps, ups);
    EXPECT_EQ(t.cutStepValue1[30], 31);
    EXPECT_EQ(t.cutStepValue1[31], 33);  // the 33rd replaces the 32nd
    EXPECT_EQ(t.cutStepValue2[31], -33);
}

TEST_F(TemplateFileTest, AFaultyLineDropsItsTemplateAndIsReported)
{
    bool errors = false;
    // A fault drops the open template, and the lines up to the next TYPE are skipped without
    // messages, so Skipped and Lost are not reported. A faulty TYPE line opens nothing, but Fourth
    // was already complete and stays. The five messages belong to BOGUS, the unclosed quote, the
    // -2, the -5 and the 2147484.
    const TemplateList list = Read(
        "TYPE=0\nNAME=First\n"
        "TYPE=0\nNAME=Second\nBOGUS=1\nNAME=Skipped\n"
        "TYPE=0\nNAME=Third\n"
        "TYPE=0\nNAME=Fourth\nTYPE=0,'x\nNAME=Lost\nTYPE=0\nNAME=Fifth\n"
        "TYPE=0\nNAME=Sixth\nMULTIUP=R,-2,5\nTYPE=-5,1\nTYPE=0\nNAME=Seventh\nSTACKED=2147484\n",
        &errors);
    EXPECT_TRUE(errors);
    // Counts that could not be written back are faults of their lines too.
    EXPECT_EQ(Names(list), (std::vector<CString>{u"First", u"Third", u"Fourth", u"Fifth"}));
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{10063, 10063, 10063, 10063, 10063}));
    ASSERT_EQ(host_.shown.size(), 5u);
    EXPECT_NE(host_.shown[0].text.find(u"'Cards.tpl' at line number 5: 'BOGUS=1'"), CString::npos);
}

TEST(TemplateFileTexts, NamesAndSelectionsAreWrittenSoTheyReadBack)
{
    EXPECT_EQ(FormatThousandths(1050000), u"1050");
    EXPECT_EQ(FormatThousandths(8500), u"8.5");
    EXPECT_EQ(FormatThousandths(250), u"0.25");
    EXPECT_EQ(FormatThousandths(-500), u"-0.5");
    EXPECT_EQ(FormatThousandths(-12345), u"-12.345");
    EXPECT_EQ(QuoteTemplateName(u"Cards"), u"Cards");
    EXPECT_EQ(QuoteTemplateName(u"It's mine"), u"'It\\'s mine'");
    EXPECT_EQ(QuoteTemplateName(u"3.5x2"), u"'3.5x2'");  // would read as a number
    EXPECT_EQ(QuoteTemplateName(CString(300, u' ')).size(), 255u);
    // A 0 that stands before an x is itself written as a code, 0x0030, because the reader would
    // otherwise take the text 0x1 for one. The backslash becomes a code too, so it cannot act as
    // an escape inside the quotes.
    EXPECT_EQ(EncodeSelectionText(u"\u4e2d0x1\\"), u"0x4e2d0x0030x10x005c");
    EXPECT_EQ(EncodeSelectionText(u"a\nb\r"), u"a0x000ab0x000d");
    for (const std::u16string_view s : {u"\u4e2d0x1\\", u"0x", u"a0x0041", u"0", u"a\nb\t"})
        EXPECT_EQ(DecodeSelectionText(EncodeSelectionText(s)), s);
    // A code may have fewer than four digits, needs a lower-case x, and without a hex digit stays
    // plain text.
    EXPECT_EQ(DecodeSelectionText(u"0x41 0X41 0xg"), u"A 0X41 0xg");
}

// A record with values that are awkward to write: fractions, negatives, quotes, and names that
// look like numbers or letters. A field added to the record needs a value here, or the round trip
// below will not notice when the writer leaves it out.
ImportTemplateStructure FullTemplate()
{
    ImportTemplateStructure t;
    t.type = kTemplateVoruVod;
    t.templateNumber = 120;
    t.templateFlag = 1;
    t.name = u"Letter_3.5x2_BL.125";
    t.selection = u"it's \u4e2d 0x12 c:\\";
    t.formNames = {u"Front.dtd", u"5", u"A"};
    t.images = {u"bg one.pdf"};
    t.temporaryImages = 1;
    t.printImages = {u"p.png"};
    t.hasDesignSize = 1;
    t.designOrientation = 3;
    t.designWidth = 1050500;
    t.designHeight = 600000;
    t.designRotated = 1;
    t.hasPaperSize = 1;
    t.paperOrientation = 1;
    t.paperWidth = 2550000;
    t.paperHeight = 3300000;
    t.multiUpMode = kMultiUpColumns;
    t.upRows = 5;
    t.upColumns = 2;
    t.dataRepeat = 4;
    // Together with the 4 above this has to be written as -4, the form in which the reader takes a
    // cleared flag.
    t.dataRepeatPositive = 0;
    // Only the second form is named: with the first one empty the reader keeps feedCode at 0,
    // which the comparison relies on.
    t.layoutForm2 = u"VUVLetterTemplate_P_2.dtd";
    t.hasMargins = 1;
    t.marginLeft = -250;
    t.marginRight = 12345;
    t.marginTop = 1;
    t.marginBottom = 0;
    t.minimumMargin = 30000;
    t.hasPitch = 1;
    t.pitchHorizontal = 1074000;
    t.pitchVertical = 624000;
    t.stackCount = 3;
    t.stacked = 1;
    t.stackMarkB = 1;
    t.duplexMode = 2;
    t.backOrientation = 0;
    t.hasSplitPdf = 1;
    t.splitPdfFirst = u"first 'part'.pdf";
    t.splitPdfSecond = u"/tmp/second.pdf";
    t.cropMarksV = 1;
    t.cropMarksCustom = 1;
    t.cropMarksHor = 3;
    t.cropMarksVer = 4;
    t.cropMarkLength = 100000;
    t.cropMarkOffset = -5000;
    t.hasCropMarks = 1;
    t.hasBleed = 1;
    t.bleed = 37500;
    t.creases = {100000, 250500, 0, 7000};
    t.perforations = {50000, 0};
    t.cutStepValue1[0] = 7;
    t.cutStepValue2[0] = -2;
    t.cutStepValue1[1] = kCutStepEnd;
    t.listValue = 7;
    return t;
}

TEST_F(TemplateFileTest, WrittenTemplatesReadBackAsTheyWere)
{
    TemplateList list;
    list.push_back(std::make_unique<ImportTemplateStructure>(FullTemplate()));
    ImportTemplateStructure custom;
    custom.name = u"Free";
    custom.multiUpMode = kMultiUpCustom;
    custom.customUps = {{0, 100000, -200000}, {3, 5, 0}};
    custom.layoutForm1 = u"Front form.dtd";
    custom.listValue = 7;
    custom.feedCode = 2;  // derived from the form name on an even paper orientation
    list.push_back(std::make_unique<ImportTemplateStructure>(custom));

    const std::string text = FormatTemplateFileText(list);
    const TemplateList back = Read(text);
    ASSERT_EQ(back.size(), 2u) << text;
    ImportTemplateStructure expected = FullTemplate();
    expected.creases = {100000, 250500, 0, 0};  // the list ends at its first 0
    EXPECT_EQ(*back[0], expected) << text;
    EXPECT_EQ(*back[1], custom) << text;
    EXPECT_TRUE(host_.shown.empty());
}

// A code in a file's selection that stands for a line break is written as
// a code again, so the written file keeps the text on its line.
TEST_F(TemplateFileTest, ASelectionHoldingALineBreakReadsBackFromTheWrittenFile)
{
    bool errors = true;
    // The code ends at the r, the first character that is no hex digit: 0x00a is the line break
    // and rd stays text.
    const TemplateList list = Read("TYPE=5,1,1\nNAME='Card'\nSELECTION='it\\'s 0x00ard'\n", &errors);
    ASSERT_FALSE(errors);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->selection, u"it's \nrd");
    const std::string text = FormatTemplateFileText(list);
    const TemplateList back = Read(text, &errors);
    EXPECT_FALSE(errors) << text;
    ASSERT_EQ(back.size(), 1u) << text;
    EXPECT_EQ(back[0]->selection, list[0]->selection) << text;
    EXPECT_EQ(FormatTemplateFileText(back), text);
}

TEST_F(TemplateFileTest, WriterLeavesDefaultsAndBuiltInsOut)
{
    ImportTemplateStructure plain;
    // Crop mark counts of 2 and 2, duplex mode 0 and a repeat of 1 produce no output of their own.
    // Once a form name follows, the place of the repeat is filled with a 0.
    plain.cropMarksHor = 2;
    plain.cropMarksVer = 2;
    plain.duplexMode = 0;
    plain.multiUpMode = kMultiUpRows;
    plain.upRows = 2;
    plain.upColumns = 5;
    plain.dataRepeat = 1;
    EXPECT_EQ(FormatTemplateLines(plain), u"TYPE=5\nNAME='Unnamed Template'\nMULTIUP=R,2,5\n");
    plain.cropMarksV = 1;
    plain.layoutForm1 = u"F";
    EXPECT_EQ(FormatTemplateLines(plain), u"TYPE=5\nNAME='Unnamed Template'\nMULTIUP=R,2,5,0,F\nCUTMARKS=V\n");

    const TemplateList back = Read("TYPE=0\nNAME=Simplex\nDUPLEX=S\n");
    EXPECT_EQ(FormatTemplateLines(*back[0]), u"TYPE=0\nNAME=Simplex\n");

    TemplateList builtIns;
    // The true makes this a built-in record. It and the null entry are passed over, yet the call
    // succeeds and creates an empty file. The name given is Cards.tpl, but the output goes to
    // Cards_user.tpl.
    builtIns.push_back(std::make_unique<ImportTemplateStructure>(true));
    builtIns.push_back(nullptr);
    ASSERT_TRUE(WriteTemplateFile(doc(), u"Cards.tpl", builtIns));
    EXPECT_TRUE(std::filesystem::exists(Path("Cards_user.tpl")));
    EXPECT_EQ(ReadText("Cards_user.tpl"), "");
}

TEST_F(TemplateFileTest, WriterReportsAFileItCannotWrite)
{
    TemplateList list;
    list.push_back(std::make_unique<ImportTemplateStructure>());
    // The folder does not exist, so the output cannot be created and the user is told. The blank
    // name below is refused as well.
    EXPECT_FALSE(WriteTemplateFile(doc(), WidePath("missing/Cards.tpl"), list));
    EXPECT_FALSE(host_.shown.empty());
    EXPECT_FALSE(WriteTemplateFile(doc(), u"   ", list));
}

TEST_F(TemplateFileTest, UserTemplatesReplaceBuiltInsAndDropInsAreMerged)
{
    WriteText("Cards.tpl", "TYPE=0\nNAME=A\nTYPE=0\nNAME=B\nTYPE=0\nNAME=C\n");
    WriteText("Cards_user.tpl", "TYPE=0\nNAME=B\nBLEED=9\nTYPE=0\nNAME=U\n");
    WriteText("Cards_USERADD.TPL", "TYPE=0\nNAME=D\n");  // names are found without regard to case
    TemplateList list;
    const LoadedTemplates loaded = LoadImportTemplates(doc(), u"Cards.tpl", list, 3, false);
    ASSERT_TRUE(loaded.ok);
    // B from the user file takes over the built-in B's place at index 1, so the first entry added
    // behind the built-ins is U at 3.
    EXPECT_EQ(loaded.firstUserIndex, 3);
    EXPECT_EQ(Names(list), (std::vector<CString>{u"A", u"B", u"C", u"U", u"D"}));
    EXPECT_EQ(list[1]->builtIn, 0);
    EXPECT_EQ(list[1]->bleed, 9000);
    // Once its template is in the user file the drop-in is deleted; left in place, it would be
    // found again at the next load.
    EXPECT_FALSE(std::filesystem::exists(Path("Cards_USERADD.TPL")));
    EXPECT_EQ(ReadText("Cards_user.tpl"), "TYPE=0\nNAME=B\nBLEED=9\nTYPE=0\nNAME=U\nTYPE=0\nNAME=D\n");
    EXPECT_EQ(ReadText("Cards.tpl"), "TYPE=0\nNAME=A\nTYPE=0\nNAME=B\nTYPE=0\nNAME=C\n");
}

TEST_F(TemplateFileTest, AUserFileWithErrorsIsBackedUpAndRewritten)
{
    WriteText("Cards.tpl", "TYPE=0\nNAME=A\n");
    const std::string user = "TYPE=0\nNAME=Good\nTYPE=0\nNAME=Bad\nBOGUS=1\n";
    WriteText("Cards_user.tpl", user);
    TemplateList list;
    const LoadedTemplates loaded = LoadImportTemplates(doc(), u"Cards.tpl", list, 1, false);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(Names(list), (std::vector<CString>{u"A", u"Good"}));
    // Bad is gone from the rewritten file, so its lines survive only in the .bak copy, which must
    // hold the text as it was before loading.
    EXPECT_EQ(ReadText("Cards_user.tpl"), "TYPE=0\nNAME=Good\n");
    EXPECT_EQ(ReadText("Cards_user.bak"), user);
}

TEST_F(TemplateFileTest, MissingFilesOfTheLoader)
{
    TemplateList list;
    // A left-over entry shows that loading empties the list even when it fails.
    list.push_back(std::make_unique<ImportTemplateStructure>());
    LoadedTemplates loaded = LoadImportTemplates(doc(), u"Cards.tpl", list, 1, false);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{23087}));

    WriteText("Cards.tpl", "TYPE=0\nNAME=A\n");
    loaded = LoadImportTemplates(doc(), u"Cards.tpl  ", list, 1, false);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.firstUserIndex, -1);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(TemplateFileTest, FreeTemplateNumberSkipsUsedOnes)
{
    WriteText("PrecisionCardPro_user.tpl", "TYPE=10,1\nNAME=a\nTYPE=10,2\nNAME=b\nTYPE=10,4\nNAME=c\n");
    // The numbers in use come from the second value of the TYPE lines, 1, 2 and 4 here, so 3 is
    // the first gap. With a range of 1 to 1 the answer is 2, so a caller has to compare the result
    // with its upper limit.
    EXPECT_EQ(FindFreeTemplateNumber(doc(), 1, 100, false), 3);
    EXPECT_EQ(FindFreeTemplateNumber(doc(), 1, 100, true), 1);  // the metric file has none
    EXPECT_EQ(FindFreeTemplateNumber(doc(), 1, 1, false), 2);   // above the last counts as free
}

}  // namespace
