/*
 * Builds two jobs in memory, writes them and compares the bytes with stored files, so a change in
 * statement order, spelling or encoding shows up. Each written file is then read into a fresh job
 * and written again, which must give the same bytes. One job covers sheet and template settings,
 * the other line data, form order and banner lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/CoreFixture.h"
#include "data/CVplJob.h"
#include "job/JobSetupBlocks.h"
#include "job/JobSheetStatements.h"
#include "TestPaths.h"

namespace {

// Jobs written byte for byte as the files under tests/job/golden, which
// were checked by hand against the format. TORVANIS_UPDATE_GOLDEN=1 writes
// them again from the writer.
class JobFileGolden : public CoreFixture {
protected:
    static std::string GoldenPath(const std::string& name)
    {
        return testpaths::TestDataDir() + "/../job/golden/" + name;
    }
    static std::string Bytes(const std::string& path)
    {
        // A file that cannot be opened yields an empty string, so a missing golden file appears as
        // a difference in the comparison.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void ExpectGolden(const CVplJob& job, const std::string& name)
    {
        ASSERT_TRUE(job.WriteJobFile(&doc(), WidePath(name)));
        const std::string written = Bytes(Path(name));
        // Only the exact value "1" rewrites the golden file. The comparison below then reads back
        // the bytes just written, so a run in this mode says nothing about whether the format has
        // changed.
        if (const char* update = std::getenv("TORVANIS_UPDATE_GOLDEN"); update && std::string(update) == "1")
            std::ofstream(GoldenPath(name), std::ios::binary) << written;
        EXPECT_EQ(written, Bytes(GoldenPath(name)));
        // And the file reads back into a job that writes it again.
        CVplJob back;
        ASSERT_TRUE(back.ReadJobFile(&doc(), WidePath(name), CVplJob::kReadQuiet));
        ASSERT_TRUE(back.WriteJobFile(&doc(), WidePath("again-" + name)));
        EXPECT_EQ(Bytes(Path("again-" + name)), written);
    }
};

TEST_F(JobFileGolden, AJobWithAWideTemplateNameIsWrittenInUtf16)
{
    CVplJob job;
    job.title = u"Caf\u00e9 cards, 2024";
    job.resourceSetName = u"Standard";
    job.formEntries = {{u"front.dtd", u"back.dtd", {}}, {u"insert.dtd", u"", {}}};
    job.sheet.templ.number = 12;
    job.sheet.templ.minor = 1;
    // The quotes belong to the name and have to survive inside a quoted field, as the stable
    // second write confirms.
    job.sheet.templ.name = u"Gr\u00f6\u00dfe 'A'";
    job.sheet.templ.flags[0] = true;
    job.sheet.profile = u"press-1";
    ParseOrientationStatement(u"ORIENTATION=PORTRAIT", job.pageSetup);
    ParsePaperSizeStatement(u"PAPERSIZE=2550,3300", job.pageSetup);
    job.multiUp = true;
    // The count agrees with the grid: 2 rows of 4 columns make 8 up.
    job.sheet.multiUp.numberUp = 8;
    job.sheet.multiUp.rows = 2;
    job.sheet.multiUp.columns = 4;
    job.options.cropMarks.on = true;
    job.duplex = kJobDuplex;
    job.options.jobActionMode = 1;
    job.options.email.to = u"ann@example.com";
    ExpectGolden(job, "utf16-template.hvj");
}

TEST_F(JobFileGolden, ALineDataJobIsWrittenInEightBits)
{
    CVplJob job;
    job.title = u"Statements";
    job.formEntries = {{u"page.dtd", u"", {}}, {u"last.dtd", u"", {}}};
    // The numbers are positions in formEntries, counted from 0, and form 1 is used by both sets.
    job.sheet.order = {{u"MAIN", {0, 1}}, {u"TAIL", {1}}};
    job.dataFileName = u"stmt.txt";
    job.lineData = true;
    DataDefinition& d = job.dataDefinition;
    d.isLineData = 1;
    d.lineLength = 132;
    d.linesPerPage = 66;
    d.breakMode = kBreakCondition;
    d.breakOperator = 1;
    d.breakValue = u"PAGE 1";
    d.breakText = u"1";
    d.breakCode = 0x17;
    d.prefixOn = 1;
    d.prefixStart = 2;
    d.prefixLength = 5;
    ParseVfuList(u"2,10;3,20;C,60", d.vfuTable);
    job.sheet.banner.lines = {u"C:\\banners\\first.txt"};
    job.sheet.banner.count = 1;
    ExpectGolden(job, "line-data.hvj");
}

}  // namespace
