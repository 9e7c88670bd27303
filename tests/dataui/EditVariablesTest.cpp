// "Edit Variables": the fields and variables of a form listed, added,
// renamed and deleted in a working copy, undone, and written back.

#include <gtest/gtest.h>

#include <functional>

#include "conditions/ui/CEditFieldVariables.h"
#include "formula/ui/CDataFormulaDlg.h"
#include "model/DataFileState.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

using Edit = CEditFieldVariables;

class EditVariables : public DataUiFixture {
protected:
    EditVariables()
    {
        SetLineData(form_.DataState, 1);
        AddRow("EntireRecord", [](dataTable& r) { r.isDataField = 1; });
        AddRow("ACCOUNT", [](dataTable& r) { r.isSearchArea = 1; });
        AddRow("TOTAL", [](dataTable& r) { r.isVariable = 1; });
        AddRow("DTCOUNT", [](dataTable& r) { r.isVariable = 1; r.flags = kRowSystemVariable; });
        AddRow("Street", [](dataTable& r) { r.isDataField = 1; r.flags = kRowDelimitedLineField; });
        AddRow("City", [](dataTable& r) { r.isDataField = 1; r.flags = kRowDelimitedLineField; });
        delimited_record address;
        SetRowText(address.name, sizeof address.name, "ADDR");
        address.values = {u"Street", u"City"};
        form_.DelimitedRecords.push_back(address);
    }

    void AddRow(const char* name, const std::function<void(dataTable&)>& kind)
    {
        dataTable row;
        SetRowName(row, name);
        kind(row);
        form_.DataState.fields.rows.Add(row);
    }

    // Runs the dialog over the form; the answers go to the boxes it shows.
    int Run(const std::function<void(platform::DialogDriver&, Edit&)>& script, std::initializer_list<int> answers = {},
            const std::function<void()>& nestedSteps = {})
    {
        Edit dialog;
        ui_.OnDialog(Edit::IDD, [&](platform::DialogDriver& d) { script(d, dialog); });
        if (nestedSteps)
            nestedSteps();
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        dialog.m_document = &form_;
        dialog.m_delimited = form_.DelimitedRecords;
        return static_cast<int>(dialog.DoModal());
    }

    static std::vector<CString> Entries(platform::DialogDriver& d, UINT id)
    {
        std::vector<CString> texts;
        if (auto* list = dynamic_cast<CListBox*>(&d.Control(id))) {
            for (int i = 0; i < list->GetCount(); ++i)
                texts.push_back(list->GetText(i));
        } else if (auto* combo = dynamic_cast<CComboBox*>(&d.Control(id))) {
            for (int i = 0; i < combo->GetCount(); ++i)
                texts.push_back(combo->GetLBText(i));
        }
        return texts;
    }

    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        const auto& rows = form_.DataState.fields.rows;
        for (int i = 0; i < rows.GetSize(); ++i)
            names.emplace_back(RowName(rows[i]));
        return names;
    }

    CDravikDoc form_;
};

// The whole record of line data without a prefix is left out; a delimited
// field stands once before its first element; system variables are only
// offered to reference.
TEST_F(EditVariables, ListsTheFormsFieldsAndVariables)
{
    for (const bool prefix : {false, true}) {
        form_.DataState.prefix = prefix ? 1 : 0;
        std::vector<CString> entries;
        std::vector<CString> variables;
        std::vector<CString> ifs;
        Edit fresh;
        ui_.OnDialog(Edit::IDD, [&](platform::DialogDriver& d) {
            entries = Entries(d, Edit::kEntryList);
            variables = Entries(d, Edit::kVariableCombo);
            ifs = Entries(d, Edit::kIfCombo);
            d.Click(IDCANCEL);
        });
        fresh.m_document = &form_;
        fresh.m_delimited = form_.DelimitedRecords;
        fresh.DoModal();
        std::vector<CString> expected{u"ACCOUNT", u"TOTAL", u"ADDR", u"Street", u"City"};
        if (prefix)
            expected.insert(expected.begin(), u"EntireRecord");
        EXPECT_EQ(entries, expected) << prefix;
        EXPECT_EQ(ifs, std::vector<CString>{u"ACCOUNT"});
        EXPECT_EQ(variables.size(), prefix ? 5u : 4u);
        EXPECT_EQ(variables[prefix ? 2 : 1], u"DTCOUNT");
    }
}

// Each user action on the list, the box it shows and the rows it leaves.
TEST_F(EditVariables, AddRenameAndDeleteFollowTheirRules)
{
    struct Case {
        const char* name;
        std::function<void(Edit&)> action;
        int answer;  // to the box shown, 0 when none is expected
        std::string box;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> before{"EntireRecord", "ACCOUNT", "TOTAL", "DTCOUNT", "Street", "City"};
    const Case cases[] = {
        {"invalid name", [](Edit& e) { e.AddEntry(u"bad.name"); }, IDOK,
         "Fields can only contain letters, numbers, ' ', '_', and '-'.  Please enter a new name", before},
        {"taken name", [](Edit& e) { e.AddEntry(u"TOTAL"); }, IDOK,
         "There is already a field/variable with name 'TOTAL'.  Please enter a new name", before},
        {"other capitals, before the system rows", [](Edit& e) { e.AddEntry(u"total"); }, 0, "",
         {"EntireRecord", "ACCOUNT", "TOTAL", "total", "DTCOUNT", "Street", "City"}},
        {"rename onto a taken name", [](Edit& e) { e.RenameEntry(1, u"ACCOUNT"); }, IDOK,
         "There is already a field/variable with name 'ACCOUNT'.  Please enter a new name", before},
        {"rename trims", [](Edit& e) { e.RenameEntry(1, u" SUM "); }, 0, "",
         {"EntireRecord", "ACCOUNT", "SUM", "DTCOUNT", "Street", "City"}},
        {"an element goes with its field", [](Edit& e) { e.DeleteEntry(3); }, IDOK,
         "Element of a Delimited Field must be deleted by editing the field 'ADDR'", before},
        {"delete asked, No", [](Edit& e) { e.DeleteEntry(1); }, IDNO, "Delete variable 'TOTAL'?", before},
        {"delete asked, Yes", [](Edit& e) { e.DeleteEntry(1); }, IDYES, "Delete variable 'TOTAL'?",
         {"EntireRecord", "ACCOUNT", "DTCOUNT", "Street", "City"}},
        {"a delimited field takes its elements", [](Edit& e) { e.DeleteEntry(2); }, IDYES, "Delete variable 'ADDR'?",
         {"EntireRecord", "ACCOUNT", "TOTAL", "DTCOUNT"}},
    };
    const auto rows = form_.DataState.fields.rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_.DataState.fields.rows = rows;
        const size_t shownBefore = BoxTexts().size();
        Edit dialog;
        ui_.OnDialog(Edit::IDD, [&](platform::DialogDriver& d) {
            c.action(dialog);
            d.Click(IDOK);
        });
        std::vector<std::string> expected;
        if (c.answer) {
            ui_.AnswerMessageBox(c.answer);
            expected.push_back(c.box);
        }
        if (c.rows != before) {
            ui_.AnswerMessageBox(IDYES);
            expected.push_back("Save changes?");
        }
        dialog.m_document = &form_;
        dialog.m_delimited = form_.DelimitedRecords;
        dialog.DoModal();
        const std::vector<std::string> all = BoxTexts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shownBefore), all.end()), expected);
        EXPECT_EQ(RowNames(), c.rows);
    }
}

// Fields of the data file stay as the file names them, and a name the form
// uses is renamed only when the user agrees and never deleted.
TEST_F(EditVariables, DataFieldsAndUsedNamesAreKept)
{
    SetLineData(form_.DataState, 0);
    CFormImage* image = form_.AddNewImage(0);
    image->dataDriven = true;
    image->imageName = u"TOTAL";
    struct Case {
        std::function<void(Edit&)> action;
        int answer;
        std::string box;
    };
    const Case cases[] = {
        {[](Edit& e) { e.RenameEntry(0, u"Whole"); }, IDOK, "Cannot rename field EntireRecord"},
        {[](Edit& e) { e.DeleteEntry(0); }, IDOK, "Cannot delete field EntireRecord"},
        {[](Edit& e) { e.RenameEntry(2, u"SUM"); }, IDNO,
         "This field is currently used in the form; rename this field anyway?"},
        {[](Edit& e) { e.DeleteEntry(2); }, IDOK,
         "This field cannot be deleted because it is currently used in the form"},
    };
    const std::vector<std::string> before = RowNames();
    for (const Case& c : cases) {
        Run([&](platform::DialogDriver& d, Edit& e) {
            c.action(e);
            EXPECT_FALSE(e.m_changed);
            d.Click(IDOK);
        }, {c.answer});
        EXPECT_EQ(BoxTexts().back(), c.box);
        EXPECT_EQ(RowNames(), before);
    }
}

// Sixteen changes to sixteen rows give fifteen steps back; then the dialog
// counts as unchanged.
TEST_F(EditVariables, UndoStepsBackFifteenTimes)
{
    std::vector<bool> undoEnabled;
    std::vector<int> rowCounts;
    Run([&](platform::DialogDriver& d, Edit& e) {
        for (int i = 0; i < 16; ++i)
            e.AddEntry(platform::Utf8ToUtf16("Var" + std::to_string(i)));
        rowCounts.push_back(e.m_rows.GetSize());
        for (int i = 0; i < 15; ++i) {
            undoEnabled.push_back(d.IsEnabled(Edit::kUndoButton));
            d.Click(Edit::kUndoButton);
        }
        rowCounts.push_back(e.m_rows.GetSize());
        undoEnabled.push_back(d.IsEnabled(Edit::kUndoButton));
        EXPECT_FALSE(e.m_changed);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(rowCounts, (std::vector<int>{22, 7}));
    std::vector<bool> expected(15, true);
    expected.push_back(false);
    EXPECT_EQ(undoEnabled, expected);
}

// Undo brings a deleted variable back: its step is kept before it goes.
TEST_F(EditVariables, UndoBringsBackADeletedVariable)
{
    std::vector<int> counts;
    Run([&](platform::DialogDriver& d, Edit& e) {
        e.DeleteEntry(1);
        counts.push_back(e.m_rows.GetSize());
        d.Click(Edit::kUndoButton);
        counts.push_back(e.m_rows.GetSize());
        d.Click(IDCANCEL);
    }, {IDYES});
    EXPECT_EQ(counts, (std::vector<int>{5, 6}));
}

// Apply answered No clears the changes: OK then closes without asking and
// writes nothing. Apply answered Yes writes the rows at once.
TEST_F(EditVariables, ApplyWritesOnlyWhenAgreed)
{
    Run([](platform::DialogDriver& d, Edit& e) {
        e.AddEntry(u"Extra");
        d.Click(Edit::kApplyButton);
        EXPECT_FALSE(d.IsEnabled(Edit::kApplyButton));
        d.Click(IDOK);
    }, {IDNO});
    EXPECT_EQ(RowNames().size(), 6u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save changes?"});

    Run([](platform::DialogDriver& d, Edit& e) {
        e.AddEntry(u"Extra");
        d.Click(Edit::kApplyButton);
        d.Click(IDCANCEL);
    }, {IDYES});
    EXPECT_EQ(RowNames()[3], "Extra");
    EXPECT_TRUE(form_.IsModified());
}

// The selected entry's kind and transforms are shown, and a kind or
// transform chosen is written into its row.
TEST_F(EditVariables, KindAndTransformsOfTheSelectedEntry)
{
    form_.DataState.fields.rows[2].flags = kRowTrimExtraction | 2u;  // TOTAL: earlier trim, upper case
    std::vector<CString> kinds;
    Run([&](platform::DialogDriver& d, Edit&) {
        d.Select(Edit::kEntryList, u"TOTAL");
        kinds = Entries(d, Edit::kKindList);
        EXPECT_EQ(d.Text(Edit::kKindList), u"Incrementing");
        EXPECT_EQ(d.Text(Edit::kRemovalList), u"Leading & Trailing Spaces");
        EXPECT_FALSE(d.IsEnabled(Edit::kCaseList));
        d.Select(Edit::kKindList, u"Calculation");
        EXPECT_TRUE(d.IsEnabled(Edit::kApplyButton));
        d.Select(Edit::kBarcodeList, u"Code39 (Standard)").Click(IDOK);
    }, {IDYES}, [&] {
        // A Calculation opens the Formula Editor at once.
        ui_.OnDialog(CDataFormulaDlg::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    });
    EXPECT_EQ(kinds, (std::vector<CString>{u"Field", u"Concatenated", u"Incrementing", u"Variable", u"Calculation"}));
    const dataTable& total = form_.DataState.fields.rows[2];
    EXPECT_EQ(RowName(total), "TOTAL");
    EXPECT_EQ(total.flags, kRowCalculation | 2u | 11u << 3 | 1u << 24);
    EXPECT_EQ(total.isVariable, 1);
}

// A Variable takes the first entry other than itself as its reference,
// refuses itself when chosen and takes another entry chosen.
TEST_F(EditVariables, VariableReferencesAnotherEntryButNotItself)
{
    std::vector<std::string> sources;
    const auto source = [&](Edit& e) { sources.emplace_back(RowText(e.m_rows[2].sourceName, sizeof e.m_rows[2].sourceName)); };
    Run([&](platform::DialogDriver& d, Edit& e) {
        d.Select(Edit::kEntryList, u"TOTAL").Select(Edit::kKindList, u"Variable");
        source(e);
        d.Select(Edit::kVariableCombo, u"TOTAL");
        EXPECT_EQ(d.Text(Edit::kVariableCombo), u"DTCOUNT");
        source(e);
        d.Select(Edit::kVariableCombo, u"Street");
        source(e);
        d.Click(IDCANCEL);
    }, {IDOK, IDYES});  // the refusal, then Discard changes
    EXPECT_EQ(sources, (std::vector<std::string>{"DTCOUNT", "DTCOUNT", "Street"}));
    EXPECT_EQ(BoxTexts().front(), "Cannot reference variable 'TOTAL' to itself");
}

// The panel of a counter writes its values at once: Initial also the
// current value (and asks for a rewind), a text that is no number is
// reported and leaves the row; extraction by separator starts with "," and
// field 1, and a typed "\T" stores a tab.
TEST_F(EditVariables, PanelWritesCounterAndExtraction)
{
    form_.DataState.fields.rows[2].increment = 1;
    Run([&](platform::DialogDriver& d, Edit& e) {
        d.Select(Edit::kEntryList, u"TOTAL");
        EXPECT_TRUE(d.IsVisible(Edit::kInitialEdit));
        EXPECT_FALSE(d.IsVisible(Edit::kStartXEdit));
        EXPECT_FALSE(d.IsVisible(Edit::kValueEdit));
        EXPECT_EQ(d.Text(Edit::kIncrementEdit), u"1");
        d.Type(Edit::kInitialEdit, u"100").Type(Edit::kIncrementEdit, u"5x").Type(Edit::kPrefixEdit, u"No. ");
        d.Type(Edit::kIncrementEdit, u"1").Step(Edit::kIncrementEdit + Edit::kSpinOffset, 3);
        EXPECT_EQ(e.m_rows[2].increment, -2) << "the increment is not bounded";
        d.Step(Edit::kIncrementEdit + Edit::kSpinOffset, -3);
        EXPECT_EQ(e.m_rows[2].start, 100);
        EXPECT_EQ(e.m_rows[2].current, 100);
        EXPECT_EQ(e.m_rows[2].increment, 1) << "the invalid number leaves the row";
        EXPECT_TRUE(e.m_rewindRequested);
        EXPECT_FALSE(d.IsVisible(Edit::kSeparatorEdit));
        d.Select(Edit::kExtractionList, u"By separator");
        EXPECT_EQ(d.Text(Edit::kSeparatorEdit), u",");
        EXPECT_EQ(d.Text(Edit::kSeparatorFieldEdit), u"1");
        d.Type(Edit::kSeparatorEdit, u"\\T").Click(IDOK);
    }, {IDOK, IDYES});
    const dataTable& total = form_.DataState.fields.rows[2];
    EXPECT_EQ(std::string(RowText(total.contents, sizeof total.contents)), "No. ");
    EXPECT_EQ(total.extractMode, 2);
    EXPECT_EQ(std::string(RowText(total.extractSeparator, sizeof total.extractSeparator)), "\t");
    EXPECT_EQ(BoxTexts().front(), "Not valid representation of a number - '5x'");
}

// A Conditional Field shows its comparison read back and writes the one
// the If list, the operator buttons, the value and Ignore Case make.
TEST_F(EditVariables, PanelComposesTheConditionalFieldComparison)
{
    AddRow("BALANCE", [](dataTable& r) {
        r.isDataField = 1;
        r.flags = kRowConditionalField;
        SetRowText(r.contents, sizeof r.contents, "ACCOUNT>=[x1]");
        r.current = 2;
    });
    std::vector<std::string> written;
    Run([&](platform::DialogDriver& d, Edit& e) {
        d.Select(Edit::kEntryList, u"BALANCE");
        EXPECT_EQ(d.Text(Edit::kIfCombo), u"ACCOUNT");
        EXPECT_EQ(d.Text(Edit::kValueEdit), u"x1");
        EXPECT_EQ(d.Text(Edit::kOffsetEdit), u"2");
        EXPECT_TRUE(d.IsVisible(Edit::kContainsButton));
        const auto contents = [&] { written.emplace_back(RowText(e.m_rows[6].contents, sizeof e.m_rows[6].contents)); };
        d.Click(Edit::kContainsButton);
        contents();
        d.Check(Edit::kIgnoreCaseCheck, false).Click(Edit::kContainsButton).Type(Edit::kValueEdit, u"Due");
        contents();
        d.Click(Edit::kEqualButton).Check(Edit::kIgnoreCaseCheck, true);
        contents();
        d.Click(IDCANCEL);
    }, {IDYES});
    EXPECT_EQ(written, (std::vector<std::string>{"ACCOUNT CN [x1]", "ACCOUNT CN Due", "ACCOUNT=[Due]"}));
}

}  // namespace

