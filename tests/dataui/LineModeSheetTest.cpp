// "Line-Mode Parameters Edit": the line-data definition of a form edited on
// its two pages and stored back, or the data removed.

#include <gtest/gtest.h>

#include <functional>

#include "model/DataFileState.h"
#include "dataui/CDataEditPropSheet.h"
#include "dataui/CDataFileInfo.h"
#include "dataui/CDataVFUDlg.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

using Line = CDataEditLine;
using Options = CDataEditLineSub;

// A form with line data of 132 characters by 66 lines, three field rows and one user PCC table.
// Tests change Definition(), call Edit with a script and read the form afterwards. The form lives
// as long as the test, so a second Edit starts from what the first one stored.
class LineModeSheet : public DataUiFixture {
protected:
    LineModeSheet()
    {
        DataFileState& data = form_.DataState;
        data.dataFileName = u"statement.txt";
        Definition().isLineData = 1;
        Definition().lineLength = 132;
        Definition().linesPerPage = 66;
        AddRow("EntireRecord", false);
        AddRow("ACCOUNT", true);
        AddRow("TOTAL", true);
        // Gives the PCC list one user table besides the built-in ones; it is listed under its file
        // name without the extension.
        WriteBytes("Statement.pcc", "; PCC Table: statement\r\n;\r\n; Code,Pre-Skip,Print,Post-Skip\r\n49,0,T,0\r\n");
    }

    DataDefinition& Definition() { return form_.DataState.settings.definition; }

    void AddRow(const char* name, bool searchArea)
    {
        dataTable row;
        SetRowName(row, name);
        row.isSearchArea = searchArea ? 1 : 0;
        // The same as linesPerPage above, so a row that follows a new page length can be told from
        // one that does not.
        row.current = 66;
        form_.DataState.fields.rows.Add(row);
    }

    // Runs the sheet over the form; `nested` scripts the dialogs it opens,
    // the answers go to the boxes it shows.
    int Edit(std::function<void(platform::SheetDriver&)> script, std::initializer_list<int> answers = {},
             const std::function<void()>& nested = {})
    {
        // Scripts and answers are all queued before DoModal, which does not return until the sheet
        // has closed.
        ui_.OnSheet(std::move(script));
        if (nested)
            nested();
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        CDataEditPropSheet sheet;
        FillLineModeSettings(sheet, Definition(), form_.DataState.dataFileName, form_);
        const int result = sheet.DoModal();
        // Called for every result, not just IDOK; the result tells it whether to store the values,
        // drop them or remove the data.
        StoreLineModeSettings(form_, sheet, result);
        return result;
    }

    CDravikDoc form_;
};

// Settings before, what the user does on the first page, settings after.
TEST_F(LineModeSheet, BreakTypesStoreTheirValues)
{
    // One run of the sheet: before prepares the definition, input acts on the first page and
    // checks what it shows, and after checks what was stored.
    struct Case {
        const char* name;
        std::function<void(DataDefinition&)> before;
        std::function<void(platform::DialogDriver&)> input;
        std::function<void(const DataDefinition&)> after;
    };
    const Case cases[] = {
        {"ascii shown and typed", [](DataDefinition& d) { d.breakMode = kBreakAsciiValue; d.breakChar = '#'; },
         [](platform::DialogDriver& p) {
             EXPECT_EQ(p.Text(Line::kAsciiEdit), u"#");
             p.Type(Line::kAsciiEdit, u"\\124");
         },
         [](const DataDefinition& d) { EXPECT_EQ(d.breakChar, '|'); }},
        {"text to channel 1", [](DataDefinition& d) { d.breakMode = kBreakText; d.breakText = u"PAGE"; },
         [](platform::DialogDriver& p) {
             EXPECT_EQ(p.Text(Line::kBreakTextEdit), u"PAGE");
             // The channel shares breakText with the text break, so the stored "PAGE" is replaced
             // by "1".
             p.Click(Line::kBreakRadios[kBreakChannel1]).Type(Line::kChannelEdit, u"1");
         },
         [](const DataDefinition& d) {
             EXPECT_EQ(d.breakMode, kBreakChannel1);
             EXPECT_EQ(d.breakText, u"1");
         }},
        {"a user's pcc table chosen", [](DataDefinition& d) { d.breakMode = kBreakFixed; },
         [](platform::DialogDriver& p) {
             // The table list opens up only once its own break type is chosen.
             EXPECT_FALSE(p.IsEnabled(Line::kPccCombo));
             p.Click(Line::kBreakRadios[kBreakPcc]);
             const auto& tables = dynamic_cast<CComboBox&>(p.Control(Line::kPccCombo));
             std::vector<CString> listed;
             for (int i = 0; i < tables.GetCount(); ++i)
                 listed.push_back(tables.GetLBText(i));
             // The user's table comes after the built-in ones, which are listed even though the
             // fixture writes just one file.
             EXPECT_EQ(listed, (std::vector<CString>{u"ANSI", u"IBM1403", u"IBM1403A", u"Statement"}));
             p.Select(Line::kPccCombo, u"Statement");
         },
         [](const DataDefinition& d) {
             EXPECT_EQ(d.breakMode, kBreakPcc);
             EXPECT_EQ(d.pccTableName, u"Statement");
         }},
        {"condition on a search area", [](DataDefinition& d) { d.breakMode = kBreakFixed; },
         [](platform::DialogDriver& p) {
             p.Click(Line::kBreakRadios[kBreakCondition]);
             // Choosing the condition type shows ACCOUNT at once. EntireRecord is the first row,
             // but it is not a search area.
             EXPECT_EQ(p.Text(Line::kConditionFieldCombo), u"ACCOUNT");
             p.Select(Line::kConditionFieldCombo, u"TOTAL").Type(Line::kConditionValueEdit, u"0");
             // "changed" compares with no value, so the value edit is disabled. The "0" typed
             // before that is still stored, as the check on breakValue shows.
             p.Select(Line::kConditionOperatorCombo, u"changed");
             EXPECT_FALSE(p.IsEnabled(Line::kConditionValueEdit));
         },
         [](const DataDefinition& d) {
             EXPECT_EQ(d.breakMode, kBreakCondition);
             EXPECT_EQ(d.breakText, u"TOTAL");
             EXPECT_EQ(d.breakValue, u"0");
             EXPECT_EQ(d.breakOperator, Line::kOperatorChanged);
         }},
        {"sizes and fixed records", [](DataDefinition& d) { d.breakMode = kBreakFixed; },
         [](platform::DialogDriver& p) {
             // The new length of 72 is also what the search area rows are checked against after
             // the loop.
             p.Type(Line::kCharactersEdit, u"80").Type(Line::kLinesEdit, u"72").Click(Line::kFixedRecordCheck);
         },
         [](const DataDefinition& d) {
             EXPECT_EQ(d.lineLength, 80);
             EXPECT_EQ(d.linesPerPage, 72);
             EXPECT_EQ(d.fixedRecordLength, 1);
         }},
    };
    // All cases run over the same form, so each starts from what the earlier ones stored; before
    // sets just the fields its case depends on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(Definition());
        // A sheet that does not end with OK stops the test here, since the checks in after would
        // then read values that were not stored.
        ASSERT_EQ(Edit([&](platform::SheetDriver& s) {
            platform::DialogDriver page = s.Page();
            c.input(page);
            s.Ok();
        }), IDOK);
        c.after(Definition());
    }
    // A new page length is the end line of every search area.
    const auto& rows = form_.DataState.fields.rows;
    // EntireRecord is not a search area and keeps 66, while ACCOUNT and TOTAL move from 66 to 72.
    EXPECT_EQ(rows[0].current, 66);
    EXPECT_EQ(rows[1].current, 72);
    EXPECT_EQ(rows[2].current, 72);
}

// The pages react to the chosen break type at once, before anything is stored. The edit is read
// for text, then PCC, then text again, to show that it is enabled again as well as disabled.
TEST_F(LineModeSheet, LinesPerPageFollowTheBreakType)
{
    Definition().breakMode = kBreakText;
    Definition().breakText = u"PAGE";
    std::vector<bool> enabled;
    Edit([&](platform::SheetDriver& s) {
        platform::DialogDriver page = s.Page();
        enabled.push_back(page.IsEnabled(Line::kLinesEdit));
        page.Click(Line::kBreakRadios[kBreakPcc]);
        enabled.push_back(page.IsEnabled(Line::kLinesEdit));
        page.Click(Line::kBreakRadios[kBreakText]);
        enabled.push_back(page.IsEnabled(Line::kLinesEdit));
        // Page Options searches no line for fixed-length records.
        page.Click(Line::kBreakRadios[kBreakFixed]);
        // The second page must know the type just clicked on the first, although the definition
        // still holds the text break until OK.
        s.SelectTab(1);
        enabled.push_back(s.Page().IsEnabled(Options::kPortionCombo));
        s.Ok();
    });
    // The first three values are the lines edit for text, PCC and text; the last is the portion
    // list for fixed-length records.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Definition().breakMode, kBreakFixed);
}

// An emptied break value is refused and the previous one comes back;
// "\12" or "END" when there was none.
TEST_F(LineModeSheet, EmptyBreakValuesArePutBack)
{
    struct Case {
        int type;
        const char16_t* before;
        UINT edit;
        const char16_t* putBack;
    };
    // Each case gives the type, the stored text, the edit to empty and the text expected back. The
    // first takes its value from breakChar, so 12 comes back as "\12"; the second has its own
    // "TOTAL"; the third has nothing stored and gets "END".
    for (const Case& c : {Case{kBreakAsciiValue, u"", Line::kAsciiEdit, u"\\12"},
                          Case{kBreakText, u"TOTAL", Line::kBreakTextEdit, u"TOTAL"},
                          Case{kBreakChannel1, u"", Line::kChannelEdit, u"END"}}) {
        Definition().breakMode = c.type;
        Definition().breakText = c.before;
        Definition().breakChar = 12;
        CString shown;
        Edit([&](platform::SheetDriver& s) {
            // The value is checked when the edit loses the focus, so the script moves to another
            // edit after emptying it. The text is read only after that.
            s.Page().Type(c.edit, u"").Focus(Line::kCharactersEdit);
            shown = s.Page().Text(c.edit);
            s.Ok();
        }, {IDOK});
        EXPECT_EQ(shown, c.putBack) << c.type;
    }
    // One box for each case: the value put back is valid, so the OK that follows does not ask
    // again.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(3, "Data record break value must be specified"));
}

// A prefix takes the columns of the whole record: its field and boxes go,
// after the user agreed.
TEST_F(LineModeSheet, PrefixRemovesTheEntireRecordFieldOnlyWhenAgreed)
{
    // One box refers to the entire record and one to ACCOUNT, so the count below shows that only
    // the first kind is removed.
    form_.AddNewDataBox(0)->fieldReference = u"$$EntireRecord.";
    form_.AddNewDataBox(0)->fieldReference = u"$$ACCOUNT.";
    // No comes first because it must leave the form untouched, which lets Yes start from the same
    // two boxes.
    for (const int answer : {IDNO, IDYES}) {
        Edit([&](platform::SheetDriver& s) {
            platform::DialogDriver page = s.Page();
            page.Click(Line::kPrefixCheck);
            if (answer == IDYES)
                page.Type(Line::kPrefixStartEdit, u"2").Type(Line::kPrefixLengthEdit, u"3");
            s.Ok();
        }, {answer});
        // No also turns the prefix itself off again, as a prefix and the entire-record field do
        // not go together.
        EXPECT_EQ(Definition().prefixOn, answer == IDYES ? 1 : 0);
        EXPECT_EQ(form_.ListOf<CFormDataBox>().Objects().size(), answer == IDYES ? 1u : 2u);
    }
    EXPECT_EQ(Definition().prefixStart, 2);
    EXPECT_EQ(Definition().prefixLength, 3);
    // The row is removed along with its box, so ACCOUNT moves up from index 1 to 0.
    EXPECT_EQ(RowName(form_.DataState.fields.rows[0]), "ACCOUNT");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, "'EntireRecord' fields will be removed.  Continue?"));
}

// "Remove Data..." is its own result, never an OK that stores the values.
TEST_F(LineModeSheet, RemoveDataDetachesTheDataInsteadOfStoring)
{
    // The button closes the sheet with the same result for both answers; the answer decides only
    // whether the data goes.
    for (const int answer : {IDNO, IDYES}) {
        const int result = Edit([](platform::SheetDriver& s) {
            // A pending edit on the other page, to show that it is dropped: lineLength stays at
            // 132 after both rounds.
            s.Page().Type(Line::kCharactersEdit, u"90");
            s.SelectTab(1);
            s.Page().Click(Options::kRemoveDataButton);
        }, {answer});
        EXPECT_EQ(result, CDataEditPropSheet::kRemoveDataResult);
        EXPECT_EQ(Definition().lineLength, 132);
    }
    // Checked after the second round, where Yes detached the file and marked the form as modified.
    EXPECT_EQ(form_.DataState.dataFileName, u"");
    EXPECT_TRUE(form_.IsModified());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, "Remove data from current page?"));
}

// Cancel after a change asks; No keeps the sheet open, and nothing is
// stored after Yes. Going from page to page changes nothing.
TEST_F(LineModeSheet, CancelAsksBeforeDroppingChanges)
{
    Definition().breakMode = kBreakText;
    Definition().breakText = u"PAGE";
    EXPECT_EQ(Edit([](platform::SheetDriver& s) {
        // Each switch moves values between pages and controls, which must not count as a change.
        // No answer is queued, and the empty box list proves that Cancel did not ask.
        s.SelectTab(1).SelectTab(0).SelectTab(1);
        s.Cancel();
    }), IDCANCEL);
    EXPECT_TRUE(BoxTexts().empty());

    bool stillOpen = false;
    const int result = Edit([&](platform::SheetDriver& s) {
        s.SelectTab(1);
        s.Page().Check(Options::kOverprintCheck);
        s.Cancel();
        // Read between the two cancels: the first was answered No, so the sheet must still be
        // running for the second, answered Yes.
        stillOpen = !s.Sheet().IsEnded();
        s.Cancel();
    }, {IDNO, IDYES});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);
    // The checked overprint box was on the page only and goes with the cancelled sheet.
    EXPECT_EQ(Definition().overprint, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, "Discard changes made in dialog box?"));
}

// Both dialogs open on top of the running sheet, so their scripts are handed to Edit as the nested
// part. Channels is closed with OK and its values reach the definition with the sheet's OK; file
// information only shows the name and is cancelled.
TEST_F(LineModeSheet, ChannelsAndFileInfoOpenFromThePage)
{
    Definition().breakMode = kBreakPcc;
    CString infoName;
    ASSERT_EQ(Edit([](platform::SheetDriver& s) {
        s.Page().Click(Line::kSetVfusButton).Click(Line::kFileInfoButton);
        s.Ok();
    }, {}, [&] {
        ui_.OnDialog(CDataVFUDlg::IDD, [](platform::DialogDriver& d) {
            d.Type(CDataVFUDlg::kLineIds[0], u"12").Click(IDOK);
        });
        ui_.OnDialog(CDataFileInfo::IDD, [&](platform::DialogDriver& d) {
            infoName = d.Text(CDataFileInfo::kNameEdit);
            d.Click(IDCANCEL);
        });
    }), IDOK);
    EXPECT_EQ(infoName, u"statement.txt");
    // One typed line is enough to store an entry for every channel; the entry at index 0 belongs
    // to the edit kLineIds[0].
    ASSERT_EQ(Definition().vfuTable.GetSize(), CDataVFUDlg::kChannels);
    EXPECT_EQ(Definition().vfuTable[0].line, 12);
}

}  // namespace
