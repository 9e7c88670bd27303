/*
 * Runs short texts of settings statements through the parser and checks the header fields, mark
 * bits and message numbers that result. The bulk is one table whose rows pair a source text with a
 * check on the parsed document and the exact messages expected. Further tests cover the limit on
 * lists, a folder path equal to its default, the entries kept for image names, and the step that
 * settles language and printer, which is called separately once the parse is over. Documents are
 * made new for each parse, but the messages gather in the host, so the table test clears them
 * between rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "resources/ImageNames.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "model/ResourceSetState.h"

namespace {

class SettingsStatements : public CoreFixture {
protected:
    // The defaults go in before the parse, so a setting that no statement touches has a known
    // value and nothing carries over from an earlier document.
    std::unique_ptr<OrvexDoc_struct> Parsed(const std::string& source)
    {
        auto parsed = std::make_unique<OrvexDoc_struct>();
        ResetResourceSetDefaults(*parsed);
        ParseEnvironment(*parsed, source);
        return parsed;
    }
};

using Check = std::function<void(const OrvexDoc_struct&, const ResourceSetHeader&, const StatementMarks&)>;

CString Field(std::u16string_view text)
{
    return CString(text);
}

// A row covers the good or the faulty form of a statement. Numbers that may have decimals are held
// in thousandths, as the KEY rows show: 12.005 gives 12005 and 5 gives 5000. A repeated statement
// keeps the first value and draws 5031.
TEST_F(SettingsStatements, EachStatementSetsItsSettingOrReportsItsFault)
{
    struct Case {
        const char* source;
        // The lambdas take auto&, but Check's signature hands them const references, so a row can
        // read the result and not alter it.
        Check check;
        // Compared whole and in order; an empty list therefore demands that the statement raises
        // no message.
        std::vector<uint32_t> messages;
    } const cases[] = {
        {"TITLE 'Shop';", [](auto&, auto& s, auto& m) {
             EXPECT_EQ(Field(platform::FieldText(s.title)), u"Shop");
             // Marks are kept apart from values: bit 15 of maskA records that TITLE was given,
             // whatever its text.
             EXPECT_TRUE(m.maskA & (1u << 15));
         }, {}},
        {"TITLE 'a'; TITLE 'b';", [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.title)), u"a"); },
         {5031}},
        {"KEY 12.005;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.keyNumber, 12005u); }, {}},
        {"LANGUAGE hv97;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.languageCode, 7); }, {}},
        {"LANGUAGE XYZ;", [](auto&, auto&, auto& m) { EXPECT_FALSE(m.maskA & (1u << 7)); }, {5014}},
        {"LANGUAGE OGL EBCDIC EMBED;", [](auto&, auto& s, auto&) {
             // One LANGUAGE statement can carry several words. Besides the code 2, this one leaves
             // bit 0 of printerOptions clear and bit 11 set.
             EXPECT_EQ(s.languageCode, 2);
             EXPECT_EQ(s.printerOptions & 1u, 0u);
             EXPECT_TRUE(s.printerOptions & (1u << 11));
         }, {}},
        {"PRINTER 4045;", [](auto&, auto& s, auto&) {
             // Type 0 is a real printer, the 4045, so a zero here must not be read as "no printer
             // given".
             EXPECT_EQ(s.printerType, 0);
             EXPECT_EQ(s.languageCode, kLanguageHv3) << "a printer without LANGUAGE speaks HV3";
         }, {}},
        {"PRINTER LASERJET4;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.printerType, 17); }, {}},
        {"PRINTER LASERJET;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.printerType, 15); }, {}},
        {"PRINTER 1234;", [](auto&, auto&, auto& m) { EXPECT_TRUE(m.maskA & (1u << 11)); }, {5046}},
        {"PRINTER Nobody;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.printerType, 29); }, {5054}},
        {"PRINTER 4050 ON 'LPT1:' DEVICE 'Office' COMPLEX NOLABEL VPLFF12 DPI 400;",
         [](auto& d, auto& s, auto& m) {
             // The statement raises two messages, yet the parts checked here are all stored: a
             // message does not undo what the rest of the statement sets.
             EXPECT_EQ(Field(platform::FieldText(s.outputDevice)), u"LPT1:");
             EXPECT_EQ(Field(platform::FieldText(s.printerDevice)), u"Office");
             // DEVICE is kept twice, in the header's printerDevice and in the document's own
             // Settings, and the two have to agree.
             EXPECT_EQ(Field(platform::FieldText(d.Settings.deviceName)), u"Office");
             EXPECT_TRUE(m.maskA & (1u << 1));
             EXPECT_TRUE(m.maskB & (1u << 3));
             EXPECT_TRUE(s.options & (1u << 3));
             EXPECT_TRUE(s.options & (1u << 14));
             // Bits 5 to 8 of printerOptions hold a four-bit number, so it is shifted down before
             // masking; VPLFF12 stores 13 there, which is 13 << 5 = 416 in place.
             EXPECT_EQ((s.printerOptions >> 5) & 0xF, 13u);
             EXPECT_EQ(s.dpiCode, 1) << "400 dpi is taken as 300";
         },
         {5069, 5048}},
        {"PRINTER 4045 DPI 2500;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.dpiCode, 2); }, {5066}},
        {"PRINTER 4045 BOGUS;", [](auto&, auto&, auto&) {}, {5063}},
        {"PRINTER 4045 KEEP FONTS SYSTEM MVS ROTATE 11X17;", [](auto&, auto& s, auto&) {
             EXPECT_TRUE(s.options & (1u << 5));
             EXPECT_EQ(s.systemType, 3);
             // Both bits 15 and 16 must be set. Comparing with the full 3u << 15, which is
             // 0x18000, fails if just one of them is, where a plain truth test would pass.
             EXPECT_EQ(s.options & (3u << 15), 3u << 15);
         }, {}},
        {"PRINTER 4045 ROTATE FONTS; PRINTER 630;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.printerType, 0); },
         {5031}},
        {"PRINTER 4050 ROTATE FONTS;", [](auto&, auto&, auto&) {}, {5047}},
        {"ESCAPE '!1B';", [](auto&, auto& s, auto&) { EXPECT_EQ(s.escapeCharacter, 27); }, {}},
        {"ESCAPE 'U';", [](auto&, auto& s, auto&) { EXPECT_EQ(s.escapeCharacter, 27); }, {5011}},
        {"ESCAPE '~';", [](auto&, auto& s, auto&) { EXPECT_EQ(s.escapeCharacter, '~'); }, {}},
        {"ESCAPE '!07';", [](auto&, auto& s, auto&) { EXPECT_EQ(s.escapeCharacter, 27); }, {5012}},
        {"BLOCK RECORD 20;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.blockRecordLength, 65535); }, {5013}},
        {"BLOCK 512;", [](auto&, auto& s, auto& m) {
             // A length of 512 is stored as written, whereas the 20 in the row above draws 5013
             // and the field ends at 65535.
             EXPECT_EQ(s.blockRecordLength, 512);
             EXPECT_TRUE(m.maskA & 1u);
         }, {}},
        {"ENDLINE '';", [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.endLine)), u"\r\n"); }, {}},
        {"ENDLINE '!0A';", [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.endLine)), u"\n"); }, {}},
        {"FORMAT PC-FDL;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.formatCode, 2); }, {}},
        {"FIXED RECORD;", [](auto&, auto& s, auto&) { EXPECT_TRUE(s.options & ResourceSetHeader::kFixedRecords); }, {}},
        {"STANDARD RECORD;",
         [](auto&, auto& s, auto&) { EXPECT_FALSE(s.options & ResourceSetHeader::kFixedRecords); }, {}},
        {"STATUS ON;", [](auto&, auto& s, auto&) { EXPECT_TRUE(s.options & ResourceSetHeader::kStatusOn); }, {}},
        {"PC MAPPING;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.mappingCode, 2); }, {}},
        {"MAPPING 'a.map' 'b.map';", [](auto&, auto& s, auto&) {
             // The files are stored in the order written, so index 1 is the second name.
             EXPECT_EQ(Field(platform::FieldText(s.mappingFiles[1])), u"b.map");
         }, {}},
        {"RESET PRINTER;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.resetCode, 1); }, {}},
        {"MARGINS 10 20 30 40.6;", [](auto&, auto& s, auto&) {
             EXPECT_EQ(s.margins[0], 10);
             // Margins are whole numbers and are rounded: 40.6 becomes 41, where cutting off the
             // decimals would give 40.
             EXPECT_EQ(s.margins[3], 41);
         }, {}},
        {"PAPER SIZE IS A4;", [](auto& d, auto& s, auto&) {
             EXPECT_EQ(s.paperCode, 3);
             // A paper size is noted in the document's Settings as well as in the header, so both
             // have to be kept in step.
             EXPECT_TRUE(d.Settings.flags & ResourceSetSettings::kPaperGiven);
         }, {}},
        {"PAPER 8.5 IN BY 3300;", [](auto&, auto& s, auto&) {
             EXPECT_EQ(s.paperCode, 16);
             // Custom sizes are held at 300 to the inch. 8.5 IN is 8.5 * 300 = 2550, while 3300,
             // which has no unit, is taken as it stands. Code 16 comes together with the
             // kCustomPaper option.
             EXPECT_EQ(s.customPaperWidth, 2550);
             EXPECT_EQ(s.customPaperHeight, 3300);
             EXPECT_TRUE(s.options & ResourceSetHeader::kCustomPaper);
         }, {}},
        {"ORIENTATION INVERSE PORTRAIT PAPER 11X17;", [](auto&, auto& s, auto&) {
             EXPECT_EQ(s.orientationCode, 3);
             // A paper named inside ORIENTATION goes into a field of its own, separate from the
             // paperCode that PAPER sets.
             EXPECT_EQ(s.orientationPaperCode, 6);
         }, {}},
        {"ORIENTATION;", [](auto&, auto&, auto& m) { EXPECT_FALSE(m.maskA & (1u << 17)); }, {5060}},
        {"SYMBOL 10U;", [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.symbolSet)), u"10U"); }, {}},
        {"SYMBOL 12;", [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.symbolSet)), u""); }, {5016}},
        {"CODEPAGE 'T1V10500';",
         [](auto&, auto& s, auto&) { EXPECT_EQ(Field(platform::FieldText(s.codePage)), u"T1V10500"); }, {}},
        {"AFPRECORD 8205;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.afpRecordLength, 8205); }, {}},
        {"ICATALOG IS ink1; PALETTE IS 'Pantone'; INK IS 'Black';", [](auto&, auto& s, auto&) {
             // The bare word ink1 comes out in capitals, while the quoted names keep their case.
             EXPECT_EQ(Field(platform::FieldText(s.icatalog)), u"INK1");
             EXPECT_EQ(Field(platform::FieldText(s.palette)), u"Pantone");
             EXPECT_EQ(Field(platform::FieldText(s.ink)), u"Black");
         }, {}},
        {"TABLE OUTPUTBIN 'Top' 'Bottom'; TABLE OTHER 'x';", [](auto& d, auto&, auto&) {
             // The unknown kind OTHER is passed over without a message, and its text does not end
             // up among the output bins.
             EXPECT_EQ(d.ResourceNames.set.valueLists[kOutputBins], (CStringArray{u"Top", u"Bottom"}));
         }, {}},
        {"TABLE 'fonts.map' PS; TABLE 'pcl.map' PCL; TABLE 'other.map' PCL;", [](auto& d, auto&, auto&) {
             // The language after the file name picks the index, 1 for PS and 0 for PCL. A second
             // PCL table replaces the first without a message, unlike a second TITLE, which is
             // refused.
             EXPECT_EQ(d.ResourceNames.set.fontTables[1], u"fonts.map");
             EXPECT_EQ(d.ResourceNames.set.fontTables[0], u"other.map");
         }, {}},
        {"TABLE 'x.map' XES;", [](auto&, auto&, auto&) {}, {5010}},
        {"OMR 'a', 'b';",
         [](auto& d, auto&, auto&) { EXPECT_EQ(d.ResourceNames.set.omrNames, (CStringArray{u"a", u"b"})); }, {}},
        {"PATH FORM 'x'; PATH FORM 'y';", [](auto&, auto& s, auto&) {
             // The form path gains a closing separator when stored, and the second PATH FORM is
             // refused, so y never replaces x.
             EXPECT_EQ(Field(platform::FieldText(s.pathForm)), u"x/");
         }, {5031}},
        {"PATH OFFICE 'o'; PATH READER '';", [](auto&, auto& s, auto& m) {
             // Unlike the form path, the OFFICE path is stored without an added separator.
             EXPECT_EQ(Field(platform::FieldText(s.pathOffice)), u"o");
             EXPECT_FALSE(m.maskB & (1u << 7)) << "an empty READER path leaves it open";
         }, {}},
        {"PATH 'no such folder';", [](auto&, auto&, auto& m) { EXPECT_TRUE(m.maskA & (1u << 10)); }, {5041}},
        {"TITLE 'a' KEY 5;", [](auto&, auto& s, auto&) { EXPECT_EQ(s.keyNumber, 5000u); }, {6001}},
        {"TITLE 'a'; KEY 1; STATUS ON;", [](auto&, auto&, auto& m) {
             // A slot holds the statement's place in the source, and its index goes with the mark
             // bit: TITLE has bit 15 and slot 15. The count runs 0, 0, 1, so a 0 cannot tell the
             // first statement from the second, and the third carries 1.
             EXPECT_EQ(m.slots[15], 0);
             EXPECT_EQ(m.slots[6], 0) << "the first two statements both carry 0";
             EXPECT_EQ(m.slots[14], 1);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Messages pile up in the host across parses; without clearing them a row would be charged
        // with those of the rows before it.
        host_.shown.clear();
        const auto parsed = Parsed(c.source);
        const ResourceSetState& set = parsed->ResourceNames.set;
        c.check(*parsed, *set.settings, set.marks);
        EXPECT_EQ(ShownIds(), c.messages);
    }
}

TEST_F(SettingsStatements, ListsKeepAtMost128Texts)
{
    std::string omr = "OMR";
    std::string bins = "TABLE OUTPUTBIN";
    // Two texts more than a list holds. The names run from 0, so the last one kept is m127, and
    // m128 and m129 are dropped without a message.
    for (int i = 0; i < 130; ++i) {
        omr += " 'm" + std::to_string(i) + "'";
        bins += " 'b" + std::to_string(i) + "'";
    }
    // Both lists are filled in one parse, which shows that each has its own limit of 128 and that
    // they do not share it.
    const auto parsed = Parsed(omr + ";\n" + bins + ";\n");
    EXPECT_EQ(parsed->ResourceNames.set.omrNames.size(), 128u);
    EXPECT_EQ(parsed->ResourceNames.set.omrNames.back(), u"m127");
    EXPECT_EQ(parsed->ResourceNames.set.valueLists[kOutputBins].size(), 128u);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(SettingsStatements, APathEqualToItsDefaultFolderLeavesTheKindOpen)
{
    // The folder name is joined on directly, so the user folder's path has to end in a separator
    // already.
    const std::string forms = platform::ToOsPath(frame_.UserFolder) + "Forms";
    // The first statement names the default folder and so does not use up the one path allowed for
    // forms. The second is then accepted, and the third is the one refused with 5031.
    const auto parsed = Parsed("PATH FORM '" + forms + "';\nPATH FORM 'Elsewhere';\nPATH FORM 'Third';\n");
    EXPECT_EQ(Field(platform::FieldText(parsed->ResourceNames.set.settings->pathForm)), u"Elsewhere/");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{5031});
}

TEST_F(SettingsStatements, ImageNamesKeepOneEntryPerFileAndOrientation)
{
    // Five statements leave three entries. A.TIF and a.tif stay apart, so file names that differ
    // in case count as different files, and of the two statements for a.tif just one ends up as an
    // entry.
    const auto parsed = Parsed("IMAGENAME Logo LANDSCAPE ALIAS L.TIF;\n"
                               "IMAGENAME Logo PORTRAIT ALIAS A.TIF COLOR 255 0 0 CROP 1 2 3.5 4 SCALED 10000 5000;\n"
                               "IMAGENAME LOGO PORTRAIT ALIAS a.tif;\n"
                               "IMAGENAME Logo PORTRAIT ALIAS a.tif;\n"
                               "IMAGENAME Other ALIAS x;\n");
    const std::vector<ImageNameEntry>& names = parsed->ResourceNames.set.imageNames;
    // Stops the test here if the count is off, since the lines below index the vector directly.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].orientation, 0);
    EXPECT_EQ(names[1].fileName, u"A.TIF") << "a new orientation stands right after the name's first entry";
    // The three parts of COLOR are packed with red in the highest byte: 255 0 0 gives 255 << 16 =
    // 0xFF0000.
    EXPECT_EQ(names[1].colour, 0xFF0000u);
    // CROP values are turned into thousandths, so 3.5 becomes 3500, while SCALED values are stored
    // as written.
    EXPECT_EQ(names[1].crop[2], 3500);
    EXPECT_EQ(names[1].scaled[1], 5000);
    EXPECT_EQ(names[2].fileName, u"a.tif");
    // The lookup ignores case in the image name. Orientation 1 is portrait, and the first matching
    // entry is returned though a.tif is portrait too.
    EXPECT_EQ(FindImageName(*parsed, u"logo", 1), &names[1]);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{5060});
}

TEST_F(SettingsStatements, LanguageAndPrinterAreSettledAfterTheLastStatement)
{
    // Each row lacks at least one of the two statements, and the finishing step has to supply the
    // rest. LANGUAGE HVHP alone ends with printer 15, the type that PRINTER LASERJET gives in the
    // table above; with neither statement the pair is 0 and 36.
    struct Case {
        const char* source;
        int language;
        int printer;
    } const cases[] = {
        {"TITLE 'x';", 0, 36},
        {"LANGUAGE HVHP;", 6, 15},
        {"PRINTER 4050;", 8, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto parsed = Parsed(c.source);
        FinishLanguageAndPrinter(*parsed);
        EXPECT_EQ(parsed->ResourceNames.set.settings->languageCode, c.language);
        EXPECT_EQ(parsed->ResourceNames.set.settings->printerType, c.printer);
    }
}

}  // namespace
