// The Instaset Bars dialog driven as a user drives it: bars added, sorted,
// updated through the row they show in, both lists kept across the Metric
// switch, and the bar table written on OK only after a change.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoreFixture.h"
#include "imposition/ui/CInstasetBars.h"
#include "platform/files/FileContents.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

using IB = CInstasetBars;

// The dialog gets the addresses of inch_ and metric_, so a test looks into those vectors after
// DoModal to see what the program would receive. Answers and the dialog script are queued before
// DoModal, because the call does not return until the script has closed the dialog.
class InstasetBarsDialog : public CoreFixture {
protected:
    InstasetBar Bar(std::u16string_view name, int32_t cut)
    {
        InstasetBar bar;
        platform::CopyToField(bar.name, name);
        // 2550000 is 8.5 in and 75000 is 0.25 in. The bars made here differ in name and cut size,
        // which gives the sort test one clear order.
        bar.feedWidth = 2550000;
        bar.rightMargin = 75000;
        bar.cutSize = cut;
        bar.columns = 2;
        return bar;
    }
    void AddBar(platform::DialogDriver& d, const CString& name, const CString& width, const CString& cut)
    {
        // Moving the focus to the margin makes the width field lose it, so the dialog can check
        // and correct the typed width before the other fields are filled.
        d.Type(IB::kName, name).Type(IB::kFeedWidth, width).Focus(IB::kMargin);
        // Entry 1 of the columns list is the second one and stands for 2 columns.
        d.Type(IB::kMargin, u"0.25").Type(IB::kCutSize, cut).Select(IB::kColumns, 1);
        d.Click(IB::kAdd);
    }
    std::vector<InstasetBar> inch_, metric_;
    // The session is built on this host, so the host has to be declared first; members are
    // destroyed in reverse order, and the host then outlives the session.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(InstasetBarsDialog, AddedBarsAreWrittenOnOkWithTheirColumnCount)
{
    IB dialog(doc());
    dialog.InchBars = &inch_;
    dialog.MetricBars = &metric_;
    ui_.OnDialog(IB::IDD, [&](platform::DialogDriver& d) {
        d.Click(IB::kAdd);  // no name yet
        AddBar(d, u"Business Card", u"14", u"2");
        // 14 in is cut down to 13 in, which is the 3900000 in the file below.
        EXPECT_EQ(d.Text(IB::kFeedWidth), u"13") << "wider than the cutter takes";
        // Checked after the bar was added, so it does not touch that bar: its line is written with
        // a plain 1 and no star.
        d.Check(IB::kStandard);
        d.Click(IDOK);
    });
    // Two answers for two messages, in the order they come up: the missing name, then the width
    // that was too large.
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(inch_.size(), 1u);
    EXPECT_EQ(inch_[0].columns, 2u);
    const auto written = platform::ReadFileBytes(platform::FromOsPath(Path("InstasetBarTable.tbl")));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, "1,'Business Card',3900000,75000,600000,2\r\n");
    EXPECT_EQ(ui_.MessageBoxes().at(0).request.text, u"Bar name must be defined");
    EXPECT_EQ(ui_.MessageBoxes().at(1).request.text, u"Paper width too large, changed to maximum permitted");
}

TEST_F(InstasetBarsDialog, SortingKeepsRowsAndBarsTogether)
{
    inch_ = {Bar(u"Small", 300000), Bar(u"Large", 900000), Bar(u"Medium", 600000)};
    IB dialog(doc());
    dialog.InchBars = &inch_;
    dialog.MetricBars = &metric_;
    ui_.OnDialog(IB::IDD, [&](platform::DialogDriver& d) {
        // The second click on the same header reverses the order to Small, Medium, Large, so row 2
        // is then the 900000 bar.
        d.ClickColumn(IB::kList, 3);  // Cut Size: descending first
        auto& list = static_cast<CListCtrl&>(d.Control(IB::kList));
        EXPECT_EQ(list.GetItemText(0, 0), u"Large");
        d.ClickColumn(IB::kList, 3);
        EXPECT_EQ(list.GetItemText(0, 0), u"Small");
        // The row clicked is the bar updated.
        d.ClickRow(IB::kList, 2);
        EXPECT_EQ(d.Text(IB::kName), u"Large");
        d.Type(IB::kName, u"Largest");
        d.Click(IB::kUpdate);
        d.Click(IDCANCEL);
    });
    // The update left a change behind, so cancelling asks one question; Yes lets the dialog close.
    ui_.AnswerMessageBox(IDYES);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Bars is sorted along with the rows, so the renamed bar is found at index 2. The caller's
    // vector keeps its own order, with Large still at index 1.
    EXPECT_EQ(CString(dialog.Bars[2].name), u"Largest");
    EXPECT_EQ(dialog.Bars[2].cutSize, 900000);
    EXPECT_EQ(CString(inch_[1].name), u"Large") << "Cancel keeps the program's list";
    EXPECT_FALSE(std::filesystem::exists(Path("InstasetBarTable.tbl")));
}

TEST_F(InstasetBarsDialog, SwitchingToMetricKeepsTheInchBarsAdded)
{
    IB dialog(doc());
    dialog.InchBars = &inch_;
    dialog.MetricBars = &metric_;
    ui_.OnDialog(IB::IDD, [&](platform::DialogDriver& d) {
        AddBar(d, u"Card", u"8.5", u"2");
        // The metric list starts empty, hence 0 rows after the switch; the inch bar has to
        // reappear when the box is cleared again.
        d.Check(IB::kMetric);
        EXPECT_EQ(d.Text(IB::kUnit), u"Millimeters");
        EXPECT_EQ(static_cast<CListCtrl&>(d.Control(IB::kList)).GetItemCount(), 0);
        d.Check(IB::kMetric, false);
        EXPECT_EQ(static_cast<CListCtrl&>(d.Control(IB::kList)).GetItemCount(), 1);
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(inch_.size(), 1u);
    // The change was made in the inch list before two switches of unit, and it still has to count
    // as a change when OK decides whether to write the file.
    EXPECT_TRUE(std::filesystem::exists(Path("InstasetBarTable.tbl"))) << "the bars added before the switch";
}

}  // namespace
