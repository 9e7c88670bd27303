/*
 * Drives SaveAllFormsInJob with pairs of old and new page names, then checks the count it returns
 * against the files written, the progress shown and the state left behind. The fixture installs
 * its own windows object in the frame before the save runs; that object records each status text
 * and reports a Cancel once a chosen number of them is reached. Two tests save without building a
 * job tree, and the rest build one first and check which of its forms are written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/CFormBox.h"
#include "model/ProjectFolders.h"
#include "files/ProjectNames.h"
#include "job/JobWindowFixture.h"
#include "files/SaveAllFormsInJob.h"
#include "platform/text/Utf.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"

namespace {

// The windows' progress of the save: its caption, what it showed, and a
// Cancel pressed once `cancelAt` pages were shown.
class SaveProgressWindows : public WindowRequests {
public:
    int opened = 0;
    // A count of statuses is never negative, so -1 means that no Cancel is reported.
    int cancelAt = -1;
    std::vector<CString> statuses;

    std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int) override
    {
        ++opened;
        EXPECT_EQ(title, u"Updating page");
        // The progress writes into this object, not into itself, so the recorded texts can still
        // be checked after the save has destroyed it.
        return std::make_unique<Progress>(*this);
    }

private:
    class Progress : public RunProgress {
    public:
        explicit Progress(SaveProgressWindows& owner) : owner_(owner) {}
        void SetTitle(const CString&) override {}
        void SetRange(int) override {}
        void SetPosition(int) override {}
        void ShowStatus(const CString& status) override { owner_.statuses.push_back(status); }
        // Equality ties the Cancel to the texts shown so far: with cancelAt 2 it is false after
        // one status and true after the second, before a third page is announced.
        bool Cancelled() override { return static_cast<int>(owner_.statuses.size()) == owner_.cancelAt; }

    private:
        SaveProgressWindows& owner_;
    };
};

class SaveAllForms : public JobWindowFixture {
protected:
    SaveAllForms()
    {
        frame_.SetWindows(&windows_);
        std::filesystem::create_directories(platform::Utf16ToUtf8(Forms()));
        document->DocumentPath = Forms() + u"A.dtd";
    }
    // windows_ is destroyed before the base fixture's frame, so the frame must let go of its
    // address first.
    ~SaveAllForms() override { frame_.SetWindows(nullptr); }

    CString Forms() { return GetFormsFolder(*document, false); }
    bool Written(const char16_t* name) { return std::filesystem::exists(platform::Utf16ToUtf8(Forms() + name)); }

    SaveProgressWindows windows_;
};

TEST_F(SaveAllForms, ShowsEachPageItCreatesAndStopsAtCancel)
{
    RegisterForms({u"B.dtd", u"C.dtd", u"D.dtd"});
    // Starts as true so that the check for false below shows the save cleared it.
    window.formsUpdated = true;
    windows_.cancelAt = 2;
    // X_A and X_B are announced and written; the second status makes the count 2, so the save
    // stops before X_C and returns 2.
    const PagePair pair{{u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd"}, {u"X_A.dtd", u"X_B.dtd", u"X_C.dtd", u"X_D.dtd"}};
    EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 2);
    EXPECT_EQ(windows_.opened, 1);
    EXPECT_EQ(windows_.statuses, (std::vector<CString>{u"Creating new page 'X_A.dtd'", u"Creating new page 'X_B.dtd'"}));
    EXPECT_TRUE(Written(u"X_A.dtd"));
    EXPECT_TRUE(Written(u"X_B.dtd"));
    EXPECT_FALSE(Written(u"X_C.dtd"));
    EXPECT_FALSE(Written(u"X_D.dtd"));
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Cancelled by user");
    EXPECT_FALSE(window.savingAll);
    EXPECT_FALSE(window.formsUpdated);
    // The document shows its own page again.
    EXPECT_EQ(document->DocumentPath, Forms() + u"A.dtd");
}

// One pair of equal names still writes the page and returns 1, but no progress window is opened
// for it.
TEST_F(SaveAllForms, ASinglePageShowsNoProgress)
{
    const PagePair pair{{u"A.dtd"}, {u"A.dtd"}};
    EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 1);
    EXPECT_EQ(windows_.opened, 0);
    EXPECT_TRUE(Written(u"A.dtd"));
}

TEST_F(SaveAllForms, TheJobWindowWritesEachFormOfItsTreeOnceUnderItsNewName)
{
    // Two job sets, a form named twice, a blank page, a form the pair leaves
    // out and a document of the job outside the tree.
    MakeJobSets({{u"Front", {u"A.dtd", u"B.dtd"}}, {u"Back", {u"B.dtd", u"BlankPage_1.dtd", u"Skip.dtd"}}});
    job.options.lists.documents = {u"Letter.dtd", u"Other.dtd"};
    RegisterForms({u"A.dtd", u"B.dtd", u"Skip.dtd", u"Letter.dtd", u"Other.dtd"});
    window.BuildJobTreeForJob(job);
    // Values to be found unchanged afterwards, although the save walks through the forms of both
    // job sets.
    window.currentJobSetIndex = 1;
    window.formPosition = 3;
    // B stands in both sets but is written once, and the blank page is not written though the pair
    // names it. A, B and the document Letter make the 3 returned; Skip and Other have no new name
    // here.
    const PagePair pair{{u"A.dtd", u"B.dtd", u"BlankPage_1.dtd", u"Letter.dtd"},
                        {u"New A.dtd", u"New B.dtd", u"New Blank.dtd", u"New Letter.dtd"}};

    EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 3);

    EXPECT_EQ(windows_.opened, 1);
    EXPECT_EQ(windows_.statuses, (std::vector<CString>{u"Creating new page 'New A.dtd'",
                                                       u"Creating new page 'New B.dtd'",
                                                       u"Creating new page 'New Letter.dtd'"}));
    for (const char16_t* name : {u"New A.dtd", u"New B.dtd", u"New Letter.dtd"})
        EXPECT_TRUE(Written(name)) << platform::Utf16ToUtf8(name);
    EXPECT_FALSE(Written(u"New Blank.dtd"));
    EXPECT_FALSE(Written(u"Skip.dtd"));
    EXPECT_FALSE(Written(u"Other.dtd"));
    EXPECT_EQ(job.options.lists.documents, (CStringArray{u"New Letter.dtd", u"Other.dtd"}));
    EXPECT_EQ(window.currentJobSetIndex, 1);
    EXPECT_EQ(window.formPosition, 3);
    EXPECT_FALSE(window.quiet);
    EXPECT_FALSE(window.savingAll);
}

// The job window's document shows its own form, named or not, before and
// after the other forms of the tree pass through it to be written.
TEST_F(SaveAllForms, TheJobWindowsDocumentKeepsItsOwnPageAfterTheWalk)
{
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named);
        // The second round starts from an empty job, so no form of the first round is left in it.
        job = CVplJob{};
        MakePlainJob({named ? u"A.dtd" : u"None", u"B.dtd", u"C.dtd"});
        RegisterForms({u"B.dtd", u"C.dtd"});
        window.BuildJobTreeForJob(job);
        const CString own = named ? Forms() + u"A.dtd" : CString();
        document->DocumentPath = own;
        document->SetPathName(named ? own : Forms() + u"Job.hvj");
        // An unsaved box and a set modified flag are what the walk could lose, since the other
        // forms go through this same document object.
        document->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
        document->SetModifiedFlag(true);
        const int boxes = document->ListOf<CFormBox>().GetCount();
        const PagePair pair{{u"B.dtd", u"C.dtd"}, {u"B Copy.dtd", u"C Copy.dtd"}};

        EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 2);

        EXPECT_TRUE(Written(u"B Copy.dtd"));
        EXPECT_TRUE(Written(u"C Copy.dtd"));
        EXPECT_EQ(window.document, document.get());
        EXPECT_EQ(document->DocumentPath, own);
        EXPECT_EQ(document->GetPathName(), named ? own : Forms() + u"Job.hvj");
        EXPECT_EQ(document->ListOf<CFormBox>().GetCount(), boxes);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(SaveAllForms, ACancelInTheJobWindowLeavesTheOtherFormsUnwritten)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    window.BuildJobTreeForJob(job);
    // A's status brings the count to 1, so A is still written and B is not started.
    windows_.cancelAt = 1;
    const PagePair pair{{u"A.dtd", u"B.dtd", u"C.dtd"}, {u"A.dtd", u"B.dtd", u"C.dtd"}};
    EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 1);
    EXPECT_TRUE(Written(u"A.dtd"));
    EXPECT_FALSE(Written(u"B.dtd"));
    EXPECT_FALSE(Written(u"C.dtd"));
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Cancelled by user");
}

}  // namespace
