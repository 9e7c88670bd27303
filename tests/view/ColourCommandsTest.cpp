// The Item Color and Fill Color buttons pressed once and again, and the
// 5th-colour percentages of the families with their check marks.

#include "model/DefaultInkColour.h"
#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CPersistentColorDialog.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/SelectionColoursFixture.h"

namespace {

// Each test selects a shape or a group, puts a colour on a ribbon button or scripts a colour
// dialog, and sends a command. The result is then read in three places: the object's colour slot,
// the button, and view_.selectionFormat, which remembers the last colour and percentages between
// commands. Objects hold slot numbers, so SlotValue gives the colour behind a slot and
// GetDocColorTint its percentage. Because selectionFormat and the button carry over from one
// command to the next, the order of the commands within a test matters.
class ColourCommands : public FormatCommands {};

TEST_F(ColourCommands, FillPressedTwiceTakesTheFillAwayAndLeavesTheButtonBlack)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    window_.SetRibbonColorButtonColor(ID_COLORFILL, RGB(0, 120, 0));
    Command(ID_COLORFILL);
    EXPECT_EQ(box.filled, 1);
    EXPECT_EQ(SlotValue(box.fillColour.slot), RGB(0, 120, 0));
    // The colour just applied is remembered here; a second press while the button still shows it
    // takes the fill away.
    EXPECT_EQ(view_.selectionFormat.lastFillColour, RGB(0, 120, 0));

    Command(ID_COLORFILL);
    EXPECT_EQ(window_.GetRibbonColorButtonColor(ID_COLORFILL), 0u);
    // -1 means that no colour is remembered, so the next press counts as a first one again.
    EXPECT_EQ(view_.selectionFormat.lastFillColour, -1);
    EXPECT_EQ(box.filled, 0);

    // The button was left black by the second press, so this third press fills the box again, now
    // with black.
    Command(ID_COLORFILL);
    EXPECT_EQ(box.filled, 1);
    EXPECT_EQ(SlotValue(box.fillColour.slot), kRgbBlack);
}

TEST_F(ColourCommands, ItemColourPressedTwiceGivesABlackBorder)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    window_.SetRibbonColorButtonColor(ID_BORDER_COLOR, RGB(0, 0, 160));
    Command(ID_BORDER_COLOR);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(0, 0, 160));
    Command(ID_BORDER_COLOR);
    // Unlike a fill, a border isn't taken away by the second press: it turns black, while the
    // button and the remembered colour are reset just as for the fill.
    EXPECT_EQ(SlotValue(box.lineColour.slot), kRgbBlack);
    EXPECT_EQ(window_.GetRibbonColorButtonColor(ID_BORDER_COLOR), 0u);
    EXPECT_EQ(view_.selectionFormat.lastBorderColour, -1);
}

TEST_F(ColourCommands, TextFiftyPercentReachesTheTextAndTheBoxBorderOfAGroup)
{
    CFormText& text = Text(100, 100, u"Hello");
    CFormBox& box = Box(100, 300, 200, 100);
    // The box is added before the text, so the text command has to reach past the first member and
    // also colour the border of a member without text.
    Group({{&box, KindBox}, {&text, KindText}});
    window_.SetRibbonColorButtonColor(ID_EDIT_COLORCHANGE, RGB(180, 0, 0));
    // The percentage entries go up in steps of 25 from the base id, so + 2 is 50 percent.
    Command(ID_TEXT_COLOR_5TH_0 + 2);
    EXPECT_EQ(view_.selectionFormat.textFifthPercent, 50);
    EXPECT_EQ(SlotValue(text.runs[0].ColourSlot()), RGB(180, 0, 0));
    EXPECT_EQ(GetDocColorTint(Doc(), text.runs[0].ColourSlot()), 50);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(180, 0, 0));
    EXPECT_EQ(GetDocColorTint(Doc(), box.lineColour.slot), 50);
    // The check mark comes from the percentage now stored for the selection, so it shows that the
    // command and the update handler agree on the id.
    EXPECT_EQ(Updated(ID_TEXT_COLOR_5TH_0 + 2).GetCheck(), 1);
}

TEST_F(ColourCommands, TheFirstMemberWithAPercentageDecidesTheCheckMark)
{
    CFormBox& first = Box(100, 100, 200, 100);
    CFormBox& second = Box(100, 300, 200, 100);
    Group({{&first, KindBox}, {&second, KindBox}});
    // Both slots have the same colour and differ only in percentage, so nothing but the 25 of the
    // first member can tick entry + 1. The slot number is narrowed to the 8 bits that the object
    // keeps.
    first.lineColour.slot = static_cast<uint8_t>(CreateDocColorSlot(Doc(), RGB(1, 2, 3), 25, false));
    second.lineColour.slot = static_cast<uint8_t>(CreateDocColorSlot(Doc(), RGB(1, 2, 3), 50, false));
    EXPECT_EQ(Updated(ID_BORDER_COLOR_5TH_0 + 1).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_BORDER_COLOR_5TH_0 + 2).GetCheck(), 0);
}

TEST_F(ColourCommands, ASixthEntryClearsTheFifthAndAFifthTheSixth)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    window_.SetRibbonColorButtonColor(ID_BORDER_COLOR, RGB(0, 0, 160));
    // + 3 is the 75 percent entry of the fifth-colour family, applied to the button's blue.
    Command(ID_BORDER_COLOR_5TH_0 + 3);
    EXPECT_EQ(view_.selectionFormat.borderFifthPercent, 75);
    EXPECT_EQ(GetDocColorTint(Doc(), box.lineColour.slot), 75);
    Command(ID_BORDER_COLOR_6TH_0 + 1);
    EXPECT_EQ(view_.selectionFormat.borderSixthPercent, 25);
    EXPECT_EQ(view_.selectionFormat.borderFifthPercent, 0);
    // The tint of the slot goes back to 0 as well, so the line can't carry a fifth and a sixth
    // percentage together.
    EXPECT_EQ(GetDocColorTint(Doc(), box.lineColour.slot), 0);
}

TEST_F(ColourCommands, ANoneColourOnTheButtonDoesNothing)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    // All bits set stands for no colour on the button. The command must then stop before it takes
    // an undo snapshot or marks the document modified.
    window_.SetRibbonColorButtonColor(ID_BORDER_COLOR, 0xFFFFFFFFu);
    Command(ID_BORDER_COLOR_5TH);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ColourCommands, FillIsOfferedOnlyForFillableSelections)
{
    CFormLine& line = Line(100, 100, 400, 100);
    Select(&line, KindLine);
    EXPECT_FALSE(Updated(ID_COLORFILL).IsEnabled());
    CFormBox& box = Box(100, 300, 200, 100);
    Select(&box, KindBox);
    EXPECT_TRUE(Updated(ID_COLORFILL).IsEnabled());
    // The box is still selected and was fillable a moment ago, so the colour mode alone disables
    // both buttons.
    Doc().ColourSettings.colorMode = kColorModeMonochrome;
    EXPECT_FALSE(Updated(ID_COLORFILL).IsEnabled());
    EXPECT_FALSE(Updated(ID_BORDER_COLOR).IsEnabled());
}

TEST_F(ColourCommands, BorderAndFillDialogsOfTheContextMenuColourTheSelection)
{
    // Bit 19 of this option word decides which dialog opens: set, the commands show
    // CFOColorDialog, and cleared, the plain CColorDialog.
    frame_.m_Preferences.OptionWords[1] |= 1u << 19;  // "CMYK Color Selector"
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    // Queues one dialog answer, so it has to be called before each command that opens a dialog.
    // The pointer and the flag are captured by value because the script runs later, after this
    // call has returned.
    const auto answer = [&](const char16_t* red, bool ok) {
        ui.OnDialog(CFOColorDialog::IDD, [red, ok](platform::DialogDriver& d) {
            d.Type(CFOColorDialog::kRed, red);
            d.Type(CFOColorDialog::kGreen, u"0");
            d.Type(CFOColorDialog::kBlue, u"0");
            d.Click(ok ? IDOK : IDCANCEL);
        });
    };
    answer(u"180", true);
    Command(ID_BORDER_COLOR_DIALOG);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(180, 0, 0));
    answer(u"90", true);
    Command(ID_FILL_COLOR_DIALOG);
    EXPECT_EQ(box.filled, 1);
    EXPECT_EQ(SlotValue(box.fillColour.slot), RGB(90, 0, 0));
    // Cancel changes nothing, but the snapshot taken before the dialog stays.
    answer(u"10", false);
    Command(ID_BORDER_COLOR_DIALOG);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(180, 0, 0));
    EXPECT_TRUE(CanUndo());
}

TEST_F(ColourCommands, BorderColourOfAOneColourDocumentTogglesBetweenItsInkAndBlack)
{
    // In this mode the command colours the border directly, so no dialog is scripted here.
    Doc().ColourSettings.colorMode = kColorModeHighlight;
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    // The expected ink is read from the document rather than written out, with 0 as the fallback
    // when it has none.
    const uint32_t ink = GetDocDefaultInkRgb(Doc()).value_or(0);
    Command(ID_BORDER_COLOR_DIALOG);
    EXPECT_EQ(view_.borderColourToggle, 1);
    EXPECT_EQ(SlotValue(box.lineColour.slot), ink);
    Command(ID_BORDER_COLOR_DIALOG);
    // The toggle, not the line's colour, tells the next command whether it's the turn of the ink
    // (0) or of black (1).
    EXPECT_EQ(view_.borderColourToggle, 0);
    EXPECT_EQ(SlotValue(box.lineColour.slot), 0u);
}

TEST_F(ColourCommands, OtherOnTheTextFamilyChangesOnlyTheTextsOfTheGroup)
{
    CFormText& text = Text(100, 100, u"Hello");
    CFormBox& box = Box(100, 300, 200, 100);
    // The border's slot number is kept so that the end of the test can prove that the box was not
    // touched.
    const uint8_t border = box.lineColour.slot;
    Group({{&box, KindBox}, {&text, KindText}});
    // Starts at 25 so that the reset to 0 by the fifth-colour command can be seen.
    view_.selectionFormat.textSixthPercent = 25;
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    bool chosenCmyk = false;
    uint32_t chosen = 0;
    ui.OnDialog(CFOColorDialog::IDD, [&](platform::DialogDriver& d) {
        d.Type(CFOColorDialog::kRed, u"200");
        d.Type(CFOColorDialog::kGreen, u"0");
        d.Type(CFOColorDialog::kBlue, u"0");
        d.Type(CFOColorDialog::kFifthEdit, u"40");
        d.Click(CFOColorDialog::kUncoatedCheck);
        const auto& dialog = static_cast<const CFOColorDialog&>(d.Dialog());
        // Read just before OK, while the dialog exists: its mode decides which of its two colour
        // members is the one the text receives.
        chosenCmyk = dialog.m_CmykMode;
        chosen = chosenCmyk ? dialog.m_CmykColor : dialog.m_Color;
        d.Click(IDOK);
    });
    Command(ID_TEXT_COLOR_5TH_OTHER);
    // Asserted first, because the slot of a run counts only when the run sets its own colour.
    ASSERT_TRUE(text.runs[0].SetsColour());
    EXPECT_EQ(SlotValue(text.runs[0].ColourSlot()), chosen);
    EXPECT_EQ(IsDocColorCmyk(Doc(), text.runs[0].ColourSlot()), chosenCmyk);
    EXPECT_EQ(GetDocColorTint(Doc(), text.runs[0].ColourSlot()), 40);
    EXPECT_EQ(box.lineColour.slot, border);
    EXPECT_EQ(view_.selectionFormat.textSixthPercent, 0);
    // The uncoated choice is written to bit 20 of the preferences once the dialog is accepted.
    EXPECT_TRUE(frame_.m_Preferences.OptionWords[1] & (1u << 20));
    EXPECT_TRUE(CanUndo());
}

TEST_F(ColourCommands, CancelInTheColourDialogChangesNothing)
{
    CFormBox& box = Box(100, 300, 200, 100);
    Select(&box, KindBox);
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    ui.OnDialog(CFOColorDialog::IDD, [](platform::DialogDriver& d) {
        d.Click(CFOColorDialog::kUncoatedCheck);
        d.Click(IDCANCEL);
    });
    Command(ID_COLORFILL_5TH_OTHER);
    EXPECT_EQ(box.filled, 0);
    // The check box was clicked, but Cancel drops it: the preference bit stays clear. No undo step
    // is left either, in contrast to the cancelled border dialog of the context menu.
    EXPECT_FALSE(frame_.m_Preferences.OptionWords[1] & (1u << 20));
    EXPECT_FALSE(CanUndo());
}

TEST_F(ColourCommands, WithoutTheCmykSelectorThePlainColourDialogColoursTheSelection)
{
    frame_.m_Preferences.OptionWords[1] &= ~(1u << 19);
    // The custom colours are kept by the class and not by one dialog, so they are cleared to keep
    // earlier use from reaching this test.
    CPersistentColorDialog::ForgetCustomColors();
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    const auto answer = [&](const char16_t* red, bool ok) {
        ui.OnDialog(CColorDialog::IDD, [red, ok](platform::DialogDriver& d) {
            d.Type(CColorDialog::kRed, red);
            d.Type(CColorDialog::kGreen, u"0");
            // Blue is 7 rather than 0, so the expected values also show that all three edits are
            // read.
            d.Type(CColorDialog::kBlue, u"7");
            d.Click(ok ? IDOK : IDCANCEL);
        });
    };
    answer(u"180", true);
    Command(ID_BORDER_COLOR_DIALOG);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(180, 0, 7));
    answer(u"90", true);
    Command(ID_FILL_COLOR_DIALOG);
    EXPECT_EQ(box.filled, 1);
    EXPECT_EQ(SlotValue(box.fillColour.slot), RGB(90, 0, 7));
    // The next dialog opens on the selection's colour; Cancel changes nothing.
    ui.OnDialog(CColorDialog::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CColorDialog::kRed), u"180");
        d.Type(CColorDialog::kRed, u"1");
        d.Click(IDCANCEL);
    });
    Command(ID_BORDER_COLOR_DIALOG);
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(180, 0, 7));
    // Checks every dialog the host has shown, so that none of the three commands opened the CMYK
    // one.
    for (const platform::ShownDialog& shown : ui.Dialogs())
        EXPECT_EQ(shown.id, CColorDialog::IDD);
}

}  // namespace
