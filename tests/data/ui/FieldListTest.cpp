// "Choose Field/Variable" driven as a user would: choosing, finding,
// sorting and moving with the keys.

#include <gtest/gtest.h>

#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "data/ui/CFieldList.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "workspace/Workspace.h"

namespace {

using L = CFieldList;

// Opens the field list dialog on a form with three data fields and a counter, and plays clicks,
// typing and key presses into it. Run queues a script, shows the dialog modally and returns the
// chosen name, so expectations on the open dialog sit inside the script and those on the result
// come after it. Row numbers in the scripts follow the order in which the fixture adds the rows,
// Name, City, Abbey, Var001, until a header click sorts them.
class FieldListTest : public DataUiFixture {
protected:
    FieldListTest()
    {
        form_.InitDefaults(&frame_, 1);
        form_.DataState.dataFileName = u"people.csv";
        for (const char* name : {"Name", "City", "Abbey"}) {
            dataTable row;
            SetRowName(row, name);
            row.isDataField = 1;
            form_.DataState.fields.rows.Add(row);
        }
        dataTable counter;
        SetRowName(counter, "Var001");
        counter.isVariable = 1;
        // Start 1 and increment 1 are what the dialog later shows as "[1x1]".
        counter.start = 1;
        counter.increment = 1;
        form_.DataState.fields.rows.Add(counter);
    }

    // The control is fetched anew at each use and dereferenced unchecked, so it works only while a
    // script has the dialog open.
    static CListCtrl& List(platform::DialogDriver& d) { return *d.Dialog().GetDlgItemAs<CListCtrl>(L::kList); }
    static std::vector<CString> Names(platform::DialogDriver& d)
    {
        std::vector<CString> names;
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            names.push_back(List(d).GetItemText(i, 0));
        return names;
    }
    // Starting from -1 searches from the top; the result is the first selected row, or -1 if there
    // is none.
    static int Selected(platform::DialogDriver& d) { return List(d).GetNextItem(-1, LVNI_SELECTED); }

    // Runs the dialog with the script; the name chosen after OK.
    CString Run(const std::function<void(platform::DialogDriver&)>& script)
    {
        // DoModal plays the script, so it has to be queued before the dialog is shown.
        ui_.OnDialog(L::IDD, script);
        CFieldList dialog;
        dialog.document = &form_;
        // The marker keeps a cancelled dialog apart from one closed with OK and nothing chosen,
        // which gives an empty name.
        return dialog.DoModal() == IDOK ? dialog.chosenName : CString(u"<cancelled>");
    }

    CDravikDoc form_;
};

TEST_F(FieldListTest, ChoosingShowsTheKindWithItsRange)
{
    const CString chosen = Run([](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(L::kItemType), u"\u00ABNo item selected\u00BB");
        // Row 3 is the counter. The later click on row 1 replaces this choice, so OK returns City.
        d.ClickRow(L::kList, 3);
        EXPECT_EQ(d.Text(L::kItemType), u"Incrementing Variable [1x1]");
        EXPECT_FALSE(d.Text(L::kDescription).empty());
        d.ClickRow(L::kList, 1);
        // Only the first ten characters, the length of "Data Field", are compared; the rest of the
        // text is left open.
        EXPECT_EQ(d.Text(L::kItemType).substr(0, 10), u"Data Field");
        d.Click(IDOK);
    });
    EXPECT_EQ(chosen, u"City");
}

TEST_F(FieldListTest, FindWrapsFromBehindTheLastMatchAndDeselectsOnAMiss)
{
    Run([](platform::DialogDriver& d) {
        // The match may lie inside a name: "a" stops at Name in row 0.
        d.Type(L::kFindText, u"a");
        EXPECT_EQ(Selected(d), 0) << "Name";
        // Case is ignored, as "ab" finds Abbey.
        d.Type(L::kFindText, u"ab");
        EXPECT_EQ(Selected(d), 2) << "Abbey, found behind Name";
        EXPECT_FALSE(d.IsEnabled(IDOK)) << "a find does not choose";
        d.Type(L::kFindText, u"zz");
        // A miss clears the selection left by the find before it.
        EXPECT_EQ(Selected(d), -1);
        // Searching the contents column: every value here is empty.
        d.Check(L::kSearchContents);
        // Name exists in the first column, so a miss here shows that only the contents are
        // searched.
        d.Type(L::kFindText, u"Name");
        EXPECT_EQ(Selected(d), -1);
        d.Click(IDCANCEL);
    });
}

TEST_F(FieldListTest, HeaderClicksSortDescendingThenAscendingAndKeepTheChosenItem)
{
    Run([](platform::DialogDriver& d) {
        d.ClickRow(L::kList, 1);  // City
        // The first click on a header sorts descending, the second turns the order round.
        d.ClickColumn(L::kList, 0);
        EXPECT_EQ(Names(d), (std::vector<CString>{u"Var001", u"Name", u"City", u"Abbey"}));
        d.ClickColumn(L::kList, 0);
        EXPECT_EQ(Names(d), (std::vector<CString>{u"Abbey", u"City", u"Name", u"Var001"}));
        // The kind shown is the clicked item's own row after a sort.
        d.ClickRow(L::kList, 3);
        EXPECT_EQ(d.Text(L::kItemType), u"Incrementing Variable [1x1]");
        d.Click(IDCANCEL);
    });
}

TEST_F(FieldListTest, ClosingEmptiesTheListAndKeepsTheChosenName)
{
    for (const int button : {IDOK, IDCANCEL}) {
        // The button is captured by value; the script plays inside Run, once for each way of
        // closing.
        const CString chosen = Run([button](platform::DialogDriver& d) {
            d.ClickRow(L::kList, 2);
            d.Click(button);
            // The list is already empty while the script still runs, so the name has to be kept
            // apart from the list to survive OK.
            EXPECT_EQ(List(d).GetItemCount(), 0);
        });
        EXPECT_EQ(chosen, button == IDOK ? CString(u"Abbey") : CString(u"<cancelled>"));
    }
}

TEST_F(FieldListTest, SystemVariablesAreBlueAndKeepTheirColourThroughASort)
{
    dataTable system;
    SetRowName(system, "PGCOUNT");
    // The row carries only the system flag and is neither a data field nor a variable. It
    // therefore stays hidden at first: four rows, then five after the switch.
    system.flags = kRowSystemVariable;
    form_.DataState.fields.rows.Add(system);
    Run([](platform::DialogDriver& d) {
        EXPECT_EQ(List(d).GetItemCount(), 4);
        d.Click(L::kShowSystemVariables);
        // Fatal, because the steps below rely on the fifth row being there.
        ASSERT_EQ(List(d).GetItemCount(), 5);
        d.ClickColumn(L::kList, 0);
        d.ClickColumn(L::kList, 0);  // ascending: PGCOUNT sorts between Name and Var001
        ASSERT_EQ(Names(d), (std::vector<CString>{u"Abbey", u"City", u"Name", u"PGCOUNT", u"Var001"}));
        // PGCOUNT was added to the form last but sorts to row 3, so the blue has to move with the
        // item and not stay at a position.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(List(d).GetItemTextColor(i), i == 3 ? RGB(0, 0, 255) : RGB(0, 0, 0)) << i;
        d.Click(IDCANCEL);
    });
}

TEST_F(FieldListTest, ArrowKeysChooseTheNeighbourAndMovingPastTheEndChoosesNothing)
{
    const CString chosen = Run([](platform::DialogDriver& d) {
        // The list needs the focus before the key press; Down then moves the choice from row 0 to
        // row 1, City.
        d.ClickRow(L::kList, 0).Focus(L::kList).PressKey(VK_DOWN);
        EXPECT_EQ(d.Text(L::kItemType).substr(0, 10), u"Data Field");
        d.Click(IDOK);
    });
    EXPECT_EQ(chosen, u"City");
    const CString none = Run([](platform::DialogDriver& d) {
        // Up from row 0 leaves the list. The result is an empty name and not "<cancelled>", so OK
        // still closed the dialog.
        d.ClickRow(L::kList, 0).Focus(L::kList).PressKey(VK_UP);
        d.Click(IDOK);
    });
    EXPECT_EQ(none, u"");
}

// The list takes the data pane's face at 7.5 points (Arial when the pane has
// none), and filling it leaves the document's barcode switch as it was.
TEST_F(FieldListTest, ListUsesTheDataPaneFaceAndRestoresTheBarcodeSwitch)
{
    // The workspace is reached through a global accessor, so the pane's face is saved here and put
    // back after the loop.
    Workspace& ws = *GetWorkspace();
    const CString face = ws.m_DataFontName2;
    // 7.5 points are 7.5/72 inch, or 15/144: at 96 dots per inch this gives -1440 / 144 = -10. The
    // minus sign asks for a character height and not a cell height.
    const int height = -15 * CDC().GetDeviceCaps(LOGPIXELSY) / 144;
    for (const char16_t* paneFace : {u"Verdana", u""}) {
        ws.m_DataFontName2 = paneFace;
        Run([&](platform::DialogDriver& d) {
            const LOGFONTW* font = List(d).GetFontSpec();
            ASSERT_NE(font, nullptr);
            // An empty face has a zero as its first character, which selects the Arial branch.
            EXPECT_EQ(CString(font->lfFaceName), *paneFace ? CString(paneFace) : CString(u"Arial"));
            EXPECT_EQ(font->lfHeight, height);
            d.Click(IDCANCEL);
        });
    }
    ws.m_DataFontName2 = face;
    // The switch is tested from both sides: it was clear before the runs above and still is, then
    // it is set and has to survive another run.
    EXPECT_EQ(form_.DocumentFlags & kDocQuietBarcodeEncoder, 0u);
    form_.DocumentFlags |= kDocQuietBarcodeEncoder;
    Run([](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_NE(form_.DocumentFlags & kDocQuietBarcodeEncoder, 0u);
}

}  // namespace
