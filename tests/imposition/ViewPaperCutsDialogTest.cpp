// View Paper Cuts: the lists of a 10-up sheet in each unit, the template's
// type, and the export file the operator takes to the cutter.

#include <gtest/gtest.h>

#include "imposition/ui/CViewPaperCuts.h"
#include "data/CVplJob.h"
#include "model/ModelFixture.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

using PC = CViewPaperCuts;

class ViewPaperCutsDialog : public ModelFixture {
protected:
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(ViewPaperCutsDialog, ListsInTheChosenUnitAndExportsThem)
{
    PC dialog(Doc());
    dialog.Input.sheetWidth = 2550000;
    dialog.Input.sheetHeight = 3300000;
    dialog.Input.finishedWidth = 1050000;
    dialog.Input.finishedHeight = 600000;
    dialog.Input.marginLeft = dialog.Input.marginRight = 225000;
    dialog.Input.marginTop = dialog.Input.marginBottom = 150000;
    dialog.Input.columns = 2;
    dialog.Input.rows = 5;
    dialog.JobName = u"Cards";
    dialog.CutterType = 5;
    const CString target = platform::FromOsPath(Path("cuts.csv"));
    ui_.OnDialog(PC::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(PC::kTemplateType), u"(VoruVod)");
        EXPECT_EQ(d.Text(PC::kPaperWidth), u"8.5");
        d.Select(PC::kUnits, 2);
        EXPECT_EQ(d.Text(PC::kFinishWidth), u"1050");
        d.Click(PC::kExport);
        d.Click(IDCANCEL);
    });
    ui_.AnswerFileDialog({target});
    dialog.DoModal();
    EXPECT_EQ(dialog.VerticalTexts, (std::vector<CString>{u"225", u"1275", u"2325"}));
    ASSERT_EQ(dialog.HorizontalTexts.size(), 6u);
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].initialName, u"Cards[Exported Cut Locations-dots].csv");
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Export Cut Locations to CSV File");
    const auto written = platform::ReadFileBytes(target);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->substr(0, 30), "Horizontal|Vertical\r\n150|225\r\n");
    EXPECT_NE(written->find("\r\n3150|\r\n"), std::string::npos);
}

TEST_F(ViewPaperCutsDialog, FreePositionsAreExportedAsListed)
{
    PC dialog(Doc());
    dialog.Input.sheetWidth = 2550000;
    dialog.Input.sheetHeight = 3300000;
    dialog.Input.finishedWidth = 1050000;
    dialog.Input.finishedHeight = 600000;
    dialog.Input.custom = true;
    dialog.Input.x = {150000, 1200000, 300000};
    dialog.Input.y = {150000, 150000, 1500000};
    dialog.Input.rotations = {1, 1, 0};  // the last up turned against the portrait sheet
    dialog.Unit = kCutUnitDots;
    dialog.JobName = u"Custom";
    const CString target = platform::FromOsPath(Path("custom.csv"));
    ui_.OnDialog(PC::IDD, [](platform::DialogDriver& d) {
        d.Click(PC::kExport);
        d.Click(IDCANCEL);
    });
    ui_.AnswerFileDialog({target});
    dialog.DoModal();
    const auto written = platform::ReadFileBytes(target);
    ASSERT_TRUE(written.has_value());
    // The turned up gives its x cuts to the horizontal list and its y cuts
    // to the vertical one; its far edge at the sheet's width is left out.
    EXPECT_EQ(*written, "Horizontal|Vertical\r\n300|150\r\n900|1200\r\n150|2250\r\n750|1500\r\n");
}

// The command names the job's template with its number, and lists the cuts
// of a metric template in millimetres, of others in the form unit.
TEST_F(ViewPaperCutsDialog, TheCommandShowsTheTemplateNumberAndItsUnit)
{
    CVplJob job;
    job.sheet.templ.name = u"Cards";
    job.sheet.templ.number = 5;
    struct Case {
        CString name;
        uint32_t number;
        std::u16string_view text, numberText, unit;
    };
    for (const Case& c : {Case{u"Cards", 210, u"Cards (#210)", u"210", u"Millimeters"},
                          Case{u"Cards", 12, u"Cards (#12)", u"12", u"Inches"},
                          Case{u"", 12, u"", u"", u"Inches"}}) {
        job.sheet.templ.name = c.name;
        job.sheet.templ.minor = c.number;
        bool shown = false;
        ui_.OnDialog(PC::IDD, [&](platform::DialogDriver& d) {
            shown = true;
            EXPECT_EQ(d.Text(PC::kTemplateText), c.text);
            EXPECT_EQ(d.Text(PC::kTemplateNumber), c.numberText);
            EXPECT_EQ(d.Text(PC::kUnits), c.unit);
            d.Click(IDCANCEL);
        });
        RunViewPaperCuts(Doc(), job);
        EXPECT_TRUE(shown) << c.number;
    }
}

}  // namespace
