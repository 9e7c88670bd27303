/*
 * Tests how job files are read into a CVplJob and written back out. Most tests write bytes to a
 * file, read them with ReadJobFile, check the job's fields and the message ids shown, then write
 * the job and compare bytes. A first write may tidy what a user typed, so many tests take that
 * output as the reference and demand that a second read and write repeat it exactly. Others call
 * the statement parsers and formatters directly on one line of text. The fixture supplies the
 * document, the frame, the list of shown messages and the settings store that PDF passwords depend
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "data/JobFormPlacement.h"
#include "job/JobListStatements.h"
#include "job/JobPasswords.h"
#include "job/JobValueStatements.h"
#include "job/ParseJobConditionText.h"
#include "job/WriteJobConditionNode.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Utf.h"

namespace {

// Fixture shared by the tests below. It hangs a settings store on the frame and offers helpers
// that move exact bytes to and from files, so that a comparison covers line ends, quoting and byte
// order marks too.
class JobFile : public CoreFixture {
protected:
    // The user settings, where the PDF-password passphrase is kept.
    void SetUp() override
    {
        // The base set-up runs first and the tear-down goes the other way round, so the frame and
        // the paths are ready when the store is attached, and the frame has let go of the store
        // before the base is taken down.
        CoreFixture::SetUp();
        store_.SetFolder(WidePath("settings"));
        frame_.m_SettingsStore = &store_;
    }
    void TearDown() override
    {
        // The frame is given the address of store_, which dies with this fixture, so the pointer
        // is cleared while the store still exists.
        frame_.m_SettingsStore = nullptr;
        CoreFixture::TearDown();
    }
    // The two lines that open a written file. There is no line end after the second one, so tests
    // that compare a whole file continue with "\n\n" themselves.
    std::string Header() const { return "// Job Setup File\n// Created by Torvanis 2.0.000015"; }
    // A file with the statements given, read and written again.
    std::string RoundTrip(const std::string& file, CVplJob& job)
    {
        // The file names are reused by each call, so the returned string is the only copy of an
        // earlier result. The checks are EXPECT and not ASSERT because a fatal assertion returns
        // without a value and cannot be used in a function that returns one. The caller passes the
        // job in and can look at its fields afterwards.
        Write("rt.hvj", file);
        EXPECT_TRUE(job.ReadJobFile(&doc(), WidePath("rt.hvj"), 0));
        EXPECT_TRUE(job.WriteJobFile(&doc(), WidePath("rt-out.hvj")));
        return ReadBack("rt-out.hvj");
    }
    // Kept as a member so that it outlives the reads and writes of a test. One test changes a
    // value in it between two reads to see the password handling react.
    platform::ProfileStore store_{u"Torvanis test"};

    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps each "\n" a single byte and lets marks such as FF FE through
        // unchanged. The stream is a temporary, so it is flushed and closed at the end of the
        // statement, before a read can open the file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadBack(const std::string& name)
    {
        // A file that cannot be opened gives an empty string here, so a missing output shows up as
        // a failed comparison or search in the caller.
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::pair<std::u16string, std::u16string>> Entries(const CVplJob& job)
    {
        // Reduces each entry to its two names, so that a whole FORMS block can be compared at
        // once; the placement is left out.
        std::vector<std::pair<std::u16string, std::u16string>> entries;
        for (const JobFormEntry& entry : job.formEntries)
            entries.emplace_back(entry.name, entry.backName);
        return entries;
    }
};

TEST_F(JobFile, FormsSpanningLinesAreReadWithTheirBacksAndQuotes)
{
    // The block shows the rules of an entry. ';' ends it, and the line end and tab after it do not
    // count. Quotes protect the comma in 'two, words.dtd', the angle brackets around mark.dtd are
    // dropped, and "/2,P,0,0" belongs to the placement and not to the back name. An entry that
    // starts with a comma has no front, which is stored as <None>.
    Write("job.hvj",
          "// Job Setup File\n// Created by Torvanis 2.0.000015\n\nTITLE='My job'\n\n"
          "FORMS={front.dtd,back.dtd/2,P,0,0;\n\t'two, words.dtd',<mark.dtd>;\n\t,only back.dtd;\n"
          "\tBlankPage_3}\nNODATACOUNT= 25\nADVANCE=YES\n");
    CVplJob job;
    EXPECT_TRUE(job.ReadJobFile(&doc(), WidePath("job.hvj"), 0));
    using E = std::pair<std::u16string, std::u16string>;
    EXPECT_EQ(Entries(job), (std::vector<E>{{u"front.dtd", u"back.dtd"},
                                            {u"two, words.dtd", u"mark.dtd"},
                                            {u"<None>", u"only back.dtd"},
                                            {u"BlankPage_3", u""}}));
    EXPECT_EQ(job.title, u"My job");
    // No ORDER statement is given, yet the read leaves one job set that holds the four forms.
    // There the back name of an entry appears as secondName.
    ASSERT_EQ(job.jobSets.size(), 1u);
    EXPECT_EQ(job.jobSets[0].forms.size(), 4u);
    EXPECT_EQ(job.jobSets[0].forms[1].secondName, u"mark.dtd");
    EXPECT_EQ(job.noDataCount, 25);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobFile, UnknownCommandsAreReportedAndUnclosedBlocksEndTheRead)
{
    // One input with its expected outcome: the result of the read, the message ids in the order
    // shown, and how many form entries the job holds afterwards.
    struct Case {
        const char* what;
        std::string text;
        bool result;
        std::vector<uint32_t> ids;
        size_t forms;
    };
    // An unknown keyword costs one message for each line and the read goes on, so two such lines
    // give 17621 twice and still true. An unclosed block gives a single 17622 and false, but the
    // form read before it stays in the job.
    const Case cases[] = {
        {"unknown keyword", "FORMS={a.dtd}\nWHATEVER=1\nFLEXMODE=1\n", true, {17621, 17621}, 1},
        {"block not closed", "FORMS={a.dtd}\nDATA={x;\ny\n", false, {17622}, 1},
        {"a form named only with dots is no form", "FORMS={..;...;.}\n", true, {}, 0},
        {"a missing file", "", false, {10069}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The host collects messages over the whole test, so the list is emptied before each case;
        // otherwise the ids of the case before would be compared as well.
        host_.shown.clear();
        // An empty text stands for the missing file. It needs a name that no case writes, since
        // case.hvj is still there from the cases before.
        const std::string name = c.text.empty() ? "missing.hvj" : "case.hvj";
        if (!c.text.empty())
            Write(name, c.text);
        CVplJob job;
        EXPECT_EQ(job.ReadJobFile(&doc(), WidePath(name), 0), c.result);
        EXPECT_EQ(ShownIds(), c.ids);
        EXPECT_EQ(job.formEntries.size(), c.forms);
    }
}

TEST_F(JobFile, QuietReadsShowNothing)
{
    // Holds both faults of the test above, an unknown keyword and a block that is not closed. The
    // quiet flag holds back the messages only: the result is still false, so a caller can tell
    // that the read failed.
    Write("bad.hvj", "WHATEVER=1\nFORMS={a.dtd\n");
    CVplJob job;
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("bad.hvj"), CVplJob::kReadQuiet));
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("none.hvj"), CVplJob::kReadSilentOpen));
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobFile, AHugeFileIsRefused)
{
    // 5u << 20 is 5 * 1048576 = 5242880 bytes of a single letter. The size message has to be the
    // only one: a read that went on into the text could report an unknown keyword as well.
    Write("huge.hvj", std::string(5u << 20, 'x'));
    CVplJob job;
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("huge.hvj"), 0));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{17623});
}

TEST_F(JobFile, WrittenJobsReadBackAndWideNamesMakeAUnicodeFile)
{
    CVplJob job;
    job.title = u"A title";
    // The data file name carries the count after its colon. The writer turns it into
    // NODATACOUNT=7, and reading that line sets noDataCount to 7.
    job.dataFileName = u"NO DATA:7";
    // The three entries cover the writer's choices. A back of <None> is written as nothing after
    // the comma, a name with an apostrophe goes into double quotes, one with a blank goes into
    // single quotes, and BlankPage_1 is left out, so two entries come back from three.
    job.formEntries = {{u"front.dtd", u"<None>"}, {u"it's.dtd", u"back side.dtd"}, {u"BlankPage_1", u""}};
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("out.hvj")));
    const std::string bytes = ReadBack("out.hvj");
    EXPECT_NE(bytes.find("FORMS={front.dtd,;\n\t\"it's.dtd\",'back side.dtd'}\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("NODATACOUNT=7\n"), std::string::npos);

    CVplJob back;
    ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("out.hvj"), 0));
    EXPECT_EQ(back.title, u"A title");
    EXPECT_EQ(back.noDataCount, 7);
    ASSERT_EQ(back.formEntries.size(), 2u);
    EXPECT_EQ(back.formEntries[1].name, u"it's.dtd");
    EXPECT_EQ(back.formEntries[1].backName, u"back side.dtd");

    // A letter outside ASCII makes the writer choose UTF-16 with the little-endian mark FF FE. The
    // reader recognises the mark, and the name comes back unchanged.
    job.formEntries = {{u"Kärtchen.dtd", u""}};
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("wide.hvj")));
    EXPECT_EQ(ReadBack("wide.hvj").substr(0, 2), "\xFF\xFE");
    CVplJob wide;
    ASSERT_TRUE(wide.ReadJobFile(&doc(), WidePath("wide.hvj"), 0));
    ASSERT_EQ(wide.formEntries.size(), 1u);
    EXPECT_EQ(wide.formEntries[0].name, u"Kärtchen.dtd");
}

// A file without a mark is UTF-8 when its bytes are, else in the code page.
TEST_F(JobFile, EightBitFilesAreReadAsUtf8WhenTheyAreUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The same title and form name in three encodings. The letter é is C3 A9 in UTF-8 and E9 in
    // the code page. E9 would open a three-byte UTF-8 sequence, but a plain quote follows it, so
    // the last file cannot be UTF-8 and is read in the code page.
    const Case cases[] = {
        {"utf-8", "TITLE='Caf\xC3\xA9'\nFORMS={K\xC3\xA4rtchen.dtd}\n"},
        {"utf-8 with mark", "\xEF\xBB\xBFTITLE='Caf\xC3\xA9'\nFORMS={K\xC3\xA4rtchen.dtd}\n"},
        {"code page", "TITLE='Caf\xE9'\nFORMS={K\xE4rtchen.dtd}\n"},
    };
    for (const Case& c : cases) {
        Write("accents.hvj", c.bytes);
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("accents.hvj"), 0)) << c.name;
        EXPECT_EQ(job.title, u"Caf\u00E9") << c.name;
        ASSERT_EQ(job.formEntries.size(), 1u) << c.name;
        EXPECT_EQ(job.formEntries[0].name, u"K\u00E4rtchen.dtd") << c.name;
    }
    EXPECT_TRUE(ShownIds().empty());
}

// Every statement a user wrote comes back from a read and a write, in its
// section; a second round trip gives the same bytes.
TEST_F(JobFile, StatementsRoundTripWithoutLoss)
{
    struct Row {
        const char* written;  // as it stands in the file
        const char* kept;     // as it comes back
    };
    // The pairs differ where the writer tidies. 'T\'s' comes back as "T's", a line break inside a
    // block disappears, yes becomes YES, MULTIUP=2,3 gains the two values left out, and email
    // gains its numbers 0.0 while its lower-case keyword stays as typed.
    const Row rows[] = {
        {"FORMS={front.dtd,back.dtd/2:4<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B,1,'T\\'s',-1,0;\n\tsecond.dtd,,L,0,0}",
         "FORMS={front.dtd,back.dtd/2:4<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B,1,\"T's\",-1,0;\n\tsecond.dtd,,L,0,0}\n"},
        {"ORDER={SETA{0,1}}", "ORDER={SETA{0,1}}\n"},
        {"CONDITIONS=1 {NAME,=,'Ann,T}", "CONDITIONS=1 {NAME,=,'Ann,T}\n"},
        {"DOCUMENTS={cover.pdf,\nend.pdf}", "DOCUMENTS={cover.pdf,end.pdf}\n"},
        {"DATA={NAME=people.csv,DATATYPE=DELIMITED,\nDELIM=44,TEXTQUAL=DOUBLE_QUOTE}",
         "DATA={NAME=people.csv,DATATYPE=DELIMITED,DELIM=44,TEXTQUAL=DOUBLE_QUOTE}\n"},
        {"IMAGES={logo.png}", "IMAGES={logo.png}\n"},
        // The orientation first, as the writer puts it: the size then reads in
        // its order (the shorter side across for portrait).
        {"ORIENTATION=PORTRAIT", "ORIENTATION=PORTRAIT\n"},
        {"PAPERSIZE=3300,2550", "PAPERSIZE=2550,3300\n"},
        {"BANNER={(a.txt),2,1}", "BANNER={(a.txt),2,1}\n"},
        {"ADVANCE=yes", "ADVANCE=YES\n"},
        {"DUPLEX=TUMBLE DUPLEX", "DUPLEX=TUMBLE DUPLEX\n"},
        {"MULTIUP=2,3", "MULTIUP=2,3,1,0\n"},
        {"email=someone@example.com", "email=someone@example.com,0.0\n"},
        {"PDFSPLITTIME=1.5000", "PDFSPLITTIME=1.5000\n"},
    };
    std::string file = "// Job Setup File\n";
    // All rows go into one file, so they also act on each other: PAPERSIZE is read under the
    // orientation set in the row before it. Moving a row can therefore change what another one
    // should give.
    for (const Row& row : rows)
        file += std::string(row.written) + "\n";
    Write("in.hvj", file);
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("in.hvj"), 0));
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(job.advanceEveryPage);
    EXPECT_EQ(job.duplex, kJobTumbleDuplex);
    ASSERT_EQ(job.formEntries.size(), 2u);
    EXPECT_EQ(job.formEntries[0].backName, u"back.dtd");
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("out.hvj")));
    const std::string out = ReadBack("out.hvj");
    // Each statement is searched for by itself because the writer sorts statements into sections
    // and does not follow the order of the rows.
    for (const Row& row : rows)
        EXPECT_NE(out.find(row.kept), std::string::npos) << row.written << "\n---\n" << out;
    // Sections: conditions with the forms, data under its heading, the
    // options last.
    EXPECT_LT(out.find("CONDITIONS="), out.find("// Data"));
    // If the heading were missing, find would return npos, which is larger than any position, and
    // the check before this one would pass. This one would then fail, so each heading is tested
    // from both sides.
    EXPECT_LT(out.find("// Data"), out.find("DATA={"));
    EXPECT_LT(out.find("PAPERSIZE="), out.find("// Options"));
    EXPECT_LT(out.find("// Options"), out.find("MULTIUP="));

    // The first output is already in the writer's form, so another read and write has nothing left
    // to tidy and must repeat it to the byte.
    CVplJob again;
    ASSERT_TRUE(again.ReadJobFile(&doc(), WidePath("out.hvj"), 0));
    ASSERT_TRUE(again.WriteJobFile(&doc(), WidePath("again.hvj")));
    EXPECT_EQ(ReadBack("again.hvj"), out);
}

// Pages used as data before their file is chosen: written, read and written
// again, the job stays pages as data and ADVANCE keeps its lower-case no.
TEST_F(JobFile, PagesAsDataWithoutAFileStaySo)
{
    CVplJob job;
    // No NAME is given, so only DATATYPE=IMAGEDATA can tell the reader that pages are the data. If
    // the writer dropped the block because the file name is empty, the second read would lose that
    // state.
    const std::string first = RoundTrip("// Job Setup File\nDATA={DATATYPE=IMAGEDATA,FIT=1}\nADVANCE=no\n", job);
    EXPECT_TRUE(job.imageData);
    EXPECT_NE(first.find("DATA={DATATYPE=IMAGEDATA,FIT=1}\n"), std::string::npos) << first;
    EXPECT_NE(first.find("ADVANCE=no\n"), std::string::npos) << first;
    CVplJob again;
    EXPECT_EQ(RoundTrip(first, again), first);
}

// Form entries come back from a written file as they were, placement and
// all, and a second write gives the same bytes.
TEST_F(JobFile, FormEntriesRoundTrip)
{
    // Builds an entry the way the reader does, by parsing the text after the names. The back name
    // is passed to the parser too, because the meaning of some placement text depends on it, as
    // the ':*' rows of the next test show.
    const auto entry = [](std::u16string name, std::u16string back, std::u16string_view rest = {}) {
        return JobFormEntry{name, back, ParseFormPlacement(rest, back)};
    };
    // A plain entry follows each awkward one. If the awkward entry were quoted wrongly and its end
    // missed, it would swallow this one or split in two, and the count of entries would no longer
    // match.
    const JobFormEntry next = entry(u"next.dtd", u"");
    // Set field by field, so that the texts can hold the characters that divide an entry: ';',
    // ',', '|', both kinds of quote, and a template name ending in a backslash, which lands right
    // before a closing quote in the file.
    JobFormPlacement awkward;
    awkward.orientation = 2;
    awkward.hasCondition = true;
    awkward.conditionType = u"1";
    awkward.conditionNames[0] = u"a;b 'c'";
    awkward.conditionNames[1] = u"x,y|z";
    awkward.templateName = u"C:\\dir\\";
    awkward.kind = 0;
    awkward.office = true;
    awkward.officeText = u"it's, here";
    awkward.officeNumbers[1] = 7;
    awkward.setText = true;
    awkward.setName = u"O'Brien";
    awkward.setNumbers[1] = -2;
    // The third name is written between angle brackets after a colon, and this one holds a colon
    // and angle brackets itself. A layout value and a back side mode are set as well, so these
    // parts have to share one entry.
    JobFormPlacement third;
    third.thirdName = u"th:ird <x>.dtd";
    third.thirdNumbers[0] = 3;
    third.thirdSigned = -4;
    third.layout = true;
    third.layoutValue = 12;
    third.backSideMode = 2;
    const struct {
        const char* what;
        std::vector<JobFormEntry> entries;
    } rows[] = {
        {"names holding both quotes", {entry(u"a'b\"c.dtd", u"d\"e'f.dtd"), next}},
        {"a background name holding '/', ':' and '<'", {entry(u"a.dtd", u"x/y:<z>.dtd"), next}},
        {"texts holding the entry's separators", {JobFormEntry{u"a.dtd", u"b.dtd", awkward}, next}},
        {"a third name and a layout", {JobFormEntry{u"a.dtd", u"b.dtd", third}, next}},
        {"positions and factors", {entry(u"a.dtd", u"b.dtd", u"/2,J,10:500,-20"), next}},
        {"a condition without a template", {entry(u"a.dtd", u"b.dtd", u",L,0,0,3:2,A,B"), next}},
        {"a template without a condition", {entry(u"a.dtd", u"", u",L,0,0,,,,1,T,1,1"), next}},
    };
    // Renders a list of entries as text, one line each, so that a mismatch prints something
    // readable. It also covers the two names, which the comparison of placements does not look at.
    const auto text = [](const std::vector<JobFormEntry>& entries) {
        std::string s;
        for (const JobFormEntry& e : entries)
            s += platform::Utf16ToUtf8(e.name + u"|" + e.backName + u"|" + FormatFormPlacement(e.placement, true)) + "\n";
        return s;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CVplJob job;
        job.formEntries = row.entries;
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("forms.hvj")));
        const std::string first = ReadBack("forms.hvj");
        CVplJob back;
        ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("forms.hvj"), 0));
        ASSERT_EQ(back.formEntries.size(), row.entries.size()) << first;
        for (size_t i = 0; i < row.entries.size(); ++i)
            EXPECT_TRUE(back.formEntries[i].placement == row.entries[i].placement) << first;
        EXPECT_EQ(text(back.formEntries), text(row.entries)) << first;
        // Overwrites the file it was read from. That is harmless to the check because the earlier
        // bytes are already held in first.
        ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("forms.hvj")));
        EXPECT_EQ(ReadBack("forms.hvj"), first);
    }
    EXPECT_TRUE(ShownIds().empty());
}

// Feeds the placement parser directly with the text that follows the names of an entry, together
// with the back name, and checks the fields that each piece of text should set.
TEST_F(JobFile, FormPlacementFollowsTheEntryStates)
{
    struct Row {
        const char16_t* rest;
        const char16_t* back;
        std::function<void(const JobFormPlacement&)> check;
    };
    // Some rows differ in one detail only. ':*' switches the layout on when the back is doc.pdf
    // and leaves it off for doc.dtd. In the field behind the template, 2 is stored as kind 1,
    // while -1 and 0 stay as they are.
    const Row rows[] = {
        {u"/2,J,10:500,-20", u"b",
         [](const JobFormPlacement& p) {
             // "/2" gives the back side mode and J the orientation 2. "10:500" is a position with
             // its factor, while "-20" has no factor and takes 1000.
             EXPECT_EQ(p.backSideMode, 2);
             EXPECT_EQ(p.orientation, 2);
             EXPECT_EQ(p.positions[0], 10);
             EXPECT_EQ(p.factors[0], 500);
             EXPECT_EQ(p.positions[1], -20);
             EXPECT_EQ(p.factors[1], 1000);
         }},
        {u"/2:3,P,0,0", u"b",
         [](const JobFormPlacement& p) {
             // Here a number follows the colon: "/2" is still the back side mode, and ":3"
             // switches the layout on with the value 3.
             EXPECT_EQ(p.backSideMode, 2);
             EXPECT_TRUE(p.layout);
             EXPECT_EQ(p.layoutValue, 3);
         }},
        {u":*", u"doc.pdf", [](const JobFormPlacement& p) { EXPECT_TRUE(p.layout); }},
        {u":*", u"doc.dtd", [](const JobFormPlacement& p) { EXPECT_FALSE(p.layout); }},
        {u":<c.dtd,3,-4>,N,0,0", u"b",
         [](const JobFormPlacement& p) {
             // The angle brackets hold a third name and two numbers, the second of which may be
             // negative. The orientation letter N, read after the closing bracket, gives 4.
             EXPECT_EQ(p.thirdName, u"c.dtd");
             EXPECT_EQ(p.thirdNumbers[0], 3u);
             EXPECT_EQ(p.thirdSigned, -4);
             EXPECT_EQ(p.orientation, 4);
         }},
        {u",L,0,0,,,,,,2", u"b", [](const JobFormPlacement& p) { EXPECT_EQ(p.kind, 1); }},
        {u",L,0,0,,,,,,-1", u"b", [](const JobFormPlacement& p) { EXPECT_EQ(p.kind, -1); }},
        {u",L,0,0,,,,,,0", u"b", [](const JobFormPlacement& p) { EXPECT_EQ(p.kind, 0); }},
        {u",L,0,0,,,,1,'T',0,1,'Off, ice',4,5,1|SET,6,7", u"b",
         [](const JobFormPlacement& p) {
             // The longest form of an entry. Quotes keep the comma of 'Off, ice' inside the text,
             // so 4 and 5 still land in the two office numbers. The '|' opens the last part, where
             // SET is the name and 6 and 7 are its numbers.
             EXPECT_TRUE(p.conditionNumber);
             EXPECT_EQ(p.templateName, u"T");
             EXPECT_TRUE(p.templateValue);
             EXPECT_TRUE(p.office);
             EXPECT_EQ(p.officeText, u"Off, ice");
             EXPECT_EQ(p.officeNumbers[1], 5);
             EXPECT_TRUE(p.officeByte);
             EXPECT_TRUE(p.setText);
             EXPECT_EQ(p.setName, u"SET");
             EXPECT_EQ(p.setNumbers[1], 7);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.rest));
        row.check(ParseFormPlacement(row.rest, row.back));
    }
}

TEST_F(JobFile, GarbageNeverBreaksTheReader)
{
    // Made mostly of the characters the reader acts on, namely braces, separators, quotes,
    // backslashes and the letters of two keywords, so that random text often opens blocks and
    // quotes instead of being skipped as unknown words.
    const std::string alphabet = "FORMS={}=;,'\"/:<>\\\n\t.aZ\xFF\xFE DATA{";
    // The fixed seed makes the same 200 files of 2000 characters on each run, so a failure can be
    // repeated.
    uint32_t seed = 12345;
    for (int file = 0; file < 200; ++file) {
        std::string bytes;
        for (int i = 0; i < 2000; ++i) {
            // A linear congruential generator. Unsigned arithmetic wraps at 2^32 by definition,
            // and the index is taken from the upper half because the low bits of such a generator
            // repeat after a short period.
            seed = seed * 1103515245u + 12345u;
            bytes.push_back(alphabet[(seed >> 16) % alphabet.size()]);
        }
        Write("garbage.hvj", bytes);
        CVplJob job;
        // The result is not checked, since garbage may read either way. What counts is that the
        // read comes back, shows nothing and leaves names of at most 260 characters.
        job.ReadJobFile(&doc(), WidePath("garbage.hvj"), CVplJob::kReadQuiet);
        for (const JobFormEntry& entry : job.formEntries) {
            EXPECT_LE(entry.name.size(), 260u);
            EXPECT_LE(entry.backName.size(), 260u);
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

// Every value statement the job models, as the writer lays it out: read
// into the job and written back byte for byte.
TEST_F(JobFile, ValueStatementsReadIntoTheJobAndWriteBackUnchanged)
{
    // Written exactly as the writer lays it out, with its blank lines, section headings, quoting
    // and order of statements. A change to any of these in the writer needs the same change here.
    const std::string file = Header()
        + "\n\nTITLE='Cards, 2024'\n\n// Forms\n\nFORMS={front.dtd,back.dtd;\n\tinsert.dtd,}\n"
          "\n// Data\n\nNODATACOUNT=5\n\n"
          "\nDESIGNROTATE=1\nROTATEDESIGN=90\n"
          "\n// Annotated-Stamps\n\nSTAMPS=-10,20,30,240,0,1,'It''s','Paid',255\nVORUVOD=[100,300],[5]\n"
          "\n// Options\n\n"
          "DEMOGRAPHICS=3\nACCLOG='a b':1,x:'2, two'\nPDF5TH=Gold\nADVANCE=YES\n"
          "STAPLE=YES\nBIND=YES\nOFFSET=YES\nCOLLATE=YES\nPRECACHE=YES\nBOOKLET=YES\nSETDELIMITING=YES\nGOMISSING=YES\n"
          "TABS=4\nCONTAINER=BOTH\nDUPLEX=DUPLEX\nBLEED=12\nMAILINGOMR=1,2,3,4,5,6,7\nPLEXTOLERANCE=2\n"
          "EXTFINISHER='fin'\nOUTPUTBIN='Tray 2'\nSTAPLEDETAILS=SINGLEPORTRAIT\nBINDDETAILS='left'\n"
          "FOLDDETAILS='half'\nPUNCHDETAILS=\"it's 2\"\nBOOKLETDETAILS='saddle'\nMAXCOPY=9\nUNICODE=1\nUNIQUEPDF=1\n"
          "PAGENUMBER=5,'Page, of',2,'x y',3,4\nCONDACTION=\"{A,=,'1',F}(1,x)..\"\nPDFSPLITTIME=2.0500\n"
          "PDFNONSPLIT=Yes\nPDFSUPPRESSNAME=Yes\nPDFIMPOSITION=Yes\nPDFINFO=7,'Title','Me, myself',\"it's\"\n"
          "PDFTHUMBNAIL=Yes\n";
    CVplJob job;
    // Equal bytes alone would not prove that the statements were understood, since a job can also
    // keep a statement as plain text and write it back. The field checks below show that the
    // values arrived in the job.
    EXPECT_EQ(RoundTrip(file, job), file);
    EXPECT_TRUE(ShownIds().empty());
    const JobOutputOptions& o = job.options;
    EXPECT_TRUE(o.staple && o.bind && o.offset && o.collate && o.preCache && o.booklet && o.setDelimiting && o.goMissing);
    // The writer writes these two with 1: they read back on.
    EXPECT_TRUE(o.unicodeOutput && o.uniquePdf);
    // BOTH switches on two of the container flags, not a single one of its own.
    EXPECT_TRUE(o.containers[kContainerBoth] && o.containers[kContainerYes]);
    EXPECT_EQ(o.accountLog, (std::vector<AccountLogging>{{u"a b", u"1"}, {u"x", u"2, two"}}));
    EXPECT_EQ(o.stamp.x, -10);
    // Inside single quotes a doubled quote stands for one, so 'It''s' reads as It's.
    EXPECT_EQ(o.stamp.title, u"It's");
    EXPECT_EQ(o.stamp.colour, 255u);
    EXPECT_EQ(o.cutterLists[1], std::vector<int32_t>{5});
    EXPECT_EQ(o.pageNumber.text1, u"Page, of");
    EXPECT_EQ(o.pageNumber.text2, u"x y");
    EXPECT_EQ(o.punchDetails, u"it's 2");
    EXPECT_EQ(o.stapleDetails, 2);
    EXPECT_EQ(o.mailingOmr.seventh, 7u);
    EXPECT_EQ(job.duplex, kJobDuplex);
    EXPECT_EQ(o.pdfInfo.texts[1], u"Me, myself");
    // The CONDACTION statement sets this mode by being read; there is no statement for the mode
    // itself.
    EXPECT_EQ(o.jobActionMode, 6);
    EXPECT_EQ(o.splitMode, 3);
    // The split time is in hours with a decimal part: 2.0500 is 2 hours and 0.05 * 60 = 3 minutes.
    EXPECT_EQ(o.splitMinutes, 3);
    EXPECT_EQ(o.pdfInfo.texts[2], u"it's");
}

TEST_F(JobFile, PdfInfoStopsAtTheFirstMalformedCharacter)
{
    // One PDFINFO line with the number and first text that should remain in the job, and whether
    // message 17629 is shown.
    struct Row {
        const char* line;
        uint32_t value;
        const char16_t* first;
        bool reported;
    };
    // Parsing keeps what came before the bad character. In "7 'x'" a blank stands where a comma is
    // due, so 7 is stored and the text stays empty. The eight-digit number is refused as a whole
    // and leaves 0.
    const Row rows[] = {
        {"PDFINFO=1,abc", 1, u"abc", false},
        {"PDFINFO=7 'x'", 7, u"", true},
        {"PDFINFO=12345678,'x'", 0, u"", true},
        {"PDFINFO=x", 0, u"", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        host_.shown.clear();
        Write("info.hvj", std::string(row.line) + "\n");
        CVplJob job;
        // A malformed PDFINFO is reported but does not fail the read, so the result is true for
        // each row.
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("info.hvj"), 0));
        EXPECT_EQ(job.options.pdfInfo.value, row.value);
        EXPECT_EQ(job.options.pdfInfo.texts[0], row.first);
        EXPECT_EQ(ShownIds(), row.reported ? std::vector<uint32_t>{17629} : std::vector<uint32_t>{});
    }
}

// The edge cases of the value rules, one statement each.
TEST_F(JobFile, ValueStatementsFollowTheirRules)
{
    struct Row {
        const char* line;
        std::function<bool(const CVplJob&)> holds;
    };
    // Keywords and values differ in strictness: STAPLE takes yes in lower case but not 1, while
    // DUPLEX ignores a lower-case word and stays simplex, though blanks around the value do no
    // harm. MAXCOPY is stored in 16 bits, so 70000 becomes 70000 - 65536 = 4464. Negating
    // -2147483648 does not fit in an int, yet the split page count must still come out positive.
    const Row rows[] = {
        {"STAPLE=yes", [](const CVplJob& j) { return j.options.staple; }},
        {"STAPLE=1", [](const CVplJob& j) { return !j.options.staple; }},
        {"DUPLEX=duplex", [](const CVplJob& j) { return j.duplex == kJobSimplex; }},
        {"FORMS={a.dtd;b.dtd}\nDUPLEX=  TUMBLE DUPLEX  ", [](const CVplJob& j) { return j.duplex == kJobTumbleDuplex; }},
        {"CONTAINER=both", [](const CVplJob& j) {
             // The lower-case word is not recognised, so not one of the container flags may be
             // set.
             return std::none_of(std::begin(j.options.containers), std::end(j.options.containers), [](bool b) { return b; });
         }},
        {"TITLE='O\\'Neil Cards'", [](const CVplJob& j) { return j.title == u"O'Neil Cards"; }},
        {"OUTPUTBIN='open", [](const CVplJob& j) { return j.options.outputBin == u"'open"; }},
        {"PDF5TH='Gold',x", [](const CVplJob& j) { return j.options.fifthColour == u"Gold"; }},
        {"PDF5TH=ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR",
         [](const CVplJob& j) { return j.options.fifthColour.size() == 67; }},
        {"ACCLOG=a:1,2", [](const CVplJob& j) {
             // The second item has no name of its own and takes that of the item before it, so
             // "a:1,2" gives a with 1 and a with 2.
             return j.options.accountLog == std::vector<AccountLogging>{{u"a", u"1"}, {u"a", u"2"}};
         }},
        {"ACCLOG=", [](const CVplJob& j) { return j.options.accountLog == std::vector<AccountLogging>{{}}; }},
        {"VORUVOD=[100, -200 ,300]",
         [](const CVplJob& j) { return j.options.cutterLists[0] == std::vector<int32_t>{100, -200, 300}; }},
        {"VORUVOD=,[5]", [](const CVplJob& j) {
             // An empty place before the comma still counts as the first list, so [5] goes into
             // the second.
             return j.options.cutterLists[0].empty() && j.options.cutterLists[1] == std::vector<int32_t>{5};
         }},
        {"STAMPS=-10,20,-30", [](const CVplJob& j) {
             // A width of -30 is stored as 30, while x keeps its sign. The height is not given and
             // falls back to 240.
             const JobStamp& s = j.options.stamp;
             return s.present && s.x == -10 && s.y == 20 && s.width == 30 && s.height == 240;
         }},
        {"PAGENUMBER=5", [](const CVplJob& j) {
             return j.options.pageNumber.on && j.options.pageNumber.value == 5 && j.options.pageNumber.text1.empty();
         }},
        {"PAGENUMBER=,abc", [](const CVplJob& j) {
             return j.options.pageNumber.value == 0 && j.options.pageNumber.text1 == u"abc";
         }},
        {"MAILINGOMR=1, 2,3", [](const CVplJob& j) {
             // Blanks after a comma are skipped, and the numbers that are not given are 0.
             const JobMailingOmr& m = j.options.mailingOmr;
             return m.values[0] == 1 && m.values[1] == 2 && m.values[2] == 3 && m.fourth == 0 && m.seventh == 0;
         }},
        {"MAXCOPY=70000", [](const CVplJob& j) { return j.options.maxCopies == static_cast<int16_t>(70000); }},
        {"pdfsplitpages=5", [](const CVplJob& j) { return j.options.splitPages == 5 && j.options.splitMode == 0; }},
        {"PDFSPLITPAGES=-5", [](const CVplJob& j) { return j.options.splitPages == 5 && j.options.splitMode == 2; }},
        {"PDFSPLITPAGES=-2147483648", [](const CVplJob& j) { return j.options.splitPages > 0; }},
        {"PDFSPLITEOS", [](const CVplJob& j) { return j.options.splitMode == 4; }},
        {"pdfsplittime=1.5", [](const CVplJob& j) {
             // 1.5 hours are 1 hour and 0.5 * 60 = 30 minutes. The lower-case keyword stores the
             // values without choosing the split mode, which stays 0; pdfsplitpages behaves the
             // same way.
             return j.options.splitHours == 1 && j.options.splitMinutes == 30 && j.options.splitMode == 0;
         }},
        {"CONDACTION=", [](const CVplJob& j) { return j.options.jobActionMode == 0; }},
        {"EMAIL=ann", [](const CVplJob& j) { return j.options.email.to == u"ann" && j.options.jobActionMode == 1; }},
        {"EMAIL=ann,1.2", [](const CVplJob& j) { return j.options.email.numbers[0] == 1 && j.options.email.numbers[1] == 2; }},
        {"EMAIL=ann,x", [](const CVplJob& j) { return j.options.email.numbers[0] == 0 && j.options.email.numbers[1] == 0; }},
        {"EMAIL=ann,1.0,s1", [](const CVplJob& j) { return j.options.email.texts[0].empty(); }},
        {"EMAIL=ann,1.0,s1,s2,s3,s4,a\\nb,5,6", [](const CVplJob& j) {
             // The file holds a backslash and an n in the fifth text, which read as a line break.
             // The two numbers after that text go to lastNumbers. The row before shows that a list
             // cut short after s1 leaves the texts empty.
             const JobEmailAction& e = j.options.email;
             return e.texts[3] == u"s4" && e.texts[4] == u"a\nb" && e.lastNumbers[0] == 5 && e.lastNumbers[1] == 6;
         }},
        {"EMAIL='a, b'", [](const CVplJob& j) { return j.options.email.to == u"a, b"; }},
        {"LPR=srv,queue", [](const CVplJob& j) {
             return j.options.lpr.server == u"srv" && j.options.lpr.queue == u"queue" && j.options.lpr.extra.empty()
                 && j.options.jobActionMode == 2;
         }},
        {"LPR='my srv',q,-o x,y", [](const CVplJob& j) {
             // The third part takes the rest of the line, so the comma in "-o x,y" belongs to it.
             return j.options.lpr.server == u"my srv" && j.options.lpr.extra == u"-o x,y";
         }},
        {"LPR=(a,b;c,d),x", [](const CVplJob& j) {
             // A bracketed list is stored with other separators than the file uses: ',' between
             // server and queue becomes ';', and ';' between printers becomes '~'. So (a,b;c,d) is
             // held as a;b~c;d.
             return j.options.lpr.printerList == u"a;b~c;d" && j.options.lpr.extra == u"x";
         }},
        {"pdfprint=HP,1,2,3,4,5,6,7,8,9,10,t1,t 2", [](const CVplJob& j) {
             // The lower-case keyword fills in the fields but leaves the action mode at 0, so a
             // delivery can be kept in a job without being the chosen one.
             const JobPdfPrint& p = j.options.pdfPrint;
             return p.printer == u"HP" && p.numbers[9] == 10 && p.texts[1] == u"t 2" && j.options.jobActionMode == 0;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        Write("one.hvj", std::string(row.line) + "\n");
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("one.hvj"), 0));
        EXPECT_TRUE(row.holds(job));
    }
    EXPECT_TRUE(ShownIds().empty());
    // Statements without '=' take the parsers' defaults.
    EXPECT_FALSE(ParseYesFlag(u"STAPLE"));
    // With no value at all the orientation is 4, and the lower-case word gives the same 4.
    // INVPORTRAIT gives 3.
    EXPECT_EQ(ParseOrientationWord(u"ORIENTATION"), 4);
    EXPECT_EQ(ParseOrientationWord(u"ORIENTATION=landscape"), 4);
    EXPECT_EQ(ParseOrientationWord(u"ORIENTATION=INVPORTRAIT"), 3);
    EXPECT_EQ(ParseStapleDetails(u"STAPLEDETAILS=DUALLANDSCAPE"), 3);
    EXPECT_EQ(ParseIntValue(u"BLEED"), 0);
}

// Every job-action mode comes back from a written file with its fields.
TEST_F(JobFile, DeliveryStatementsKeepTheirModeAndFields)
{
    // The three deliveries are filled in for each mode, so the ones that the mode does not select
    // must survive the write too. Mode 6 is left out because the condition action and the
    // deliveries exclude each other.
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        CVplJob job;
        JobOutputOptions& o = job.options;
        o.jobActionMode = mode;
        o.email.to = u"ann@example.com, bob@example.com";
        o.email.numbers[0] = 1;
        o.email.texts[1] = u"Subject: it's \"here\"";
        // A statement ends with its line, so this break must be written in escaped form and turned
        // back on reading.
        o.email.texts[4] = u"line one\nline two";
        o.email.lastNumbers[1] = 6;
        // Given in the stored form, with ';' inside a printer and '~' between printers. The queue
        // of the second one holds a comma, which is also the separator in the file, so the writer
        // has to protect it.
        o.lpr.printerList = u"srv;q1~other srv;q,2";
        o.lpr.extra = u"-o x,y";
        o.pdfPrint.printer = u"HP (2nd floor)";
        o.pdfPrint.numbers[3] = 7;
        o.pdfPrint.texts[1] = u"last, text";
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("mode.hvj")));
        const std::string first = ReadBack("mode.hvj");
        CVplJob back;
        ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("mode.hvj"), 0));
        EXPECT_EQ(back.options.jobActionMode, mode) << first;
        EXPECT_EQ(back.options.email.to, o.email.to);
        EXPECT_EQ(back.options.email.texts[1], o.email.texts[1]);
        EXPECT_EQ(back.options.email.texts[4], o.email.texts[4]);
        EXPECT_EQ(back.options.email.lastNumbers[1], 6u);
        EXPECT_EQ(back.options.lpr.printerList, o.lpr.printerList);
        EXPECT_EQ(back.options.lpr.extra, o.lpr.extra);
        EXPECT_EQ(back.options.pdfPrint.printer, o.pdfPrint.printer);
        EXPECT_EQ(back.options.pdfPrint.numbers[3], 7u);
        EXPECT_EQ(back.options.pdfPrint.texts[1], o.pdfPrint.texts[1]);
        // The job that was read is written under a second name, and the bytes must match the first
        // file, which shows that the read lost nothing the writer puts out.
        ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("mode2.hvj")));
        EXPECT_EQ(ReadBack("mode2.hvj"), first);
    }
}

TEST_F(JobFile, CropMarksFollowTheirSeparators)
{
    // 77 and 9 appear in none of the lines below, so finding them in a result proves that they
    // came from the defaults and not from the line.
    JobCropMarks defaults;
    defaults.length = 77;
    defaults.edgeOffset = 9;
    // A line, the fields it should give joined in one string, and the text the formatter makes of
    // them. A mismatch then shows all the fields side by side.
    struct Row {
        std::u16string_view line;
        const char* fields;  // first third fourth mode h v length edge colour thickness
        std::u16string_view written;
    };
    // In "1:3" the number after the colon is a pair of bits: 3 = 1 + 2 sets both third and
    // hideTopMarks, while "1:2" sets only hideTopMarks. Length and edge offset left off the end
    // take the defaults 77 and 9, but places left empty between commas read as 0. A colour follows
    // ';', and without one it is black.
    const Row rows[] = {
        {u"CROPMARKS=1:3,1,2,2,100,5;red,4", "1 1 1 1 2 2 100 5 red 4", u"CROPMARKS=1:3,1,2,2,100,5;red,4"},
        {u"CROPMARKS=0,0,2,2", "0 0 0 0 2 2 77 9 black 2", u"CROPMARKS=0,0,2,2"},
        {u"CROPMARKS=0,0,2,2,,,3", "0 0 0 0 2 2 0 0 black 3", u"CROPMARKS=0,0,2,2,,,3"},
        {u"CROPMARKS=2,0,3,4;cyan", "2 0 0 0 3 4 77 9 cyan 2", u"CROPMARKS=2,0,3,4;cyan"},
        {u"CROPMARKS=1:2, 1, 2, 2, 50, 6, 3", "1 0 1 1 2 2 50 6 black 3", u"CROPMARKS=1:2,1,2,2,50,6,3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.line));
        JobCropMarks marks;
        marks.on = true;
        ParseCropMarksStatement(row.line, defaults, marks);
        const std::string fields = std::to_string(marks.first) + " " + std::to_string(marks.third) + " "
            + std::to_string(marks.hideTopMarks) + " " + std::to_string(marks.mode) + " " + std::to_string(marks.horizontal)
            + " " + std::to_string(marks.vertical) + " " + std::to_string(marks.length) + " "
            + std::to_string(marks.edgeOffset) + " " + platform::Utf16ToUtf8(marks.colour) + " "
            + std::to_string(marks.thickness);
        EXPECT_EQ(fields, row.fields);
        EXPECT_EQ(FormatCropMarksStatement(marks), row.written);
    }
}

TEST_F(JobFile, AdvanceNoSetsTheNoAdvanceSwitchOnlyWithPdfPagesAsData)
{
    for (const bool pdfPages : {true, false}) {
        // The same ADVANCE=no is read with and without PDF pages as data before it. Both leave
        // advanceEveryPage off, and only the pages make it set imageNoAdvance as well.
        Write("adv.hvj", std::string(pdfPages ? "DATA={NAME=pages.pdf,DATATYPE=IMAGEDATA}\n" : "") + "ADVANCE=no\n");
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("adv.hvj"), 0));
        EXPECT_EQ(job.imageData, pdfPages);
        EXPECT_FALSE(job.advanceEveryPage);
        EXPECT_EQ(job.imageNoAdvance, pdfPages);
    }
}

// Three forms with condition groups: the trees come back on their forms,
// "+" lines join the group of their own form, and the file is stable.
TEST_F(JobFile, FormConditionsRoundTripOnTheirForms)
{
    // Builds a condition group by parsing each node from text, from position 0 with a fresh node,
    // so the expected trees are made by the same parser the reader relies on. A code other than 0
    // means that the text of the test itself is wrong.
    const auto tree = [](std::initializer_list<std::u16string_view> nodes) {
        JobConditionTree t;
        for (const std::u16string_view text : nodes) {
            job_condition node;
            size_t position = 0;
            EXPECT_EQ(ParseJobConditionText(node, nullptr, text, position).code, 0);
            t.Add(node);
        }
        return t;
    };
    CVplJob job;
    job.formEntries = {{u"one.dtd", u""}, {u"two.dtd", u"back.dtd"}, {u"three.dtd", u""}};
    // The first form has one group of two nodes, the second has none, and the third has two
    // groups. A form without groups in the middle shows that the numbers in the file follow the
    // forms and not the groups.
    job.formEntries[0].conditions = {tree({u"{'COPIES',>,'1',F}(0,,0,2,3,0,0)..", u"{'A;B',=,'x',F}(0,'three.dtd',0,1,,0,0).."})};
    job.formEntries[2].conditions = {tree({u"{BACK,=,'true',f}(8,'back.dtd',0,1,,0,0).."}),
                                     tree({u"{ZIP,CN,[9],T,1}.(0,,0,12,,0,0)..", u"(2,,0,0,,0,0)"})};
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("cond.hvj")));
    // The number in a statement is the form's place counted from 1. The first node of a group is
    // written plainly and the others with '+', so the first form gives one "CONDITIONS=1 {" line
    // and one "CONDITIONS=1 +{" line.
    const std::string first = ReadBack("cond.hvj");
    EXPECT_NE(first.find("\n// Conditions\n\nCONDITIONS=1 {'COPIES',>,'1',F}(0,,0,2,3,0,0)..\nCONDITIONS=1 +{"),
              std::string::npos) << first;
    CVplJob back;
    ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("cond.hvj"), 0));
    ASSERT_EQ(back.formEntries.size(), 3u);
    // Turns the trees into statement text for comparing. The flag i == 0 marks the start of a
    // group, so two groups of one node each do not look like one group of two.
    const auto statements = [](const std::vector<JobConditionTree>& trees) {
        std::vector<CString> out;
        for (const JobConditionTree& t : trees)
            for (int i = 0; i < t.GetSize(); ++i)
                out.push_back(FormatJobConditionStatement(t[i], i == 0, {}));
        return out;
    };
    for (size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(back.formEntries[f].conditions.size(), job.formEntries[f].conditions.size()) << f;
        EXPECT_EQ(statements(back.formEntries[f].conditions), statements(job.formEntries[f].conditions)) << f;
    }
    // The built form records carry the trees the page sequence evaluates.
    ASSERT_EQ(back.jobSets.size(), 1u);
    EXPECT_EQ(back.jobSets[0].forms[2].jobConditions.size(), 2u);
    ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("cond2.hvj")));
    EXPECT_EQ(ReadBack("cond2.hvj"), first);
}

// A "+" line for another form joins that form's group, not the group read last.
TEST_F(JobFile, ContinuedConditionsJoinTheGroupOfTheirForm)
{
    // The '+' line names form 1 although the group read last belongs to form 2. C must therefore
    // join A, which gives form 1 a single group of two nodes.
    Write("plus.hvj", "FORMS={a.dtd,;\n\tb.dtd,}\nCONDITIONS=1 {A,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=2 {B,=,'1',F}(0,,0,0,,0,0)..\nCONDITIONS=1 +{C,=,'1',F}(0,,0,0,,0,0)..\n"
                      "CONDITIONS=9 {D,=,'1',F}(0)..\nCONDITIONS=1 {E,=,'unterminated\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("plus.hvj"), 0));
    ASSERT_EQ(job.formEntries[0].conditions.size(), 1u);
    EXPECT_EQ(job.formEntries[0].conditions[0].GetSize(), 2);
    // A count past the forms names the last form.
    EXPECT_EQ(job.formEntries[1].conditions.size(), 2u);
    // A broken node is kept as written.
    EXPECT_EQ(job.keptStatements.size(), 1u);
}

TEST_F(JobFile, PdfPasswordsAreNeverWrittenInTheClear)
{
    // The password is given in plain text, as a user may type it. Its first number goes to
    // pdfPermissions[0] and its second to pdfPermissions[1].
    Write("pwd.hvj", "PDFPWD='own er',usr,4,3\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("pwd.hvj"), 0));
    EXPECT_EQ(job.options.pdfOwnerPassword, u"own er");
    EXPECT_EQ(job.options.pdfUserPassword, u"usr");
    EXPECT_EQ(job.options.pdfPermissions[0], 4u);
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("pwd-out.hvj")));
    const std::string out = ReadBack("pwd-out.hvj");
    // Neither password may appear anywhere in the output, not only in its own statement. The
    // written statement starts with a bracket, which sets it apart from a plain one.
    EXPECT_EQ(out.find("own er"), std::string::npos) << out;
    EXPECT_EQ(out.find("usr"), std::string::npos) << out;
    EXPECT_NE(out.find("PDFPWD=["), std::string::npos) << out;

    // The settings store is unchanged since the write, so the passphrase is the same and both
    // passwords and the numbers come back.
    CVplJob back;
    ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("pwd-out.hvj"), 0));
    EXPECT_EQ(back.options.pdfOwnerPassword, u"own er");
    EXPECT_EQ(back.options.pdfUserPassword, u"usr");
    EXPECT_EQ(back.options.pdfPermissions[1], 3u);
    EXPECT_TRUE(ShownIds().empty());

    // Another user's passphrase: the cipher text is reported, never taken
    // as the password.
    store_.WriteProfileString(u"Version 2.0", u"JobFilePassphrase", u"someone else's passphrase");
    // The read itself still succeeds. No message had been shown up to here, as checked above, so
    // the single 17628 comes from this read.
    CVplJob other;
    ASSERT_TRUE(other.ReadJobFile(&doc(), WidePath("pwd-out.hvj"), 0));
    EXPECT_TRUE(other.options.pdfOwnerPassword.empty());
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{17628});
    // Without a settings store nothing is written at all.
    frame_.m_SettingsStore = nullptr;
    // The job still holds its passwords in memory. The write succeeds and simply leaves the
    // statement out.
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("pwd-none.hvj")));
    EXPECT_EQ(ReadBack("pwd-none.hvj").find("PDFPWD"), std::string::npos);
}

TEST_F(JobFile, PdfEncryptionIsAes256UnlessTheJobNamesAStrength)
{
    struct Case {
        const char* statement;
        uint32_t strength;
    };
    // A number left out and a number left empty after its comma both give 3, but a stated 0 stays
    // 0. The parser therefore has to tell a missing value from a zero.
    const Case cases[] = {
        {"PDFPWD=own\n", 3},          // no strength given: the strongest
        {"PDFPWD=own,usr,4\n", 3},
        {"PDFPWD=own,usr,4,\n", 3},
        {"PDFPWD=own,usr,4,1\n", 1},  // a stated RC4 level is kept
        {"PDFPWD=own,usr,4,0\n", 0},
    };
    for (const Case& c : cases) {
        Write("strength.hvj", c.statement);
        CVplJob job;
        ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("strength.hvj"), 0));
        EXPECT_EQ(job.options.pdfPermissions[1], c.strength) << c.statement;
    }
    // A job that was never read from a file starts with the same strength.
    EXPECT_EQ(CVplJob().options.pdfPermissions[1], 3u);
}

// What the program writes of any file it read reads back into a job that
// it writes the same way.
TEST_F(JobFile, WrittenFilesSettle)
{
    // The inputs are odd on purpose: conditions before their forms, quotes and brackets left open,
    // negative values in fields written unsigned, numbers too large for their field, and
    // statements out of the writer's order. What the first write makes of them is not laid down
    // here, only that it is stable.
    const std::string files[] = {
        // Conditions before the forms they name.
        "CONDITIONS=2 {ZIP,CN,[9],T,1}.(0,,0,12,,0,0)..\n"
        "FORMS={one.dtd,;\n\t<None>,;\n\ttwo.dtd,back.dtd}\nCONDITIONS=3 {A,=,'1',F}(0)..\nCONDITIONS=1 +(2,,0,0,,0,0)\n"
        "CONDITIONS=1 {'',=,'',F}(0)..\n",
        "TITLE='a\\\\'b'\nOUTPUTBIN='a\\\\'b\"c'\nPCC='x\\'\nPDF5TH='a'b\nPDF5TH=\"a\"\nACCLOG='a\\':1,b\n",
        "PAGENUMBER=1,'a,b',2,'c\\'d',3,4\nSTAMPS=1,2,3,4,5,6,'a''b,c',\"d\",7\nVORUVOD=,[1,2\n",
        "EMAIL=\"a\\\"b\",1.2,'x,y',,,,\"z\",1,2\nLPR=(a;b,c\nPDFPRINT=,1\nPDFINFO=1,'a',\"b\",c\n",
        "CROPMARKS=1:9,0,2,2;a;b,,5\nCROPMARKS=x\nCROPMARKS=1:3,1,2,2,100,5;red,4\n"
        // Negative numbers in fields written unsigned.
        "EMAIL=a,1.2,s1,s2,s3,s4,s5,-200,-3\nMAILINGOMR=-1,-2,-3,-4,-5,-6,-7\nPAGENUMBER=-5,a,1,b,-3,-4\n"
        "PDFPWD=,,-1,-2\nCROPMARKS=1,-3,2,2,1,1\n"
        "OFFICE={'a''b,c',1,0,99999999999}\nIMAGES={a;;b\nc}\nBOOKMARK={zz;'';x}\nDEFAULTS={=;a=b=c}\n"
        "CONDACTION=\"a\\\\\"b'\"\nPDFSPLITPAGES=-2147483648\npdfsplittime=99999999999\nPDFCONDITION='x\\\\'\n",
        // Sheet statements in an order the writer does not use, and values
        // it must quote or write in the form the reader stores.
        "PAPERSIZE=3300,2550\nORIENTATION=PORTRAIT\nTITLE='\tx'\n",
        "MULTIUP=2,1,1,0,0.007/0,0/0:0;0,0,2,0,0/0,' x',' t',u,[1,2,-1],,,1\nORIENTATION=LANDSCAPE\n",
        "DATA={NAME=a.xml,DATATYPE=XML,PAGESTRING=abc,SUBREC=\"'q'\"}\n"
        "BANNER={(b,),40000,1,1,x,y,1,1,p,t3,t4,40000,0}\n",
        "FORMS={a,b:*,L,0,0,'',B;c,d,P,0,0,1'2,A;e,f:<g,1,2>|s'1,2}\n",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CVplJob job;
        // The first output is not compared with the input, which it may tidy or cut. It only has
        // to come through a second round trip unchanged.
        const std::string first = RoundTrip(file, job);
        CVplJob again;
        EXPECT_EQ(RoundTrip(first, again), first);
    }
}

// Every free text the job file quotes reads back as written, backslashes
// before a quote or at the end of the text included.
TEST_F(JobFile, AwkwardTextsRoundTripThroughEveryQuotedStatement)
{
    // Chosen to mislead a quoting rule. A text that ends in a backslash puts it right before the
    // closing quote, where it could be taken as an escape. One that holds both kinds of quote
    // cannot be solved by choosing the other kind, and one that is already in quotes must keep
    // them.
    const std::u16string texts[] = {
        u"ann, \\", u"O'Neil", u"say \"hi\"", u"a\\'b", u"\\\\host\\q", u"both ' and \"", u"x;y}z",
        u"end\\\\", u"\\\"", u"'quoted'", u"a\\\\\\'b",
    };
    // Names a text field of the job. The function returns a reference, so the same one sets the
    // text before the write and reads it after.
    struct Field {
        const char* what;
        std::function<CString&(CVplJob&)> field;
    };
    const Field fields[] = {
        {"TITLE", [](CVplJob& j) -> CString& { return j.title; }},
        {"RESOURCESET", [](CVplJob& j) -> CString& { return j.resourceSetName; }},
        {"OUTPUTBIN", [](CVplJob& j) -> CString& { return j.options.outputBin; }},
        {"PCC", [](CVplJob& j) -> CString& { return j.options.pccName; }},
        {"ACCLOG name", [](CVplJob& j) -> CString& { return j.options.accountLog[0].name; }},
        {"ACCLOG value", [](CVplJob& j) -> CString& { return j.options.accountLog[0].value; }},
        {"PAGENUMBER first", [](CVplJob& j) -> CString& { return j.options.pageNumber.text1; }},
        {"PAGENUMBER second", [](CVplJob& j) -> CString& { return j.options.pageNumber.text2; }},
        {"CONDACTION", [](CVplJob& j) -> CString& { return j.options.conditionAction; }},
        {"PDFCONDITION", [](CVplJob& j) -> CString& { return j.options.splitCondition; }},
        {"EMAIL to", [](CVplJob& j) -> CString& { return j.options.email.to; }},
        {"EMAIL text", [](CVplJob& j) -> CString& { return j.options.email.texts[1]; }},
        {"EMAIL fifth text", [](CVplJob& j) -> CString& { return j.options.email.texts[4]; }},
        {"LPR server", [](CVplJob& j) -> CString& { return j.options.lpr.server; }},
        {"LPR extra", [](CVplJob& j) -> CString& { return j.options.lpr.extra; }},
        {"PDFPRINT printer", [](CVplJob& j) -> CString& { return j.options.pdfPrint.printer; }},
        {"PDFPRINT text", [](CVplJob& j) -> CString& { return j.options.pdfPrint.texts[1]; }},
        {"STAMPS title", [](CVplJob& j) -> CString& { return j.options.stamp.title; }},
        {"OFFICE", [](CVplJob& j) -> CString& { return j.options.office.name; }},
    };
    // Fills in the surroundings of each field, so that its statement is written at all and in
    // full. The account log needs its entry for a further reason: two of the field functions take
    // element 0, which must exist.
    const auto prepare = [](CVplJob& job) {
        JobOutputOptions& o = job.options;
        o.accountLog = {{u"n", u"v"}};
        o.pageNumber = {true, 1, u"p", 2, u"q", 3, 4};
        o.splitMode = 5;
        o.splitCondition = u"c";
        o.conditionAction = u"a";
        o.email.to = u"to";
        o.email.lastNumbers[0] = 1;
        o.lpr.server = u"s";
        o.lpr.extra = u"e";
        o.pdfPrint.printer = u"p";
        o.stamp.present = true;
        o.office.name = u"o";
    };
    // Each of the 19 fields is tried with each of the 11 texts, which makes 209 round trips, one
    // text at a time, so that a failure names its field and its text.
    for (const Field& f : fields) {
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(std::string(f.what) + ": " + platform::Utf16ToUtf8(text));
            CVplJob job;
            prepare(job);
            // The condition action and the deliveries exclude each other.
            job.options.jobActionMode = std::string(f.what) == "CONDACTION" ? 6 : 5;
            // Set after prepare, which puts placeholder texts into many of these fields and would
            // overwrite it.
            f.field(job) = text;
            ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("awkward.hvj")));
            // Read quietly, a resource set named by a path keeps the path.
            const int flags = std::string(f.what) == "RESOURCESET" ? CVplJob::kReadQuiet : 0;
            CVplJob back;
            ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("awkward.hvj"), flags));
            EXPECT_EQ(f.field(back), text) << ReadBack("awkward.hvj");
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

// The sheet statements as the writer lays them out: read into the job and
// written back byte for byte; ORDER makes the job sets.
TEST_F(JobFile, SheetStatementsReadIntoTheJobAndWriteBackUnchanged)
{
    // Laid out exactly as the writer does it, with ORDER among the forms and one heading for each
    // kind of sheet statement. The values include quoted commas, a doubled quote and a fraction,
    // so these must survive byte for byte.
    const std::string file = Header()
        + "\n\n// Forms\n\nFORMS={a.dtd,;\n\tb.dtd,;\n\tc.dtd,}\nORDER={FRONTS{0,2}BACKS{1}}\n"
          "\n// Data\n\nDATA={NAME=orders.csv,DATATYPE=DELIMITED,DELIM=44,TEXTQUAL=DOUBLE_QUOTE}\n\n"
          "// Profile\n\nPROFILE={p1}\n\n// Template\n\nTEMPLATE={7.2,'T''s'/1,-3,4,'x'}\n\nVFU={2,10;C,60}\n\n"
          "// Paper-Size\n\nORIENTATION=PORTRAIT\nPAPERSIZE=2550,3300.5\n"
          "\n// Banner\n\nBANNER={(a.txt,'b, c.txt'),2,1,1,'x, y',y,3:4}\n"
          "\n// Options\n\nADVANCE=NO\nDUPLEX=SIMPLEX\nMULTIUP=4/1,2,2,0,1/1,2/2:-1;0,0,2,0,0/0,'l,1.png'/l2.png,t1,t2,,,,1\n";
    CVplJob job;
    EXPECT_EQ(RoundTrip(file, job), file);
    EXPECT_TRUE(ShownIds().empty());
    ASSERT_EQ(job.jobSets.size(), 2u);
    ASSERT_EQ(job.jobSets[0].forms.size(), 2u);
    // ORDER counts the forms from 0. FRONTS{0,2} takes a.dtd and c.dtd, so its second form is
    // c.dtd, and b.dtd goes to BACKS.
    EXPECT_EQ(job.jobSets[0].forms[1].name, u"c.dtd");
    EXPECT_EQ(job.jobSets[1].name, u"BACKS");
    EXPECT_EQ(job.dataFileName, u"orders.csv");
    // Paper sizes are held in thousandths of the unit in the file: 2550 becomes 2550000, and
    // 3300.5 becomes 3300500, which keeps the fraction in a whole number.
    EXPECT_EQ(job.paperWidth, 2550000);
    EXPECT_EQ(job.paperHeight, 3300500);
    EXPECT_TRUE(job.multiUp);
    EXPECT_EQ(job.rows, 2);
    EXPECT_TRUE(job.oneRecordPerSheet);
    EXPECT_EQ(job.sheet.multiUp.names[0], u"l,1.png");
}

TEST_F(JobFile, SheetStatementsReportTheirFaults)
{
    Write("faults.hvj", "DATA={NAME=a.xml,DATATYPE=XML}\nPAPERSIZE=-100,-200\n");
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("faults.hvj"), 0));
    // The XML data block gives 18048. The PAPERSIZE line with its two negative sizes gives 8002
    // twice. None of these makes the read return false.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{18048, 8002, 8002}));
    host_.shown.clear();
    CVplJob quiet;
    ASSERT_TRUE(quiet.ReadJobFile(&doc(), WidePath("faults.hvj"), CVplJob::kReadQuiet));
    EXPECT_TRUE(ShownIds().empty());
    // A multiple-up job with its orientation set and no paper takes US Letter.
    Write("letter.hvj", "ORIENTATION=LANDSCAPE\nMULTIUP=2,1,2,0\n");
    CVplJob letter;
    ASSERT_TRUE(letter.ReadJobFile(&doc(), WidePath("letter.hvj"), 0));
    // US Letter is 8.5 by 11 inches, which is 2550 by 3300 in these units. Landscape puts the
    // longer side across, so the width is 3300 in thousandths.
    EXPECT_EQ(letter.paperWidth, 3300000);
}

// A multiple-up image named by a path outside the project's folders is
// copied into the images folder when the job is written; the file names it
// by its file name.
TEST_F(JobFile, MultiUpImagesOutsideTheProjectAreCopiedIn)
{
    std::filesystem::create_directories(Path("outside"));
    // The content is no real image. The write only has to copy the file, so any bytes will do.
    Write("outside/logo.png", "png");
    CVplJob job;
    job.multiUp = true;
    job.sheet.multiUp.names[0] = WidePath("outside/logo.png");
    job.sheet.multiUp.value = 3;
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("copy.hvj")));
    // The commas on both sides make sure that the whole field is the bare file name and not the
    // end of a path.
    EXPECT_NE(ReadBack("copy.hvj").find(",logo.png,"), std::string::npos) << ReadBack("copy.hvj");
    const std::string images = platform::Utf16ToUtf8(GetImagesFolder(doc(), false));
    EXPECT_TRUE(std::filesystem::exists(images + "/logo.png")) << images;
}

// Inputs the job-file fuzzer found that did not settle: what the program
// writes of them reads back and writes the same bytes.
TEST_F(JobFile, FuzzFindingsSettle)
{
    // The lengths are given because the texts hold zero bytes, at which a string built from the
    // pointer alone would stop. A length must not exceed that of its literal. The breaks written
    // as "" end a hex escape, so that a following letter such as f is not read as another hex
    // digit.
    const std::string files[] = {
        std::string("// Job Setup File\n\n// Forms\n\nFORMS={a.dtd,b.dtd/2:4<c.dtd,1,-2>,J,10:5003-20,1:2,'a;b',B,1,\"T'sFORMS={}\x00""front.dtd,back.dtd/2:*<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B\",,3,'\xd4""''s',-1,0,1,'Off, 0;\n\xae""ce',\tseT", 202),
        std::string("FORMS={one.dtd,;\n\ttwo.dtd,back.dtd}\n\n// Conditions\n\nCONDI// Job Setup Fi-le\n\n// Forms\n\nFORMS={TIONS=1 {'COPIES',>,'1',F}(0,,0,2,3,0,0)..\nCONDITIONS=1 +{'A;B',=,'x',F}(0,'two.dtd',0,1,,0,0)..\nCONDITIONS=2 {BACK,=,'true',f}(8,'baLIERSIZE=25a.dtd,b.dtd/2:4<c.dtd,1,-2>,J,10:500,-ck.dtd',0,1,,0,0)..\nCONDITIONS=2 {ZIP,CN,[9],T\x01""\x00""\x00""\x00""\x00""\x00""\x00""820,1:2,'a;b',B,1,\"T's\",0,1,'Off, ice',4,5,1|SET,6,7;,1}.\n(0,,\t", 392),
        std::string("// Job Setup File\n\n// Forms\n\nFORMS={a.dtd;b.dtd/2:4<c.dtd,1,-2>,J,10:500,-20,1:2,'a;b',B,1,\"T'A={NAME='my data.txt',DATATYPE=LIERSIZE=2550,3300.5\n\n// BanenDATA={NAME=a.xml,DATATYPE=XML,XMLREC=aInvoice,SUBREC='Line',DYNFIELDS\x7f""d;b.dtd/2:4<c.dtd,1,-2>,J,10:500,-20,1:2,'a;b',B,1,\"T'A={NAME='my data.txt',DATATYPE=LIERSIZE=2550,3300.5\n\n// BanenDATA={NAME=a.xml,DATATYPE=XML,XMLREC=aInvoice,SUBREC='Line',DYNFIELDS\x7f""\nDATA={NAME=sATATYPE\x00""\x00""\x00""\x00""GEDATA,FIT=1,\xff""\xff""\xff""\xff""\xff""\xff""\xff""\x17""TE=3}\nPAANNER={(a.txt,'b, c.txt'),2,1,1,'\xc0"", y',y,3:4,1,C:\\p,t3,t4,5,\x11"",'t 5',1}\n\n// Optiols\n\nMULTIUP=4/1,2,2,3Banner\n\nBANNER=\x00""\x00""\x00""\x00""u//(a.txt, Job'b, ", 601),
        std::string("// Job Setup Fttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttile\n\n// Forms\n\nFORMS=it's\",t2,[10PLATE={7.2,'T''s'/1,,5,1,'t 5',dtd,}\nORDER={FRONTS{0,2}1ACKS{1}}\n\n// Data\n\nDATA={NA888888M1/2:3;4,1}\n\n/{atd.d,b.dtd/2:4<c.dtd,1,-2>,J,10:500,-20,1:2,'a;b',B,1,2T's\",0,1,'Off, ice',4,5,1|sET,6,\n;\t7b.dt\xaa""d,;\n\tc.dtd,}\nORDER={FRONTS{0,2}BACKS{1}}\n\n// Data\n\nDATA={NAM1/2:3ET,6,\n;\t7b.dt\xaa""d,;\n\tc.dtd,}\nORDER={FRONTS{0,2}BACKS{1}}\n\n// Data\n\nDATA={NAM1/2:3;4,5,7,-1,1/1\xef""'a, b.dtd';4,5,7,-1,1/1,'a, b.dtd'/c.png,\"it's\",t2,[10PLATE={7.2,'T''s'/1,,4,1,'t 5',dtd,}\nORDER={\xb8""\xad""\xb0""\xb1""TS{0,2}BACKS{1}}\n\n// Data\n\nDATA={NAM1/2:3;4,1}\n\n// Option\x00""\x80""s\n\nMULTIUP=4/1,2,2,3,12.5/nnn's\",t2,[10,20,\xa4""A={[6;8;\ny\n\xa4""A={[8/nnnnnnnnnnnnnnnnnnnnnnnnnnnn\x04""nnnnnnnn\x00""\x00""\x00""\x00""nnnnc.png,\"it's\",t2,[10,20,0,30,40,1],6,7,0\n", 800),
        std::string("// Job Setup Fttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttile\n\n// Forms\n\nFORMS=it's\",t2,[10PLATE=6,7;\n\tb.dt\xaa""d,;\n\tc.dtd,}\nORDER={FRONTS{0,2}BACKS{1}}\n\n// Data\n\nDATA={NAM1/2:3;4,5,7,-1,1/1,7a, b.dtd'/c.png,\"it's\",t2,[10PL\xc2""\xab""\xba""\xc2""\x84""\xc8""\xd1""\xcd"",'T''s'/1,,5,1,'t 5',dtd,}ttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttile\n\n// Forms\n\nFORMSis=t'\",t2,[10PLATE=6,7;\n\tb.dt\xaa""d,;\n\tc.dtd,}\nORDER={`FRONTS{0,2}BACKS{1\x00""\x00""\x00""\x00""nnnnc.png,\"it's\",t2,[10,20,0,30,40,1],6,7,0\n", 514),
        std::string("FORMS\",7s\n\nFORMS={a.dtd,/dt.bd2:4<c.dtd\x00""\x00""\x00""\x00""\x00""\x00""\x00""!,10:500,-20\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff"",\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""DATA// Job Setup File\n// Created$by Kestrix-Miravel 2.0.000015\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff"",\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""\xff""DATA// Job Setup File\n// Created$by Kestrix-Miravel 2.555555555555555555555550.000015\n\nTIT\x0c""E='My job'\n\nFORMS={front.dtd,bcback.ed by Kestrix-Miravel 2.0.0// Job Setup File\n\n// Form\x96""\xf5""\xf5""\xb9""\xb0""\xad""\xb2""\xac""= Created$by Kestrix-Miravel 2.0.000015\n\nTITLE='My job'\n\nFORMS={front.dtd,bcback.ed by Kestrix-Miravel 2.0.0// Job Setup File\n\n// Form\x96""\xf5""\xf5""\xb9""\xb0""\xad""\xb2""\xac""=550.000015\n\nTIT\x0c""E='My job'\n\nFORMS={front.dtd,bcback.ed by Kestrix-Miravel 2.0.0// Job Setup File\n\n// Form\x96""\xf5""\xf5""\xb9""\xb0""\xad""\xb2""\xac""= Created$by Ke// Form\x96""\xf5""\xf5""\xb9""\xb0""\xad""\xb2""\xac""\x8c""{a.dtd,b.dtd/2:4<c,'x',F}(0,'two.dtd',0,1,,0,0)..\nCONDITIONS=2 {BACK,=,'true',f}(8,'back.dtd',0,1,,0,0)..\nCONDITIONS=2 {ZIP,CN,[9],T,1}.(0,,0,12,,\xff""\xff""\xff""\xff""\xff""\x00""\x01""\x00""\x00""\x00""\x00""\x00""\x00""7\n", 806),
        std::string("// Job Setup Fil2}BACKS{1}}\n\n// Data\n\nDATA={NAME='my data.txt',DATATYPE=LIERSIZE=2550,3300.5\n\n//=Banner\n\nBANNER={(a.txt,'b, c.txt'),2,1,1,'x, y',y,3:4,1,C:\\p,t3,t4,5,\x11"",'t 5',1}\n\n// Options\n\nMULTIUP=4/1,2,2,3,12.5/3,.5/dtd,;\n\ttwo.dtd,back.dtd}\n\n// Conditions\n\nCOND\x02""\x14""IONS=1 {'COPIES',>,'1',F}(0,,0,2,3,0,0)..\nCONDITIONS=1 +{'A;B',=,'x',F}(0,'two.dtd',0,1,two.dtd,back.dtd}\n\n// Conditi3,1/2:3;4,5,7,-1,1/1,'a, b// Job SetuFonsIELDS}\nDATA={NAME=-Mi;a/,y,3:4,1,C:\\p,t3,t4,5,1,'t 5',1}\n\n// Options\n\nMULTIUP=4/1,2,2,3,12.5/3,2/2:3;4,5,7,-1,\x01""\x00""\x00""\x00""\x00""\x00""\x00""8b.dtd'/c.png,\"it's\",t2,[10,20,0,30,40,1],6,7,0\n", 588),
        std::string("FORMa.txt,y';,y,3:4,1,C:\\p,t3,t4,5,\x11"",'t 5',1}\n\n// Options\n\nM-1,1/1,'x,IONS=1 +{'A;B y',y,3:4,1,2\nPDFSPLITTIME=2.0500\nPDFSPLITEOS\nPDFINFO=TTIME=2.0500\nPDFSPLITEOS\nPDFINFO=7,'Title','Me, myset\"i''l,fs\"\r\r'\r\rFORMS={one.dtd,;\n\ttwo.dtdk.b,adctd}\n'two.dtd',0,1,t',>}(0,'two.dtd',0,1,,0,0)..\nCONDITIONS=2 {BACK,=,'true',S}(\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r........................\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\nSTAMPS=-10,20,30,240,0,y,3:4,1,2\nP8,'bTDFSPLYPE=ITTIME=2.0500XML,2,\nP", 461),
    };
    for (const std::string& file : files) {
        Write("found.hvj", file);
        CVplJob job;
        // The result is left unchecked, since such input may end the read early. Whatever the job
        // took in before that must still be writable.
        job.ReadJobFile(&doc(), WidePath("found.hvj"), CVplJob::kReadQuiet);
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("found-once.hvj")));
        const std::string first = ReadBack("found-once.hvj");
        CVplJob again;
        // From here on the input is the program's own output, so a failed read is an error and the
        // test stops.
        ASSERT_TRUE(again.ReadJobFile(&doc(), WidePath("found-once.hvj"), CVplJob::kReadQuiet));
        ASSERT_TRUE(again.WriteJobFile(&doc(), WidePath("found-twice.hvj")));
        EXPECT_EQ(ReadBack("found-twice.hvj"), first);
    }
}

TEST_F(JobFile, ListStatements)
{
    // Empty places are dropped from the images but kept in the documents, where the quotes around
    // an entry stay part of it too. In the defaults a piece without '=' becomes a value with an
    // empty name.
    EXPECT_EQ(ParseImagesList(u"a.tif;;b.tif;"), (CStringArray{u"a.tif", u"b.tif"}));
    EXPECT_EQ(ParseDocumentsList(u"a.pdf;;'x;y.pdf'"), (CStringArray{u"a.pdf", u"", u"'x;y.pdf'"}));
    EXPECT_EQ(ParseDefaultsList(u"A=1;B='x;y';C"),
              (std::vector<VPLDefaultData>{{u"A", u"1"}, {u"B", u"'x;y'"}, {u"", u"C"}}));
    // A bookmark list starts with a hexadecimal number: 0a is 10 and F is 15. Text that is not
    // hexadecimal gives 0, and the entries after it are still read.
    struct Row {
        std::u16string_view text;
        uint16_t value;
        CStringArray entries;
    };
    // The writer's quotes around an entry are not part of it: a save does
    // not add a pair each time.
    const Row rows[] = {
        {u"0a;'Chapter';'Index'", 10, {u"Chapter", u"Index"}},
        {u"F", 15, {}},
        {u"1;x", 1, {u"x"}},
        {u"zz;x", 0, {u"x"}},
    };
    for (const Row& row : rows) {
        // Both outputs start with stale contents, so the test notices if the parser leaves the old
        // number or adds to the old entries instead of replacing them.
        uint16_t value = 99;
        CStringArray entries{u"old"};
        ParseBookmarkList(row.text, value, entries);
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(entries, row.entries);
    }
    struct OfficeRow {
        std::u16string_view text;
        const char16_t* name;
        bool first, second;
        uint32_t number;
    };
    // The text starts after the opening brace. Values left out are false and 0. A quote that is
    // not closed is dropped from the name, unlike in OUTPUTBIN, where it stays.
    const OfficeRow offices[] = {
        {u"'Office Laser',1,0,3}", u"Office Laser", true, false, 3},
        {u"'It''s',0,1,12}", u"It's", false, true, 12},
        {u"Plain}", u"Plain", false, false, 0},
        {u"'open", u"open", false, false, 0},
    };
    for (const OfficeRow& row : offices) {
        const JobOfficePrinter office = ParseOfficeStatement(row.text);
        EXPECT_EQ(office.name, row.name);
        EXPECT_EQ(office.firstSwitch, row.first);
        EXPECT_EQ(office.secondSwitch, row.second);
        EXPECT_EQ(office.number, row.number);
    }
    EXPECT_EQ(FormatOfficeStatement(ParseOfficeStatement(u"'It''s',0,1,12}")), u"OFFICE={'It''s',0,1,12}");
    // A printer without a name gives no statement at all.
    EXPECT_EQ(FormatOfficeStatement(JobOfficePrinter{}), u"");
    // Long lists go on over lines and read back as one statement.
    CVplJob job;
    // The twelve image names alone come to more than 200 characters, so the list cannot fit on one
    // line of 100 and the writer has to break it.
    for (int i = 0; i < 12; ++i) {
        job.options.lists.images.push_back(u"image-number-" + platform::Utf8ToUtf16(std::to_string(i)) + u".tif");
        job.options.lists.bookmarks.push_back(u"Chapter " + platform::Utf8ToUtf16(std::to_string(i)));
    }
    // Written in hexadecimal without a prefix, which is why the BOOKMARK statement below starts
    // with 2a.
    job.options.lists.bookmarkValue = 0x2a;
    ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("lists.hvj")));
    const std::string first = ReadBack("lists.hvj");
    EXPECT_NE(first.find("// Additional Resources\n\nIMAGES={image-number-0.tif;"), std::string::npos) << first;
    EXPECT_NE(first.find("// Bookmark Contents\n\nBOOKMARK={2a;'Chapter 0';"), std::string::npos) << first;
    // Walks through the output line by line. end - start is the length without the line end, so
    // each line may hold up to 100 bytes.
    for (size_t start = 0, end; (end = first.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 100u);
    CVplJob back;
    ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("lists.hvj"), 0));
    // Equal lists show that the line breaks the writer put between entries did not become part of
    // them.
    EXPECT_EQ(back.options.lists.images, job.options.lists.images);
    EXPECT_EQ(back.options.lists.bookmarks, job.options.lists.bookmarks);
    EXPECT_EQ(back.options.lists.bookmarkValue, 0x2a);
    ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("lists2.hvj")));
    EXPECT_EQ(ReadBack("lists2.hvj"), first);
}

}  // namespace
