/*
 * Checks the job window's undo stack: SaveJobTreeState pushes a copy of the job, PopJobTreeState
 * drops the newest one, and RestoreJobTreeState puts a copy back and brings the open forms into
 * line with it. A ring index counts alongside the stack and does not follow its size. A separate
 * kept snapshot is chosen by the last argument of a save or restore. The tests edit the fixture's
 * job directly between these calls, so a job must be made before the first save.
 */
#include <gtest/gtest.h>

#include "job/JobWindowFixture.h"
#include "model/CFormBox.h"

namespace {

class JobSnapshots : public JobWindowFixture {
protected:
    // The fixture's own document has no page; only the forms opened here count.
    JobSnapshots() { frame_.RemoveOpenDocument(document.get()); }
    // An open form document of the page sizes and margins given.
    CDravikDoc& OpenForm(const char16_t* path, uint16_t width, uint16_t height, int16_t margin)
    {
        auto doc = std::make_unique<CDravikDoc>();
        doc->InitDefaults(&frame_, 1);
        doc->DocumentPath = path;
        doc->PageSetup.pageWidthDots = width;
        doc->PageSetup.pageHeightDots = height;
        for (int16_t& m : doc->PageSetup.margins)
            m = margin;
        // The frame is given the bare pointer while the test keeps ownership. Moving the
        // unique_ptr into the vector leaves the document at its address, so both this registration
        // and the returned reference stay good when the vector grows.
        frame_.AddOpenDocument(doc.get());
        forms_.push_back(std::move(doc));
        return *forms_.back();
    }
    // Runs before forms_ is destroyed and before the base fixture releases its records, so the
    // frame is never left listing a freed document.
    ~JobSnapshots() override
    {
        for (const auto& doc : forms_)
            frame_.RemoveOpenDocument(doc.get());
    }
    std::vector<std::unique_ptr<CDravikDoc>> forms_;
};

TEST_F(JobSnapshots, SixteenAreKeptAndTheRingCountsEveryPush)
{
    MakePlainJob({u"A.dtd"});
    for (int i = 1; i <= 17; ++i) {
        job.options.bleed = i;
        window.SaveJobTreeState(shown, true, false);
    }
    // Bleeds 1 to 17 go in and sixteen stay, so the oldest, 1, has been dropped from the front.
    ASSERT_EQ(window.snapshots.size(), 16u);
    EXPECT_EQ(window.snapshots.front()->job.options.bleed, 2);
    EXPECT_EQ(window.snapshots.back()->job.options.bleed, 17);
    EXPECT_EQ(window.ringIndex, 17);
    // A push marks the slot at the old index, then steps the index on: the seventeenth marks slot
    // 16 and leaves 17 untouched as the next.
    EXPECT_EQ(window.snapshotMarks[16], 1);
    EXPECT_EQ(window.snapshotMarks[17], 0);

    EXPECT_EQ(window.PopJobTreeState(), 16);
    EXPECT_EQ(window.snapshots.size(), 15u);
    // Stepping back from 0 wraps to 127, so the ring has 128 places. The pop after it gives 126
    // although the stack was cleared: the index moves even when there is no snapshot to drop.
    window.ringIndex = 0;
    EXPECT_EQ(window.PopJobTreeState(), 0);  // the old index when it wraps
    EXPECT_EQ(window.ringIndex, 127);
    window.snapshots.clear();
    EXPECT_EQ(window.PopJobTreeState(), 126);

    // Saving into the kept snapshot pushes nothing.
    window.SaveJobTreeState(shown, false, true);
    EXPECT_TRUE(window.hasKeptSnapshot);
    EXPECT_TRUE(window.snapshots.empty());
    EXPECT_EQ(window.ringIndex, 126);
}

TEST_F(JobSnapshots, RestoringABleedChangeTakesItBackFromEveryForm)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    CDravikDoc& a = OpenForm(u"A.dtd", 2550, 3300, 300);
    CDravikDoc& b = OpenForm(u"B.dtd", 1000, 2000, 0);
    job.options.bleed = 10000;
    window.SaveJobTreeState(shown, true, false);
    job.options.bleed = 12000;
    window.RestoreJobTreeState(shown, false);
    EXPECT_EQ(job.options.bleed, 10000);
    // Going from 12000 back to 10000 takes 2000 thousandths, or 2 dots, off each edge. Both
    // measures lose 4 dots: 2550 becomes 2546 and 3300 becomes 3296.
    EXPECT_EQ(a.PageSetup.pageWidthDots, 2546);
    EXPECT_EQ(a.PageSetup.pageHeightDots, 3296);
    EXPECT_EQ(a.PageSetup.margins[0], 100);
    EXPECT_EQ(b.PageSetup.margins[3], -200);
    EXPECT_TRUE(a.PageSetup.virtualWidth.IsResolved());
    EXPECT_EQ(a.PageSetup.virtualWidth.value, 2546000);
    // 10000 / 10 is a whole number of hundreds: no hundredths.
    EXPECT_EQ(a.PageSetup.options & MultiUpSettings_record::kMarginHundredths, 0);
    EXPECT_EQ(frame_.m_PageWidth, 2546000);
    // Each form's page takes its own new size.
    EXPECT_EQ(b.PageWidth, 996000);
    EXPECT_EQ(b.PageWidthDots, 996);

    // An empty stack restores nothing, from the kept snapshot neither.
    job.options.bleed = 5;
    window.RestoreJobTreeState(shown, false);
    window.RestoreJobTreeState(shown, true);
    EXPECT_EQ(job.options.bleed, 5);
}

TEST_F(JobSnapshots, FormObjectsOutliveEveryCopyAndAreFreedOnce)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    auto box = std::make_shared<CFormBox>();
    job.jobSets[0].forms[0].boxes.push_back(box);
    job.jobSets[0].forms[1].document = std::make_shared<CDravikDoc>();
    const std::weak_ptr<CFormBox> watched = box;
    // The test gives up its own reference, so the weak pointer tells whether the job or a snapshot
    // still holds the box.
    box.reset();

    window.SaveJobTreeState(shown, true, false);
    window.SaveJobTreeState(shown, true, false);
    // The job lets go of its objects; the snapshots still hold them.
    job.jobSets[0].forms.clear();
    EXPECT_FALSE(watched.expired());
    window.RestoreJobTreeState(shown, false);
    ASSERT_EQ(job.jobSets[0].forms.size(), 2u);
    EXPECT_EQ(job.jobSets[0].forms[0].boxes[0], watched.lock());
    // The restore used up one of the two snapshots but left the ring index at 2; this pop drops
    // the other and steps the index to 1.
    EXPECT_EQ(window.PopJobTreeState(), 1);
    window.RestoreJobTreeState(shown, true);
    // Emptying the kept snapshot rules it out as a holder. Once the job's forms go as well, a box
    // still alive would mean a leaked reference.
    window.keptSnapshot = JobTreeData{};
    job.jobSets[0].forms.clear();
    EXPECT_TRUE(watched.expired());
}

TEST_F(JobSnapshots, FormsTheRestoredJobLacksAreClosedUnlessShown)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    // X and Y are both missing from the job. Y is also open as a document, which is what spares
    // it, while X has just a record and is closed.
    RegisterForms({u"A.dtd", u"B.dtd", u"X.dtd", u"Y.dtd"});
    OpenForm(u"Y.dtd", 10, 10, 0);
    window.SaveJobTreeState(shown, true, false);
    window.RestoreJobTreeState(shown, false);
    EXPECT_NE(frame_.FindOpenRecordByPath(u"A.dtd", nullptr), nullptr);
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"X.dtd", nullptr), nullptr);
    EXPECT_NE(frame_.FindOpenRecordByPath(u"Y.dtd", nullptr), nullptr);
}

}  // namespace
