/*
 * Reads the statements of a job setup file into their records and writes them back as text. The
 * central check is the round trip: a statement in the writer's own form has to come out of parser
 * and formatter character for character. Other rows give the parsers short, odd or broken input
 * and fix where reading stops and which values remain. The tests share no state; each parses into
 * records of its own, and a record used twice shows what a second parse replaces.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/CVplJob.h"
#include "job/JobDataStatement.h"
#include "job/JobMultiUpFiles.h"
#include "job/JobSetupBlocks.h"
#include "job/JobSheetStatements.h"
#include "platform/text/Utf.h"

namespace {

TEST(JobDataStatement, ItemsAreReadInOrderByTheirExactKey)
{
    // Each row carries its own check, which looks at the fields that the row's keys decide.
    struct Row {
        const char16_t* text;
        std::function<void(const CVplJob&)> check;
    };
    const Row rows[] = {
        {u"NAME=orders.csv,DATATYPE=DELIMITED,DELIM=9,TEXTQUAL=NONE",
         [](const CVplJob& j) {
             EXPECT_EQ(j.dataFileName, u"orders.csv");
             EXPECT_FALSE(j.lineData || j.dataDefinition.isXmlData != 0);
             // The row has no LINELENGTH; 200 is what a delimited statement ends up with then.
             EXPECT_EQ(j.dataDefinition.lineLength, 200);
             EXPECT_EQ(j.dataDefinition.delimiter, 9);
             EXPECT_EQ(j.dataDefinition.textQualifier, 0);
         }},
        {u"NAME=scan.pdf,DATATYPE=IMAGEDATA",
         [](const CVplJob& j) {
             // The name stands before the type here and after it in the next row. Both have to end
             // with the name as image source and an empty data file name.
             EXPECT_TRUE(j.imageData);
             EXPECT_EQ(j.imageSourceName, u"scan.pdf");
             EXPECT_TRUE(j.dataFileName.empty());
         }},
        {u"DATATYPE=IMAGEDATA,NAME=scan.pdf,FIT=1,ROTATE=2",
         [](const CVplJob& j) {
             EXPECT_EQ(j.imageSourceName, u"scan.pdf");
             EXPECT_TRUE(j.dataFileName.empty());
             EXPECT_TRUE(j.imageFitToPage);
             EXPECT_EQ(j.sheet.data.imageRotation, 2u);
         }},
        {u"NAME='my data.csv'", [](const CVplJob& j) { EXPECT_EQ(j.dataFileName, u"my data.csv"); }},
        {u"NAME=x.csv,DATATYPE=LINE,LINELENGTH=-132,RECORDLENGTH=66,PAGEBREAK=PCC",
         [](const CVplJob& j) {
             EXPECT_TRUE(j.lineData);
             // The minus sign is not kept in the length: -132 is stored as 132 with
             // fixedRecordLength set, and the writer turns the pair back into a negative number.
             EXPECT_EQ(j.dataDefinition.lineLength, 132);
             EXPECT_TRUE(j.dataDefinition.fixedRecordLength != 0);
             EXPECT_EQ(j.dataDefinition.linesPerPage, 66);
             EXPECT_EQ(j.dataDefinition.breakMode, 3);
         }},
        {u"PAGEBREAK=HEX,PAGESTRING=0C,BREAKCODE=131",
         [](const CVplJob& j) {
             EXPECT_EQ(j.dataDefinition.breakMode, 1);
             // The page string is read as hexadecimal digits, so 0C becomes 12.
             EXPECT_EQ(j.dataDefinition.breakChar, 12);
             EXPECT_EQ(j.dataDefinition.breakCode, 0x17);
         }},
        // The order of the two keys does not matter.
        {u"PAGESTRING=1B,PAGEBREAK=HEX",
         [](const CVplJob& j) {
             // The text comes before the key that says it is hexadecimal, so the result must be
             // the byte 0x1B with no break text left over.
             EXPECT_EQ(j.dataDefinition.breakChar, 0x1B);
             EXPECT_EQ(j.dataDefinition.breakText, u"");
         }},
        {u"PAGEBREAK=PAGERCD=/ge:'X1'",
         [](const CVplJob& j) {
             EXPECT_EQ(j.dataDefinition.breakMode, 5);
             // The operator is cut off between '/' and ':', and the quotes go from the value,
             // which leaves X1.
             EXPECT_EQ(j.dataDefinition.breakOperator, 2);
             EXPECT_EQ(j.dataDefinition.breakValue, u"X1");
         }},
        {u"PAGEBREAK=PAGERCD=/xx:5",
         [](const CVplJob& j) {
             // An unknown operator is not cut off: the operator stays 0 and the whole text, slash
             // and colon included, is the value.
             EXPECT_EQ(j.dataDefinition.breakOperator, 0);
             EXPECT_EQ(j.dataDefinition.breakValue, u"/xx:5");
         }},
        {u"PAGERCD=/CH:A", [](const CVplJob& j) { EXPECT_EQ(j.dataDefinition.breakOperator, 8); }},
        {u"XMLREC=Invoice,DATATYPE=XML", [](const CVplJob& j) { EXPECT_EQ(j.dataDefinition.breakText, u"^Invoice"); }},
        {u"UNICODE=1", [](const CVplJob& j) { EXPECT_FALSE(j.sheet.data.dataUnicode); }},
        {u"UNICODE=65001",
         [](const CVplJob& j) {
             // 65001 is the code page number of UTF-8 and turns dataUnicode on; the 1 in the row
             // above leaves it off.
             EXPECT_TRUE(j.sheet.data.dataUnicode);
             EXPECT_EQ(j.sheet.data.unicodeValue, 65001);
         }},
        // A key is the text before '=': a value naming a key is no key.
        {u"PAGESTRING=NAME",
         [](const CVplJob& j) {
             EXPECT_TRUE(j.dataFileName.empty());
             EXPECT_EQ(j.dataDefinition.breakText, u"NAME");
         }},
        {u"PAGERCD=/eq:NAME", [](const CVplJob& j) { EXPECT_TRUE(j.dataFileName.empty()); }},
        {u"OVERPRINT,REMOTE,STRIP=on",
         [](const CVplJob& j) {
             // OVERPRINT and REMOTE work as bare keys without '='. STRIP takes its value by exact
             // case, so the lower-case on leaves stripping off, whereas the writer's own form is
             // ON.
             EXPECT_TRUE(j.dataDefinition.overprint != 0 && j.sheet.data.remote);
             EXPECT_EQ(j.dataDefinition.stripSpaces, 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.text));
        CVplJob job;
        // A count left from before has to be cleared by reading a data statement, or the job would
        // still pass for one without data.
        job.noDataCount = 7;
        EXPECT_EQ(ParseDataStatement(row.text, job), 0u);
        EXPECT_EQ(job.noDataCount, 0);
        row.check(job);
    }
    CVplJob xml;
    // XML with a file name but no XMLREC returns this number in place of 0, whereas the row above
    // that names its XMLREC returns 0.
    EXPECT_EQ(ParseDataStatement(u"NAME=a.xml,DATATYPE=XML", xml), 18048u);
}

TEST(JobDataStatement, WrittenStatementsReadBackAsWritten)
{
    // These are in the writer's own key order and quoting: a value with a blank, comma or '=' gets
    // single quotes, and one holding an apostrophe gets double quotes. PAGESTRING=00 is listed
    // because a zero byte is a real break character and must not be dropped as empty.
    const std::u16string statements[] = {
        u"DATA={NAME=orders.csv,DATATYPE=DELIMITED,DELIM=44,TEXTQUAL=DOUBLE_QUOTE}",
        u"DATA={NAME=stmt.txt,DATATYPE=LINE,LINELENGTH=132,RECORDLENGTH=66,PAGEBREAK=PCC}",
        u"DATA={NAME='my data.txt',DATATYPE=LINE,REVERSE=1,UNICODE=65001,LINELENGTH=-80,RECORDLENGTH=60,"
        u"PAGEBREAK=PAGERCD=/ne:'a, b',PAGESTRING='x=y',BREAKCODE=131,PREFIX=2:5,OVERPRINT,REMOTE}",
        u"DATA={NAME=s.txt,DATATYPE=LINE,LINELENGTH=80,RECORDLENGTH=60,PAGEBREAK=HEX,PAGESTRING=0C,BREAKCODE=010}",
        u"DATA={NAME=s.txt,DATATYPE=LINE,LINELENGTH=80,RECORDLENGTH=60,PAGEBREAK=HEX,PAGESTRING=00,BREAKCODE=010}",
        u"DATA={NAME=s.txt,DATATYPE=LINE,LINELENGTH=80,RECORDLENGTH=60,PAGEBREAK=SKIP,PAGESTRING='a b'}",
        u"DATA={NAME=a.xml,DATATYPE=XML,XMLREC=^Invoice,SUBREC='Line',SUBREC=\"it's\",DYNFIELDS}",
        u"DATA={NAME=a.csv,DATATYPE=DELIMITED,LINELENGTH=400,GROUP=3,DELIM=59,TEXTQUAL=SINGLE_QUOTE,STRIP=ON}",
        u"DATA={NAME=scan.pdf,DATATYPE=IMAGEDATA,FIT=1,ROTATE=3,REVERSE=1}",
        u"DATA={NAME=scan.pdf,DATATYPE=IMAGEDATA,CROP=1}",
        u"DATA={DATATYPE=IMAGEDATA,FIT=1}",  // no file chosen yet
    };
    for (const std::u16string& statement : statements) {
        SCOPED_TRACE(platform::Utf16ToUtf8(statement));
        CVplJob job;
        const std::u16string_view text(statement);
        // The parser takes the text between the braces. DATA={ has 6 characters and the closing
        // brace is 1 more, hence the size less 7: DATA={X} has 8 characters, which leaves the one
        // at index 6.
        ParseDataStatement(text.substr(6, text.size() - 7), job);
        EXPECT_EQ(FormatDataStatement(job), statement);
    }
}

TEST(JobSetupBlocks, OrderSetsStopAtTheFirstCharacterThatDoesNotFit)
{
    struct Row {
        const char16_t* text;
        std::vector<JobSetOrderArray> sets;
    };
    // The texts start behind the opening brace, so the last brace ends the statement. A bad
    // position drops its own set and those after it, while the stray '!' between sets leaves A
    // standing. The eleven digits come out as 999999999, which fits 32 bits.
    const Row rows[] = {
        {u"FRONTS{0,1}BACKS{2}}", {{u"FRONTS", {0, 1}}, {u"BACKS", {2}}}},
        {u"A{1,x}B{2}}", {}},
        {u"EMPTY{}}", {{u"EMPTY", {}}}},
        {u"A{99999999999}}", {{u"A", {999999999}}}},
        {u"A{1}!B{2}}", {{u"A", {1}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.text));
        // The list is new for each row, so sets from an earlier row cannot pass for parsed ones.
        std::vector<JobSetOrderArray> order;
        ParseOrderStatement(row.text, order);
        EXPECT_EQ(order, row.sets);
    }
    // Positions count the forms FORMS writes; one it leaves out drops.
    EXPECT_EQ(FormatOrderStatement({{u"S", {0, 1, 2, 7}}}, {0, -1, 1}), u"ORDER={S{0,1}}");
    // Later sets are read from a letter or digit on.
    EXPECT_EQ(FormatOrderStatement({{u"`A", {}}, {u"\u00e9`B", {}}, {u"-", {}}}, {}), u"ORDER={`A{}B{}}");
}

TEST(JobSetupBlocks, VfuTemplateProfileAndBannerReadAsWritten)
{
    OCArray<vfuEntry> vfu;
    ParseVfuList(u"2,10;3,20;C,60", vfu);
    // A channel has a fixed place: 2 to 9 take places 0 to 7, and A, B and C take 8 to 10. Naming
    // C therefore makes 11 entries, of which the writer lists the three that were given.
    ASSERT_EQ(vfu.GetSize(), 11);
    EXPECT_EQ(vfu[0], (vfuEntry{u'2', 10}));
    EXPECT_EQ(vfu[10], (vfuEntry{u'C', 60}));
    EXPECT_EQ(FormatVfuStatement(vfu), u"VFU={2,10;3,20;C,60}");
    OCArray<vfuEntry> stopped;
    // Channel 1 has no place in the table, so reading stops there and the valid 4,7 behind it is
    // not taken either.
    ParseVfuList(u"2,10;1,5;4,7", stopped);
    EXPECT_EQ(FormatVfuStatement(stopped), u"VFU={2,10}");

    JobTemplate t;
    // Doubled quotes stand for one quote, the two digits after the slash are two flags, and the
    // sign of the first offset is kept apart from its amount: -3 gives firstNegative and 3. The
    // minor 7 comes out as 0, whereas .2 and .4 survive in the round trips below.
    ParseTemplateStatement(u"TEMPLATE={205.7,'My ''A'''/11,-3,+4,'B'}", t);
    EXPECT_EQ(t.number, 205u);
    EXPECT_EQ(t.minor, 0u);
    EXPECT_EQ(t.name, u"My 'A'");
    EXPECT_TRUE(t.flags[0] && t.flags[1]);
    EXPECT_TRUE(t.firstNegative);
    EXPECT_EQ(t.firstOffset, 3u);
    EXPECT_EQ(t.secondOffset, 4);
    EXPECT_EQ(t.text, u"B");
    JobTemplate noFlags;
    // The comma before the slash ends the reading, so flags, offsets and text keep their empty
    // values although they are all written there.
    ParseTemplateStatement(u"TEMPLATE={205,'n',/11,-3,+4,'B'}", noFlags);
    EXPECT_FALSE(noFlags.flags[0]);
    EXPECT_EQ(noFlags.firstOffset, 0u);
    EXPECT_TRUE(noFlags.text.empty());

    // The second offset has no plus sign here, because the writer leaves it out, and apostrophes
    // are doubled again.
    const std::u16string written[] = {
        u"TEMPLATE={205,'My ''A'''/11,-3,4,'it''s'}", u"TEMPLATE={7.2,'x'/01}", u"TEMPLATE={7,'x',0,0,'t'}",
        u"TEMPLATE={7.4,'x'/1,0,-2}",
    };
    for (const std::u16string& statement : written) {
        JobTemplate back;
        ParseTemplateStatement(statement, back);
        EXPECT_EQ(FormatTemplateStatement(back), statement);
    }
    // The last brace closes the statement, not the first one found, so an inner pair stays part of
    // the name.
    EXPECT_EQ(ParseProfileStatement(u"PROFILE={a{b}c}"), u"a{b}c");
    EXPECT_EQ(FormatProfileStatement(u"a{b}c"), u"PROFILE={a{b}c}");

    JobBanner b;
    // The bracketed list comes first, then the fields by position, which means that a missing or
    // extra comma would shift all that follow. The comma within the quotes belongs to the text, so
    // the final 1 still lands in the last switch.
    ParseBannerStatement(u"BANNER={(A,B),2,1,0,x,y,3:4,1,C:\\path,t3,t4,5,1,'quoted, t5',1}", b);
    EXPECT_EQ(b.lines, (CStringArray{u"A", u"B"}));
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.texts[0], u"x");
    EXPECT_EQ(b.p, 3);
    EXPECT_EQ(b.q, 4);
    EXPECT_EQ(b.path, u"C:\\path");
    EXPECT_EQ(b.m, 5);
    EXPECT_EQ(b.texts[4], u"quoted, t5");
    EXPECT_EQ(b.switches[4], 1);
    JobBanner empty;
    // An empty list gives no lines at all, not one empty line, and a statement may end after any
    // field, as here after the count.
    ParseBannerStatement(u"BANNER={(),3}", empty);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.count, 3);
    JobBanner noBrace;
    // The line is put in beforehand to show that parsing clears the record even if the brace is
    // missing: the list is empty and the count -1 afterwards.
    noBrace.lines = {u"x"};
    ParseBannerStatement(u"BANNER=(a),3", noBrace);
    EXPECT_EQ(noBrace.count, -1);
    EXPECT_TRUE(noBrace.lines.empty());
    // Texts holding commas are quoted, so that they come back whole.
    JobBanner commas;
    // A comma inside a line would split it in two within the list, so the quoting has to work
    // there as well as in the single fields.
    commas.lines = {u"a, b.txt", u"c.txt"};
    commas.count = 1;
    commas.switches[1] = commas.switches[2] = 1;
    commas.texts[0] = u"one, two";
    commas.path = u"p,q";
    commas.texts[3] = u"(x)";
    const CString statement = FormatBannerStatement(commas);
    JobBanner back;
    ParseBannerStatement(statement, back);
    EXPECT_EQ(back.lines, commas.lines) << platform::Utf16ToUtf8(statement);
    EXPECT_EQ(back.texts[0], commas.texts[0]);
    EXPECT_EQ(back.path, commas.path);
    EXPECT_EQ(back.texts[3], commas.texts[3]);
    // Writing once more compares the whole record, which covers the fields not looked at one by
    // one.
    EXPECT_EQ(FormatBannerStatement(back), statement);
}

TEST(JobSheetStatements, PaperSizeTakesThousandthsAndOrdersBySetOrientation)
{
    // The flags go in before parsing, since the orientation in them decides which side becomes the
    // width.
    struct Row {
        const char16_t* line;
        uint32_t flags;   // the record's flags before
        int32_t width, height;
        bool large;
        std::vector<int32_t> negatives;
    };
    // With orientation 3 in the flags, 3300,2550 is stored as 2550 wide and 3300 high. A single
    // number serves for both sides, a fourth decimal is cut (8.1255 gives 8125), and a negative
    // one is reported and stored as positive. A zero on one side leaves both at 0, and 5000 dots
    // set the large-paper flag.
    const Row rows[] = {
        {u"PAPERSIZE=3300,2550", 0, 3300000, 2550000, false, {}},
        {u"PAPERSIZE=3300,2550", 0x3, 2550000, 3300000, false, {}},
        {u"PAPERSIZE=3300.5", 0, 3300500, 3300500, false, {}},
        {u"PAPERSIZE=8.1255,1", 0, 8125, 1000, false, {}},
        {u"PAPERSIZE=-100,200", 0, 100000, 200000, false, {-100}},
        {u"PAPERSIZE=500", 0, 500000, 500000, false, {}},
        {u"PAPERSIZE=5000,3000", 0, 5000000, 3000000, true, {}},
        {u"PAPERSIZE=0,500", 0, 0, 0, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.line));
        MultiUpSettings_record record;
        record.flags = row.flags;
        std::vector<int32_t> negatives;
        // The parser returns the negative values it met, so an empty result means that nothing
        // needs reporting.
        for (const NegativePaperValue& n : ParsePaperSizeStatement(row.line, record))
            negatives.push_back(n.value);
        EXPECT_EQ(negatives, row.negatives);
        EXPECT_EQ(record.pageWidth.value, row.width);
        EXPECT_EQ(record.pageHeight.value, row.height);
        EXPECT_EQ((record.flags & MultiUpSettings_record::kLargePaper) != 0, row.large);
        // The paper of size zero is left out. For the others the written line must read back
        // without negatives, even where the original had one.
        if (row.width != 0) {
            EXPECT_EQ(ParsePaperSizeStatement(FormatPaperSizeStatement(record), record).size(), 0u);
        }
    }
    MultiUpSettings_record record;
    ParseOrientationStatement(u"ORIENTATION=INVPORTRAIT", record);
    EXPECT_EQ(record.Orientation(), 3u);
    EXPECT_EQ(FormatOrientationStatement(record), u"ORIENTATION=INVPORTRAIT");
    // The record still holds INVPORTRAIT here, so the result shows that an unknown word sets
    // landscape and does not keep the old orientation.
    ParseOrientationStatement(u"ORIENTATION=sideways", record);
    EXPECT_EQ(FormatOrientationStatement(record), u"ORIENTATION=LANDSCAPE");
}

TEST(JobSheetStatements, MultiUpFieldsFollowTheirSeparators)
{
    JobMultiUpSettings m;
    // Read by position: 8 up, 1 behind the slash for gang, 2 rows, 4 columns, and a last 1 for the
    // first option.
    ASSERT_TRUE(ParseMultiUpStatement(u"MULTIUP=8/1,2,4,1", m));
    EXPECT_EQ(m.numberUp, 8);
    EXPECT_EQ(m.gang, 1);
    EXPECT_EQ(m.rows, 2);
    EXPECT_EQ(m.columns, 4);
    EXPECT_TRUE(m.options[0] && !m.options[1]);
    EXPECT_EQ(FormatMultiUpStatement(true, m), u"MULTIUP=8/1,2,4,1");
    // One up with the same record on both sides keeps that choice.
    JobMultiUpSettings single;
    ASSERT_TRUE(ParseMultiUpStatement(u"MULTIUP=1/1,2,2,1", single));
    EXPECT_EQ(single.gang, 1);
    EXPECT_EQ(FormatMultiUpStatement(true, single), u"MULTIUP=1/1,2,2,1");
    EXPECT_FALSE(ParseMultiUpStatement(u"MULTIUP", m));
    // A number up of 0 is raised to 1, and the statement still counts as read, unlike the one
    // without '=' above.
    ASSERT_TRUE(ParseMultiUpStatement(u"MULTIUP=0", m));
    EXPECT_EQ(m.numberUp, 1);

    JobMultiUpSettings full;
    ASSERT_TRUE(ParseMultiUpStatement(
        u"MULTIUP=4,2,2,3,12.5/3,1/2:3;4,5,7,-1,1/1,'a, b.dtd'/c.png,\"it's\",t2,[10,20,0,30,40,1],6,7,0", full));
    // The slash and the colon lead to separate fields and the indexes do not follow the text:
    // 12.5/3 fills measures 0 and 2, 1/2:3 fills 1, 3 and 6, and 4,5 behind the semicolon fills 4
    // and 5. All are kept in thousandths, so 12.5 is 12500.
    EXPECT_EQ(full.measures[0], 12500);
    EXPECT_EQ(full.measures[2], 3000);
    EXPECT_EQ(full.measures[1], 1000);
    EXPECT_EQ(full.measures[3], 2000);
    EXPECT_EQ(full.measures[6], 3000);
    EXPECT_EQ(full.measures[4], 4000);
    EXPECT_EQ(full.measures[5], 5000);
    EXPECT_EQ(full.value, 7);
    EXPECT_EQ(full.stack, -1);
    EXPECT_TRUE(full.placement[0] && full.placement[1]);
    EXPECT_EQ(full.names[0], u"a, b.dtd");
    EXPECT_EQ(full.names[1], u"c.png");
    EXPECT_EQ(full.texts[0], u"it's");
    // The bracketed list is read in threes of two positions and an orientation: 10,20,0 and
    // 30,40,1. The firsts go to one list, the seconds to the other, and only these two are scaled
    // to thousandths.
    EXPECT_EQ(full.positions[0], (std::vector<int32_t>{10000, 30000}));
    EXPECT_EQ(full.positions[1], (std::vector<int32_t>{20000, 40000}));
    EXPECT_EQ(full.orientations, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(full.positionList);
    EXPECT_EQ(full.closing[0], 6000);
    EXPECT_EQ(full.last, 0);
    const CString written = FormatMultiUpStatement(true, full);
    EXPECT_EQ(written, u"MULTIUP=4,2,2,3,12.5/3,1/2:3;4,5,7,-1,1/1,'a, b.dtd'/c.png,\"it's\",t2,[10,20,0,30,40,1],6,7,0");
    JobMultiUpSettings back;
    // The second pass starts from an empty record, so what the text does not carry would be
    // missing when it is written again.
    ASSERT_TRUE(ParseMultiUpStatement(written, back));
    EXPECT_EQ(FormatMultiUpStatement(true, back), written);
    // A field of 40 characters is not read whole.
    JobMultiUpSettings wide;
    ParseMultiUpStatement(u"MULTIUP=1,1234567890123456789012345678901234567890,1", wide);
    // The long field takes the place of the rows. That the 1 behind it still arrives as columns
    // shows that the overlong field is skipped to its comma and does not shift the next one.
    EXPECT_EQ(wide.columns, 1);

    // Names read never leave the project's folders.
    JobMultiUpSettings names;
    // Only the part behind the last slash or backslash is kept, so the first name becomes passwd.
    // A last part of '..' is no file name, so the second becomes empty.
    names.names[0] = u"../../etc/passwd";
    names.names[1] = u"C:\\images\\..";
    ConfineMultiUpNames(names);
    EXPECT_EQ(names.names[0], u"passwd");
    EXPECT_EQ(names.names[1], u"");
}

}  // namespace
