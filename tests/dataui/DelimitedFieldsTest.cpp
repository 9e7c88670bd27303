/*
 * Drives the delimited-fields dialog from scripts and checks what it leaves behind. A test gives
 * Run a row, a script and the answers for the message boxes; the script fills in and closes the
 * dialog while DefineDelimitedFields is running. The results are then read from rows_ and
 * records_, which the call changes in place, and from the boxes the host has recorded. The test of
 * the empty data file makes the call itself, without a script.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/dataTable.h"
#include "dataui/CDataDelimFieldsDlg.h"
#include "dataui/DataUiFixture.h"
#include "dataui/DefineDelimitedFields.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using FieldsDialog = CDataDelimFieldsDlg;
using Script = std::function<void(platform::DialogDriver&, FieldsDialog&)>;

class DelimitedFields : public DataUiFixture {
protected:
    DelimitedFields()
    {
        WriteBytes("lines.txt", "NAME\r\nSTREET\r\nSmith;Main St;Paris;75001\r\n");
        form_.DataState.dataFileName = WidePath("lines.txt");
        // This length comes back as the increment of the rows written.
        form_.DataSettings.definition.lineLength = 132;
    }

    // The answers go to the boxes the dialog shows, in order.
    bool Run(const dataTable& row, Script script, std::initializer_list<int> answers = {})
    {
        // Script and answers must be registered before the call, because the dialog opens and ends
        // inside it.
        ui_.OnDialog(FieldsDialog::IDD, [script](platform::DialogDriver& d) {
            // The cast is unchecked; it holds because the script is registered under this dialog's
            // own IDD.
            script(d, static_cast<FieldsDialog&>(d.Dialog()));
        });
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        return DefineDelimitedFields(form_, records_, rows_, row, u"");
    }

    // The default flag marks the row as a piece of a delimited line; pass 0 for a row that an edit
    // has to leave alone.
    static dataTable Row(const char* name, uint32_t flags = kRowDelimitedLineField)
    {
        dataTable row;
        platform::CopyToField(row.name, name);
        row.flags = flags;
        return row;
    }

    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < rows_.GetSize(); ++i)
            names.emplace_back(rows_[i].name);
        return names;
    }

    CDravikDoc form_;
    // Both lists keep their contents from one Run to the next within a test.
    std::vector<delimited_record> records_;
    OCArray<dataTable> rows_;
};

// Appends behind the names already there. The position moves on even when a name is refused: if
// only the first of six is taken, the last is still offered at position 5.
void AddNames(FieldsDialog& dialog, std::initializer_list<const char16_t*> names)
{
    int position = static_cast<int>(dialog.m_fieldNames.size());
    for (const char16_t* name : names)
        dialog.AddName(position++, name);
}

// ADDR on line 3 cut at ";" into Street, City and Zip: one row a piece.
TEST_F(DelimitedFields, ANewRecordWritesOneRowAPiece)
{
    const bool rewritten = Run(Row("ADDR"), [](platform::DialogDriver& d, FieldsDialog& dialog) {
        d.Type(FieldsDialog::kRecordNameEdit, u"ADDR");
        d.Type(FieldsDialog::kLineEdit, u"3");
        d.Click(2591);  // Semi-Colon
        AddNames(dialog, {u"Street", u"City", u"Zip"});
        d.Click(IDOK);
    });
    ASSERT_TRUE(rewritten);
    // The data line has four parts, but the names decide the number of rows, so three come.
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Street", "City", "Zip"}));
    for (int i = 0; i < 3; ++i) {
        const dataTable& row = rows_[i];
        // Field numbers count from 1: Street is 1, City 2 and Zip 3.
        EXPECT_EQ(row.extractFieldNumber, i + 1);
        EXPECT_EQ(row.flags, kRowDelimitedLineField);
        EXPECT_EQ(row.width, 3);
        EXPECT_EQ(row.current, 3);
        EXPECT_EQ(row.increment, 132);
        EXPECT_STREQ(row.extractSeparator, ";");
        EXPECT_EQ(row.extractMode, 2);
        EXPECT_EQ(row.isDataField, 1);
    }
    // The record joins the working list, so that its rows can be edited later.
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_STREQ(records_[0].name, "ADDR");
    // The flag holds the delimiter character itself, not a set of bits.
    EXPECT_EQ(records_[0].flag, ';');
}

// Digits after a backslash are read as a decimal code, unlike in C++: 124 is "|" and 12 is a form
// feed, where octal 12 would be a line feed. "\t" gives a tab, and a plain character stands for
// itself.
TEST_F(DelimitedFields, OtherTextsGiveTheirCharacter)
{
    struct Case {
        const char16_t* text;
        char expected;
    };
    for (const Case& c : {Case{u"\\124", '|'}, Case{u"#", '#'}, Case{u"\\t", '\t'}, Case{u"\\12", '\f'}}) {
        // Each case reuses the names REC and A and expects exactly one record, so it must start
        // with empty lists.
        records_.clear();
        rows_.RemoveAll();
        Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog& dialog) {
            d.Type(FieldsDialog::kRecordNameEdit, u"REC");
            d.Click(FieldsDialog::kOtherRadio);
            d.Type(FieldsDialog::kOtherEdit, c.text);
            AddNames(dialog, {u"A"});
            d.Click(IDOK);
        });
        ASSERT_EQ(records_.size(), 1u);
        EXPECT_EQ(records_[0].flag, static_cast<uint8_t>(c.expected)) << platform::Utf16ToUtf8(c.text);
    }
}

// A record without a name is proposed RECORD01; keeping it moves the counter.
TEST_F(DelimitedFields, TheGeneratedRecordNameCounts)
{
    std::vector<CString> proposed;
    // One script serves both runs. The proposal is stored first, so a size of 1 means the first
    // run; the second adds a different name, which cannot clash with the row of the first.
    const Script keep = [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        proposed.push_back(d.Text(FieldsDialog::kRecordNameEdit));
        AddNames(dialog, {proposed.size() == 1 ? u"One" : u"Two"});
        d.Click(IDOK);
    };
    Run(Row("One"), keep);
    Run(Row("Two"), keep);
    EXPECT_EQ(proposed, (std::vector<CString>{u"RECORD01", u"RECORD02"}));
    // After RECORD01 and RECORD02 the counter is 2, the number last used.
    EXPECT_EQ(form_.DataSettings.definition.nextRecordFieldNumber, 2);
}

// Street, City, Zip edited to Street, Zip: the old rows go, two new ones
// numbered 1 and 2 come; other rows stay.
TEST_F(DelimitedFields, EditingARecordRewritesItsRows)
{
    delimited_record record;
    platform::CopyToField(record.name, "ADDR");
    record.flag = ';';
    record.value = 3;
    record.values = {u"Street", u"City", u"Zip"};
    records_.push_back(record);
    // Without the delimited flag this row is not part of ADDR and must survive the edit.
    rows_.Add(Row("Other", 0));
    for (const char* name : {"Street", "City", "Zip"})
        rows_.Add(Row(name));
    CStringArray shownNames;
    CString shownLine;
    dataTable edited = Row("City");
    edited.width = 3;
    Run(edited, [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        // Copied while the script runs, since the dialog belongs to the call and is not available
        // after Run.
        shownNames = dialog.m_fieldNames;
        shownLine = d.Text(FieldsDialog::kLineEdit);
        // The semicolon has a radio button of its own, so the Other edit shows it but is disabled.
        EXPECT_FALSE(d.IsEnabled(FieldsDialog::kOtherEdit));
        EXPECT_EQ(d.Text(FieldsDialog::kOtherEdit), u";");
        // The dialog was opened on the row City, so City is the selected name.
        dialog.DeleteName(dialog.m_selectedName);
        d.Click(IDOK);
    });
    EXPECT_EQ(shownNames, (CStringArray{u"Street", u"City", u"Zip"}));
    EXPECT_EQ(shownLine, u"3");
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Other", "Street", "Zip"}));
    EXPECT_EQ(rows_[1].extractFieldNumber, 1);
    // Zip was the third name and moves up to field 2.
    EXPECT_EQ(rows_[2].extractFieldNumber, 2);
    EXPECT_EQ(records_.size(), 1u);
}

// Names that clash with the list, the record or another record are not
// taken; three prompts at most, and Ignore All silences the rest.
TEST_F(DelimitedFields, DuplicateNamesArePromptedThreeTimesAtMost)
{
    delimited_record other;
    platform::CopyToField(other.name, "OTHER");
    records_.push_back(other);
    CStringArray names;
    Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        d.Type(FieldsDialog::kRecordNameEdit, u"ADDR");
        // The second Street, ADDR and OTHER use up the three prompts, and Cancel on the second
        // does not stop the third. The last Street is dropped silently. The invalid name still
        // gets its own box, which does not count as a duplicate prompt.
        AddNames(dialog, {u"Street", u"Street", u"ADDR", u"OTHER", u"Street", u"bad/name"});
        names = dialog.m_fieldNames;
        EXPECT_EQ(dialog.m_duplicatePrompts, 3);
        d.Click(IDOK);
    }, {IDIGNORE, IDCANCEL, IDIGNORE, IDOK});
    EXPECT_EQ(names, (CStringArray{u"Street"}));
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "Duplicate data field name 'Street' encountered");
    EXPECT_EQ(boxes[2], "Duplicate data field name 'OTHER' encountered");
    EXPECT_EQ(boxes[3].substr(0, 23), "Fields can only contain");
}

// Two of the three names clash, but the answer 100 to the first box silences the second. The
// choice is kept in the main frame, not in the dialog.
TEST_F(DelimitedFields, IgnoreAllSilencesLaterPrompts)
{
    Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        d.Type(FieldsDialog::kRecordNameEdit, u"ADDR");
        AddNames(dialog, {u"A", u"A", u"A"});
        d.Click(IDOK);
    }, {100});
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(frame_.DuplicateNameIgnoreAll, 1);
}

// OK refusals keep the dialog open; a corrected dialog then closes.
TEST_F(DelimitedFields, OkRefusesABadRecordNameAndAnEmptyList)
{
    const bool rewritten = Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        d.Type(FieldsDialog::kRecordNameEdit, u"A/B");
        // The list is empty here too, but only the record name is reported; the empty list gets
        // its box at the next OK.
        d.Click(IDOK);
        d.Type(FieldsDialog::kRecordNameEdit, u"AB");
        d.Click(IDOK);
        AddNames(dialog, {u"C"});
        d.Click(IDOK);
    }, {IDOK, IDOK});
    EXPECT_TRUE(rewritten);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Named fields must contain at least one name");
}

// Cancel after a change asks; No keeps the dialog and the rows stay.
TEST_F(DelimitedFields, CancelAfterAChangeAsksAndNoKeepsTheDialog)
{
    const bool rewritten = Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog& dialog) {
        AddNames(dialog, {u"A"});
        d.Click(IDCANCEL);
        // No left the change pending, so the second Cancel asks again, and Yes then closes the
        // dialog.
        d.Click(IDCANCEL);
    }, {IDNO, IDYES});
    EXPECT_FALSE(rewritten);
    EXPECT_EQ(rows_.GetSize(), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>(2, "Discard changes made in dialog box?")));
}

TEST_F(DelimitedFields, TheSampleShowsTheLineOfTheRecord)
{
    CString label;
    Run(Row("X"), [&](platform::DialogDriver& d, FieldsDialog&) {
        d.Type(FieldsDialog::kLineEdit, u"3");
        // List positions start at 0, so 2 is the third line, which the label counts as 3.
        d.Select(FieldsDialog::kSampleList, 2);
        label = d.Text(FieldsDialog::kFileLabel);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(label, u"lines.txt, Line 3 of 3 ");
}

TEST_F(DelimitedFields, AnEmptyDataFileIsReported)
{
    WriteBytes("empty.txt", "");
    form_.DataState.dataFileName = WidePath("empty.txt");
    ui_.AnswerMessageBox(IDOK);
    // No dialog script is registered: the call has to report the file and return false without
    // opening the dialog.
    EXPECT_FALSE(DefineDelimitedFields(form_, records_, rows_, Row("X"), u""));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid data file : empty.txt"}));
}

}  // namespace
