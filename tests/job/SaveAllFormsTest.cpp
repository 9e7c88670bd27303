/*
 * Runs SaveAllFormsInJob and checks which pages land in the forms folder, what progress is shown
 * and how a cancel ends the save. SaveProgressWindows takes the place of the real windows: the
 * save opens its progress through the frame, and the progress object writes each status back into
 * its owner, where the number of statuses also decides when Cancel counts as pressed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/ProjectFolders.h"
#include "files/ProjectNames.h"
#include "job/JobWindowFixture.h"
#include "job/SaveAllFormsInJob.h"
#include "platform/text/Utf.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"

namespace {

// The windows' progress of the save: its caption, what it showed, and a
// Cancel pressed once `cancelAt` pages were shown.
class SaveProgressWindows : public WindowRequests {
public:
    int opened = 0;
    int cancelAt = -1;
    std::vector<CString> statuses;

    std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int) override
    {
        ++opened;
        EXPECT_EQ(title, u"Updating page");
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
        // True only while the count equals cancelAt exactly; -1 matches no count, so by default
        // nothing is cancelled.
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
    // windows_ is destroyed before the frame_ of the base fixture, so the frame must let go of the
    // pointer first.
    ~SaveAllForms() override { frame_.SetWindows(nullptr); }

    CString Forms() { return GetFormsFolder(*document, false); }
    bool Written(const char16_t* name) { return std::filesystem::exists(platform::Utf16ToUtf8(Forms() + name)); }

    SaveProgressWindows windows_;
};

TEST_F(SaveAllForms, ShowsEachPageItCreatesAndStopsAtCancel)
{
    RegisterForms({u"B.dtd", u"C.dtd", u"D.dtd"});
    window.formsUpdated = true;
    windows_.cancelAt = 2;
    // Old and new names are paired by position: A.dtd is saved as X_A.dtd.
    const PagePair pair{{u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd"}, {u"X_A.dtd", u"X_B.dtd", u"X_C.dtd", u"X_D.dtd"}};
    // The page announced by the second status is still written before the cancel takes effect,
    // hence two files and a result of 2.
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

TEST_F(SaveAllForms, ASinglePageShowsNoProgress)
{
    const PagePair pair{{u"A.dtd"}, {u"A.dtd"}};
    EXPECT_EQ(SaveAllFormsInJob(*document, nullptr, pair), 1);
    EXPECT_EQ(windows_.opened, 0);
    EXPECT_TRUE(Written(u"A.dtd"));
}

}  // namespace
