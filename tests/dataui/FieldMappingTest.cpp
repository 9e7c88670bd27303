// "Data Fields Mapping": previous names lined up against the new ones, and
// a re-import through the wizard that renames the references by it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/DataFileOpening.h"
#include "model/dataTable.h"
#include "dataui/CDataFieldMapping.h"
#include "dataui/CDataFieldsMappingExample.h"
#include "dataui/DataImportWizard.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

using M = CDataFieldMapping;

// Runs the mapping dialog from a script, so a test supplies the two name lists and the user's
// clicks and gets back the arrangement the dialog ended with.
class FieldMapping : public DataUiFixture {
protected:
    // The script has to be registered before DoModal, which plays it: first the steps of the test,
    // then the click on the button given as result. In the returned list the entry at a position
    // is the previous name paired with the new name at the same position.
    CStringArray Arrange(const CStringArray& previous, const CStringArray& next,
                         const std::function<void(platform::DialogDriver&)>& steps, int result = IDOK)
    {
        ui_.OnDialog(M::IDD, [&](platform::DialogDriver& d) {
            steps(d);
            d.Click(result);
        });
        M dialog;
        dialog.m_previousNames = previous;
        dialog.m_newNames = next;
        EXPECT_EQ(dialog.DoModal(), result);
        return dialog.m_previousNames;
    }
};

// "Example..." shows its pictures and leaves the arrangement alone.
TEST_F(FieldMapping, ExampleShowsItsPicturesOnly)
{
    // The example button opens the second dialog from inside the first, so the scripts for both
    // are registered before DoModal. The first script goes on to its OK once the example has been
    // cancelled.
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) { d.Click(M::kExampleButton).Click(IDOK); });
    ui_.OnDialog(CDataFieldsMappingExample::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    M dialog;
    dialog.m_previousNames = {u"Name", u"Town"};
    dialog.m_newNames = {u"Name", u"City"};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_previousNames, (CStringArray{u"Name", u"Town"}));
    // ASSERT rather than EXPECT, because the next line reads entry 1. The dialogs are listed in
    // the order they opened, so the example comes second.
    ASSERT_EQ(ui_.Dialogs().size(), 2u);
    EXPECT_EQ(ui_.Dialogs()[1].caption, u"Example of properly defined mapping");
}

TEST_F(FieldMapping, RowsMoveTogetherAndOkFillsEmptyEntries)
{
    struct Case {
        const char* what;
        CStringArray previous;
        CStringArray next;
        std::function<void(platform::DialogDriver&)> steps;
        CStringArray result;
    };
    // In the append case, City in row 1 moves down to row 2 and leaves row 1 empty; OK then puts
    // that row's new name, Town, in the gap, giving Name, Town, City. In the last case three
    // previous names stand against two new ones, and Zip is kept although no new name faces it.
    const Case cases[] = {
        {"no change maps row by row", {u"Name", u"City"}, {u"FullName", u"Town"}, [](platform::DialogDriver&) {},
         {u"Name", u"City"}},
        {"up exchanges", {u"City", u"Name"}, {u"FullName", u"Town"},
         [](platform::DialogDriver& d) { d.ClickRow(M::kMappingList, 1).Click(M::kUpButton); }, {u"Name", u"City"}},
        {"down on the last previous name appends; OK fills the gap",
         {u"Name", u"City"}, {u"FullName", u"Town", u"Zip"},
         [](platform::DialogDriver& d) { d.ClickRow(M::kMappingList, 1).Click(M::kDownButton); },
         {u"Name", u"Town", u"City"}},
        {"an empty row inserted and deleted again", {u"Name", u"City", u"Zip"}, {u"FullName", u"Town"},
         [](platform::DialogDriver& d) {
             // The list has as many rows as the longer of the two name lists, here 3, so the
             // inserted row makes 4. The deletion must bring it back to 3 and leave the names in
             // their old order.
             d.ClickRow(M::kMappingList, 0).Click(M::kInsertEmptyRow);
             EXPECT_EQ(static_cast<CListCtrl&>(d.Control(M::kMappingList)).GetItemCount(), 4);
             d.Click(M::kDeleteEmptyRow);
             EXPECT_EQ(static_cast<CListCtrl&>(d.Control(M::kMappingList)).GetItemCount(), 3);
         },
         {u"Name", u"City", u"Zip"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Arrange(c.previous, c.next, c.steps), c.result) << c.what;
}

// Cancel asks 15309: Yes renames nothing, No maps as arranged.
TEST_F(FieldMapping, CancelAsksWhetherToMapAsArranged)
{
    // The swapped arrangement Name, City differs both from these previous names and from the new
    // ones, so the returned list tells which answer took effect.
    const CStringArray previous{u"City", u"Name"};
    const CStringArray next{u"FullName", u"Town"};
    const auto swap = [](platform::DialogDriver& d) { d.ClickRow(M::kMappingList, 1).Click(M::kUpButton).Click(IDCANCEL); };
    ui_.OnDialog(M::IDD, swap).AnswerMessageBox(IDYES);
    // Yes returns the new names themselves: each one is paired with itself, which leaves nothing
    // to rename. No returns the rows as swapped before Cancel, so Name goes with FullName and City
    // with Town.
    EXPECT_EQ(ChooseFieldMapping(previous, next), next);
    ui_.OnDialog(M::IDD, swap).AnswerMessageBox(IDNO);
    EXPECT_EQ(ChooseFieldMapping(previous, next), (CStringArray{u"Name", u"City"}));
}

// A second file whose names changed: the wizard's import offers the
// mapping, and a variable's reference follows its field.
TEST_F(FieldMapping, ReimportRenamesReferencesAsMapped)
{
    const std::filesystem::path data = folder_ / "data";
    std::filesystem::create_directories(data);
    frame_.m_DataState.dataFolder = platform::FromOsPath(data.string() + "/");
    // Each temporary stream is closed at the end of its statement, so the file is complete before
    // the wizard reads it. The second file has its columns the other way round, so pairing row by
    // row would wrongly turn Name into Town.
    std::ofstream(data / "old.csv") << "Name,City\nAnn,Oslo\n";
    std::ofstream(data / "new.csv") << "Town,FullName\nOslo,Ann\n";
    CDravikDoc form;
    const auto finish = [](platform::SheetDriver& s) { s.Next().Finish(); };
    ui_.OnSheet(finish);
    ASSERT_EQ(RunDataImportWizard(form, frame_, platform::FromOsPath((data / "old.csv").string()), false),
              DataImportOutcome::Imported);
    // A variable whose text refers to two fields, so the test sees both references renamed in one
    // string, with the words and full stops around them untouched.
    dataTable variable;
    SetRowName(variable, "Greeting");
    variable.isVariable = 1;
    variable.flags = kRowConcatenated;
    SetRowText(variable.contents, sizeof variable.contents, "Dear $$Name. of $$City.");
    form.DataState.fields.rows.Add(variable);

    ui_.OnSheet(finish);
    // The rows open as Name against Town and City against FullName. Moving row 1 up pairs City
    // with Town and Name with FullName, which is what the expected text below relies on.
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) { d.ClickRow(M::kMappingList, 1).Click(M::kUpButton).Click(IDOK); });
    ASSERT_EQ(RunDataImportWizard(form, frame_, platform::FromOsPath((data / "new.csv").string()), false),
              DataImportOutcome::Imported);
    // The row is looked up by name, so the check does not depend on where the second import leaves
    // the variable among the rows.
    const int index = form.FindDataFieldIndex(u"Greeting");
    ASSERT_GE(index, 0);
    const dataTable& row = form.DataState.fields.rows[index];
    EXPECT_EQ(RowText(row.contents, sizeof row.contents), "Dear $$FullName. of $$Town.");
    CloseDataFile(frame_.m_DataState, form.DataState);
}

}  // namespace
