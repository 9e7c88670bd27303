/*
 * Drives the colour dialog through scripts on a headless host. Run() gives the dialog its lists
 * and opening colour, registers the script and enters DoModal(); the script then types, clicks and
 * reads fields while the dialog is open. Whichever way a colour is chosen, the tests check that
 * the edit fields, the preview, the palette and the mode agree with it. The script has to end the
 * dialog itself with OK or Cancel.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/gdi/ScreenSurface.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiSession.h"

namespace {

using D = CFOColorDialog;

class ColourDialog : public ::testing::Test {
protected:
    ColourDialog() : session_(ui_)
    {
        // Four numbers make a CMYK colour and three an RGB one. The coated list has two entries
        // and the uncoated one has one, which lets a test tell which list is loaded.
        lists_.coated = ParseColourList("/Red [0 1 1 0]\n(Pure Blue) [0 0 1]\n");
        lists_.uncoated = ParseColourList("(Soft Red) [1 0.5 0.5]\n");
    }

    // Runs the dialog on the colour with the script; its result.
    int Run(D& dialog, uint32_t color, const platform::HeadlessUiHost::DialogScript& script)
    {
        // Lists and colour are set before DoModal(), because the dialog fills its fields from them
        // on opening. The dialog keeps a bare pointer to lists_, which the fixture outlives it
        // with.
        dialog.m_ColourLists = &lists_;
        dialog.SetCurrentColor(color, D::kFormAsMode);
        ui_.OnDialog(D::IDD, script);
        return static_cast<int>(dialog.DoModal());
    }
    static bool Checked(platform::DialogDriver& d, UINT id)
    {
        return d.Dialog().GetDlgItemAs<CButton>(id)->GetCheck() == BST_CHECKED;
    }
    // The row of the predefined colour that matches, or -1 when none does.
    static int Selected(platform::DialogDriver& d)
    {
        return d.Dialog().GetDlgItemAs<CComboBox>(D::kPredefined)->GetCurSel();
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    PredefinedColourLists lists_;
};

TEST(ColourDialogArithmetic, PercentAndByte)
{
    // 50 percent of 255 is 127.5, rounded up to 128; back again, 128 is 50.2 percent, rounded to
    // 50. Percentages above 100 are held at 255.
    EXPECT_EQ(CmykByteOfPercent(50), 128);
    EXPECT_EQ(CmykPercentOfByte(128), 50);
    EXPECT_EQ(CmykByteOfPercent(100), 255);
    EXPECT_EQ(CmykByteOfPercent(140), 255);
    EXPECT_EQ(CmykPercentOfByte(255), 100);
}

TEST_F(ColourDialog, OpensOnTheColourWithItsFieldsPreviewAndMatch)
{
    D dialog;
    // The lowest byte is red, so 0x0000FF is pure red and prints as full magenta and yellow.
    Run(dialog, 0x0000FF, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(D::kRed), u"255");
        EXPECT_EQ(d.Text(D::kGreen), u"0");
        EXPECT_EQ(d.Text(D::kCyan), u"0");
        EXPECT_EQ(d.Text(D::kMagenta), u"100");
        EXPECT_EQ(d.Text(D::kYellow), u"100");
        EXPECT_TRUE(d.IsVisible(D::kFifthEdit));
        EXPECT_EQ(Selected(d), 0);  // "/Red" matches by its CMYK bytes
        EXPECT_EQ(dialog.PreviewButton().NewColor(), 0x0000FFu);
        EXPECT_EQ(dialog.PreviewButton().CurrentColor(), 0x0000FFu);
        EXPECT_EQ(dialog.PaletteWindow().Palette().CurrentColor(), 0x0000FFu);
        d.Click(IDCANCEL);
    });
}

TEST_F(ColourDialog, ShowsTheInksThatPrintTheColour)
{
    struct Case {
        uint32_t rgb;
        const char16_t* cmyk[4];
    };
    // The fields show percentages of the ink bytes. For (196, 0, 0) black is 255 - 196 = 59, which
    // is 23 percent.
    const Case cases[] = {
        {PackRgb(196, 0, 0), {u"0", u"100", u"100", u"23"}},
        {PackRgb(0, 128, 0), {u"100", u"0", u"100", u"50"}},
        {PackRgb(64, 64, 128), {u"50", u"50", u"0", u"50"}},
    };
    for (const Case& c : cases) {
        D dialog;
        Run(dialog, c.rgb, [&](platform::DialogDriver& d) {
            const UINT fields[4] = {D::kCyan, D::kMagenta, D::kYellow, D::kBlack};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.Text(fields[i]), c.cmyk[i]) << std::hex << c.rgb << " field " << i;
            d.Click(IDCANCEL);
        });
    }
}

TEST_F(ColourDialog, TypedValuesAreReadByTheirDigitsAndLimited)
{
    D dialog;
    const int result = Run(dialog, 0x000000, [&](platform::DialogDriver& d) {
        // The letter is skipped and the digits around it are joined, giving 12.
        d.Type(D::kRed, u"1a2");
        EXPECT_EQ(dialog.m_Color & 0xFF, 12u);
        // A value over the limit is corrected in the field itself as well as in the colour.
        d.Type(D::kGreen, u"300");
        EXPECT_EQ(d.Text(D::kGreen), u"255");
        EXPECT_EQ((dialog.m_Color >> 8) & 0xFF, 255u);
        EXPECT_FALSE(dialog.m_CmykMode);
        // Typing into an ink field turns the dialog to CMYK mode by itself and ticks the box; the
        // RGB fields above left it off.
        d.Type(D::kCyan, u"50");
        EXPECT_EQ(dialog.m_Cmyk[0], 128);
        EXPECT_TRUE(dialog.m_CmykMode);
        EXPECT_TRUE(Checked(d, D::kCmykCheck));
        d.Type(D::kBlack, u"250");
        EXPECT_EQ(d.Text(D::kBlack), u"100");
        EXPECT_EQ(dialog.m_CmykColor & 0xFF, 255u);
        // In CMYK mode the RGB colour is derived from the inks, so the two have to stay in step
        // after each edit.
        EXPECT_EQ(dialog.m_Color, CmykToRgb(dialog.m_CmykColor));
        EXPECT_EQ(dialog.PreviewButton().NewColor(), dialog.m_Color);
        // The current half of the preview keeps the colour the dialog opened with, here black.
        EXPECT_EQ(dialog.PreviewButton().CurrentColor(), 0u);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.m_CmykMode);
}

TEST_F(ColourDialog, PredefinedColoursSetTheModeOfTheirKind)
{
    D dialog;
    Run(dialog, 0xFFFFFF, [&](platform::DialogDriver& d) {
        // White is in neither list, so the dialog opens with nothing selected.
        EXPECT_EQ(Selected(d), -1);
        d.Select(D::kPredefined, u"Pure Blue");
        EXPECT_FALSE(dialog.m_CmykMode);
        // Blue sits in the third byte, so the list's [0 0 1] becomes 0xFF0000.
        EXPECT_EQ(dialog.m_Color, 0xFF0000u);
        EXPECT_EQ(d.Text(D::kBlue), u"255");
        EXPECT_EQ(Selected(d), 1);
        d.Select(D::kPredefined, u"/Red");
        EXPECT_TRUE(dialog.m_CmykMode);
        EXPECT_EQ(dialog.m_CmykColor, PackCmyk(0, 255, 255, 0));
        EXPECT_EQ(d.Text(D::kRed), u"255");
        // Ticking the box swaps the coated list for the uncoated one, so the count falls from two
        // to one.
        d.Check(D::kUncoatedCheck);
        EXPECT_TRUE(dialog.m_Uncoated);
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(D::kPredefined)->GetCount(), 1);
        d.Click(IDOK);
    });
}

TEST_F(ColourDialog, APalettePickShowsItsColourAsNewAboveTheCurrent)
{
    D dialog;
    Run(dialog, 0x0000FF, [&](platform::DialogDriver& d) {
        CFODropPaletteWnd& palette = dialog.PaletteWindow();
        // The tests rely on cell 143 being black; the press goes to the middle of its rectangle to
        // stay clear of the borders.
        const PaletteCell& black = palette.Palette().Cells()[143];
        palette.OnLButtonDown((black.rect.left + black.rect.right) / 2, (black.rect.top + black.rect.bottom) / 2);
        d.Wait(0);
        EXPECT_EQ(dialog.m_Color, 0u);
        EXPECT_EQ(dialog.PreviewButton().NewColor(), 0u);
        EXPECT_EQ(dialog.PreviewButton().CurrentColor(), 0x0000FFu);
        EXPECT_EQ(d.Text(D::kRed), u"0");
        EXPECT_EQ(d.Text(D::kBlack), u"100");
        d.Type(D::kFifthEdit, u"40");
        EXPECT_EQ(dialog.m_FifthColorPercent, 40);
        EXPECT_TRUE(dialog.m_CmykMode);
        d.Click(IDOK);
    });
}

// A screen of one colour, and the points it was read at; the pixels at x
// below 0 cannot be read.
class ColourDialogScreen {
public:
    // Installs a reader for the whole process that captures this object, so the object must
    // outlive every read made through it.
    explicit ColourDialogScreen(COLORREF colour)
    {
        platform::SetScreenPixelReader([this, colour](const POINT& at) -> std::optional<COLORREF> {
            // The point is noted before the range test, so reads that yield no colour are recorded
            // too.
            asked.push_back(at);
            if (at.x < 0)
                return std::nullopt;
            return colour;
        });
    }
    // Removes the reader, which would otherwise point at a dead object in later tests.
    ~ColourDialogScreen() { platform::SetScreenPixelReader({}); }
    // No copies: the reader would still write to the first object, and destroying either one would
    // remove it.
    ColourDialogScreen(const ColourDialogScreen&) = delete;
    ColourDialogScreen& operator=(const ColourDialogScreen&) = delete;

    std::vector<POINT> asked;
};

TEST_F(ColourDialog, TheEyedropperTakesTheScreenPixelUnderThePointerFromAPressOnSelect)
{
    ColourDialogScreen screen(PackRgb(0, 0, 255));  // "Pure Blue"
    // Points inside the dialog, one on the Select control and one on the palette.
    const POINT onSelect{80, 215}, onPalette{100, 100};
    D dialog;
    Run(dialog, 0x0000FF, [&](platform::DialogDriver& d) {
        // The first point is the place in the dialog and the second the place on the screen; the
        // eyedropper reads the second.
        d.MouseDown(onPalette, {5, 5}).MouseMove(onPalette, {6, 6});
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "only Select starts the eyedropper";
        EXPECT_TRUE(screen.asked.empty());

        d.MouseDown(onSelect, {5, 5});
        EXPECT_EQ(CWnd::GetCapture(), &dialog);
        EXPECT_EQ(GetCursor(), LoadCursor(D::kPickCursor));
        // The pointer is now above the dialog's top edge, and the move still arrives because the
        // mouse is captured.
        d.MouseMove({400, -50}, {900, 700});
        // One read in all: the press starts the eyedropper without taking a pixel, and the move
        // takes the first.
        ASSERT_EQ(screen.asked.size(), 1u);
        EXPECT_EQ(screen.asked[0].x, 900);
        EXPECT_EQ(screen.asked[0].y, 700);
        EXPECT_EQ(dialog.m_Color, PackRgb(0, 0, 255));
        EXPECT_EQ(dialog.PreviewButton().NewColor(), PackRgb(0, 0, 255));
        EXPECT_EQ(dialog.PreviewButton().CurrentColor(), 0x0000FFu);
        EXPECT_EQ(dialog.PaletteWindow().Palette().CurrentColor(), PackRgb(0, 0, 255));
        EXPECT_EQ(d.Text(D::kBlue), u"255");
        EXPECT_EQ(d.Text(D::kCyan), u"100");
        EXPECT_EQ(Selected(d), 1);

        d.MouseMove({0, 0}, {-3, 700});
        EXPECT_EQ(dialog.m_Color, PackRgb(0, 0, 255)) << "a pixel that cannot be read changes nothing";

        d.PressKey(VK_ESCAPE);
        EXPECT_FALSE(dialog.IsEnded()) << "Escape ends the eyedropper, not the dialog";
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));

        // Starts the eyedropper again so that OK is pressed while the mouse is still captured.
        d.MouseDown(onSelect, {5, 5});
        d.Click(IDOK);
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the dialog ends with the mouse let go";
    });
}

}  // namespace
