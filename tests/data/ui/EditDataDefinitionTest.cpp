// Editing a form's data definition again: the no-data count, a page brought
// into line with its job without a dialog, and a failed reopen.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "job/JobDataSettings.h"
#include "model/dataTable.h"
#include "data/ui/EditDataDefinition.h"
#include "dataui/CDataEditNoData.h"
#include "dataui/DataUiFixture.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

// Runs EditDataDefinition against one form and one view and checks what it leaves behind in
// DataState, the modified flag, the message boxes and the saved file. The dialogs open inside the
// call, so a test queues its dialog script and box answer on ui_ first, makes the call, and only
// then reads the form. One test goes around the dialogs and calls MarkEntireRecordUsers on
// hand-made rows.
class EditDataDefinitionTest : public DataUiFixture {
protected:
    EditDataDefinitionTest()
    {
        form_.InitDefaults(&frame_, 1);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    // This body runs while the members still exist. view_ is destroyed before form_, so the form
    // has to let go of its view pointer here.
    ~EditDataDefinitionTest() override
    {
        form_.SetFirstView(nullptr);
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    CDravikDoc form_;
    CDravikView view_;
};

TEST_F(EditDataDefinitionTest, NoDataCountOfZeroBecomesTen)
{
    form_.DataState.noDataMode = 1;
    form_.DataState.noDataCount = 5;
    // The script runs only when the dialog opens, so the expectation on "5" proves that the stored
    // count was loaded into the edit box.
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CDataEditNoData::kRecordsEdit), u"5");
        d.Type(CDataEditNoData::kRecordsEdit, u"0").Click(IDOK);
    });
    // Queued for the box that the typed 0 brings up; the call still succeeds, with 10 in place of
    // 0.
    ui_.AnswerMessageBox(IDOK);
    EXPECT_TRUE(EditDataDefinition(form_, nullptr, &view_, frame_, false));
    EXPECT_EQ(BoxTexts().back(), "Number of data records to generate must be greater than 0; set to 10");
    EXPECT_EQ(form_.DataState.noDataCount, 10);
    // With generated records the record count has to follow the no-data count.
    EXPECT_EQ(form_.DataState.recordCount, 10);
    EXPECT_TRUE(form_.IsModified());

    // Cancel changes nothing.
    form_.SetModifiedFlag(false);
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(EditDataDefinition(form_, nullptr, &view_, frame_, false));
    EXPECT_FALSE(form_.IsModified());
}

TEST_F(EditDataDefinitionTest, AcceptedJobSettingsAreTakenWithoutADialogAndAFailedReopenDetaches)
{
    // The job and the page name the same file but disagree on its layout: ';' against ',' as
    // delimiter, and groups of 3 records.
    CVplJob job;
    job.dataFileName = u"list.csv";
    job.dataDefinition.delimiter = ';';
    job.dataDefinition.recordsPerGroup = 3;
    form_.DataState.dataFileName = u"list.csv";
    form_.DataState.fieldDelimiter = ',';
    frame_.m_JobWindow.dataMismatchAccepted = true;
    // This answers the "not found" box, as list.csv is never created by the test.
    ui_.AnswerMessageBox(IDOK);

    // No dialog is scripted: one shown would fail the test.
    EXPECT_TRUE(EditDataDefinition(form_, &job, &view_, frame_, false));
    // The job's values stay in the form although the reopen that follows them fails.
    EXPECT_EQ(form_.DataState.fieldDelimiter, ';');
    EXPECT_EQ(form_.DataState.recordsPerGroup, 3);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "File 'list.csv' not found");
    EXPECT_TRUE(form_.DataState.dataFileName.empty()) << "the form no longer has the file it cannot open";
}

TEST_F(EditDataDefinitionTest, EntireRecordUsersReadLinesFromTheirStart)
{
    CDravikDoc& doc = form_;
    // The checks below go by index, so the three rows have to be the only ones: 0 is EntireRecord,
    // 1 is Area, 2 is Field.
    doc.DataState.fields.rows.RemoveAll();
    for (const char* name : {"EntireRecord", "Area", "Field"}) {
        dataTable row;
        SetRowName(row, name);
        row.width = 4;
        row.current = 9;
        doc.DataState.fields.rows.Add(row);
    }
    // Marked before the call, so that Field counts as a data field already and keeps its current
    // of 9.
    doc.DataState.fields.rows[2].isDataField = 1;
    MarkEntireRecordUsers(doc);
    const auto& rows = doc.DataState.fields.rows;
    EXPECT_EQ(rows[0].isDataField, 0);
    EXPECT_EQ(rows[1].isDataField, 1);
    // Area becomes a data field and its current drops from 9 to 4, the number set as its width.
    EXPECT_EQ(rows[1].current, 4);
    EXPECT_EQ(rows[2].current, 9) << "a data field keeps its lines";
}

TEST_F(EditDataDefinitionTest, AChangedDefinitionIsSavedWithTheForm)
{
    form_.DocumentPath = WidePath("card.dtd");
    form_.DataState.noDataMode = 1;
    form_.DataState.noDataCount = 5;
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) {
        d.Type(CDataEditNoData::kRecordsEdit, u"7").Click(IDOK);
    });
    EXPECT_TRUE(EditDataDefinition(form_, nullptr, &view_, frame_, false));
    EXPECT_TRUE(std::filesystem::exists(Path("card.dtd")));
    // The save clears the modified flag, so the accepted change leaves the form unmodified.
    EXPECT_FALSE(form_.IsModified());

    // Without a view and outside an output run nothing is written.
    std::filesystem::remove(Path("card.dtd"));
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) {
        d.Type(CDataEditNoData::kRecordsEdit, u"8").Click(IDOK);
    });
    EXPECT_TRUE(EditDataDefinition(form_, nullptr, nullptr, frame_, false));
    EXPECT_FALSE(std::filesystem::exists(Path("card.dtd")));
    // The unsaved change stays visible in the modified flag.
    EXPECT_TRUE(form_.IsModified());
}

}  // namespace
