/*
 * Turns a job's paper and checks that its sizes in dots and in thousandths change together, that
 * the job is marked changed only by a real change, and that the setup statements follow. LetterJob
 * supplies the same lying paper to the tests that turn it. The last test covers the choice of an
 * orientation when the mode asks for an automatic one, which goes from job to owner document to
 * default.
 */
#include <gtest/gtest.h>

#include "data/CVplJob.h"
#include <optional>

#include "job/JobPaperOrientation.h"
#include "job/JobSheetStatements.h"

namespace {

// A job whose paper is US Letter lying (3300 x 2550 dots), its orientation not yet given.
CVplJob LetterJob()
{
    // The same size is held several times and has to agree: 3300 dots are 3300000 thousandths in
    // pageWidth and paperWidth, while paperNumbers holds dots again.
    CVplJob job;
    job.pageSetup.pageWidth = value_unit::Resolved(3300000, 0);
    job.pageSetup.pageHeight = value_unit::Resolved(2550000, 0);
    job.pageSetup.pageWidthDots = 3300;
    job.pageSetup.pageHeightDots = 2550;
    job.paperWidth = 3300000;
    job.paperHeight = 2550000;
    job.paperNumbers[0] = 3300;
    job.paperNumbers[1] = 2550;
    return job;
}

TEST(JobPaperOrientation, AQuarterTurnExchangesThePaperAndAHalfTurnKeepsIt)
{
    struct Case {
        uint32_t code;
        bool exchanged;
        const char16_t* statement;
    };
    // Odd codes stand the paper up and even codes leave it lying. Code 1 makes the width 2550 and
    // 2550000, code 2 keeps 3300 and 3300000.
    for (const Case c : {Case{0, false, u"ORIENTATION=LANDSCAPE"}, Case{1, true, u"ORIENTATION=PORTRAIT"},
                         Case{2, false, u"ORIENTATION=INVLANDSCAPE"}, Case{3, true, u"ORIENTATION=INVPORTRAIT"}}) {
        CVplJob job = LetterJob();
        EXPECT_FALSE(JobPaperOrientation(job).has_value());
        // Landscape is a change too while the paper follows the page.
        EXPECT_TRUE(SetJobPaperOrientation(job, c.code)) << c.code;
        EXPECT_EQ(JobPaperOrientation(job), c.code);
        EXPECT_TRUE(job.changed);
        const int32_t width = c.exchanged ? 2550 : 3300;
        EXPECT_EQ(job.pageSetup.pageWidthDots, width) << c.code;
        EXPECT_EQ(job.pageSetup.pageWidth.value, width * 1000) << c.code;
        EXPECT_EQ(job.paperWidth, width * 1000) << c.code;
        EXPECT_EQ(job.paperNumbers[0], width) << c.code;
        // The job setup file keeps the orientation with the paper as turned.
        EXPECT_EQ(FormatOrientationStatement(job.pageSetup), c.statement);
        // The mark is cleared so that the second call proves itself: the same code again returns
        // false and does not set it.
        job.changed = false;
        EXPECT_FALSE(SetJobPaperOrientation(job, c.code));
        EXPECT_FALSE(job.changed);
    }
}

TEST(JobPaperOrientation, TurningBackRestoresThePaper)
{
    CVplJob job = LetterJob();
    job.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
    // A turn is relative to the orientation in force: code 3 exchanges 3300 x 2550 to 2550 x 3300,
    // and code 2 exchanges it back.
    ASSERT_TRUE(SetJobPaperOrientation(job, 3));
    ASSERT_TRUE(SetJobPaperOrientation(job, 2));
    EXPECT_EQ(job.pageSetup.pageWidthDots, 3300);
    EXPECT_EQ(job.pageSetup.pageHeightDots, 2550);
    EXPECT_EQ(FormatPaperSizeStatement(job.pageSetup), u"PAPERSIZE=3300,2550");
}

}  // namespace

TEST(JobPaperOrientation, AutomaticOrientationComesFromTheJobThenTheOwnerThenTheDefault)
{
    MultiUpSettings_record ownerPage{};
    // The owner has code 3, which no other source in the table supplies, so an answer of 3 can
    // only come from it.
    SetSheetOrientation(ownerPage, 3);
    struct Case {
        int32_t mode;
        std::optional<uint32_t> jobPaper;
        bool owner;
        int32_t defaultOrientation;
        int32_t expected;
    };
    // In both mode and default, 4 means automatic. A default of 4 therefore leaves nothing to go
    // by, and the answer is 1.
    const Case cases[] = {
        {2, 0, true, 0, 2},                 // a given mode stands
        {4, 2, true, 0, 2},                 // the job's own page record first
        {4, std::nullopt, true, 0, 3},      // then the owner document's
        {4, std::nullopt, false, 0, 0},     // then the job's default
        {4, std::nullopt, false, 4, 1},     // automatic all through: portrait
    };
    for (const Case& c : cases) {
        CVplJob job = LetterJob();
        job.defaultOrientation = c.defaultOrientation;
        // Without a value the call is left out, since even code 0 would count as given and end the
        // search at the job.
        if (c.jobPaper)
            SetJobPaperOrientation(job, *c.jobPaper);
        EXPECT_EQ(ResolveJobOrientation(job, c.mode, c.owner ? &ownerPage : nullptr), c.expected)
            << c.mode << " " << c.owner << " " << c.defaultOrientation;
    }
    // The 0 is set first to show that SetDefaultSettings overwrites it with automatic.
    CVplJob job;
    job.defaultOrientation = 0;
    job.SetDefaultSettings();
    EXPECT_EQ(job.defaultOrientation, 4);
}
