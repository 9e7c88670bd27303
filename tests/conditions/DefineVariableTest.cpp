// "Define Variable": a new variable defined in the dialog as a user would,
// the row its opener builds, the dialog's refusals, and the variable saved
// with the form and evaluated on the record walk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conditions/ui/CDataVarField.h"
#include "conditions/ui/CEditFieldVariables.h"
#include "data/DataImport.h"
#include "data/DataRecordReader.h"
#include "data/DocumentRecord.h"
#include "model/dataTable.h"
#include "data/ui/VariableCommands.h"
#include "dataui/CDataNoData.h"
#include "dataui/CDelimitedDataWnd.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "model/delimited_record.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using Var = CDataVarField;

class DefineVariable : public DataUiFixture {
protected:
    DefineVariable()
    {
        const std::filesystem::path data = folder_ / "data";
        std::filesystem::create_directories(data);
        frame_.m_DataState.dataFolder = platform::FromOsPath(data.string() + "/");
        std::ofstream(data / "people.csv") << "NAME,CITY\nAnn,Oslo\nBob,Rome\nCid,Bonn\n";
        DataImportDefinition definition;
        definition.textQualifier = 0;
        EXPECT_TRUE(ImportDataFile(form_, frame_, u"people.csv", definition, true, {}));
        // The frame's own document: the spins step only with a current one.
        frame_.m_DefaultDoc = std::make_unique<CDravikDoc>();
    }
    ~DefineVariable() override
    {
        frame_.m_DefaultDoc.reset();
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    // Runs the opener with the script; true when a variable was added.
    bool Define(const std::function<void(platform::DialogDriver&)>& script, std::initializer_list<int> answers = {})
    {
        ui_.OnDialog(Var::IDD, script);
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        return DefineNewVariable(form_, frame_, nullptr, false);
    }

    const dataTable* Row(const char* name) const
    {
        const int index = form_.FindDataFieldIndexA(name);
        return index >= 0 ? &form_.DataState.fields.rows[index] : nullptr;
    }

    static std::vector<CString> Entries(platform::DialogDriver& d, UINT id)
    {
        auto& combo = static_cast<CComboBox&>(d.Control(id));
        std::vector<CString> texts;
        for (int i = 0; i < combo.GetCount(); ++i)
            texts.push_back(combo.GetLBText(i));
        return texts;
    }

    // Saves the form and opens it again in `opened`.
    void SaveAndOpen(CDravikDoc& opened)
    {
        const std::u16string path = platform::FromOsPath((folder_ / "form.dtd").string());
        ASSERT_TRUE(form_.OnSaveDocument(path));
        ASSERT_TRUE(opened.OnOpenDocument(path));
    }

    CDravikDoc form_;
};

// A form without variables opens on an Incrementing Variable "Var000" from 0
// by 1; only the four kinds are offered; the row takes start, prefix and
// suffix and counts from its start.
TEST_F(DefineVariable, NewCounterOpensWithDefaultsAndBecomesARow)
{
    std::vector<CString> kinds;
    ASSERT_TRUE(Define([&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(Var::kNameEdit), u"Var000");
        EXPECT_EQ(d.Text(Var::kStartEdit), u"0");
        EXPECT_EQ(d.Text(Var::kIncrementEdit), u"1");
        EXPECT_EQ(d.Text(Var::kTypeList), u"Incrementing Variable");
        EXPECT_TRUE(d.IsVisible(Var::kPrefixEdit));
        EXPECT_FALSE(d.IsVisible(Var::kContentsEdit));
        EXPECT_FALSE(d.IsEnabled(Var::kExtractType));
        kinds = Entries(d, Var::kTypeList);
        d.Type(Var::kStartEdit, u"5").Type(Var::kPrefixEdit, u"No. ").Type(Var::kSuffixEdit, u")").Click(IDOK);
    }));
    EXPECT_EQ(kinds, (std::vector<CString>{u"Concatenated Field", u"Incrementing Variable", u"Variable", u"Calculation"}));
    const dataTable* row = Row("Var000");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->isVariable, 1);
    EXPECT_EQ(row->start, 5);
    EXPECT_EQ(row->current, 5);
    EXPECT_EQ(row->increment, 1);
    EXPECT_EQ(RowName(*row), "Var000");
    EXPECT_EQ(std::string(row->contents), "No. ");
    EXPECT_EQ(std::string(row->suffix), ")");
    EXPECT_TRUE(form_.IsModified());

    // The next one is numbered after it.
    ASSERT_TRUE(Define([&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(Var::kNameEdit), u"Var001");
        d.Click(IDCANCEL);
    }) == false);
}

// Choosing a field for a Concatenated Field replaces the selected word by
// its reference; the Variable kind names its source row.
TEST_F(DefineVariable, FieldChoiceFillsContentsOrNamesTheSource)
{
    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"WHO").Select(Var::kTypeList, u"Concatenated Field");
        d.Type(Var::kContentsEdit, u"Hi NAME!");
        static_cast<CEdit&>(d.Control(Var::kContentsEdit)).SetSel(3, 7);
        d.Select(Var::kFieldList, u"NAME");
        EXPECT_EQ(d.Text(Var::kContentsEdit), u"Hi $$NAME.!");
        d.Select(Var::kCaseList, 2).Click(IDOK);
    }));
    const dataTable* who = Row("WHO");
    ASSERT_TRUE(who);
    EXPECT_EQ(std::string(who->contents), "Hi $$NAME.!");
    EXPECT_EQ(who->flags, kRowConcatenated | 2u);

    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"TOWN").Select(Var::kTypeList, u"Variable").Select(Var::kFieldList, u"CITY");
        d.Select(Var::kBarcodeList, u"EAN13").Click(IDOK);
    }));
    const dataTable* town = Row("TOWN");
    ASSERT_TRUE(town);
    EXPECT_EQ(std::string(town->sourceName), "CITY");
    EXPECT_EQ(town->flags, kRowFieldBased | 6u << 3) << "EAN13 is code 6";
}

// Position and length stop at 0 and the separator field at 1; Cancel asks
// only after a change.
TEST_F(DefineVariable, SpinsKeepTheirBoundsAndCancelAsksOnlyAfterAChange)
{
    const size_t boxes = ui_.MessageBoxes().size();
    EXPECT_FALSE(Define([](platform::DialogDriver& d) { d.Click(IDCANCEL); }));
    EXPECT_EQ(ui_.MessageBoxes().size(), boxes) << "nothing changed, nothing asked";

    EXPECT_FALSE(Define([](platform::DialogDriver& d) {
        d.Select(Var::kTypeList, u"Variable").Select(Var::kExtractType, u"Fixed Position");
        d.Step(Var::kExtractPositionSpin, -1);
        EXPECT_EQ(d.Text(Var::kExtractPosition), u"0");
        d.Select(Var::kExtractType, u"By Separator").Step(Var::kSeparatorFieldSpin, -1);
        EXPECT_EQ(d.Text(Var::kSeparatorField), u"1");
        d.Step(Var::kSeparatorFieldSpin, 2);
        EXPECT_EQ(d.Text(Var::kSeparatorField), u"3");
        EXPECT_FALSE(d.IsEnabled(Var::kExtractPosition));
        d.Click(IDCANCEL).Click(IDCANCEL);
    }, {IDNO, IDYES}));
    EXPECT_EQ(BoxTexts().back(), "Discard changes made in dialog box?");
    EXPECT_EQ(ui_.MessageBoxes().size(), boxes + 2) << "No kept the dialog open";
}

// Each spin steps the number typed in its edit (not a position of its
// own) by one: Start, Increment and the extraction length without bounds.
TEST_F(DefineVariable, SpinsStepTheTypedNumber)
{
    EXPECT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kStartEdit, u"7").Step(Var::kStartSpin, 3);
        EXPECT_EQ(d.Text(Var::kStartEdit), u"10");
        d.Step(Var::kStartSpin, -12);
        EXPECT_EQ(d.Text(Var::kStartEdit), u"-2");
        d.Type(Var::kIncrementEdit, u"1").Step(Var::kIncrementSpin, -3);
        EXPECT_EQ(d.Text(Var::kIncrementEdit), u"-2");
        d.Click(IDOK);
    }));
    const dataTable* row = Row("Var000");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->start, -2);
    EXPECT_EQ(row->increment, -2);

    EXPECT_FALSE(Define([](platform::DialogDriver& d) {
        d.Select(Var::kTypeList, u"Variable").Select(Var::kExtractType, u"Fixed Position");
        d.Type(Var::kExtractLength, u"4").Step(Var::kExtractLengthSpin, -6);
        EXPECT_EQ(d.Text(Var::kExtractLength), u"-2");
        d.Click(IDCANCEL);
    }, {IDYES}));
}

// A form without data asks first how many records to make; 0 becomes 10.
TEST_F(DefineVariable, FormWithoutDataAsksForNoDataRecordsFirst)
{
    CDravikDoc blank;
    ui_.OnDialog(CDataNoData::IDD, [](platform::DialogDriver& d) { d.Type(CDataNoData::kRecordsEdit, u"0").Click(IDOK); });
    ui_.AnswerMessageBox(IDOK);
    ui_.OnDialog(Var::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    EXPECT_TRUE(DefineNewVariable(blank, frame_, nullptr, false));
    EXPECT_EQ(BoxTexts().front(), "Number of data records to generate must be greater than 0; set to 10");
    EXPECT_EQ(blank.DataState.noDataMode, 1);
    EXPECT_EQ(blank.DataState.noDataCount, 10);
    EXPECT_GE(blank.FindDataFieldIndex(u"Var000"), 0);
}

// The checks at OK, each with its box; a refused answer keeps the dialog
// open, so the script then cancels.
TEST_F(DefineVariable, OkRefusesWhatCannotBeARow)
{
    delimited_record address;
    SetRowText(address.name, sizeof address.name, "ADDR");
    address.values = {u"Street"};
    form_.DelimitedRecords.push_back(address);
    struct Case {
        const char* what;
        std::function<void(platform::DialogDriver&)> fill;
        std::string box;
        int answer = IDOK;
    };
    const Case cases[] = {
        {"taken by a row", [](auto& d) { d.Type(Var::kNameEdit, u"CITY"); },
         "There is already a field/variable with name 'CITY'.  Please enter a new name"},
        {"taken by an element", [](auto& d) { d.Type(Var::kNameEdit, u"Street"); },
         "There is already a field/variable with name 'Street'.  Please enter a new name"},
        {"bad character", [](auto& d) { d.Type(Var::kNameEdit, u"a.b"); },
         "Fields can only contain letters, numbers, ' ', '_', and '-'.  Please enter a new name"},
        {"start not a number", [](auto& d) { d.Type(Var::kStartEdit, u"x1"); }, "Not valid representation of a number - 'x1'"},
        {"increment 0", [](auto& d) { d.Type(Var::kIncrementEdit, u"0"); }, "Are you sure the Increment of 0 is correct?", IDNO},
        {"no separator", [](auto& d) {
             d.Select(Var::kTypeList, u"Variable").Select(Var::kExtractType, u"By Separator");
         }, "Extract Field Separator must be defined"},
    };
    for (const Case& c : cases) {
        const size_t before = ui_.MessageBoxes().size();
        const bool added = Define(
            [&](platform::DialogDriver& d) {
                c.fill(d);
                d.Click(IDOK).Click(IDCANCEL);
            },
            {c.answer, IDYES});  // the box, then Discard changes
        EXPECT_FALSE(added) << c.what;
        ASSERT_GE(ui_.MessageBoxes().size(), before + 1) << c.what;
        EXPECT_EQ(platform::Utf16ToUtf8(ui_.MessageBoxes()[before].request.text), c.box) << c.what;
    }
    EXPECT_EQ(form_.FindDataFieldIndex(u"Var000"), -1);

    // A name typed with blanks around it is kept without them.
    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"  Total  ").Click(IDOK);
        EXPECT_EQ(d.Text(Var::kNameEdit), u"Total");
    }));
    EXPECT_TRUE(Row("Total"));
}

// A prefix field with a counter nested in its name asks whether it is a
// dynamic reference; a plain reference does not.
TEST_F(DefineVariable, NestedReferenceIsOfferedAsDynamic)
{
    dataTable n;
    SetRowName(n, "N");
    n.isVariable = 1;
    n.flags = kRowConcatenated;
    SetRowText(n.contents, sizeof n.contents, "AME");
    form_.DataState.fields.rows.Add(n);
    form_.LoadCurrentDataRecord(true, true);
    // "N" and the value "AME" of N make NAME, a field of the data file.
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$N$$N.."), std::optional<bool>(true));
    EXPECT_EQ(IsDynamicFieldReference(form_, u"Dear $$N$$N..!"), std::optional<bool>(true));
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$NAME."), std::nullopt) << "a plain reference";
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$$$N.."), std::nullopt);
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$"), std::nullopt);
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$$N."), std::nullopt);
    EXPECT_EQ(IsDynamicFieldReference(form_, u"$$" + std::u16string(140, u'A') + u"$$N.."), std::nullopt);

    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"PICK").Select(Var::kTypeList, u"Concatenated Field");
        d.Type(Var::kContentsEdit, u"$$N$$N..").Click(IDOK);
    }, {IDYES}));
    EXPECT_EQ(platform::Utf16ToUtf8(ui_.MessageBoxes().back().request.text),
              "Is '$$N$$N..' to be treated as a Dynamic DataBase Field?");
    EXPECT_EQ(Row("PICK")->flags, kRowConcatenated | kRowEmbedded);
}

// Variables defined in the dialog are saved with the form, read back, and
// take their values record by record.
TEST_F(DefineVariable, DefinedVariablesAreSavedAndEvaluateOnTheWalk)
{
    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"WHO").Select(Var::kTypeList, u"Concatenated Field");
        d.Type(Var::kContentsEdit, u"$$NAME. in $$CITY.").Click(IDOK);
    }));
    ASSERT_TRUE(Define([](platform::DialogDriver& d) {
        d.Type(Var::kNameEdit, u"LOUD").Select(Var::kTypeList, u"Variable").Select(Var::kFieldList, u"CITY");
        d.Select(Var::kCaseList, u"Upper").Click(IDOK);
    }));
    CDravikDoc opened;
    SaveAndOpen(opened);
    ASSERT_GE(opened.FindDataFieldIndex(u"WHO"), 0);
    ASSERT_GE(opened.FindDataFieldIndex(u"LOUD"), 0);
    if (!opened.DataState.dataFile)
        opened.OpenDataFile(false, true);
    std::vector<std::string> values;
    for (int record = 0; record < opened.GetDataRecordCount(); ++record) {
        frame_.m_DataRun.currentRecord = record;
        opened.LoadCurrentDataRecord(true, true);
        values.push_back(platform::Utf16ToUtf8(opened.GetFieldValueByName(u"WHO") + u"/" +
                                               opened.GetFieldValueByName(u"LOUD")));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Ann in Oslo/OSLO", "Bob in Rome/ROME", "Cid in Bonn/BONN"}));
    CloseDataFile(frame_.m_DataState, opened.DataState);
}

// The data pane's commands: variables defined there and one of them
// deleted in Edit Variables; the form is saved as edited.
TEST_F(DefineVariable, DataPaneDefinesAndEditsVariablesThatAreSaved)
{
    CDelimitedDataWnd pane;
    pane.Attach(form_, nullptr, frame_);
    for (const char16_t* name : {u"KEEP", u"DROP"}) {
        ui_.OnDialog(Var::IDD, [name](platform::DialogDriver& d) { d.Type(Var::kNameEdit, name).Click(IDOK); });
        pane.OnDefineVariable();
    }
    ASSERT_GE(form_.FindDataFieldIndex(u"DROP"), 0);
    ui_.OnDialog(CEditFieldVariables::IDD, [](platform::DialogDriver& d) {
        auto& list = static_cast<CListBox&>(d.Control(CEditFieldVariables::kEntryList));
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetText(i) == u"DROP")
                static_cast<CEditFieldVariables&>(d.Dialog()).DeleteEntry(i);
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);  // delete, save changes
    pane.OnEditVariables();
    EXPECT_EQ(form_.FindDataFieldIndex(u"DROP"), -1);

    CDravikDoc opened;
    SaveAndOpen(opened);
    EXPECT_GE(opened.FindDataFieldIndex(u"KEEP"), 0);
    EXPECT_EQ(opened.FindDataFieldIndex(u"DROP"), -1) << "the deletion is saved";
    CloseDataFile(frame_.m_DataState, opened.DataState);
}

}  // namespace
