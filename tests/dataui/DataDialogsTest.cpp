/*
 * Drives the PCC table dialog and the channel dialog through scripted controls and checks the
 * rows, files and message boxes that result. Dialog scripts and message box answers are queued on
 * ui_ first, because DoModal runs the whole script before it returns. The PCC tests put real table
 * files in place, let the dialog load one by name, and compare its rows or the file written on OK.
 * The channel tests pass a table in with FillFromTable and take it back with StoreIntoTable, with
 * or without showing the dialog between the two.
 */
#include <gtest/gtest.h>

#include "dataui/CDataPCCTable.h"
#include "dataui/CDataVFUDlg.h"
#include "dataui/DataUiFixture.h"
#include "data/PCCTableFile.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using D = CDataPCCTable;

class PCCTableDialog : public DataUiFixture {
protected:
    void WriteTable(const std::string& file, std::initializer_list<PCC_table> rows)
    {
        OCArray<PCC_table> table;
        for (const PCC_table& row : rows)
            table.Add(row);
        WritePCCFile(&doc(), WidePath(file), &table);
    }
    static std::vector<int> Codes(const OCArray<PCC_table>& rows)
    {
        std::vector<int> codes;
        for (const PCC_table& row : rows)
            codes.push_back(row.code);
        return codes;
    }
};

TEST_F(PCCTableDialog, AddPlacesRowsByCodeAndOkSavesTheTable)
{
    WriteTable("T.PCC", {{1, 0, 32, 1}, {2, 0, 48, 1}});
    std::vector<CString> lines;
    ui_.OnDialog(D::IDD, [&](platform::DialogDriver& d) {
        // A backslash introduces a decimal character code, so this is character 200, listed as
        // U+00C8. Print is not selected, so the row comes out false.
        d.Type(D::IDC_PCC_CHARACTER, u"\\200").Type(D::IDC_PCC_PRESKIP, u"1").Type(D::IDC_PCC_POSTSKIP, u"0");
        d.Click(D::IDC_PCC_ADD);
        // The same code again replaces its row in place.
        d.Type(D::IDC_PCC_CHARACTER, u"0").Type(D::IDC_PCC_PRESKIP, u"Channel2").Select(D::IDC_PCC_PRINT, 1);
        d.Click(D::IDC_PCC_ADD);
        auto& list = static_cast<CListBox&>(d.Control(D::IDC_PCC_ROWS));
        for (int i = 0; i < list.GetCount(); ++i)
            lines.push_back(list.GetText(i));
        d.Click(IDOK);
    });
    CDataPCCTable dialog;
    dialog.m_tableName = u"t";
    dialog.m_owner = &doc();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The name typed in lower case comes back in upper case.
    EXPECT_EQ(dialog.m_tableName, u"T");
    // Code 200 sorts before 32 because it is ordered as a signed byte: 200 - 256 = -56. The file
    // shows the same value as an unsigned 32-bit number, 4294967296 - 56 = 4294967240.
    EXPECT_EQ(Codes(dialog.m_rows), (std::vector<int>{200, 32, 48}));
    EXPECT_EQ(dialog.m_rows[2], (PCC_table{-2, 0, 48, 1}));
    EXPECT_EQ(lines, (std::vector<CString>{u"\u00C8\t1\tfalse\t0", u" \t1\ttrue\t0", u"0\tChannel2\ttrue\t0"}));
    EXPECT_EQ(ReadBytes("T.PCC"),
              "; PCC Table: t.pcc\r\n;\r\n; Code,Pre-Skip,Print,Post-Skip\r\n"
              "4294967240,1,F,0\r\n32,1,T,0\r\n48,-2,T,0\r\n");
}

TEST_F(PCCTableDialog, AnEmptySkipDisablesAddAndUpdate)
{
    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) {
        // No row is added in this test. Typing into a field is enough for the dialog to count as
        // changed, which is why both OK and Cancel raise a message box.
        d.Type(D::IDC_PCC_POSTSKIP, u"");
        EXPECT_FALSE(d.IsEnabled(D::IDC_PCC_ADD));
        EXPECT_FALSE(d.IsEnabled(D::IDC_PCC_UPDATE));
        d.Type(D::IDC_PCC_POSTSKIP, u"Channel3");
        EXPECT_TRUE(d.IsEnabled(D::IDC_PCC_ADD));
        EXPECT_TRUE(d.IsEnabled(D::IDC_PCC_UPDATE));
        d.Click(IDOK);  // changed without a name: stays open
        d.Click(IDCANCEL);
    });
    // The answers are used in the order they are queued: the first closes the notice about the
    // missing name, the second agrees to discard the changes and lets Cancel end the dialog.
    ui_.AnswerMessageBox(IDOK);
    ui_.AnswerMessageBox(IDYES);
    CDataPCCTable dialog;
    dialog.m_owner = &doc();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
        "Name of PCC table is undefined; please provide before closing dialog box",
        "Discard changes made in dialog box?"}));
}

TEST_F(PCCTableDialog, DeleteKeyAndUpdateWorkOnTheSelectedRow)
{
    WriteTable("T.PCC", {{1, 0, 32, 1}, {2, 0, 48, 1}, {3, 0, 65, 1}});
    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) {
        d.Select(D::IDC_PCC_ROWS, 0);
        EXPECT_EQ(d.Text(D::IDC_PCC_CHARACTER), u" ");
        EXPECT_TRUE(d.IsEnabled(D::IDC_PCC_DELETE));
        d.PressKey(VK_DELETE);
        // Row 0, the blank, is gone, so the rows are now 48 and 65 and index 1 is the former third
        // row.
        d.Select(D::IDC_PCC_ROWS, 1);  // 65
        d.Type(D::IDC_PCC_CHARACTER, u"\\9").Type(D::IDC_PCC_PRESKIP, u"2");
        d.Click(D::IDC_PCC_UPDATE);
        d.Click(IDOK);
    });
    CDataPCCTable dialog;
    dialog.m_tableName = u"T";
    dialog.m_owner = &doc();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Updating 65 to code 9 also moves the row: it now sorts ahead of 48, so the edited row is
    // found at index 0.
    EXPECT_EQ(Codes(dialog.m_rows), (std::vector<int>{9, 48}));
    EXPECT_EQ(dialog.m_rows[0].preSkip, 2);
}

// Edits of one table are offered for saving under its own name before
// another table is read in its place.
TEST_F(PCCTableDialog, LeavingTheNameOfAChangedTableSavesItUnderItsOwnName)
{
    WriteTable("A.PCC", {{1, 0, 32, 1}});
    WriteTable("B.PCC", {{2, 0, 48, 1}});
    ui_.OnDialog(D::IDD, [](platform::DialogDriver& d) {
        d.Type(D::IDC_PCC_CHARACTER, u"C").Click(D::IDC_PCC_ADD);
        // Typing the new name does not load it yet. Moving the focus off the name field does, and
        // that is when the question about table A comes up.
        d.Type(D::IDC_PCC_TABLE, u"B").Focus(D::IDC_PCC_ROWS);
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDYES);
    CDataPCCTable dialog;
    dialog.m_tableName = u"A";
    dialog.m_owner = &doc();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"PCC table A has been modified. Should table be saved?"});
    EXPECT_EQ(dialog.m_tableName, u"B");
    EXPECT_EQ(Codes(dialog.m_rows), std::vector<int>{48});
    CString a = u"A";
    OCArray<PCC_table> saved;
    // The dialog's rows now belong to B, so the saved edit of A can only be seen by reading its
    // file again. The added C is code 67.
    ASSERT_TRUE(ReadPCCFile(a, &doc(), saved));
    EXPECT_EQ(Codes(saved), (std::vector<int>{32, 67}));
}

class ChannelDialog : public DataUiFixture {
protected:
    // Lines are paired with kVfuChannels by position, so the list must not be longer than that
    // array.
    static OCArray<vfuEntry> Table(std::initializer_list<int32_t> lines)
    {
        OCArray<vfuEntry> table;
        size_t i = 0;
        for (const int32_t line : lines)
            table.Add(vfuEntry{kVfuChannels[i++], line});
        return table;
    }
};

TEST_F(ChannelDialog, ShowsAndStoresTheChannelTable)
{
    // The sign of a line carries the new-page mark: -60 is shown as the text 60 with its box
    // checked. A line of 0 means undefined and is shown as an empty text.
    const OCArray<vfuEntry> table = Table({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, -60});
    ui_.OnDialog(CDataVFUDlg::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(2414), u"5");
        EXPECT_EQ(d.Text(2421), u"60");
        EXPECT_EQ(static_cast<CButton&>(d.Control(2436)).GetCheck(), 1);
        EXPECT_EQ(d.Text(2415), u"");
        d.Click(IDOK);
    });
    CDataVFUDlg dialog;
    dialog.FillFromTable(table);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    OCArray<vfuEntry> stored = table;
    dialog.StoreIntoTable(stored);
    ASSERT_EQ(stored.GetSize(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(stored[i], table[i]);
}

TEST_F(ChannelDialog, TablesAreRebuiltOrEmptiedByTheTexts)
{
    // A table of another length shows nothing and is rebuilt from what is typed.
    OCArray<vfuEntry> table = Table({7, 8, 9});
    CDataVFUDlg dialog;
    dialog.FillFromTable(table);
    for (const CString& text : dialog.m_lineTexts)
        EXPECT_TRUE(text.empty());
    dialog.m_lineTexts[3] = u"20";
    dialog.StoreIntoTable(table);
    ASSERT_EQ(table.GetSize(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(table[i], (vfuEntry{kVfuChannels[static_cast<size_t>(i)], i == 3 ? 20 : 0}));

    // Clearing every text empties it.
    CDataVFUDlg cleared;
    cleared.FillFromTable(table);
    // This table has the full eleven entries, so its 20 was loaded into the text. With that text
    // gone no line is left, and the table ends with no entries instead of eleven zeros.
    cleared.m_lineTexts[3].clear();
    cleared.StoreIntoTable(table);
    EXPECT_EQ(table.GetSize(), 0);
}

TEST_F(ChannelDialog, NewPageNeedsALineNumber)
{
    ui_.OnDialog(CDataVFUDlg::IDD, [](platform::DialogDriver& d) {
        // The first OK is refused because the box is checked while its line text is empty. The
        // dialog stays open, so the script can supply 12 and press OK again.
        d.Check(2431).Click(IDOK);
        d.Type(2418, u"12").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    CDataVFUDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"One or more line numbers have not been defined"});
    OCArray<vfuEntry> table;
    dialog.StoreIntoTable(table);
    // Storing into an empty table builds it. The checked box turns the typed 12 into -12.
    EXPECT_EQ(table[5].line, -12);
}

}  // namespace
