/*
 * Checks the flat list of entries the job window builds from a job: a header for the job set, its
 * forms, and then the pages named by conditions and the banner. BuildJobTreeForJob writes form
 * numbers back into the job's records and refills its additional pages, so the lookups, state
 * changes and loads tested here need a built tree. Entries are addressed by tree index, by
 * position within a job set or by form number, and much of the checking is about keeping these
 * three apart. The states seen are 3 for a plain entry, 4 for the shown one and 5 for a form with
 * conditions.
 */
#include <gtest/gtest.h>

#include "job/JobFormLookups.h"
#include "job/JobWindowFixture.h"
#include "platform/strings/StringTable.h"

namespace {

class JobTree : public JobWindowFixture {};

TEST_F(JobTree, PlainJobListsFormsThenThePagesConditionsAndBannerName)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    job.jobSets[0].forms[1].skip = true;
    // The third name differs from the first in case alone, so the list must hold P1 once.
    job.jobSets[0].forms[2].jobConditions.push_back(ConditionNaming({u"P1.dtd", u"P2.dtd", u"p1.DTD"}));
    // A count of 0 does not keep the banner's page out of the list; its empty line is passed over,
    // and the folder is cut from the name shown.
    job.sheet.banner.count = 0;
    job.sheet.banner.lines = {u"", u"pages/Banner.dtd"};
    // Numbering starts at 10 and runs on from the forms into the pages: A is 10, the skipped B
    // gets none, C is 11, and the pages take 12 to 14.
    window.formCounter = 10;
    window.BuildJobTreeForJob(job);

    // A form entry carries its index in the set as position and its number beside it. A page entry
    // has its form number as position and -1 as number, which is how the two kinds are told apart.
    const std::vector<JobTreeDataCommandLine> expected{
        Entry(-2, 0, 0, -1, 0, u"Cards"),
        Entry(0, 10, 0, 0, 4, u"A.dtd"),
        // The skipped form keeps its position; the conditional one shows 5.
        Entry(2, 11, 0, 0, 5, u"C.dtd"),
        Entry(0, -1, 0, 0, 0, u"Additional Pages (referenced in job conditions)"),
        Entry(12, -1, 0, -1, 3, u"P1.dtd"),
        Entry(13, -1, 0, -1, 3, u"P2.dtd"),
        Entry(14, -1, 0, -1, 3, u"Banner.dtd"),
    };
    EXPECT_EQ(std::vector<JobTreeDataCommandLine>(window.tree.begin(), window.tree.end()), expected);
    // Three forms are counted although the skipped one has no entry.
    EXPECT_EQ(window.formEntryCount, 3);
    EXPECT_EQ(window.nextFormCounter, -1);
    EXPECT_EQ(job.jobSets[0].forms[0].formNumber, 10);
    EXPECT_EQ(job.jobSets[0].forms[1].formNumber, -1);
    // The entry after a skipped form still finds its own record.
    EXPECT_EQ(GetJobFormRecord(job, window.tree[2].position, window.tree[2].jobSetIndex), &job.jobSets[0].forms[2]);
    ASSERT_EQ(job.additionalPages.size(), 3u);
    EXPECT_EQ(job.additionalPages[0].formNumber, 12);
    EXPECT_EQ(job.additionalPages[0].secondName, u"<None>");
    EXPECT_FALSE(job.additionalPages[1].additionalPage);
    EXPECT_TRUE(job.additionalPages[2].additionalPage);  // named by the banner

    // Building again lists the pages anew instead of adding them twice.
    window.BuildJobTreeForJob(job);
    EXPECT_EQ(job.additionalPages.size(), 3u);
    EXPECT_EQ(FindFormRecordByNumber(job, job.additionalPages[0].formNumber), &job.additionalPages[0]);
}

TEST_F(JobTree, JobSetsGiveAHeaderEachAndShowTheFirstFormOfTheFirstSet)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd", u"E.dtd"}}});
    window.BuildJobTreeForJob(job);
    // Positions start again at 0 in the second set, while form numbers run on through the job: C
    // is position 0 but number 2.
    const std::vector<JobTreeDataCommandLine> expected{
        Entry(-2, 0, 0, -1, 0, u"First"),  Entry(0, 0, 0, 0, 4, u"A.dtd"), Entry(1, 1, 0, 0, 3, u"B.dtd"),
        Entry(-2, 0, 1, -1, 0, u"Second"), Entry(0, 2, 1, 0, 3, u"C.dtd"), Entry(1, 3, 1, 0, 3, u"D.dtd"),
        Entry(2, 4, 1, 0, 3, u"E.dtd"),
    };
    EXPECT_EQ(std::vector<JobTreeDataCommandLine>(window.tree.begin(), window.tree.end()), expected);
    EXPECT_EQ(window.currentJobSetName, u"First");
    EXPECT_EQ(window.formEntryCount, 2);
    EXPECT_EQ(job.jobSets[1].forms[2].jobSetIndex, 1);
}

TEST_F(JobTree, FindsEntriesAndHeaders)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B"}}, {u"Second", {u"C.dtd", u"D.dtd"}}});
    job.jobSets[1].forms[0].jobConditions.push_back(ConditionNaming({u"Extra.dtd"}));
    window.BuildJobTreeForJob(job);
    // 0 First, 1 A, 2 B, 3 Second, 4 C, 5 D, 6 pages header, 7 Extra
    const struct {
        // The search looks strictly before the index, so the header at 0 finds none. Entry 7 finds
        // 3, not 6, because the heading above the pages is not a job set header.
        int index;
        int header;
    } headers[] = {{0, -1}, {1, 0}, {2, 0}, {3, 0}, {5, 3}, {7, 3}};
    for (const auto& row : headers)
        EXPECT_EQ(window.FindJobHeaderBefore(row.index), row.header) << row.index;

    // Position 1 of set 1 is D, at index 5. That set has no position 2, so the next call gives -1.
    EXPECT_EQ(window.FindJobTreeEntry(1, 1), 5);
    EXPECT_EQ(window.FindJobTreeEntry(2, 1), -1);
    int16_t position = 7;
    // The folder and the case of the name are ignored, and a form name without an ending matches
    // the .dtd file.
    EXPECT_EQ(window.FindFormInJobTree(u"forms/b.DTD", 0, position), 2);  // "B" is the design file B.dtd
    EXPECT_EQ(position, 1);
    EXPECT_EQ(window.FindFormInJobTree(u"Extra.dtd", 1, position), 7);
    EXPECT_EQ(position, -1);  // an additional page has no form position
    // Forms are looked up in the given set alone: C belongs to set 1, so set 0 does not find it,
    // and a set that does not exist gives -1 too.
    EXPECT_EQ(window.FindFormInJobTree(u"C.dtd", 0, position), -1);
    EXPECT_EQ(window.FindFormInJobTree(u"C.dtd", 5, position), -1);
}

TEST_F(JobTree, AtMostOneEntryIsShown)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    job.jobSets[0].forms[1].jobConditions.push_back(ConditionNaming({u"P.dtd"}));
    window.BuildJobTreeForJob(job);
    // 0 header, 1 A (4), 2 B (5), 3 C, 4 pages header, 5 P
    window.SetJobTreeEntryState(2, 4, 4);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 4, 3, 0, 3}));
    window.SetJobTreeEntryState(3, 4, 4);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 5, 4, 0, 3}));  // B shows its conditions again
    window.tree[5].state = 4;  // a page shown by hand
    window.SetJobTreeEntryState(1, 4, 4);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 4, 5, 3, 0, 3}));
    EXPECT_EQ(ShownCount(), 1);

    // Asked again for the entry it remembers, it gives back the saved state.
    window.SetJobTreeEntryState(1, 4, 4);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 5, 3, 0, 3}));
    // An index past the end marks no entry, but the one shown before still loses its mark.
    window.SetJobTreeEntryState(99, 4, 4);
    EXPECT_EQ(ShownCount(), 0);

    // One entry is shown by its state and another by its selected state; clearing has to reset
    // both fields.
    window.tree[3].state = 4;
    window.tree[1].selectedState = 4;
    window.ClearShownJobTreeEntries();
    EXPECT_EQ(ShownCount(), 0);
}

TEST_F(JobTree, GoToJobFormLoadsByPositionOrTheAdditionalPageOfAnEntry)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    job.jobSets[0].forms[2].jobConditions.push_back(ConditionNaming({u"P.dtd"}));
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"P.dtd"});
    window.BuildJobTreeForJob(job);
    // 0 header, 1 A, 2 B, 3 C, 4 pages header, 5 P (form number 3)

    _form_record* loaded = nullptr;
    // Bit 15 on a form entry does nothing.
    window.GoToJobForm(&loaded, static_cast<int16_t>(0x8000), 2, 0);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(window.document->DocumentPath, u"");

    window.GoToJobForm(&loaded, 2, -1, 0);  // 1-based in the first set
    EXPECT_EQ(loaded, &job.jobSets[0].forms[1]);
    EXPECT_EQ(window.document->DocumentPath, u"B.dtd");
    // The second registered record has width 1000 + 1, which proves that B's own record was
    // loaded.
    EXPECT_EQ(window.document->PageSetup.pageWidthDots, 1001);
    EXPECT_EQ(window.tree[2].state, 4);
    // The window keeps the 1-based position 2 here, while the form's number and the position in
    // lastLoaded count from 0 and give 1.
    EXPECT_EQ(window.formPosition, 2);
    EXPECT_EQ(window.nextFormCounter, 1);
    EXPECT_EQ(window.rememberedEntry, 2);
    EXPECT_EQ(window.lastLoaded.position, 1);

    window.GoToJobForm(&loaded, static_cast<int16_t>(0x8000), 5, 0);
    ASSERT_EQ(loaded, &job.additionalPages[0]);
    EXPECT_EQ(window.document->DocumentPath, u"P.dtd");
    // B falls back to 3 and C keeps its 5, since showing a page touches just the entry shown
    // before and the page's own.
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 3, 5, 0, 4}));

    // A position past the set's end stops at its last entry.
    window.GoToJobForm(&loaded, 9, -1, 0);
    EXPECT_EQ(window.document->DocumentPath, u"P.dtd");
    EXPECT_EQ(window.tree[5].state, 4);
}

TEST_F(JobTree, MarkCurrentEntryTakesTheShownMarkAway)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    window.BuildJobTreeForJob(job);
    // Entry 2 is shown and remembered first, so that both the lost mark and the return of
    // rememberedEntry to 0 can be seen.
    window.SetJobTreeEntryState(2, 4, 4);
    window.nextFormCounter = 2;
    window.MarkCurrentJobTreeEntry();
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(window.rememberedEntry, 0);
}

}  // namespace
