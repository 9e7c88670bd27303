// The colour buttons of the Set Variable and Conditional Font dialogs: with
// "CMYK Color Selector" on, a CMYK well opens the frame's colour dialog
// modelessly and takes over its choice when the colour comes back; with it
// off, the colour is picked in the colour dialog at once.

#include <gtest/gtest.h>

#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CMYKPopupColorWell.h"
#include "conditions/ui/CDataAssignVar.h"
#include "conditions/ui/CDataFontCond.h"
#include "dataui/DataUiFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using Assign = CDataAssignVar;
using Colour = CFOColorDialog;

constexpr uint32_t kColourWellSelector = 1u << 19;  // option word 1
constexpr uint32_t kColourWellCmykDefault = 1u << 18;  // option word 2

class ColourWell : public DataUiFixture {
protected:
    ColourWell()
    {
        frame_.m_Preferences.OptionWords[1] |= kColourWellSelector;
        frame_.m_Preferences.OptionWords[2] |= kColourWellCmykDefault;
    }

    // Drives the frame's open colour dialog: cyan 50 %, no other ink.
    void ChooseHalfCyan()
    {
        Colour* open = window_.m_OpenColorDialog;
        ASSERT_NE(open, nullptr);
        platform::DialogDriver colour(*open);
        colour.Type(Colour::kCyan, u"50").Type(Colour::kMagenta, u"0").Type(Colour::kYellow, u"0");
        colour.Type(Colour::kBlack, u"0");
    }
};

TEST_F(ColourWell, CmykWellOpensTheFramesDialogOnceAndTakesItsChoice)
{
    Assign dialog;
    dialog.bookmarkColor = 0x0000FF;
    dialog.defineBookmark = 1;
    ui_.OnDialog(Assign::IDD, [&](platform::DialogDriver& d) {
        const CMYKPopupColorWell* well = dialog.ColourWell();
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(well->m_IsCmyk, 1) << "CMYK Default";
        EXPECT_EQ(well->m_CmykColor, RgbToCmyk(0x0000FF));

        d.Click(Assign::kColorButton);
        Colour* open = window_.m_OpenColorDialog;
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->m_Modeless);
        EXPECT_TRUE(open->m_CmykMode);
        EXPECT_EQ(open->m_CmykColor, RgbToCmyk(0x0000FF));
        d.Click(Assign::kColorButton);
        EXPECT_EQ(window_.m_OpenColorDialog, open) << "a second press only activates it";

        ChooseHalfCyan();
        platform::DialogDriver(*open).Click(IDOK);
        EXPECT_EQ(window_.m_OpenColorDialog, nullptr);
        EXPECT_EQ(dialog.bookmarkColor, CmykToRgb(PackCmyk(128, 0, 0, 0)));
        EXPECT_EQ(well->m_Color, dialog.bookmarkColor);
        EXPECT_EQ(well->m_IsCmyk, 1);
        EXPECT_EQ(well->m_CmykColor, PackCmyk(128, 0, 0, 0));
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
}

// Cancel sends nothing; a dialog whose owner has gone sends nothing either
// and still leaves the frame without an open colour dialog.
TEST_F(ColourWell, CancelAndAGoneOwnerLeaveTheColourAlone)
{
    Assign dialog;
    dialog.bookmarkColor = 0x00FF00;
    dialog.defineBookmark = 1;
    ui_.OnDialog(Assign::IDD, [&](platform::DialogDriver& d) {
        d.Click(Assign::kColorButton);
        ChooseHalfCyan();
        platform::DialogDriver(*window_.m_OpenColorDialog).Click(IDCANCEL);
        EXPECT_EQ(window_.m_OpenColorDialog, nullptr);
        EXPECT_EQ(dialog.bookmarkColor, 0x00FF00u);
        d.Click(Assign::kColorButton);
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
    ASSERT_NE(window_.m_OpenColorDialog, nullptr) << "the colour dialog outlives its owner";
    ChooseHalfCyan();
    platform::DialogDriver(*window_.m_OpenColorDialog).Click(IDOK);
    EXPECT_EQ(window_.m_OpenColorDialog, nullptr);
    EXPECT_EQ(dialog.bookmarkColor, 0x00FF00u);
}

// Without the CMYK selector the button picks the colour in the colour
// dialog at once (RGB), and no well is kept.
TEST_F(ColourWell, PlainWellPicksTheColourModally)
{
    frame_.m_Preferences.OptionWords[1] &= ~kColourWellSelector;
    CDataFontCond dialog;
    dialog.textColor = 0;
    ui_.OnDialog(CDataFontCond::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(dialog.ColourWell(), nullptr);
        ui_.OnDialog(Colour::IDD, [](platform::DialogDriver& c) {
            EXPECT_FALSE(static_cast<Colour&>(c.Dialog()).m_Modeless);
            c.Type(Colour::kRed, u"255").Click(IDOK);
        });
        d.Click(CDataFontCond::kColourWell);
        EXPECT_EQ(window_.m_OpenColorDialog, nullptr);
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.textColor, 0x0000FFu);
}

}  // namespace
