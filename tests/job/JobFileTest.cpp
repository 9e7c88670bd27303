#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/CoreFixture.h"
#include "job/CVplJob.h"
#include "platform/text/Utf.h"

namespace {

class JobFile : public CoreFixture {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadBack(const std::string& name)
    {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::pair<std::u16string, std::u16string>> Entries(const CVplJob& job)
    {
        std::vector<std::pair<std::u16string, std::u16string>> entries;
        for (const JobFormEntry& entry : job.formEntries)
            entries.emplace_back(entry.name, entry.backName);
        return entries;
    }
};

TEST_F(JobFile, FormsSpanningLinesAreReadWithTheirBacksAndQuotes)
{
    Write("job.hvj",
          "// Job Setup File\n// Created by Kestrix-Miravel 2.0.000015\n\nTITLE='My job'\n\n"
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
    ASSERT_EQ(job.jobSets.size(), 1u);
    EXPECT_EQ(job.jobSets[0].forms.size(), 4u);
    EXPECT_EQ(job.jobSets[0].forms[1].secondName, u"mark.dtd");
    EXPECT_EQ(job.noDataCount, 25);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobFile, UnknownCommandsAreReportedAndUnclosedBlocksEndTheRead)
{
    struct Case {
        const char* what;
        std::string text;
        bool result;
        std::vector<uint32_t> ids;
        size_t forms;
    };
    const Case cases[] = {
        {"unknown keyword", "FORMS={a.dtd}\nWHATEVER=1\nFLEXMODE=1\n", true, {17621, 17621}, 1},
        {"block not closed", "FORMS={a.dtd}\nDATA={x;\ny\n", false, {17622}, 1},
        {"a form named only with dots is no form", "FORMS={..;...;.}\n", true, {}, 0},
        {"a missing file", "", false, {10069}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.shown.clear();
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
    Write("bad.hvj", "WHATEVER=1\nFORMS={a.dtd\n");
    CVplJob job;
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("bad.hvj"), CVplJob::kReadQuiet));
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("none.hvj"), CVplJob::kReadSilentOpen));
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobFile, AHugeFileIsRefused)
{
    Write("huge.hvj", std::string(5u << 20, 'x'));
    CVplJob job;
    EXPECT_FALSE(job.ReadJobFile(&doc(), WidePath("huge.hvj"), 0));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{17623});
}

TEST_F(JobFile, WrittenJobsReadBackAndWideNamesMakeAUnicodeFile)
{
    CVplJob job;
    job.title = u"A title";
    job.dataFileName = u"NO DATA:7";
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
    const Row rows[] = {
        {"FORMS={front.dtd,back.dtd/2:*<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B,3,'T''s',-1,0;\n\tsecond.dtd,,L,0,0}",
         "FORMS={front.dtd,back.dtd/2:*<third.dtd,1,-2>,P,10:500,-20,1,'a;b',B,3,'T''s',-1,0;\n\tsecond.dtd,,L,0,0}\n"},
        {"ORDER={1,2}", "ORDER={1,2}\n"},
        {"CONDITIONS=1,{NAME,=,'Ann',T}", "CONDITIONS=1,{NAME,=,'Ann',T}\n"},
        {"DOCUMENTS={cover.pdf,\nend.pdf}", "DOCUMENTS={cover.pdf,\nend.pdf}\n"},
        {"DATA={people.csv,DELIMITER=',',\nGROUP=2}", "DATA={people.csv,DELIMITER=',',\nGROUP=2}\n"},
        {"IMAGES={logo.png}", "IMAGES={logo.png}\n"},
        {"PAPERSIZE=LETTER", "PAPERSIZE=LETTER\n"},
        {"ORIENTATION=PORTRAIT", "ORIENTATION=PORTRAIT\n"},
        {"BANNER={1,2}", "BANNER={1,2}\n"},
        {"ADVANCE=yes", "ADVANCE=YES\n"},
        {"DUPLEX=TUMBLE DUPLEX", "DUPLEX=TUMBLE DUPLEX\n"},
        {"MULTIUP=2,3", "MULTIUP=2,3\n"},
        {"PDFPWD=secret", "PDFPWD=secret\n"},
        {"email=someone@example.com", "email=someone@example.com\n"},
        {"PDFSPLITTIME=1.5000", "PDFSPLITTIME=1.5000\n"},
    };
    std::string file = "// Job Setup File\n";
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
    for (const Row& row : rows)
        EXPECT_NE(out.find(row.kept), std::string::npos) << row.written << "\n---\n" << out;
    // Sections: conditions with the forms, data under its heading, the
    // options last.
    EXPECT_LT(out.find("CONDITIONS="), out.find("// Data"));
    EXPECT_LT(out.find("// Data"), out.find("DATA={"));
    EXPECT_LT(out.find("PAPERSIZE="), out.find("// Options"));
    EXPECT_LT(out.find("// Options"), out.find("MULTIUP="));

    CVplJob again;
    ASSERT_TRUE(again.ReadJobFile(&doc(), WidePath("out.hvj"), 0));
    ASSERT_TRUE(again.WriteJobFile(&doc(), WidePath("again.hvj")));
    EXPECT_EQ(ReadBack("again.hvj"), out);
}

// Form entries come back from a written file as they were, and a second
// write gives the same bytes. A run a kept remainder leaves open is closed
// on writing, so that the entries after it stay apart.
TEST_F(JobFile, FormEntriesRoundTrip)
{
    using Entries = std::vector<JobFormEntry>;
    const JobFormEntry next{u"next.dtd", u"", u""};
    const struct {
        const char* what;
        Entries written;
        Entries read;
    } rows[] = {
        {"names holding both quotes", {{u"a'b\"c.dtd", u"d\"e'f.dtd", u""}, next},
         {{u"a'b\"c.dtd", u"d\"e'f.dtd", u""}, next}},
        {"a background name holding '/', ':' and '<'", {{u"a.dtd", u"x/y:<z>.dtd", u""}, next},
         {{u"a.dtd", u"x/y:<z>.dtd", u""}, next}},
        {"a remainder with an unclosed quote", {{u"a.dtd", u"b.dtd", u",L,0,0,1,A,B,0,'tmpl"}, next},
         {{u"a.dtd", u"b.dtd", u",L,0,0,1,A,B,0,'tmpl'"}, next}},
        {"a remainder ending in a backslash inside quotes", {{u"a.dtd", u"b.dtd", u",L,0,0,1,A,B,0,'C:\\"}, next},
         {{u"a.dtd", u"b.dtd", u",L,0,0,1,A,B,0,'C:\\''"}, next}},
        {"a set text holding a quote", {{u"a.dtd", u"b.dtd", u",L,0,0|O'Brien,1,2"}, next},
         {{u"a.dtd", u"b.dtd", u",L,0,0|O'Brien,1,2"}, next}},
        {"a backslash before the end of an entry", {{u"a.dtd", u"b.dtd", u",L,0,0,1,C:\\dir\\"}, next},
         {{u"a.dtd", u"b.dtd", u",L,0,0,1,C:\\dir\\"}, next}},
    };
    const auto text = [](const Entries& entries) {
        std::string s;
        for (const JobFormEntry& e : entries)
            s += platform::Utf16ToUtf8(e.name + u"|" + e.backName + u"|" + e.rest) + "\n";
        return s;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CVplJob job;
        job.formEntries = row.written;
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath("forms.hvj")));
        const std::string first = ReadBack("forms.hvj");
        CVplJob back;
        ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath("forms.hvj"), 0));
        EXPECT_EQ(text(back.formEntries), text(row.read)) << first;
        ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("forms.hvj")));
        EXPECT_EQ(ReadBack("forms.hvj"), first);
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobFile, GarbageNeverBreaksTheReader)
{
    const std::string alphabet = "FORMS={}=;,'\"/:<>\\\n\t.aZ\xFF\xFE DATA{";
    uint32_t seed = 12345;
    for (int file = 0; file < 200; ++file) {
        std::string bytes;
        for (int i = 0; i < 2000; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes.push_back(alphabet[(seed >> 16) % alphabet.size()]);
        }
        Write("garbage.hvj", bytes);
        CVplJob job;
        job.ReadJobFile(&doc(), WidePath("garbage.hvj"), CVplJob::kReadQuiet);
        for (const JobFormEntry& entry : job.formEntries) {
            EXPECT_LE(entry.name.size(), 260u);
            EXPECT_LE(entry.backName.size(), 260u);
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
