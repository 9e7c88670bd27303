// The colour wells of the Options pages (Data: field name and data colours;
// PDF Settings: the background text colour override). With "CMYK Color
// Selector" on, a well opens the frame's colour dialog modelessly and the
// page takes over its CMYK choice; with it off the colour is picked at once.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CPreferencePropSheet.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

using platform::SheetDriver;
using Colour = CFOColorDialog;

constexpr uint32_t kOptionsWellSelector = 1u << 19;     // option word 1
constexpr uint32_t kOptionsWellCmykDefault = 1u << 18;  // option word 2
constexpr int kOptionsPdfTab = 3;
constexpr int kOptionsDataTab = 4;

class OptionsColourWells : public AppFixture {
protected:
    CMainFrame& Frame()
    {
        if (!frame_)
            BuildFrame();
        return *frame_;
    }
    void CmykSelector()
    {
        Frame().m_Workspace.m_Preferences.OptionWords[1] |= kOptionsWellSelector;
        Frame().m_Workspace.m_Preferences.OptionWords[2] |= kOptionsWellCmykDefault;
    }
    // Chooses cyan 50 % in the frame's open colour dialog and presses OK.
    void ChooseHalfCyanInOpenDialog()
    {
        Colour* open = Frame().m_OpenColorDialog;
        ASSERT_NE(open, nullptr);
        platform::DialogDriver colour(*open);
        colour.Type(Colour::kCyan, u"50").Type(Colour::kMagenta, u"0").Type(Colour::kYellow, u"0");
        colour.Type(Colour::kBlack, u"0").Click(IDOK);
        EXPECT_EQ(Frame().m_OpenColorDialog, nullptr);
    }
};

TEST_F(OptionsColourWells, CmykWellsTakeTheColourDialogsChoiceIntoTheSettings)
{
    CmykSelector();
    const uint32_t halfCyan = PackCmyk(128, 0, 0, 0);
    host_.OnSheetTitled(u"Options", [&](SheetDriver& s) {
        s.SelectTab(kOptionsDataTab);
        s.Page().Click(CDataPreferences::kNameColour);
        ChooseHalfCyanInOpenDialog();
        s.SelectTab(kOptionsPdfTab);
        s.Page().Click(CPDFSettingsPage::kColourWell);
        ChooseHalfCyanInOpenDialog();
        s.Ok();
    });
    Frame().OnPreferences();
    EXPECT_EQ(host_.PendingSteps(), 0u);
    const Workspace& w = Frame().m_Workspace;
    EXPECT_EQ(w.m_DataFieldNameColor, CmykToRgb(halfCyan));
    EXPECT_EQ(w.m_DataColor, 0u) << "the other well keeps its colour";
    EXPECT_TRUE(w.m_BackgroundTextColorOverride.starts_with(u"C")) << "a CMYK override";
}

TEST_F(OptionsColourWells, WithoutTheSelectorTheColourIsPickedAtOnce)
{
    Frame().m_Workspace.m_Preferences.OptionWords[1] &= ~kOptionsWellSelector;
    host_.OnSheetTitled(u"Options", [&](SheetDriver& s) {
        s.SelectTab(kOptionsDataTab);
        host_.OnDialog(Colour::IDD, [](platform::DialogDriver& d) {
            d.Type(Colour::kRed, u"0").Type(Colour::kGreen, u"128").Type(Colour::kBlue, u"0").Click(IDOK);
        });
        s.Page().Click(CDataPreferences::kDataColour);
        EXPECT_EQ(Frame().m_OpenColorDialog, nullptr);
        s.Ok();
    });
    Frame().OnPreferences();
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_EQ(Frame().m_Workspace.m_DataColor, RGB(0, 128, 0));
}

}  // namespace
