/*
 * Moves a job window through the forms of its job sets and checks the design file shown, the form
 * counter and the states of the tree entries. A walk needs the design files registered and the
 * tree built first, then the first form loaded, and only then the advances. Job, window and shown
 * document belong to the fixture, so each step starts from where the last one left them. The last
 * test adds a job read from a file and the saving and restoring of its state.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/FileNames.h"
#include "job/JobWindowFixture.h"

namespace {

// Adds two short readings to the fixture, so that a test can state one step of a walk as a pair of
// file name and decision.
class JobNavigation : public JobWindowFixture {
protected:
    // The design file the job window's document shows.
    CString Shown() const { return CString(FileNamePart(shown->DocumentPath)); }

    // Advances and tells the form shown and the decision.
    std::pair<CString, bool> Advance()
    {
        // The decision is stored before Shown is read, because the call changes the document.
        // Written inside the braces, Shown would be evaluated first and give the form before the
        // step.
        const bool decision = window.AdvanceToNextJobForm(shown, nullptr, nullptr, false);
        return {Shown(), decision};
    }
};

TEST_F(JobNavigation, APassOverThreeFormsWrapsToTheFirstWithANewRecord)
{
    // The second round differs only in advanceEveryPage, so job and open records are reset first
    // to keep the first round's forms out of it.
    for (const bool everyPage : {false, true}) {
        SCOPED_TRACE(everyPage);
        job = CVplJob{};
        frame_.ReleaseAllOpenRecords();
        MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
        job.advanceEveryPage = everyPage;
        // The pages C's conditions name are never reached by advancing.
        job.jobSets[0].forms[2].jobConditions.push_back(ConditionNaming({u"P.dtd"}));
        RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"P.dtd"});
        window.BuildJobTreeForJob(job);

        _form_record* loaded = nullptr;
        window.LoadFirstJobForm(shown, &loaded);
        // The record handed back is the job's own, so changes made through it reach the job.
        EXPECT_EQ(loaded, &job.jobSets[0].forms[0]);
        EXPECT_EQ(Shown(), u"A.dtd");
        EXPECT_EQ(window.nextFormCounter, 0);

        // Within the pass the decision equals advanceEveryPage. At the wrap from C to A it is true
        // in both rounds, and the counter is back at 0.
        EXPECT_EQ(Advance(), std::make_pair(CString(u"B.dtd"), everyPage));
        EXPECT_EQ(Advance(), std::make_pair(CString(u"C.dtd"), everyPage));
        EXPECT_FALSE(window.lastStepWrapped);
        EXPECT_EQ(Advance(), std::make_pair(CString(u"A.dtd"), true));
        EXPECT_TRUE(window.lastStepWrapped);
        EXPECT_EQ(window.nextFormCounter, 0);
        // Entry 0 is the set's header, so entry 1 is A. Having one shown entry in all proves that
        // the mark was taken off C.
        EXPECT_EQ(window.tree[1].state, kJobTreeShownState);
        EXPECT_EQ(ShownCount(), 1);
        EXPECT_EQ(Advance(), std::make_pair(CString(u"B.dtd"), everyPage));
    }
}

TEST_F(JobNavigation, ARepeatTargetRestartsThePassThereUntilItsCountIsSpent)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    window.BuildJobTreeForJob(job);
    window.LoadFirstJobForm(shown, nullptr);
    // The target counts forms from 0, so 1 is B. From A the first pass gives B, C, the two repeats
    // give B, C twice more, and the seventh step wraps to A, after which the target is back at -1.
    window.repeatTarget = 1;
    window.repeatCount = 2;
    std::vector<CString> pages;
    for (int i = 0; i < 7; ++i)
        pages.push_back(Advance().first);
    EXPECT_EQ(pages, (std::vector<CString>{u"B.dtd", u"C.dtd", u"B.dtd", u"C.dtd", u"B.dtd", u"C.dtd", u"A.dtd"}));
    EXPECT_EQ(window.repeatTarget, -1);
}

TEST_F(JobNavigation, APendingJobSetTakesOverWhenThePassEnds)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd", u"E.dtd"}}});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd", u"E.dtd"});
    window.BuildJobTreeForJob(job);
    window.LoadFirstJobForm(shown, nullptr);

    // A name that matches no job set ends the pass where it stands and is spent.
    EXPECT_EQ(Advance().first, u"B.dtd");
    window.pendingJobSetName = u"Nowhere";
    EXPECT_EQ(Advance(), std::make_pair(CString(u"B.dtd"), true));
    EXPECT_TRUE(window.pendingJobSetName.empty());
    // The counter still points at B, so the next request starts from an unchanged position.
    EXPECT_EQ(window.nextFormCounter, 1);

    // Case does not matter for the match with Second, and currentJobSetName keeps the spelling
    // that was asked for.
    window.pendingJobSetName = u"second";
    EXPECT_EQ(Advance(), std::make_pair(CString(u"C.dtd"), true));
    EXPECT_EQ(window.currentJobSetIndex, 1);
    EXPECT_EQ(window.currentJobSetName, u"second");
    EXPECT_EQ(window.FindFirstFormEntryOfJobTree(), 2);
    std::vector<CString> pages;
    for (int i = 0; i < 4; ++i)
        pages.push_back(Advance().first);
    // After the switch the pass stays within the second set: E is followed by C, not by A.
    EXPECT_EQ(pages, (std::vector<CString>{u"D.dtd", u"E.dtd", u"C.dtd", u"D.dtd"}));
}

TEST_F(JobNavigation, FindingAJobSetByNameShowsItsFirstForm)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd", u"E.dtd"}}});
    window.BuildJobTreeForJob(job);
    int index = 9;
    // The index of 4 is the place in the tree with headers counted: header, A, B, header, C. The 2
    // in firstEntryIndex leaves headers out: A is 0, B is 1, C is 2.
    EXPECT_EQ(window.FindJobByNameInTree(u"SECOND", index), &job.jobSets[1].forms[0]);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 3, 3, 0, 4, 3, 3}));
    EXPECT_EQ(window.firstEntryIndex, 2);
    EXPECT_EQ(window.nextFormCounter, 1);
    EXPECT_EQ(window.formEntryCount, 5);
    EXPECT_EQ(window.FindFirstFormEntryOfJobTree(), 2);

    // An unknown name gives -1 but an empty tree gives 0, so the null pointer is what tells of a
    // failure, not the index.
    EXPECT_EQ(window.FindJobByNameInTree(u"Third", index), nullptr);
    EXPECT_EQ(index, -1);
    window.tree.RemoveAll();
    EXPECT_EQ(window.FindJobByNameInTree(u"First", index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(window.FindFirstFormEntryOfJobTree(), 0);
}

TEST_F(JobNavigation, GoingToAFormOfAJobSet)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd", u"E.dtd"}}});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd", u"E.dtd"});
    window.BuildJobTreeForJob(job);
    // The arguments are form and set, both from 0, and the result is the form asked for plus one.
    // Asking for form 9 thus returns 10 although B, the last one, is shown, and a set that does
    // not exist returns 0.
    EXPECT_EQ(window.GoToFormOfJob(shown, 1, 1), 2);
    EXPECT_EQ(Shown(), u"D.dtd");
    EXPECT_EQ(window.nextFormCounter, 1);
    // Past the set's last form: the last form.
    EXPECT_EQ(window.GoToFormOfJob(shown, 9, 0), 10);
    EXPECT_EQ(Shown(), u"B.dtd");
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_EQ(window.GoToFormOfJob(shown, 0, 5), 0);

    window.nextFormCounter = 4;  // E's form number
    window.currentJobSetIndex = 1;
    window.ReloadCurrentJobForm(shown);
    EXPECT_EQ(Shown(), u"E.dtd");
}

// A job of three forms with form conditions, read from its setup file.
TEST_F(JobNavigation, AJobReadFromItsFileWalksAndComesBackFromASnapshot)
{
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the job reads it.
        std::ofstream(Path("cards.hvj"), std::ios::binary)
            << "FORMS={one.dtd;two.dtd;three.dtd}\n"
               "CONDITIONS=1 {'CODE',=,'1',F}(0,'extra.dtd',0,1,,0,0)..\n"
               "CONDITIONS=3 {'CODE',=,'2',F}(0,'two.dtd',0,4,,0,0)..\n";
    }
    ASSERT_TRUE(job.ReadJobFile(&doc(), WidePath("cards.hvj"), 0));
    job.name = u"cards";
    RegisterForms({u"one.dtd", u"two.dtd", u"three.dtd", u"extra.dtd"});
    window.MakeJobCurrent(job);
    // header, one (5), two, three (5), pages header, extra, two (inserted by three)
    EXPECT_EQ(States(), (std::vector<int32_t>{0, 4, 3, 5, 0, 3, 3}));
    ASSERT_EQ(job.additionalPages.size(), 2u);  // extra.dtd, and two.dtd of the insert

    window.LoadFirstJobForm(shown, nullptr);
    EXPECT_EQ(Shown(), u"one.dtd");
    EXPECT_EQ(Advance().first, u"two.dtd");
    EXPECT_EQ(Advance().first, u"three.dtd");
    EXPECT_EQ(window.tree[1].state, kJobTreeConditionalState);  // one shows its conditions again
    // And back: the first form, then the additional page by its entry.
    EXPECT_EQ(window.GoToFormOfJob(shown, 0, 0), 1);
    EXPECT_EQ(Shown(), u"one.dtd");
    // Entry 5 counts from 0 over the whole tree: header, one, two, three, pages header, extra.
    window.GoToJobForm(nullptr, static_cast<int16_t>(0x8000), 5, 0);
    EXPECT_EQ(Shown(), u"extra.dtd");
    EXPECT_EQ(ShownCount(), 1);

    // The state is saved before three changes: a document on the first form, one form fewer, and
    // another bleed. The restore has to undo all three and use up the snapshot.
    window.SaveJobTreeState(shown, true, false);
    const std::shared_ptr<CDravikDoc> kept = std::make_shared<CDravikDoc>();
    job.jobSets[0].forms[0].document = kept;
    job.jobSets[0].forms.pop_back();
    job.options.bleed = 1000;
    window.RestoreJobTreeState(shown, false);
    ASSERT_EQ(job.jobSets[0].forms.size(), 3u);
    EXPECT_EQ(job.jobSets[0].forms[2].name, u"three.dtd");
    EXPECT_EQ(job.jobSets[0].forms[2].jobConditions.size(), 1u);
    EXPECT_EQ(job.jobSets[0].forms[0].document, nullptr);
    EXPECT_EQ(job.options.bleed, 0);
    EXPECT_EQ(job.name, u"cards");
    EXPECT_TRUE(window.snapshots.empty());

    // The kept snapshot holds the state the restore replaced.
    window.SaveJobTreeState(shown, true, false);
    // With true the job returns to the two forms and the document that the earlier restore pushed
    // aside, not to the three forms saved just above. The document is compared by pointer, so it
    // must be the same object.
    window.RestoreJobTreeState(shown, true);
    EXPECT_EQ(job.jobSets[0].forms.size(), 2u);
    EXPECT_EQ(job.jobSets[0].forms[0].document, kept);
}

}  // namespace
