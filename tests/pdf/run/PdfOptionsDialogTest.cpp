// The Create PDF File dialog's strip and the PDF Creation Options, driven
// as the user drives them.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "job/CVplJob.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "pdf/run/ui/CSavePDFOptionDialog.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

class PdfOptionsDialog : public CoreFixture {
protected:
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST(PdfOptionsMethods, TheStackSettingShowsAndStoresTheMethod)
{
    EXPECT_EQ(ImpositionMethodOfStack(0), CPDFOptions::kMethodPage);
    EXPECT_EQ(ImpositionMethodOfStack(-3), CPDFOptions::kMethodLine);
    EXPECT_EQ(ImpositionMethodOfStack(4), CPDFOptions::kMethodStack);
    const struct {
        CPDFOptions::Method method;
        int stackSize;
        int16_t current, stored;
    } cases[] = {
        {CPDFOptions::kMethodLine, 5, 0, -1},   // Line stores -1 whatever the size
        {CPDFOptions::kMethodLine, 5, -4, -4},  // and keeps a negative setting
        {CPDFOptions::kMethodStack, 5, 0, 5},
        {CPDFOptions::kMethodStack, 0, 3, 1},
        {CPDFOptions::kMethodPage, 5, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StackSettingOfMethod(c.method, c.stackSize, c.current), c.stored)
            << c.method << " " << c.stackSize << " " << c.current;
}

TEST_F(PdfOptionsDialog, AStartBeyondTheEndIsRefusedNamingBoth)
{
    CPDFOptions options;
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        d.Click(CPDFOptions::kRangeSpecific).Type(CPDFOptions::kRangeFrom, u"20").Type(CPDFOptions::kRangeTo, u"10");
        d.Click(IDOK);  // refused: the dialog stays open
        d.Type(CPDFOptions::kRangeTo, u"30").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    ASSERT_EQ(options.DoModal(), IDOK);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"End page (10) must be as large as the start page (20)");
    EXPECT_EQ(options.RangeSpecific, 1);
    EXPECT_EQ(options.RangeFrom, u"20");
    EXPECT_EQ(options.RangeTo, u"30");
}

TEST_F(PdfOptionsDialog, OptionsFromTheSaveDialogReachTheJobAndTheRange)
{
    CVplJob job;
    job.multiUp = true;
    CSavePDFOptionDialog dialog(WidePath("Cards.pdf"), u"PDF Pages (*.pdf)|*.pdf||");
    dialog.Job = &job;
    dialog.ViewerKnown = true;
    dialog.ViewPDFAfterCreation = false;
    ui_.AnswerFileDialog({WidePath("Chosen.pdf")}, 1, [](platform::DialogDriver& d) {
        d.Check(CSavePDFOptionDialog::kViewPdf).Check(CSavePDFOptionDialog::kBackgroundOnce);
        d.Click(CSavePDFOptionDialog::kOptions);
    });
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        d.Select(CPDFOptions::kMethod, 1);  // Line
        d.Click(CPDFOptions::kRangeData).Click(CPDFOptions::kRangeSpecific);
        d.Type(CPDFOptions::kRangeFrom, u"3").Type(CPDFOptions::kRangeTo, u"7");
        d.Check(CPDFOptions::kStopOnError);
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.ViewPDFAfterCreation);
    EXPECT_TRUE(dialog.BackgroundFirstPageOnly);
    EXPECT_EQ(job.stackSetting, -1);
    EXPECT_TRUE(dialog.RangeCountsRecords);
    EXPECT_EQ(dialog.RecordRangeStart, 3u);
    EXPECT_EQ(dialog.RecordRangeEnd, 7u);
    EXPECT_TRUE(dialog.StopIfErrorOccurs);
    EXPECT_EQ(dialog.GetPathName(), WidePath("Chosen.pdf"));
}

}  // namespace
