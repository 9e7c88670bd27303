// "Confirm Character Cell Sizes" driven as a user would.

#include <gtest/gtest.h>

#include "dataui/DataUiFixture.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "resources/LogoBuilder.h"
#include "resources/ui/CCharacterCellSize.h"
#include "workspace/Preferences.h"

namespace {

using D = CCharacterCellSize;

// Drives the cell size dialog through scripted user steps and checks what it shows, what it hands
// back and how the logo builder uses it. Each test registers a script with OnDialog first, because
// DoModal or the builder then runs the dialog to its end before returning. The script checks the
// controls while the dialog is open, and the test checks the dialog's fields or the built logo
// afterwards. Preset supplies the starting grid for the tests that open the dialog themselves.
class CharacterCellSize : public DataUiFixture {
protected:
    // A 100 x 100 picture cut into 10 x 10 cells of 10 dots.
    void Preset(D& dialog)
    {
        dialog.m_cellWidth = u"10";
        dialog.m_cellHeight = u"10";
        dialog.m_baseline = u"7";
        dialog.m_columns = 10;
        dialog.m_rows = 10;
    }
};

TEST_F(CharacterCellSize, TypedSizesKeepTheGridWithin96Cells)
{
    struct Case {
        UINT edit;
        const char16_t* typed;
        const char16_t* shown;   // the edit afterwards
        UINT countId;
        const char16_t* count;
        // Twelve is the smallest size that fits: 100 dots at 12 round up to 9 cells, and 9 x 10 is
        // 90. At 11 there would be 10 cells, and 10 x 10 is over 96.
        const char* box;          // nothing when empty
    } const cases[] = {
        {D::kWidth, u"25", u"25", D::kColumns, u"4", ""},
        {D::kWidth, u"5", u"12", D::kColumns, u"9", "Smallest value permitted is 12"},
        {D::kHeight, u"5", u"12", D::kRows, u"9", "Smallest value permitted is 12"},
        // Not a size: the last accepted one comes back.
        {D::kWidth, u"0", u"10", D::kColumns, u"10", ""},
        {D::kWidth, u"abc", u"10", D::kColumns, u"10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.typed));
        D dialog;
        Preset(dialog);
        // The list of message boxes grows across the cases of this loop, so each case counts from
        // where the one before it stopped.
        const size_t boxesBefore = ui_.MessageBoxes().size();
        ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
            EXPECT_FALSE(d.IsVisible(D::kSpaceHasNoWidth));
            d.Type(c.edit, c.typed);
            EXPECT_EQ(d.Text(c.edit), c.shown);
            EXPECT_EQ(d.Text(c.countId), c.count);
            d.Click(IDOK);
        });
        // The answer has to be queued before DoModal, since the box comes up while that call is
        // still running.
        if (*c.box != '\0')
            ui_.AnswerMessageBox(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const std::vector<std::string> boxes = BoxTexts();
        if (*c.box != '\0') {
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_EQ(boxes.back(), c.box);
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore);
        }
        EXPECT_EQ(c.edit == D::kWidth ? dialog.m_cellWidth : dialog.m_cellHeight, c.shown);
        EXPECT_EQ(platform::Format(u"%d", c.countId == D::kColumns ? dialog.m_columns : dialog.m_rows), c.count);
    }
}

TEST_F(CharacterCellSize, ClampedWidthsStayBetween8And255AndTheBaselineIsKept)
{
    // The three widths cover above the range, below it and inside it: 300 becomes 255, 3 becomes 8
    // and 40 stays.
    for (const auto& [typed, kept] : {std::pair{u"300", u"255"}, std::pair{u"3", u"8"}, std::pair{u"40", u"40"}}) {
        D dialog;
        Preset(dialog);
        dialog.m_imageWidth = 200;
        dialog.m_rows = 1;
        dialog.m_clampWidth = true;
        // The script needs its own copy of typed by name, because a structured binding could not
        // be captured directly before C++20.
        ui_.OnDialog(D::IDD, [&, typed = typed](platform::DialogDriver& d) {
            d.Type(D::kWidth, typed);
            d.Focus(D::kBaseline);
            d.Type(D::kBaseline, u"9");
            d.Type(D::kStartingCell, u"Q");
            d.Click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_cellWidth, kept);
        EXPECT_EQ(dialog.m_baseline, u"9");
        EXPECT_EQ(dialog.m_startingCell, u"Q");
    }
}

TEST_F(CharacterCellSize, CancelLeavesTheCallersValues)
{
    D dialog;
    Preset(dialog);
    dialog.m_showSpaceCheck = true;
    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(D::kSpaceHasNoWidth));
        EXPECT_EQ(d.Text(D::kWidth), u"10");
        EXPECT_EQ(d.Text(D::kColumns), u"10");
        // A width of 20 would make 5 columns, so the 10 found in both fields after Cancel shows
        // that nothing was written back.
        d.Type(D::kWidth, u"20");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_columns, 10);
    EXPECT_EQ(dialog.m_cellWidth, u"10");
}

// With the preference on, the logo builder asks before it cuts a picture.
TEST_F(CharacterCellSize, TheLogoBuilderCutsThePictureAsConfirmed)
{
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(100, 40, 1), platform::kImageSuccess);
    // The pattern differs from cell to cell: moving 25 dots across adds 75, which is not a
    // multiple of 7. Cells drawn in the wrong order would therefore show up in the comparison
    // below.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            picture.SetPixelValue(x, y, (x * 3 + y) % 7 == 0 ? 1 : 0);
    frame_.m_Preferences.OptionWords[2] |= Preferences::kConfirmCellSizes;

    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) {
        // The proposed width is 100 rounded up to the next multiple of 8, which makes a single
        // column.
        EXPECT_EQ(d.Text(D::kWidth), u"104");
        EXPECT_EQ(d.Text(D::kHeight), u"40");
        EXPECT_EQ(d.Text(D::kBaseline), u"30");
        EXPECT_EQ(d.Text(D::kColumns), u"1");
        d.Type(D::kWidth, u"25");
        d.Type(D::kBaseline, u"20");
        d.Type(D::kStartingCell, u"a");
        d.Click(IDOK);
    });
    const std::optional<LogoFont> logo = BuildLogoCellsFromImage(doc(), picture, u"Seal", 0);
    ASSERT_TRUE(logo);
    // Four cells of 25 dots take the letters from the typed starting cell on, a to d. The length
    // is given because the text holds zero characters, at which a plain literal would be cut off.
    EXPECT_EQ(logo->text, std::string("abcd\0\0", 6));
    EXPECT_EQ(logo->columns, 4);
    EXPECT_EQ(logo->lineHeight - logo->descent, 20);
    // Drawing the logo again must give back the picture dot for dot, so the cut neither lost nor
    // moved any.
    const std::optional<platform::RasterImage> drawn = CreateLogoBitmap(*logo, 0);
    ASSERT_TRUE(drawn);
    int differences = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            differences += drawn->PixelValue(x, y) != picture.PixelValue(x, y);
    EXPECT_EQ(differences, 0);

    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(BuildLogoCellsFromImage(doc(), picture, u"Seal", 0));
    // No step left over proves that the second call did open the dialog, and did not fail before
    // asking.
    EXPECT_EQ(ui_.PendingSteps(), 0u);
}

}  // namespace
