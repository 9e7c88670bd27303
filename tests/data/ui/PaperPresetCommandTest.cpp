// The ribbon's paper presets on a job made from a finishing-equipment
// template: a change of size is asked first, and No keeps the paper.

#include <gtest/gtest.h>

#include "data/ui/DataOutputSettings.h"
#include "data/ui/PaperSizeCommands.h"
#include "dataui/DataUiFixture.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

class PaperPresetCommandTest : public DataUiFixture {
protected:
    PaperPresetCommandTest()
    {
        form_.InitDefaults(&frame_, 1);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
        job_.multiUp = true;
        job_.sheet.templ.number = 7;
        _form_record front;
        front.name = u"card.dtd";
        job_.jobSets.push_back({u"Set", {front}});
        form_.Job = &job_;
        ui_.AnswerMessageBox(IDOK);  // the frame finds no font table here
        window_.OnCreate();
    }
    ~PaperPresetCommandTest() override
    {
        form_.Job = nullptr;
        form_.SetFirstView(nullptr);
    }

    int Code() { return GetCurrentPaperSizeCode(PaperRecord(form_, &job_)); }

    CVplJob job_;
    CDravikDoc form_;
    CDravikView view_;
};

TEST_F(PaperPresetCommandTest, FinishingTemplateJobAsksBeforeItsPaperChanges)
{
    ASSERT_TRUE(SetPaperSizeByCode(form_, PaperRecord(form_, &job_), 3));
    const size_t before = ui_.MessageBoxes().size();

    ui_.AnswerMessageBox(IDNO);
    ASSERT_TRUE(view_.RouteCommand(ID_PAPER_PRESET_FIRST));  // Letter
    ASSERT_EQ(ui_.MessageBoxes().size(), before + 1);
    EXPECT_EQ(BoxTexts().back(),
              "Changing this paper parameter prevents usage on the finishing equipment template was specified for; "
              "continue?");
    EXPECT_EQ(Code(), 3);

    ui_.AnswerMessageBox(IDYES);
    ASSERT_TRUE(view_.RouteCommand(ID_PAPER_PRESET_FIRST));
    EXPECT_EQ(Code(), 0);
    EXPECT_TRUE(job_.changed);

    // The size in force asks nothing; A5 asks as the presets do.
    ASSERT_TRUE(view_.RouteCommand(ID_PAPER_PRESET_FIRST));
    EXPECT_EQ(ui_.MessageBoxes().size(), before + 2);
    ui_.AnswerMessageBox(IDNO);
    ASSERT_TRUE(view_.RouteCommand(ID_PAPER_A5));
    EXPECT_EQ(ui_.MessageBoxes().size(), before + 3);
    EXPECT_FALSE(IsA5Paper(PaperRecord(form_, &job_)));
}

TEST_F(PaperPresetCommandTest, A5IsSetOnlyWithAJobAndOnlyOnce)
{
    job_.sheet.templ.number = 0;  // no finishing template: nothing is asked
    MultiUpSettings_record& record = PaperRecord(form_, &job_);
    record.flags |= MultiUpSettings_record::kPortrait;
    const size_t before = ui_.MessageBoxes().size();

    form_.Job = nullptr;
    EXPECT_FALSE(SetA5PaperSize(form_, frame_.m_JobWindow));
    form_.Job = &job_;

    ASSERT_TRUE(SetA5PaperSize(form_, frame_.m_JobWindow));
    EXPECT_EQ(Code(), 16);
    EXPECT_EQ(record.pageWidth.value, kA5ShortSide);  // portrait: the short edge across
    EXPECT_EQ(record.pageHeight.value, kA5LongSide);
    EXPECT_EQ(record.pageWidthDots, kA5ShortSide / 1000);
    EXPECT_FALSE(SetA5PaperSize(form_, frame_.m_JobWindow));
    EXPECT_EQ(ui_.MessageBoxes().size(), before);
}

}  // namespace
