/*
 * Drives the text spacing dialog through a headless host. A script given to OnDialog works the
 * controls while DoModal runs, and the test reads the dialog's members once it has returned, so
 * script and members must be in place before DoModal. The custom distance and the line combo
 * follow each other: a typed distance selects a named spacing after a short delay, and a selected
 * name writes its distance into the edit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "richtext/ui/CTextSpacing.h"

namespace {

// A text of 40-dot lines (internal units), its spacing unit Dots.
class TextSpacingDialog : public ModelFixture {
protected:
    platform::HeadlessUiHost ui;
    // Built on ui, so it has to be declared after it.
    platform::UiSession session{ui};

    // The spins step only with a current document.
    TextSpacingDialog() { frame_.m_DefaultDoc = std::make_unique<CDravikDoc>(); }
    // Runs before the base class is destroyed, while frame_ still exists.
    ~TextSpacingDialog() override { frame_.m_DefaultDoc.reset(); }

    // The height is in thousandths of a dot. Unit 2 is dots and unit 0 inches; direction 0 is left
    // to right. Members a test wants otherwise must be set after this call.
    static void Prepare(CTextSpacing& dialog, int lines)
    {
        dialog.m_BaseLineHeight = 40000;
        dialog.m_LineCount = lines;
        dialog.m_SpacingUnit = 2;
        dialog.m_LineUnit = 2;
        dialog.m_Direction = 0;
    }
};

TEST_F(TextSpacingDialog, TypedCustomDistancesPickTheNamedSpacingWithinTheTolerance)
{
    // In thousandths, 60.9 dots are 60900, which is 900 off 1.5 x 40000: inside the 1000 allowed
    // at ten lines, outside the 500 allowed at eleven. 70 dots lie 10000 from both 60 and 80, so
    // they stay custom.
    const struct {
        const char* typed;
        int lines;
        int index;  // of the line combo
    } cases[] = {
        {"60", 3, 1},    // exactly 1.5 lines
        {"60.9", 10, 1}, // within 1000 of it for a short text
        {"60.9", 11, 5}, // beyond 500 for a long one: custom
        {"100", 3, 3},   // 2.5 lines
        {"70", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.OnDialog(CTextSpacing::IDD, [&](platform::DialogDriver& d) {
            // The combo follows the edit after this delay; without the wait the next check would
            // still see the old spacing.
            d.Type(CTextSpacing::kCustomLineId, platform::Utf8ToUtf16(c.typed)).Wait(CTextSpacing::kPendingEditDelay);
            EXPECT_EQ(d.Control(CTextSpacing::kLineId).GetWindowText(),
                      static_cast<CComboBox&>(d.Control(CTextSpacing::kLineId)).GetLBText(c.index));
            d.Click(IDOK);
        });
        CTextSpacing dialog(&Doc());
        Prepare(dialog, c.lines);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_LineSpacing, c.index);
    }
}

TEST_F(TextSpacingDialog, ADistanceStillBeingTypedCountsOnOk)
{
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        d.Type(CTextSpacing::kCustomLineId, u"80").Click(IDOK);  // before the edit's timer runs
    });
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // OK takes in the pending text itself: 80 is twice 40, the Double entry at index 2.
    EXPECT_EQ(dialog.m_LineSpacing, 2);
    EXPECT_EQ(dialog.m_CustomLine, u"80");
}

TEST_F(TextSpacingDialog, NamedSpacingsWriteTheirDistanceInTheChosenUnit)
{
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        // Index 2 is Double, 2 x 40 = 80 dots, and index 4 three lines, 3 x 40 = 120.
        d.Select(CTextSpacing::kLineId, 2);
        EXPECT_EQ(d.Text(CTextSpacing::kCustomLineId), u"80");
        d.Select(CTextSpacing::kLineId, 4);
        EXPECT_EQ(d.Text(CTextSpacing::kCustomLineId), u"120");
        d.Select(CTextSpacing::kSpacingUnitId, 0);  // the same distance in inches
        // 120 dots at 300 an inch; the unit changes the number shown and leaves the spacing at
        // index 4.
        EXPECT_EQ(d.Text(CTextSpacing::kCustomLineId), u"0.4");
        d.Click(IDOK);
    });
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_LineSpacing, 4);
    EXPECT_EQ(dialog.m_SpacingUnit, 0);
    EXPECT_TRUE(dialog.m_Changed);
}

TEST_F(TextSpacingDialog, SpinningInDotsNamesOnlyExactMultiples)
{
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        d.Type(CTextSpacing::kCustomLineId, u"79").Wait(CTextSpacing::kPendingEditDelay);
        EXPECT_EQ(d.Control(CTextSpacing::kLineId).GetWindowText(), u"Double");  // typed: within 1000
        // A positive step lowers the distance, here from 79 to 78. The step of -2 then raises it
        // to 80, exactly two lines.
        d.Step(CTextSpacing::kCustomLineSpinId, 1);
        EXPECT_EQ(d.Text(CTextSpacing::kCustomLineId), u"78");
        EXPECT_EQ(d.Control(CTextSpacing::kLineId).GetWindowText(), u"Custom");
        d.Step(CTextSpacing::kCustomLineSpinId, -2);
        EXPECT_EQ(d.Control(CTextSpacing::kLineId).GetWindowText(), u"Double");
        d.Click(IDOK);
    });
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_CustomLine, u"80");
}

TEST_F(TextSpacingDialog, ControlsFollowAlignmentBorderAndLock)
{
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kInterwordId));
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kLastLineJustifiedId));
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kMarginId));  // no border
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kColumnWidthId));
        EXPECT_FALSE(d.IsVisible(CTextSpacing::kDecimalCharId));
        // Alignment 3 is what opens the interword and last line controls, which were disabled a
        // moment ago.
        d.Select(CTextSpacing::kAlignmentId, 3);
        EXPECT_TRUE(d.IsEnabled(CTextSpacing::kInterwordId));
        EXPECT_TRUE(d.IsEnabled(CTextSpacing::kLastLineJustifiedId));
        d.Click(CTextSpacing::kActiveColumnWidthId);
        EXPECT_TRUE(d.IsEnabled(CTextSpacing::kColumnWidthId));
        // Interword spacing is a non-negative number.
        d.Type(CTextSpacing::kInterwordId, u"-120");
        // The minus sign is dropped and the digits stay.
        EXPECT_EQ(d.Text(CTextSpacing::kInterwordId), u"120");
        d.Type(CTextSpacing::kColumnWidthId, u"2.5").Click(IDOK);
    })
        .AnswerMessageBox(IDOK);
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Alignment, 3);
    EXPECT_EQ(dialog.m_AlignmentResult, 3);
    EXPECT_EQ(dialog.m_Interword, u"120");
    EXPECT_EQ(dialog.m_ColumnWidth, u"2.5");
    EXPECT_EQ(dialog.m_ActiveColumnWidth, 1);
    // The one box is the one answered in advance above, and the dialog still closes with OK.
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);

    // The second dialog opens locked, with a border and right to left, so the script just looks
    // and cancels. Nothing is changed, so no answer is lined up.
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kAlignmentId));
        EXPECT_TRUE(d.IsEnabled(CTextSpacing::kMarginId));
        EXPECT_FALSE(d.IsEnabled(CTextSpacing::kLastLineJustifiedId));  // right to left
        d.Click(IDCANCEL);
    });
    CTextSpacing locked(&Doc());
    Prepare(locked, 3);
    locked.m_AlignmentLocked = true;
    locked.m_Border = 1;
    locked.m_Alignment = 3;
    // Has to follow Prepare, which sets the direction to 0. Right to left keeps the last line
    // control disabled even at alignment 3.
    locked.m_Direction = 1;
    EXPECT_EQ(locked.DoModal(), IDCANCEL);
}

TEST_F(TextSpacingDialog, CancelAfterAChangeAsksAndNoKeepsTheDialog)
{
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        // The answers are used in order: No to the first question leaves the dialog open for the
        // second Cancel, and Yes to that one closes it.
        d.Type(CTextSpacing::kBeforeId, u"0.1").Click(IDCANCEL);
        d.Click(IDCANCEL);
    })
        .AnswerMessageBox(IDNO)
        .AnswerMessageBox(IDYES);
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, u"Discard changes made in dialog box?");
}

TEST_F(TextSpacingDialog, TheLocalesDecimalCharacterNamesTheHalfSpacings)
{
    // Set before the dialog opens, so that its list is filled with the comma.
    SetNumberCharacters(u',', u'.');
    ui.OnDialog(CTextSpacing::IDD, [](platform::DialogDriver& d) {
        auto& lines = static_cast<CComboBox&>(d.Control(CTextSpacing::kLineId));
        EXPECT_EQ(lines.GetLBText(1), u"1,5 Lines");
        EXPECT_EQ(lines.GetLBText(3), u"2,5 Lines");
        EXPECT_EQ(lines.GetCurSel(), 3);  // code 5
        d.Click(IDOK);
    });
    CTextSpacing dialog(&Doc());
    Prepare(dialog, 3);
    // Going in, 5 selects entry 3 of the list; coming out, the member holds that list index.
    dialog.m_LineSpacing = 5;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Puts the point back for later tests. The checks before it are EXPECT, which cannot leave the
    // test early as ASSERT would.
    SetNumberCharacters(u'.', u',');
    EXPECT_EQ(dialog.m_LineSpacing, 3);
}

}  // namespace
