// A text frame resized by hand: line and run spacing fitted to the new
// size, the wrap width taken as the column, and texts in a narrowed box.

#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "model/TextParagraphRecords.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/HandleDragFit.h"
#include "view/HandleDrag.h"

namespace {

text_data_record HandleDragFitRun(int16_t height, bool endsLine)
{
    text_data_record run;
    // The height that GetLargestRunHeightSum adds up sits in this attribute slot.
    run.attributes[5] = height;
    run.flags = endsLine ? text_data_record::kHardLineEnd : 0;
    run.text = u"ab";
    return run;
}

class HandleDragFit : public ModelFixture {
protected:
    HandleDragFit()
    {
        view_.SetDocument(&Doc());
        view_.OnPrepareDC(dc_);
    }
    CDravikView view_;
    CDC dc_;
};

TEST_F(HandleDragFit, LargestLineGroupOfRunHeights)
{
    CFormText text;
    // A text without runs gives a sum of 0.
    EXPECT_EQ(text.GetLargestRunHeightSum(), 0);
    text.runs.Add(HandleDragFitRun(20, false));
    text.runs.Add(HandleDragFitRun(30, true));   // 50
    text.runs.Add(HandleDragFitRun(40, true));   // 40
    text.runs.Add(HandleDragFitRun(35, false));
    text.runs.Add(HandleDragFitRun(30, false));  // 65, no line end
    // Heights are added up to a hard line end, then a new sum starts: 20 + 30 = 50, then 40, then
    // 35 + 30 = 65. The last sum counts although no line end closes it.
    EXPECT_EQ(text.GetLargestRunHeightSum(), 65);
    text.FitRunSpacing(650);
    EXPECT_EQ(text.horizontalSpacingOn, 1);
    // The 650 to fill, divided by the largest sum of 65, gives 10.
    EXPECT_EQ(text.horizontalSpacing.value, 10);
    // Runs without height: no spacing.
    CFormText flat;
    flat.runs.Add(HandleDragFitRun(0, true));
    // Switched on beforehand, so the check shows that the fit clears it. A height sum of 0 leaves
    // nothing to divide by.
    flat.horizontalSpacingOn = 1;
    flat.FitRunSpacing(650);
    EXPECT_EQ(flat.horizontalSpacingOn, 0);
}

TEST_F(HandleDragFit, LineSpacingSharesTheHeightOverTheLines)
{
    struct Case {
        int lines;
        int32_t height;
        bool on;
        int32_t each;
    } const cases[] = {{1, 90000, false, 0}, {3, 90000, true, 30000}, {4, 3, false, 0}};
    // 90000 over three lines gives 30000. A single line gets no spacing, and 3 over four lines
    // comes to 0 in whole numbers, which switches the spacing off as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CFormText text;
        for (int i = 0; i < c.lines; ++i)
            text.runs.Add(HandleDragFitRun(10, true));
        text.customLineSpacingOn = 1;
        text.FitLineSpacing(c.height);
        EXPECT_EQ(text.customLineSpacingOn != 0, c.on);
        if (c.on)
            EXPECT_EQ(text.lineSpacing.value, c.each);
    }
}

TEST_F(HandleDragFit, AWiderFrameBecomesTheWrapWidth)
{
    CFormText* text = Doc().AddNewText(0);
    text->runs.Add(HandleDragFitRun(10, true));
    text->measuredHeight = 40;
    // The old frame is 200 dots wide and the new one 300 at the same height, so the width alone
    // has changed.
    view_.editFinish.rectBeforeResize = {100, 100, 300, 140};
    text->placedRect = {100, 100, 400, 140};
    EXPECT_TRUE(FitTextToFrame(view_, dc_, Doc(), *text, 0, false, false, false));
    EXPECT_EQ(text->columnWidthOn, 1);
    EXPECT_EQ(text->activeColumnWidth, 300);
    // The new width must reach the stored column definition as well as activeColumnWidth. The
    // assertion guards the access that follows.
    ASSERT_TRUE(text->columns);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), text->columns->widths[0]), 300);
    // The same frame again changes nothing.
    view_.editFinish.rectBeforeResize = text->placedRect;
    // With rectBeforeResize equal to placedRect there is no resize to fit, and the false result
    // reports that.
    EXPECT_FALSE(FitTextToFrame(view_, dc_, Doc(), *text, 0, false, false, false));
}

TEST_F(HandleDragFit, AOneLineDataBoxWidenedShowsItsRecordAgain)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    OCArray<text_data_record> shown;
    shown.Add(HandleDragFitRun(10, true));
    // The merged copy says "ab" while the box's own run will say "typed", so the text found at the
    // end tells which of the two is shown.
    Doc().WindowMerged().Show(*box, shown);
    box->runs.RemoveAll();
    text_data_record typed = HandleDragFitRun(10, true);
    typed.text = u"typed";
    box->runs.Add(typed);
    view_.editFinish.rectBeforeResize = {100, 100, 300, 140};
    box->placedRect = {100, 100, 400, 140};
    EXPECT_TRUE(FitTextToFrame(view_, dc_, Doc(), *box, 0, true, false, true));
    ASSERT_FALSE(ShownRuns(Doc(), *box).IsEmpty());
    EXPECT_EQ(ShownRuns(Doc(), *box)[0].text, u"typed") << "merged from its template again";
}

TEST_F(HandleDragFit, TextsInANarrowedBoxTakeItsWidth)
{
    const auto attached = [this](int32_t xDots, uint16_t column) {
        CFormText* text = Doc().AddNewText(0);
        text->frameKind = kAttachCell;
        text->x = At(xDots * 1000);
        text->y = At(210 * 1000);
        text->activeColumnWidth = column;
        text->SetColumnWidth(Doc(), static_cast<int16_t>(column), UnitDefault);
        return text;
    };
    CFormText* fits = attached(203, 500);
    CFormText* narrower = attached(200, 300);  // its column is not the box's
    CFormText* far = attached(220, 500);       // beyond 8 dots from the edge
    // The box sits at 200 dots and its column shrinks from 500 to 400. A text follows when it lies
    // within 8 dots of the box's edge and its column equals the old one: 203 with 500 passes, 200
    // with 300 fails on the column, and 220 with 500 fails on the distance.
    ResizeAttachedTexts(Doc(), 200000, 200000, 500, 100000, 400);
    EXPECT_EQ(fits->activeColumnWidth, 400);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), fits->columns->widths[0]), 400);
    EXPECT_EQ(narrower->activeColumnWidth, 300);
    EXPECT_EQ(far->activeColumnWidth, 500);
}

}  // namespace
