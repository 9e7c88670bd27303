// "Insert data" driven as a user would: the file dialog, the wizard or the
// no-data dialog, and the form's data source afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/FrameCommandIds.h"
#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/ui/SelectDataFile.h"
#include "dataui/CDataEditNoData.h"
#include "dataui/CDataNoData.h"
#include "dataui/DataUiFixture.h"
#include "media/ui/CImportDataDlg.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "model/DataFileFormat.h"

namespace {

// Drives the import, data file box and data properties paths of the view's data settings, with
// file dialogs, the wizard and message boxes answered from queues on ui_. A test queues each
// answer in the order the command will ask, routes the command, and then checks the form's data
// source, the view's flags and the texts shown. Sample writes the data files into the folder that
// the frame is told to use. The first test needs none of this and checks only the text functions.
class SelectDataFileTest : public DataUiFixture {
protected:
    SelectDataFileTest()
    {
        dataFolder_ = folder_ / "data";
        std::filesystem::create_directories(dataFolder_);
        frame_.m_DataState.dataFolder = platform::FromOsPath(dataFolder_.string() + "/");
        form_.InitDefaults(&frame_, 1);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    // The form drops its view pointer before view_ is destroyed, and the data file that a test may
    // have opened is closed while frame and form still exist.
    ~SelectDataFileTest() override
    {
        form_.SetFirstView(nullptr);
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    // Writes the bytes unchanged, as binary mode leaves line ends alone, and returns the full path
    // that a file dialog would give. The temporary stream closes the file before the return.
    CString Sample(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dataFolder_ / name, std::ios::binary) << bytes;
        return platform::FromOsPath((dataFolder_ / name).string());
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
    void Run(UINT id) { ASSERT_TRUE(view_.RouteCommand(id)); }

    std::filesystem::path dataFolder_;
    CDravikDoc form_;
    CDravikView view_;
};

TEST(SelectDataFileTexts, ReplaceQuestionAndTitleNameTheCurrentSource)
{
    CString text;
    // Among the three cases only this one, removal of a named file, returns true; the two import
    // questions return false.
    EXPECT_TRUE(ConfirmReplaceDataText(true, u"a.csv", text));
    EXPECT_EQ(text, u"Remove data file (a.csv) from this project?");
    EXPECT_FALSE(ConfirmReplaceDataText(false, u"a.csv", text));
    EXPECT_EQ(text, u"Importing a new data file will replace current file 'a.csv'.  Continue?");
    // With no file name the question speaks of the no-data mode, even though the first argument is
    // true again.
    EXPECT_FALSE(ConfirmReplaceDataText(true, u"", text));
    EXPECT_EQ(text, u"Importing a new data file will replace current No-Data mode.  Continue?");
    CString title = u"Import Data";
    // An empty source leaves the title as it was.
    AppendCurrentSourceToTitle(title, u"");
    EXPECT_EQ(title, u"Import Data");
    AppendCurrentSourceToTitle(title, u"a.csv");
    EXPECT_EQ(title, u"Import Data - Currently 'a.csv'");
}

TEST_F(SelectDataFileTest, ACsvFileGoesThroughTheWizardAndBecomesTheData)
{
    const CString path = Sample("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
    // Both answers are queued before the command starts, as it runs the file dialog and the wizard
    // in one go.
    ui_.AnswerFileDialog({path}, 1);
    ui_.OnSheet([](platform::SheetDriver& s) { s.Next().Finish(); });
    Run(ID_IMPORT_DATA);
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Import Data");
    // The form keeps the bare name, although the dialog returned the full path.
    EXPECT_EQ(form_.DataState.dataFileName, u"people.csv");
    // The file has three lines; the first holds the field names, so two records remain.
    EXPECT_EQ(form_.DataState.recordCount, 2);
    EXPECT_TRUE(view_.dataSettings.dataSourceChosen);
    // The flag for a running import has to be down again once the command is over.
    EXPECT_FALSE(view_.dataSettings.importingData);
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0) << "rewound to the first record";

    // A second import asks before the source is replaced; No ends it.
    ui_.AnswerMessageBox(IDNO);
    Run(ID_IMPORT_DATA);
    EXPECT_EQ(BoxTexts().back(), "Importing a new data file will replace current file 'people.csv'.  Continue?");
    // Still one file dialog in total: No ends the command before a second one opens.
    EXPECT_EQ(ui_.FileDialogs().size(), 1u);
}

TEST_F(SelectDataFileTest, ARotatedDesignKeepsItsPageExtentThroughTheImportsRewind)
{
    form_.DesignPageSize = {1050, 600};
    view_.rotation.ApplyDesignRotation(1);
    // Taken after the turn, so the import is compared with the rotated size and not with 1050 by
    // 600.
    const SIZE turned = form_.DesignPageSize;
    // Guards the test itself: if the rotation had not swapped the sides, the comparison below
    // would prove nothing.
    ASSERT_EQ(turned.cx, 600);
    const CString path = Sample("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
    ui_.AnswerFileDialog({path}, 1);
    ui_.OnSheet([](platform::SheetDriver& s) { s.Next().Finish(); });
    Run(ID_IMPORT_DATA);
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0);
    EXPECT_EQ(view_.designRotation, 1);
    // A rewind that applied the rotation once more would swap the sides back to 1050 by 600.
    EXPECT_EQ(form_.DesignPageSize.cx, turned.cx);
    EXPECT_EQ(form_.DesignPageSize.cy, turned.cy);
    EXPECT_FALSE(view_.dataSettings.rewindingData);
}

TEST_F(SelectDataFileTest, RefusedAndUnchangedFilesImportNothing)
{
    // The contents are valid comma-separated text, so the refusal rests on the extension alone.
    ui_.AnswerFileDialog({Sample("notes.txt", "a,b\n1,2\n")}, 1);
    ui_.AnswerMessageBox(IDOK);
    Run(ID_IMPORT_DATA);
    EXPECT_EQ(BoxTexts().back(), "CSV is the only supported data file extension");
    EXPECT_TRUE(form_.DataState.dataFileName.empty());
    EXPECT_FALSE(view_.dataSettings.dataSourceChosen);

    // The PDF the form already uses, chosen again.
    SetPdfAsData(form_.DataState, 1);
    form_.DataState.pdfSourceName = u"pages.pdf";
    const CString pdf = Sample("pages.pdf", "%PDF-1.4\n");
    // Three answers for one command, in the order it asks: Yes to replacing the source, the file,
    // then OK to the unchanged notice.
    ui_.AnswerMessageBox(IDYES);
    ui_.AnswerFileDialog({pdf}, 1);
    ui_.AnswerMessageBox(IDOK);
    Run(ID_IMPORT_PDFDATA);
    EXPECT_EQ(ui_.FileDialogs().back().title, u"Import PDF as Data - Currently 'pages.pdf'");
    // The message quotes the full path as chosen, while the title above has only the file name.
    EXPECT_EQ(BoxTexts().back(), "Choosen file '" + platform::Utf16ToUtf8(pdf) +
                                     "' has not changed, same file name and location; no further processing");
    // The early end must also take down the flag for a running PDF import.
    EXPECT_FALSE(view_.dataSettings.importingPdfData);
}

TEST_F(SelectDataFileTest, NoDataChoiceMakesTheCountedRecordsAndZeroBecomesTen)
{
    // Cancelling the count brings the file dialog back.
    ui_.CancelFileDialog([](platform::DialogDriver& d) { d.Click(CImportDataDlg::kNoData); });
    // Cancel here returns to the file dialog, so a second file dialog and a second count dialog
    // are queued behind it.
    ui_.OnDialog(CDataNoData::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    ui_.CancelFileDialog([](platform::DialogDriver& d) { d.Click(CImportDataDlg::kNoData); });
    ui_.OnDialog(CDataNoData::IDD, [](platform::DialogDriver& d) {
        // The proposed count is 1 before any count has been accepted.
        EXPECT_EQ(d.Text(CDataNoData::kRecordsEdit), u"1");
        d.Type(CDataNoData::kRecordsEdit, u"0").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    Run(ID_IMPORT_DATA);
    // Two file dialogs in one command: the one left for the cancelled count and the one shown
    // after it.
    EXPECT_EQ(ui_.FileDialogs().size(), 2u);
    EXPECT_EQ(BoxTexts().back(), "Number of data records to generate must be greater than 0; set to 10");
    EXPECT_EQ(form_.DataState.noDataCount, 10);
    EXPECT_TRUE(form_.DataState.dataFileName.empty());
    EXPECT_TRUE(view_.dataSettings.dataSourceChosen);
    // The corrected value is remembered, not the typed 0.
    EXPECT_EQ(frame_.m_NoDataRecords, 10) << "the next no-data dialog proposes it";

    // A plain cancel of the file dialog ends the command.
    view_.dataSettings.dataSourceChosen = false;
    ui_.CancelFileDialog();
    EXPECT_FALSE(view_.dataSettings.SelectDataFile());
}

TEST_F(SelectDataFileTest, DataFileBoxWithoutAFileNameAsksForTheRecordsToMake)
{
    ui_.AnswerMessageBox(IDOK);  // the frame finds no font table here
    // The window has to be created before its ribbon edit box can be given a text.
    window_.OnCreate();
    ui_.OnDialog(CDataNoData::IDD, [](platform::DialogDriver& d) {
        d.Type(CDataNoData::kRecordsEdit, u"0").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    // The text ends in a slash, so it names a folder and no file, which leads to the question for
    // a record count.
    ASSERT_TRUE(window_.SetRibbonEditText(IDC_DATA_FILENAME, u"sub/"));
    Run(IDC_DATA_FILENAME);
    EXPECT_EQ(BoxTexts().back(), "Number of data records to generate must be greater than 0; set to 10");
    EXPECT_EQ(form_.DataState.noDataCount, 10);
    // The new count reaches both fields, so the form has ten records at once.
    EXPECT_EQ(form_.DataState.recordCount, 10);
    EXPECT_TRUE(form_.DataState.noDataMode);
}

TEST_F(SelectDataFileTest, DataPropertiesWithoutAFileEditTheNoDataRecords)
{
    form_.DataState.noDataMode = 1;
    form_.DataState.noDataCount = 5;
    // Set by hand to match noDataCount, as no import has run to do it.
    form_.DataState.recordCount = 5;
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CDataEditNoData::kRecordsEdit), u"5");
        d.Type(CDataEditNoData::kRecordsEdit, u"8").Click(IDOK);
    });
    view_.dataSettings.OnDataProperties();
    EXPECT_EQ(form_.DataState.noDataCount, 8);
    EXPECT_EQ(form_.DataState.recordCount, 8);

    // Remove Data asks first; No keeps the records.
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) { d.Click(CDataEditNoData::kRemoveDataButton).Click(IDOK); });
    ui_.AnswerMessageBox(IDNO);
    view_.dataSettings.OnDataProperties();
    EXPECT_EQ(BoxTexts().back(), "Remove data from current page?");
    // After No the form is still in no-data mode, so the same dialog can be opened again for the
    // Yes case.
    EXPECT_TRUE(form_.DataState.noDataMode);
    ui_.OnDialog(CDataEditNoData::IDD, [](platform::DialogDriver& d) { d.Click(CDataEditNoData::kRemoveDataButton).Click(IDOK); });
    ui_.AnswerMessageBox(IDYES);
    view_.dataSettings.OnDataProperties();
    EXPECT_FALSE(form_.DataState.noDataMode);
    // Removal resets the count as well as the mode, so no stale 8 remains.
    EXPECT_EQ(form_.DataState.noDataCount, 0);
}

}  // namespace
