/*
 * Runs the standard colour dialog and the colour selection dialog through scripts that type and
 * click in place of a user. A script is registered for a dialog id first, then DoModal runs it,
 * and the result is read afterwards. Custom colours live in a static store shared by all dialogs
 * of the process and, when a profile is given, in numbered settings that outlast it. Colours are
 * 0x00BBGGRR numbers throughout, so typed red ends up in the lowest byte.
 */
#include <gtest/gtest.h>

#include "platform/files/TestFolder.h"
#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CPersistentColorDialog.h"
#include "colours/ui/HoneycombPalette.h"
#include "platform/text/Format.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "workspace/SettingsSection.h"

namespace {

using S = CColorDialog;
using Script = platform::HeadlessUiHost::DialogScript;

// Clears the shared custom colours before and after each test, as they would otherwise leak into
// the next one. ui_ is declared before session_ because the session is constructed from it.
class PersistentColours : public ::testing::Test {
protected:
    PersistentColours() : session_(ui_), profile_(u"Torvanis")
    {
        profile_.SetFolder(folder_.Path());
        CPersistentColorDialog::ForgetCustomColors();
    }
    ~PersistentColours() override { CPersistentColorDialog::ForgetCustomColors(); }

    // Types the colour and stores it in the next custom slot.
    static void AddCustom(platform::DialogDriver& d, int r, int g, int b)
    {
        d.Type(S::kRed, CString(platform::Format(u"%d", r)));
        d.Type(S::kGreen, CString(platform::Format(u"%d", g)));
        d.Type(S::kBlue, CString(platform::Format(u"%d", b)));
        d.Click(S::kAddCustom);
    }
    // Shows the dialog once with the given script and keeps its colour in chosen_, also after a
    // cancel. A null profile means that nothing is loaded or stored.
    int Run(uint32_t initial, const Script& script, platform::ProfileStore* profile)
    {
        ui_.OnDialog(S::IDD, script);
        CPersistentColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR, nullptr, profile);
        const int result = dialog.DoModal();
        chosen_ = dialog.GetColor();
        return result;
    }

    platform::testing::TestFolder folder_;
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    platform::ProfileStore profile_;
    uint32_t chosen_ = 0;
};

TEST_F(PersistentColours, CustomColoursPersistAcrossDialogsAndAReload)
{
    // 0x123456 splits into red 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18.
    EXPECT_EQ(Run(0x123456, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(S::kRed), u"86");
        EXPECT_EQ(d.Text(S::kGreen), u"52");
        EXPECT_EQ(d.Text(S::kBlue), u"18");
        AddCustom(d, 10, 20, 30);
        AddCustom(d, 1, 2, 3);
        d.Click(IDOK);
    }, &profile_), IDOK);
    // The colour typed last is also the one chosen: 1, 2, 3 gives 0x030201.
    EXPECT_EQ(chosen_, 0x030201u);
    EXPECT_EQ(CPersistentColorDialog::CustomColors()[0], 0x1E140Au);
    // The default -1 cannot be a colour, so it tells a missing entry from a stored one. Slot 2 was
    // left white and gets no entry.
    EXPECT_EQ(profile_.GetProfileInt(g_SettingsSection, u"CustomColor0", -1), 0x1E140A);
    EXPECT_EQ(profile_.GetProfileInt(g_SettingsSection, u"CustomColor1", -1), 0x030201);
    EXPECT_EQ(profile_.GetProfileInt(g_SettingsSection, u"CustomColor2", -1), -1);

    // A second dialog in the run sees them and picks one; turning a slot
    // back to white removes its value.
    EXPECT_EQ(Run(0, [](platform::DialogDriver& d) {
        // The slot's text is in red, green, blue order, the reverse of the stored number 0x1E140A.
        EXPECT_EQ(d.Text(S::kFirstCustom), u"0A141E");
        EXPECT_EQ(d.Text(S::kFirstCustom + 2), u"FFFFFF");
        d.Click(S::kFirstCustom);
        EXPECT_EQ(d.Text(S::kRed), u"10");
        // In this new dialog the white goes into slot 0 again, not on to slot 2, and so replaces
        // the first colour.
        AddCustom(d, 255, 255, 255);
        d.Click(IDOK);
    }, &profile_), IDOK);
    EXPECT_EQ(chosen_, 0xFFFFFFu);
    EXPECT_EQ(profile_.GetProfileInt(g_SettingsSection, u"CustomColor0", -1), -1);

    // Next run: read from the file again.
    CPersistentColorDialog::ForgetCustomColors();
    // The shared colours were just forgotten and this is a new store on the same folder, so what
    // the dialog shows can only have come from the file.
    platform::ProfileStore reread(u"Torvanis");
    reread.SetFolder(folder_.Path());
    Run(0, [](platform::DialogDriver& d) {
        d.Click(S::kFirstCustom + 1);
        EXPECT_EQ(d.Text(S::kRed), u"1");
        EXPECT_EQ(d.Text(S::kBlue), u"3");
        d.Click(IDOK);
    }, &reread);
    EXPECT_EQ(chosen_, 0x030201u);
    EXPECT_EQ(CPersistentColorDialog::CustomColors()[0], 0xFFFFFFu);
}

TEST_F(PersistentColours, CancelChangesNothing)
{
    // An entry made before the dialog opens shows that loading works even when the dialog is
    // cancelled, while the colour added in it reaches neither the shared slots nor the profile.
    profile_.WriteProfileInt(g_SettingsSection, u"CustomColor3", 0x0000FF);
    EXPECT_EQ(Run(0x00FF00, [](platform::DialogDriver& d) {
        AddCustom(d, 9, 9, 9);
        d.Click(IDCANCEL);
    }, &profile_), IDCANCEL);
    EXPECT_EQ(chosen_, 0x00FF00u);
    EXPECT_EQ(CPersistentColorDialog::CustomColors()[0], 0xFFFFFFu);
    EXPECT_EQ(CPersistentColorDialog::CustomColors()[3], 0x0000FFu);
    EXPECT_EQ(profile_.EntryNames(g_SettingsSection).size(), 1u);
}

TEST_F(PersistentColours, OutOfRangeTypingIsLimited)
{
    Run(0, [](platform::DialogDriver& d) {
        // 300 is cut to 255 and text that is no number counts as 0, so the result is blue 7, green
        // 0, red 255: 0x0700FF.
        d.Type(S::kRed, u"300");
        d.Type(S::kGreen, u"x");
        d.Type(S::kBlue, u"7");
        d.Click(IDOK);
    }, nullptr);
    EXPECT_EQ(chosen_, 0x0700FFu);
}

// The colour selection dialog's ways into the standard dialog.
class ColourSelectionCustom : public PersistentColours {
protected:
    // Runs the selection dialog with one script for itself and one for the standard dialog it may
    // open. An empty outer script is not registered, for the case where the selection dialog is
    // not to appear. The dialog borrows lists_, which outlives it as a member of the fixture.
    int RunSelection(CFOColorDialog& dialog, uint32_t color, const Script& outer, const Script& standard)
    {
        dialog.m_ColourLists = &lists_;
        dialog.SetCurrentColor(color, CFOColorDialog::kFormAsMode);
        if (outer)
            ui_.OnDialog(CFOColorDialog::IDD, outer);
        ui_.OnDialog(S::IDD, standard);
        return static_cast<int>(dialog.DoModal());
    }
    static Script Answer(int r, int g, int b, int button = IDOK)
    {
        // Captures by copy, because the script runs after this function has returned and its
        // parameters are gone.
        return [=](platform::DialogDriver& d) {
            d.Type(S::kRed, CString(platform::Format(u"%d", r)));
            d.Type(S::kGreen, CString(platform::Format(u"%d", g)));
            d.Type(S::kBlue, CString(platform::Format(u"%d", b)));
            d.Click(button);
        };
    }
    PredefinedColourLists lists_;
};

TEST_F(ColourSelectionCustom, CustomButtonAndPaletteRequestTakeTheChosenColour)
{
    CFOColorDialog dialog;
    EXPECT_EQ(RunSelection(dialog, 0x0000FF, [](platform::DialogDriver& d) {
        // This click opens the standard dialog inside the script; its answer is already in the
        // fields when the next line reads them. 0, 128, 255 has no red, hence cyan 100.
        d.Click(CFOColorDialog::kCustom);
        EXPECT_EQ(d.Text(CFOColorDialog::kRed), u"0");
        EXPECT_EQ(d.Text(CFOColorDialog::kGreen), u"128");
        EXPECT_EQ(d.Text(CFOColorDialog::kBlue), u"255");
        EXPECT_EQ(d.Text(CFOColorDialog::kCyan), u"100");
        d.Click(IDOK);
    }, Answer(0, 128, 255)), IDOK);
    EXPECT_EQ(dialog.m_Color, 0xFF8000u);
    EXPECT_EQ(dialog.PaletteWindow().Palette().CurrentColor(), 0xFF8000u);

    // The palette's request starts from the palette's colour; Cancel keeps ours.
    CFOColorDialog second;
    ui_.OnDialog(CFOColorDialog::IDD, [](platform::DialogDriver& d) {
        // Palette and dialog get different colours on purpose: the standard dialog must open with
        // the palette's green, and after its cancel the dialog must still hold red.
        auto& dlg = static_cast<CFOColorDialog&>(d.Dialog());
        dlg.PaletteWindow().Palette().SetCurrentColor(0x00FF00);
        dlg.SendMessage(kPaletteCustomColour, 0x00FF00);
        EXPECT_EQ(d.Text(CFOColorDialog::kRed), u"255");
        d.Click(IDOK);
    });
    ui_.OnDialog(S::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(S::kGreen), u"255");
        d.Click(IDCANCEL);
    });
    second.m_ColourLists = &lists_;
    second.SetCurrentColor(0x0000FF, CFOColorDialog::kFormRgb);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.m_Color, 0x0000FFu);
}

TEST_F(ColourSelectionCustom, FewColourDisplayOpensTheStandardDialogInstead)
{
    CFOColorDialog dialog;
    // At 4 bits per pixel DoModal shows the standard dialog in place of its own. An accepted
    // colour is RGB, so CMYK mode is switched off with it.
    dialog.m_SystemColours.bitsPerPixel = 4;
    dialog.m_CmykMode = true;
    EXPECT_EQ(RunSelection(dialog, 0x80000000, {}, Answer(1, 2, 3)), IDOK);
    EXPECT_EQ(dialog.m_Color, 0x030201u);
    EXPECT_FALSE(dialog.m_CmykMode);
    // Exactly one dialog was shown, and its id proves that the selection dialog did not open
    // first.
    ASSERT_EQ(ui_.Dialogs().size(), 1u);
    EXPECT_EQ(ui_.Dialogs()[0].id, S::IDD);

    CFOColorDialog cancelled;
    cancelled.m_SystemColours.bitsPerPixel = 4;
    // After a cancel the colour set beforehand stays as it was.
    EXPECT_EQ(RunSelection(cancelled, 0x445566, {}, Answer(1, 2, 3, IDCANCEL)), IDCANCEL);
    EXPECT_EQ(cancelled.m_Color, 0x445566u);
}

}  // namespace
