// "Edit Crop Marks" driven as a user would: the Off box and the counts,
// the standard texts, the default check and Cancel after changes.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CCropMarks.h"
#include "workspace/FrameSettings.h"

namespace {

using C = CCropMarks;

class CropMarksDialog : public CoreFixture {
protected:
    CropMarksDialog()
    {
        dialog_.m_document = &doc_;
        dialog_.m_defaults = &defaults_;
        dialog_.m_markLength = u"0.333";
        dialog_.m_edgeOffset = u"0.1";
    }
    platform::HeadlessUiHost ui_;
    platform::UiSession session_{ui_};
    CDravikDoc doc_;
    CropMarkSettings defaults_;
    CCropMarks dialog_;
};

TEST_F(CropMarksDialog, OffAndTheCountsFollowEachOther)
{
    dialog_.m_horizontal = 0;
    dialog_.m_vertical = 3;
    bool offAtOpening = false;
    ui_.OnDialog(C::IDD, [&](platform::DialogDriver& d) {
        offAtOpening = d.Control(C::kOff).IsWindowEnabled() && d.Dialog().IsDlgButtonChecked(C::kOff);
        // Choosing a count switches Off off; the remembered 0 becomes 2.
        d.Select(C::kVerticalCount, u"5");
        EXPECT_FALSE(d.Dialog().IsDlgButtonChecked(C::kOff));
        EXPECT_EQ(d.Text(C::kHorizontalCount), u"2");
        // Off remembers the counts and puts them back.
        d.Check(C::kOff, true);
        EXPECT_EQ(d.Text(C::kVerticalCount), u"0");
        d.Check(C::kOff, false);
        EXPECT_EQ(d.Text(C::kVerticalCount), u"5");
        EXPECT_EQ(d.Text(C::kHorizontalCount), u"2");
        // Both counts at 0 switch Off on.
        d.Select(C::kHorizontalCount, u"0");
        d.Select(C::kVerticalCount, u"0");
        EXPECT_TRUE(d.Dialog().IsDlgButtonChecked(C::kOff));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_TRUE(offAtOpening);
    EXPECT_EQ(dialog_.m_off, 1);
    EXPECT_EQ(dialog_.m_horizontal, 0);
    EXPECT_EQ(dialog_.m_vertical, 0);
    EXPECT_TRUE(dialog_.IsChanged());
}

TEST_F(CropMarksDialog, StandardPutsTheDefaultTextsBackAndTheDefaultCheckFollows)
{
    // Defaults: 2 x 2 marks, thickness code 2, physical page, standard,
    // both side switches, length 100 dots and offset 35 - 5 dots.
    dialog_.m_format = 1;
    dialog_.m_pageKind = 1;
    dialog_.m_backSide = 1;
    dialog_.m_hideTopMarks = 1;
    dialog_.m_colour = u"Black";
    CString standardLength;
    bool checkedAfterStandard = false;
    ui_.OnDialog(C::IDD, [&](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsEnabled(C::kMarkLength));
        EXPECT_FALSE(d.Dialog().IsDlgButtonChecked(C::kSetAsDefault));
        d.Click(C::kStandard);
        EXPECT_FALSE(d.IsEnabled(C::kMarkLength));
        standardLength = d.Text(C::kMarkLength);
        checkedAfterStandard = d.Dialog().IsDlgButtonChecked(C::kSetAsDefault) != 0;
        d.Select(C::kColour, u"red");
        EXPECT_FALSE(d.Dialog().IsDlgButtonChecked(C::kSetAsDefault));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(standardLength, dialog_.m_markLength);
    EXPECT_NE(standardLength, u"0.333");
    EXPECT_TRUE(checkedAfterStandard);
    EXPECT_EQ(dialog_.m_format, 0);
    EXPECT_EQ(dialog_.m_colour, u"red");
}

TEST_F(CropMarksDialog, CancelAfterAChangeAsksFirst)
{
    ui_.OnDialog(C::IDD, [&](platform::DialogDriver& d) {
        d.Click(IDCANCEL);  // nothing changed: closes at once
    });
    EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui_.MessageBoxes().empty());

    CCropMarks changed;
    changed.m_document = &doc_;
    changed.m_defaults = &defaults_;
    ui_.OnDialog(C::IDD, [&](platform::DialogDriver& d) {
        d.Check(C::kHideTopMarks, true);
        d.Click(IDCANCEL);  // No: the dialog stays
        d.Click(IDCANCEL);  // Yes: discarded
    });
    ui_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    EXPECT_EQ(changed.DoModal(), IDCANCEL);
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Discard changes made in dialog box?");
}

}  // namespace
