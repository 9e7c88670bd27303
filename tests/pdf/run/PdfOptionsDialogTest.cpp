// The Create PDF File dialog's strip and the PDF Creation Options, driven
// as the user drives them.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "platform/gdi/SystemColors.h"
#include "pdf/run/ui/CSavePDFOptionDialog.h"
#include "platform/text/Format.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

// Runs the dialogs without a screen. A test first gives ui_ a script for each dialog and the
// answers to its message boxes, then calls DoModal, which uses them up; registered later they
// would miss the dialog, as DoModal returns only after it has closed.
class PdfOptionsDialog : public CoreFixture {
protected:
    platform::HeadlessUiHost ui_;
    // Built from ui_, so it must stay declared after it: members are constructed in this order and
    // destroyed in reverse, which ends the session before the host.
    platform::UiSession uiSession_{ui_};
};

// One signed number holds both method and stack size: 0 is Page, below 0 is Line, above 0 is
// Stack.
TEST(PdfOptionsMethods, TheStackSettingShowsAndStoresTheMethod)
{
    EXPECT_EQ(ImpositionMethodOfStack(0), CPDFOptions::kMethodPage);
    EXPECT_EQ(ImpositionMethodOfStack(-3), CPDFOptions::kMethodLine);
    EXPECT_EQ(ImpositionMethodOfStack(4), CPDFOptions::kMethodStack);
    // In these rows the current setting matters for Line alone, where -4 survives and 0 turns into
    // -1. Stack takes the given size but raises 0 to 1, since a stored 0 would read back as Page.
    // Page drops both the size 5 and the earlier 3.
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

// With the last argument true a setting of 1 reads as Page, so Page has two stored forms, 1 and 0.
// Choosing Page keeps them apart: a current 4 becomes 1, a current 0 stays 0.
TEST(PdfOptionsMethods, StackOfOneIsPageForDuplexFormsAndPageKeepsTheBackOrder)
{
    EXPECT_EQ(ImpositionMethodOfStack(1, true), CPDFOptions::kMethodPage);
    EXPECT_EQ(ImpositionMethodOfStack(1, false), CPDFOptions::kMethodStack);
    EXPECT_EQ(StackSettingOfMethod(CPDFOptions::kMethodPage, 1, 4, true), 1);
    EXPECT_EQ(StackSettingOfMethod(CPDFOptions::kMethodPage, 1, 0, true), 0);  // 0 stays
}

// The corner switches as the run reads them (first, second, vertical), and
// back: each corner gives the switches it came from.
TEST(PdfOptionsMethods, CornersAndTheJobsCornerSwitchesMapBothWays)
{
    // The vertical flag only exchanges top right and bottom left: the switches true, false mean
    // top right without it and bottom left with it. For either value of vertical the four corners
    // all differ, so a corner leads back to exactly one pair of switches, provided vertical is
    // passed along.
    const struct {
        bool first, second, vertical;
        CPDFOptions::Corner corner;
    } cases[] = {
        {false, false, false, CPDFOptions::kTopLeft},    {true, false, false, CPDFOptions::kTopRight},
        {false, true, false, CPDFOptions::kBottomRight}, {true, true, false, CPDFOptions::kBottomLeft},
        {false, false, true, CPDFOptions::kTopLeft},     {true, false, true, CPDFOptions::kBottomLeft},
        {false, true, true, CPDFOptions::kBottomRight},  {true, true, true, CPDFOptions::kTopRight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartingCornerOfSwitches(c.first, c.second, c.vertical), c.corner)
            << c.first << c.second << c.vertical;
        EXPECT_EQ(SwitchesOfStartingCorner(c.corner, c.vertical), (CornerSwitches{c.first, c.second}))
            << c.corner << " " << c.vertical;
    }
}

// The preview follows the corner and the method as they are chosen; a grid
// of one up offers the left corners only.
TEST_F(PdfOptionsDialog, ThePreviewFollowsTheCornerAndMethodChosen)
{
    // Walks consecutive control IDs, so the cells' IDs must stay free of gaps and in reading
    // order.
    const auto cells = [](platform::DialogDriver& d) {
        std::vector<std::u16string> shown;
        for (UINT cell = 0; cell < CPDFOptions::kPreviewCells; ++cell)
            shown.push_back(d.Text(CPDFOptions::kPreviewFirstCell + cell));
        return shown;
    };
    const auto numbers = [](std::initializer_list<int> list) {
        std::vector<std::u16string> shown;
        for (int n : list)
            shown.push_back(platform::Format(u"%d", n));
        return shown;
    };
    // Two columns by three rows make six places, so the twelve cells show two blocks side by side,
    // four cells to a row. The left block starts with 1 to 6 and the right one with 7 to 12; read
    // row by row that gives 1, 2, 7, 8 and so on.
    CPDFOptions options;
    options.Imposed = true;
    options.Columns = 2;
    options.Rows = 3;
    ui_.OnDialog(CPDFOptions::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(cells(d), numbers({1, 2, 7, 8, 3, 4, 9, 10, 5, 6, 11, 12}));
        for (UINT cell = 0; cell < CPDFOptions::kPreviewCells; ++cell) {
            EXPECT_EQ(options.GetDlgItem(CPDFOptions::kPreviewFirstCell + cell), &options.PreviewCell(cell));
            EXPECT_EQ(options.PreviewCell(cell).BackgroundColor(), 0xF0CAA6u) << "highlighted cell " << cell;
        }
        // The blocks change sides too: 1 sits in the last cell, and 1 to 6 now fill the right
        // block, counted leftwards and up.
        d.Click(CPDFOptions::kCornerBottomRight);
        EXPECT_EQ(cells(d), numbers({12, 11, 6, 5, 10, 9, 4, 3, 8, 7, 2, 1}));
        // Line counts straight across both blocks, so the bottom row reads 4, 3, 2, 1 where Page
        // had 8, 7, 2, 1.
        d.Select(CPDFOptions::kMethod, 1);  // Line
        EXPECT_EQ(cells(d), numbers({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        EXPECT_EQ(d.Text(CPDFOptions::kStackSize), u"Auto");
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kStackSize));
        d.Select(CPDFOptions::kMethod, 2).Type(CPDFOptions::kStackSize, u"3");  // Stack of 3
        // Stack puts successive numbers at the same place in the two blocks: 1 and 2 are each at
        // the bottom right of their block, 3 and 4 one place to the left.
        EXPECT_EQ(cells(d), numbers({12, 10, 11, 9, 8, 6, 7, 5, 4, 2, 3, 1}));
        EXPECT_TRUE(d.IsEnabled(CPDFOptions::kCornerTopRight));
        d.Click(IDOK);
    });
    ASSERT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(options.StartingCorner, CPDFOptions::kBottomRight);
    EXPECT_EQ(options.ImpositionMethod, CPDFOptions::kMethodStack);
    EXPECT_EQ(options.StackSize, 3);

    CPDFOptions single;
    single.Imposed = true;
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsEnabled(CPDFOptions::kCornerTopLeft));
        EXPECT_TRUE(d.IsEnabled(CPDFOptions::kCornerBottomLeft));
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kCornerTopRight));
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kCornerBottomRight));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(single.DoModal(), IDCANCEL);

    CPDFOptions flat;  // not imposed: no method, corners or preview
    ui_.OnDialog(CPDFOptions::IDD, [&](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kMethod));
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kCornerTopLeft));
        EXPECT_EQ(d.Text(CPDFOptions::kPreviewFirstCell), u"");
        EXPECT_EQ(flat.PreviewCell(0).BackgroundColor(), GetSysColor(COLOR_BTNFACE));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(flat.DoModal(), IDCANCEL);
}

// Turning No Data on while a file is named asks first; No keeps the file.
TEST_F(PdfOptionsDialog, NoDataOverANamedFileAsksAndNoKeepsTheFile)
{
    CPDFOptions options;
    options.DataFileName = u"people.csv";
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        d.Click(CPDFOptions::kNoData);
        EXPECT_EQ(d.Text(CPDFOptions::kDataFile), u"people.csv");
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kNoDataCount));
        d.Click(CPDFOptions::kNoData);  // Yes this time
        EXPECT_EQ(d.Text(CPDFOptions::kDataFile), u"");
        EXPECT_TRUE(d.IsEnabled(CPDFOptions::kNoDataCount));
        EXPECT_FALSE(d.IsEnabled(CPDFOptions::kDataFile));
        d.Click(IDOK);
    });
    // Answers are used in the order given: No for the first click, Yes for the second. Swapped,
    // the file name would be gone after the first.
    ui_.AnswerMessageBox(IDNO);
    ui_.AnswerMessageBox(IDYES);
    ASSERT_EQ(options.DoModal(), IDOK);
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text,
              u"Do you want to change from using data file (people.csv) to NO-DATA mode?");
    EXPECT_EQ(options.NoData, 1);
}

// A range typed out of order is told 3000 ms after the last change, once.
TEST_F(PdfOptionsDialog, ARangeOutOfOrderIsToldWhenTheTypingStops)
{
    CPDFOptions options;
    ui_.OnDialog(CPDFOptions::IDD, [this](platform::DialogDriver& d) {
        // The end is typed before the start, so the last change is the one that makes the range
        // wrong, 20 against 10, and the 3000 ms count from there.
        d.Click(CPDFOptions::kRangeSpecific).Type(CPDFOptions::kRangeTo, u"10").Type(CPDFOptions::kRangeFrom, u"20");
        d.Wait(2000);
        EXPECT_TRUE(ui_.MessageBoxes().empty());
        d.Wait(1500);
        EXPECT_EQ(ui_.MessageBoxes().size(), 1u);
        // Waiting the full 3000 ms again shows that the corrected range, 20 to 25, brings no
        // second message.
        d.Type(CPDFOptions::kRangeTo, u"25").Wait(3000).Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    ASSERT_EQ(options.DoModal(), IDOK);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"End page (10) must be as large as the start page (20)");
    EXPECT_EQ(options.RangeFrom, u"20");
    EXPECT_EQ(options.RangeTo, u"25");
}

// Nothing waits between the typing and OK, so the message comes from the check on OK and not from
// the timer. One message in all means that 20 to 30 passes on the second OK.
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
    // The dialogs are nested: this script clicks the options button, which opens CPDFOptions and
    // runs the script registered below, so both are needed before DoModal.
    ui_.AnswerFileDialog({WidePath("Chosen.pdf")}, 1, [](platform::DialogDriver& d) {
        d.Check(CSavePDFOptionDialog::kViewPdf).Check(CSavePDFOptionDialog::kBackgroundOnce);
        d.Click(CSavePDFOptionDialog::kOptions);
    });
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        d.Select(CPDFOptions::kMethod, 1);  // Line
        // These two settings combine: one makes the limits count records, the other turns the
        // limits on.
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

// The job's corner and ordering shown in the options, and the corner
// chosen there written back to the job's switches.
TEST_F(PdfOptionsDialog, TheJobsCornerIsShownAndTheChosenOneWrittenBack)
{
    CVplJob job;
    job.multiUp = true;
    job.columns = 2;
    job.rows = 3;
    job.sheet.multiUp.placement[0] = true;  // vertical
    job.sheet.multiUp.options[0] = true;    // bottom left, down the columns
    CSavePDFOptionDialog dialog(WidePath("Cards.pdf"), u"PDF Pages (*.pdf)|*.pdf||");
    dialog.Job = &job;
    ui_.AnswerFileDialog({WidePath("Chosen.pdf")}, 1,
                         [](platform::DialogDriver& d) { d.Click(CSavePDFOptionDialog::kOptions); });
    ui_.OnDialog(CPDFOptions::IDD, [](platform::DialogDriver& d) {
        // Numbers climb each column from the bottom. The first column holds 1, 2, 3, so the top
        // left cell shows 3; the last column of the second block holds 10, 11, 12, so the fourth
        // cell shows 12.
        EXPECT_EQ(d.Text(CPDFOptions::kPreviewFirstCell), u"3");
        EXPECT_EQ(d.Text(CPDFOptions::kPreviewFirstCell + 3), u"12");
        d.Click(CPDFOptions::kCornerTopRight).Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Choosing a corner leaves the direction alone. Down the columns, top right needs both
    // switches on; across the rows it would be the first switch only.
    EXPECT_TRUE(job.sheet.multiUp.placement[0]);
    EXPECT_TRUE(job.sheet.multiUp.options[0]);
    EXPECT_TRUE(job.sheet.multiUp.options[1]);
    EXPECT_EQ(job.stackSetting, 0);
}

}  // namespace
