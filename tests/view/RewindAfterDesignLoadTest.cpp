// After a design load the form's view rewinds its data through its own
// command, with its load and rewind-for-import flags set for the call.

#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "app/CMainFrame.h"
#include "data/DataFixture.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"

namespace {

// Binds a form's data again as after a design load and checks that the rewind goes through the
// form's view, shows the first record and leaves the flags as they were. The set-up writes a file
// of two people, adds a data box that names a field, and makes the view the form's first one.
// Tear-down detaches that view before the data file is closed.
class RewindAfterDesignLoadTest : public DataFixture {
protected:
    void SetUp() override
    {
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        form_.InitDefaults(&frame_, 1);
        GiveDocumentMeasuredFont(form_);
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
        form_.DataSettings.dataFileName = platform::FromOsPath((folder_ / "people.csv").string());
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME.");
        box->runs.Add(run);
        box_ = form_.ListOf<CFormDataBox>().AddTail(std::move(box));
        ASSERT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    void TearDown() override
    {
        form_.SetFirstView(nullptr);
        form_.CloseDataFile();
    }
    std::string Shown() const
    {
        // The box's own runs hold the pattern with $$NAME; the shown runs hold the text filled in
        // from the record.
        const OCArray<text_data_record>& shown = ShownRuns(form_, *box_);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
    CDravikDoc form_;
    CDravikView view_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(RewindAfterDesignLoadTest, TheLoadRewindsThroughTheViewAndLeavesBothFlagsAsTheyWere)
{
    ASSERT_EQ(form_.RebindDataAfterLoad(frame_), 1);
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0);
    // The dot after $$NAME ends the field name and is not shown, so record 0 gives "Dear Ann"
    // without it.
    EXPECT_EQ(Shown(), "Dear Ann");
    EXPECT_EQ(window_.m_CurrentDesignView, &view_) << "the view's own rewind ran";
    EXPECT_FALSE(view_.dataSettings.designLoadFlag) << "spent on the rewind";
    EXPECT_FALSE(view_.dataSettings.rewindingData);
    EXPECT_FALSE(frame_.m_DataState.loadingRecord);

    // A rewind already under way keeps its flag.
    view_.dataSettings.rewindingData = true;
    // Called directly with the flag already set: the call must put back the earlier value, not
    // simply false.
    EXPECT_TRUE(window_.RewindAfterDesignLoad(view_, true));
    EXPECT_TRUE(view_.dataSettings.rewindingData);
}

}  // namespace
