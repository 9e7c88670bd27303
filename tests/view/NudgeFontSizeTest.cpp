/*
 * Checks how a one-step font size change on a text reaches the main frame's current size, the
 * text's measured size and its bounds. The fixture registers a view as the document's first view
 * and starts the frame at a size neither step produces, so a test can tell whether the size was
 * set. The text is measured and bounded only when a view is registered and the frame's size really
 * changes; a text attached to a box is then also placed in that box. A text without a usable font
 * must leave the frame and its own bounds untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fonts/MeasuredFontFixture.h"
#include "model/font_record.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"

namespace {

// A text at (100, 200) dots whose one run "abc" is in font 1: a 10-point
// font of 40-dot cells, every character 20 dots wide.
class NudgeFontSize : public ModelFixture {
protected:
    NudgeFontSize()
    {
        GiveDocumentMeasuredFont(Doc());

        text_ = Doc().AddNewText(0);
        // Resolved values are in thousandths of a dot, so 100000 is the 100 dots seen in the
        // bounds below; the unit already in the field is kept.
        text_->x = value_unit::Resolved(100000, text_->x.Unit());
        text_->y = value_unit::Resolved(200000, text_->y.Unit());
        text_data_record run;
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 1;
        run.text = u"abc";
        text_->runs.Add(run);
        Doc().SetFirstView(&view_);
        // Sizes are in hundredths of a point. 1200 is neither 1100 nor 900, the two results a
        // nudge of the 10-point font can give.
        frame_.m_CurrentFontSize = 1200;
    }
    // The view is a member of this class and goes before the base fixture does, so the document
    // must let go of its pointer first.
    ~NudgeFontSize() override { Doc().SetFirstView(nullptr); }

    CDravikView view_;
    CFormText* text_ = nullptr;
};

TEST_F(NudgeFontSize, TheFirstRunsSizeStepsByOnePointIntoTheViewAndTheTextIsMeasuredAndBounded)
{
    text_->NudgeFontSize(Doc(), +1);
    EXPECT_EQ(frame_.m_CurrentFontSize, 1100);
    // Three characters of 20 dots make 60, and one line of 40-dot cells makes 40, which from (100,
    // 200) gives the bounds ending at (160, 240).
    EXPECT_EQ(text_->measuredWidth, 60);
    EXPECT_EQ(text_->measuredHeight, 40);
    EXPECT_EQ(CRect(text_->placedRect), CRect(100, 200, 160, 240));
    EXPECT_EQ(CRect(text_->displayRect), CRect(100, 200, 160, 240));

    text_->NudgeFontSize(Doc(), -1);
    // 900 and not 1000: the step is counted from the run's own 10-point font, not from the 1100
    // the frame holds after the first nudge.
    EXPECT_EQ(frame_.m_CurrentFontSize, 900);
}

TEST_F(NudgeFontSize, TextsWithoutAFontToNudgeAreLeftAlone)
{
    // Each case takes away one thing the nudge needs: being plain text rather than a barcode,
    // having a first run, that run setting a font, or its number being that of the fixture's font.
    const std::function<void(CDravikDoc&, CFormText&)> cases[] = {
        [](CDravikDoc&, CFormText& t) { t.qrCode = 1; },
        [](CDravikDoc&, CFormText& t) { t.runs.RemoveAll(); },
        [](CDravikDoc&, CFormText& t) { t.runs[0].flags = 0; },
        [](CDravikDoc&, CFormText& t) { t.runs[0].fontNumber = 7; },
        [](CDravikDoc&, CFormText& t) { t.runs[0].fontNumber = 900; },
    };
    int index = 0;
    for (const auto& breakText : cases) {
        SCOPED_TRACE(index++);
        CFormText* text = Doc().AddNewText(0);
        // A copy of the sound run goes into a new text, so one case's damage does not reach the
        // next.
        text_data_record run = text_->runs[0];
        text->runs.Add(run);
        // A rectangle no measuring would produce, so finding it unchanged shows that no bounds
        // were computed.
        text->placedRect = {1, 2, 3, 4};
        breakText(Doc(), *text);
        text->NudgeFontSize(Doc(), +1);
        EXPECT_EQ(frame_.m_CurrentFontSize, 1200);
        EXPECT_EQ(text->measuredWidth, 0);
        EXPECT_EQ(CRect(text->placedRect), CRect(1, 2, 3, 4));
    }
}

TEST_F(NudgeFontSize, WithoutAViewOrWithAnUnchangedSizeOnlyTheSizeIsSet)
{
    Doc().SetFirstView(nullptr);
    text_->NudgeFontSize(Doc(), +1);
    EXPECT_EQ(frame_.m_CurrentFontSize, 1100) << "the frame takes the size without a view";
    EXPECT_EQ(text_->measuredWidth, 0);

    // The frame already holds 1100 from the call above, so this nudge arrives at the same size and
    // ends before measuring, although a view is now registered.
    Doc().SetFirstView(&view_);
    text_->NudgeFontSize(Doc(), +1);
    EXPECT_EQ(frame_.m_CurrentFontSize, 1100);
    EXPECT_EQ(text_->measuredWidth, 0) << "a size the view already had changes nothing";
}

TEST_F(NudgeFontSize, AnAttachedTextIsPlacedInItsBoxAfterMeasuring)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->x = value_unit::Resolved(100000, 0);
    box->y = value_unit::Resolved(100000, 0);
    box->width = value_unit::Resolved(200000, 0);
    box->height = value_unit::Resolved(100000, 0);
    // Without a border and rounded corners the whole 200 by 100 box is available for centring.
    box->borderWidth = 0;
    box->cornerMask = 0;
    text_->attachment.kind = KindBox;
    text_->attachment.link1 = 0;
    text_->attachment.link2 = 4;  // centre

    text_->NudgeFontSize(Doc(), +1);
    // Centred: 100 + (200 - 60) / 2 and 100 + (100 - 40) / 2.
    EXPECT_EQ(CRect(text_->placedRect), CRect(170, 130, 230, 170));
}

// A plain TEST on purpose: the model fixture would bring the main frame whose absence is being
// checked.
TEST(DravikView, SetCurrentFontSizeIsFalseWithoutAMainFrame)
{
    CDravikView view;
    EXPECT_FALSE(view.fonts.SetCurrentFontSize(1100));
}

}  // namespace
