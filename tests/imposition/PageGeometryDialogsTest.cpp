// Page Margins, Page Size and the fixed-width fields built with them.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "imposition/FormatFixedWidthField.h"
#include "data/CVplJob.h"
#include "imposition/ui/CMarginSettings.h"
#include "imposition/ui/CMorePaperSizes.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

using MP = CMorePaperSizes;

// The session is built from the host, and members are constructed in the order they are declared,
// so ui_ has to stay above uiSession_.
class PageGeometryDialogs : public CoreFixture {
protected:
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(PageGeometryDialogs, MarginsTakeNumbersAndShowTheBleedOnlyWhenGiven)
{
    for (const char16_t* bleed : {u"", u"0.125"}) {
        CMarginSettings dialog;
        dialog.Top = dialog.Bottom = dialog.Left = dialog.Right = u"0.25";
        dialog.Bleed = bleed;
        // The script is handed over before DoModal and captures by reference, so it has to run
        // while this pass's bleed still exists.
        ui_.OnDialog(CMarginSettings::IDD, [&](platform::DialogDriver& d) {
            EXPECT_EQ(d.IsVisible(CMarginSettings::kBleed), *bleed != 0);
            d.Type(CMarginSettings::kTop, u"0.5");
            d.Type(CMarginSettings::kLeft, u"abc");
            d.Click(IDCANCEL);
        });
        dialog.DoModal();
        // The typed 0.5 is in the field although Cancel closed the dialog: the test expects
        // typing, not OK, to store a value.
        EXPECT_EQ(dialog.Top, u"0.5");
        EXPECT_EQ(dialog.Left, u"0.25") << "the last number stays";
    }
}

TEST_F(PageGeometryDialogs, TypedSizesAreRecognisedWithin4000)
{
    struct Case {
        const char16_t* width;
        int choice;
    };
    // Lengths count 300000 to the inch, so 8.51 is 3000 off Letter's 8.5 and still matches, while
    // 8.52 is 6000 off and falls outside the 4000.
    const Case cases[] = {{u"8.5", 0}, {u"8.51", 0}, {u"8.52", MP::kCustomSize}};
    for (const Case& c : cases) {
        MP dialog(doc());
        dialog.Orientation = 1;
        dialog.WidthText = u"1";
        dialog.HeightText = u"11";
        ui_.OnDialog(MP::IDD, [&](platform::DialogDriver& d) {
            d.Type(MP::kWidth, c.width).Focus(MP::kHeight);
            d.Click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.SizeChoice, c.choice) << platform::Utf16ToUtf8(c.width);
        EXPECT_TRUE(dialog.Modified);
        EXPECT_EQ(dialog.Orientation, 1);
    }
}

TEST_F(PageGeometryDialogs, PageSizeFollowsTheSidesOrientationAndCutSize)
{
    MP dialog(doc());
    dialog.Unit = 1;
    dialog.Orientation = 0;
    dialog.WidthText = u"100";
    dialog.HeightText = u"50";
    dialog.BleedText = u"3";
    ui_.OnDialog(MP::IDD, [&](platform::DialogDriver& d) {
        d.Select(MP::kSize, u"A4 (210x297mm)");
        EXPECT_EQ(d.Text(MP::kWidth), u"297") << "landscape: the width is the longer side";
        EXPECT_EQ(d.Text(MP::kHeight), u"210");
        d.Click(MP::kPortrait);
        EXPECT_EQ(d.Text(MP::kWidth), u"210");
        d.Check(MP::kShowCutSize);
        // The bleed of 3 comes off both ends of a length: 210 - 2 * 3 = 204 and 297 - 2 * 3 = 291.
        EXPECT_EQ(d.Text(MP::kWidth), u"204");
        EXPECT_EQ(d.Text(MP::kHeight), u"291");
        d.Check(MP::kShowCutSize, false);
        EXPECT_EQ(d.Text(MP::kWidth), u"210");
        // Wider than high while Portrait: the orientation turns.
        d.Type(MP::kWidth, u"400").Wait(3000);
        EXPECT_TRUE(d.Dialog().IsDlgButtonChecked(MP::kLandscape));
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The 400 typed against a height of 297 has turned the sheet back to 0, landscape, and fits no
    // listed size.
    EXPECT_EQ(dialog.Orientation, 0);
    EXPECT_EQ(dialog.SizeChoice, MP::kCustomSize);
}

TEST(FixedWidthField, ModesPadCopyAndWriteHex)
{
    char field[8];
    std::fill(std::begin(field), std::end(field), 'x');
    FormatFixedWidthField(0, "A\tB", 3, field, 5);
    EXPECT_EQ(std::string(field, 5), "A B  ");
    FormatFixedWidthField(1, "AB", 2, field, 4);
    EXPECT_EQ(std::string(field, 4), "AB  ") << "the 0 lies under the padding";
    FormatFixedWidthField(1, "ABCDE", 5, field, 4);
    // Text longer than the width is cut and a 0 goes in behind it, at field[4], so the buffer
    // needs one byte more than the width.
    EXPECT_EQ(std::string(field, 5), std::string("ABCD\0", 5));
    // Mode 2 takes its value from the third argument, which is the text length in the other modes,
    // so the text may be null.
    FormatFixedWidthField(2, nullptr, 0x1AbC, field, 6);
    EXPECT_STREQ(field, "1abc");
    field[0] = 'q';
    FormatFixedWidthField(7, "A", 1, field, 4);
    EXPECT_EQ(field[0], 'q');
}

TEST_F(PageGeometryDialogs, PaperSizeModeReadsDotsAtTheJobSheetsResolution)
{
    CVplJob job;
    job.pageSetup.flags |= MultiUpSettings_record::kResolution600;
    doc().Job = &job;
    for (const bool paperSize : {true, false}) {
        MP dialog(doc());
        dialog.PaperSizeMode = paperSize;
        dialog.Unit = UnitPrinterDot;
        dialog.Orientation = 1;
        dialog.WidthText = u"5100";   // Letter at 600 dpi
        dialog.HeightText = u"6600";
        ui_.OnDialog(MP::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
        dialog.DoModal();
        // 5100 / 600 = 8.5 and 6600 / 600 = 11 give Letter, choice 0. With the mode off the job's
        // 600 dpi flag does not count and the same dots match no size.
        EXPECT_EQ(dialog.SizeChoice, paperSize ? 0 : MP::kCustomSize) << paperSize;
    }
    EXPECT_EQ(doc().PageSetup.flags & MultiUpSettings_record::kResolution600, 0u) << "the form's record is back";
    // job is a local, so the document must drop its address before it goes out of scope.
    doc().Job = nullptr;
}

}  // namespace
