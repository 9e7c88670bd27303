// A job kept as an imposition template: the entry filled from the job and
// written among the user's templates.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "data/CVplJob.h"
#include "files/TemplateNewJob.h"
#include "imposition/JobTemplateEntry.h"
#include "imposition/TemplateFileWriter.h"
#include "platform/files/Path.h"

namespace {

// A two by two job whose values each show up in the entry the tests fill. It holds eight creases,
// 10000 to 80000, and three perforations, deliberately more than the entry's six and two slots, so
// the tests see the surplus dropped. Only the left margin is set; the top one stays at its
// default, which lets a test tell the bleed's share from the margin's.
MultiUpJobValues FourUpJob()
{
    MultiUpJobValues job;
    job.multiUp = true;
    job.rows = 2;
    job.columns = 2;
    job.bleed = 37500;
    job.marginLeft = 75000;
    job.method = 1;  // stacked
    job.stackSize = 3;
    for (int i = 1; i <= 8; ++i)
        job.creases.push_back(i * 10000);
    job.perforations = {5000, 6000, 7000};
    return job;
}

// The facts about a template that the job itself doesn't carry: its name, type, orientation and
// sizes. The virtual size is given with the longer side first, 1050000 by 600000, so a test can
// see FillTemplateFromJob put it in order.
JobTemplateSource Cards()
{
    JobTemplateSource source;
    source.name = u"Four up";
    source.type = kTemplateCards;
    source.pageOrientation = 1;
    source.virtualWidth = 1050000;
    source.virtualHeight = 600000;  // ordered by the portrait bit
    source.sheetWidth = 2550000;
    source.sheetHeight = 3300000;
    return source;
}

TEST(JobTemplateEntry, TheEntryTakesTheJobsLayout)
{
    ImportTemplateStructure entry;
    FillTemplateFromJob(entry, FourUpJob(), Cards());
    // The entry has fixed arrays, so the first six creases and first two perforations are kept in
    // order and the remaining ones left out without an error.
    EXPECT_EQ(entry.creases, (std::array<int32_t, 6>{10000, 20000, 30000, 40000, 50000, 60000}));
    EXPECT_EQ(entry.perforations, (std::array<int32_t, 2>{5000, 6000}));
    // With the portrait bit set the shorter side becomes the width, so 1050000 by 600000 is stored
    // as 600000 by 1050000.
    EXPECT_EQ(entry.designWidth, 600000);
    EXPECT_EQ(entry.designHeight, 1050000);
    EXPECT_TRUE(entry.hasDesignSize);
    EXPECT_EQ(entry.multiUpMode, kMultiUpRows);
    EXPECT_EQ(entry.stackCount, 3u);
    // The bleed is added to each margin: 75000 + 37500 = 112500 on the left, and 37500 alone at
    // the top, where the job sets no margin.
    EXPECT_EQ(entry.marginLeft, 112500);
    EXPECT_EQ(entry.marginTop, 37500);
    EXPECT_TRUE(entry.hasMargins);
    EXPECT_TRUE(entry.hasPitch);  // the bleed asks for it
    EXPECT_EQ(entry.pitchHorizontal, 600000);
    EXPECT_NE(FormatTemplateLines(entry).find(u"VSIZE="), CString::npos);

    // Without multiple-up the virtual page is the sheet and is not written.
    MultiUpJobValues single = FourUpJob();
    single.multiUp = false;
    ImportTemplateStructure plain;
    FillTemplateFromJob(plain, single, Cards());
    EXPECT_EQ(plain.multiUpMode, kMultiUpNone);
    EXPECT_EQ(plain.designWidth, 2550000);
    EXPECT_EQ(FormatTemplateLines(plain).find(u"VSIZE="), CString::npos);
}

class JobTemplateSave : public FilesFixture {};

// The order a job numbers its ups in, its background forms, number up and
// stack survive the entry: a new job made from it gets them back.
TEST_F(JobTemplateSave, ANewJobFromTheEntryKeepsTheJobsOrderFormsAndStack)
{
    // The two order flags together choose the mode, and method with stackSize decides the stack
    // the new job should get: method 0 gives 0, while the other methods used here give back the
    // stack size.
    struct Case {
        bool columns, backSide;
        uint32_t mode;
        const char16_t* line;
        int method, stackSize;
        int32_t stack;
    };
    const Case cases[] = {
        {false, false, kMultiUpRows, u"MULTIUP=R,3,2,4,'Front.dtd','Back.dtd'\n", 0, 1, 0},
        {true, false, kMultiUpColumns, u"MULTIUP=C,3,2,4,'Front.dtd','Back.dtd'\n", 2, 5, 5},
        // Only a VoruVod template keeps stacking apart from ZSORT.
        {false, true, kMultiUpBackSideRows, u"MULTIUP=D,4,'Front.dtd','Back.dtd'\n", 1, 1, 1},
        {true, true, kMultiUpBackSideColumns, u"MULTIUP=D,4,'Front.dtd','Back.dtd'\n", 2, 2, 2},
    };
    // The line is checked as text, but the new job is made from the entry itself. That matters for
    // the back side modes: both write the same D line, which names neither the order nor the 3 by
    // 2 layout, yet rows, columns and order must still come back.
    for (const Case& c : cases) {
        MultiUpJobValues job = FourUpJob();
        job.rows = 3;
        job.dataRepeat = 4;
        job.method = c.method;
        job.stackSize = c.stackSize;
        job.frontBackground = u"Front.dtd";
        job.backBackground = u"Back.dtd";
        JobTemplateSource source = Cards();
        source.columnOrder = c.columns;
        source.backSideOrder = c.backSide;
        ImportTemplateStructure entry;
        FillTemplateFromJob(entry, job, source);
        EXPECT_EQ(entry.multiUpMode, c.mode) << c.columns << c.backSide;
        EXPECT_NE(FormatTemplateLines(entry).find(c.line), CString::npos) << platform::Utf16ToUtf8(FormatTemplateLines(entry));

        CVplJob made;
        ApplyTemplateToNewJob(entry, doc(), made, nullptr, {});
        const JobMultiUpSettings& m = made.sheet.multiUp;
        EXPECT_EQ(m.placement[0], c.columns);
        EXPECT_EQ(m.placement[1], c.backSide);
        EXPECT_EQ(m.names[0], u"Front.dtd");
        EXPECT_EQ(m.names[1], u"Back.dtd");
        EXPECT_EQ(m.stack, c.stack) << c.method;
        EXPECT_EQ(m.rows, 3);
        EXPECT_EQ(m.columns, 2);
        EXPECT_EQ(made.DataRepeat(), 4);
    }
}

TEST_F(JobTemplateSave, AnExistingEntryIsReplacedAndReportedWithItsNumber)
{
    TemplateList list;
    auto first = std::make_unique<ImportTemplateStructure>();
    first->type = kTemplateVoruVod;
    first->templateNumber = 12;
    first->name = u"Cutter";
    first->upRows = 1;
    list.push_back(std::move(first));

    auto entry = std::make_unique<ImportTemplateStructure>();
    JobTemplateSource source = Cards();
    source.type = kTemplateVoruVod;
    source.number = 12;
    source.name = u"CUTTER";
    FillTemplateFromJob(*entry, FourUpJob(), source);
    // The entry is moved into the list, so from here on it must be read through the list. The list
    // still has one element, now with two rows up instead of one, although the stored name was
    // spelled Cutter and the new one CUTTER.
    const std::optional<CString> message = SaveJobTemplate(doc(), u"VoruVod.tpl", list, std::move(entry));
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, u"Template #12 'CUTTER' saved");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->upRows, 2u);
    EXPECT_TRUE(list[0]->stacked == 0);  // a negative stack is no stacking count
    // Saving to VoruVod.tpl writes to VoruVod_user.tpl; the name passed in is the base the user's
    // file is named after.
    EXPECT_NE(ReadFile("VoruVod_user.tpl").find("NAME=CUTTER"), std::string::npos);

    // This source has no number, so the message leaves the number out, and as nothing in the list
    // matches it, the entry is appended.
    auto other = std::make_unique<ImportTemplateStructure>();
    FillTemplateFromJob(*other, FourUpJob(), Cards());
    EXPECT_EQ(SaveJobTemplate(doc(), u"Cards.tpl", list, std::move(other)), u"Template 'Four up' saved");
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
