// Data File Information, No-Data Parameters and Defining Data Repeat.

#include <gtest/gtest.h>

#include "dataui/CDataEditNoData.h"
#include "dataui/CDataFileInfo.h"
#include "dataui/CDataNoData.h"
#include "dataui/CDataView.h"
#include "dataui/CDefineDataRepeat.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

// The count is taken from the name itself, first by calling the function and then through the
// dialog that shows it.
TEST_F(DataUiFixture, FileInformationReadsTheNoDataCountByItsParts)
{
    // Short names must not be cut by position.
    const std::pair<const char16_t*, std::optional<unsigned>> names[] = {
        {u"NO DATA: 25 records", 25u}, {u"no data:7", 7u}, {u"NO DATA:", 0u}, {u"NO DAT", std::nullopt},
        {u"people.csv", std::nullopt},
    };
    for (const auto& [name, count] : names)
        EXPECT_EQ(NoDataRecordsOf(name), count) << platform::Utf16ToUtf8(name);

    CString records;
    CString size;
    // The edits are read while the dialog is open, since the texts belong to its controls; the
    // captured copies are checked after DoModal.
    ui_.OnDialog(CDataFileInfo::IDD, [&](platform::DialogDriver& d) {
        records = d.Text(CDataFileInfo::kRecordsEdit);
        size = d.Text(CDataFileInfo::kSizeEdit);
        d.Click(IDCANCEL);
    });
    CDataFileInfo info;
    info.m_dataFileName = u"NO DATA: 25 records";
    info.DoModal();
    EXPECT_EQ(records, u"25");
    // A generated record set has no file behind it, so its size is shown as 0.
    EXPECT_EQ(size, u"0");
}

// The dialog has no visible Cancel button, so the user is led to a number: 10 unless another is
// typed.
TEST_F(DataUiFixture, NoDataOpensWithTenAndReturnsTheNumber)
{
    ui_.OnDialog(CDataNoData::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CDataNoData::kRecordsEdit), u"10");
        EXPECT_FALSE(d.IsVisible(IDCANCEL));
        d.Type(CDataNoData::kRecordsEdit, u"25").Click(IDOK);
    });
    CDataNoData dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_recordsToCreate, 25);
}

// Escape leaves the data repeat as it was; a letter is refused.
TEST_F(DataUiFixture, DataRepeatCountsOnlyWhenClosedWithClose)
{
    ui_.OnDialog(CDefineDataRepeat::IDD, [](platform::DialogDriver& d) {
        // The 3 is typed before Escape, so nullopt below shows that a typed value is dropped and
        // not merely that nothing was entered.
        d.Type(CDefineDataRepeat::kRepeatEdit, u"3").PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(AskDataRepeat(u"1"), std::nullopt);
    ui_.OnDialog(CDefineDataRepeat::IDD, [](platform::DialogDriver& d) {
        // OK on "x" brings up the message box and leaves the dialog open, so the same script can
        // go on to type 4 and close it.
        d.Type(CDefineDataRepeat::kRepeatEdit, u"x").Click(IDOK);
        d.Type(CDefineDataRepeat::kRepeatEdit, u"4").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    EXPECT_EQ(AskDataRepeat(u"1"), 4);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Not valid representation of a number - 'x'"}));
}

}  // namespace

namespace {

// The no-data count of a form: 0 becomes 10, Remove Data asks first, and
// "Import Data..." closes the dialog asking for an import.
TEST_F(DataUiFixture, NoDataParametersStoreTheCount)
{
    CDravikDoc form;
    form.DataState.dataFileName = u"NO DATA: 25 records";
    // Runs the dialog once over the form and returns what storing made of it. An empty answer
    // means that no message box is expected in that run.
    const auto run = [&](const std::function<void(platform::DialogDriver&)>& steps, std::optional<int> answer) {
        ui_.OnDialog(CDataEditNoData::IDD, steps);
        if (answer)
            ui_.AnswerMessageBox(*answer);
        CDataEditNoData dialog;
        FillNoDataSettings(dialog, form);
        // Import and removal end the dialog with IDOK too, so the outcome has to come from
        // StoreNoDataSettings.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return StoreNoDataSettings(form, dialog);
    };
    CString shown;
    // The three runs share one form. Removal comes last because it clears the file name the others
    // start from.
    EXPECT_EQ(run([&](platform::DialogDriver& d) {
                  shown = d.Text(CDataEditNoData::kRecordsEdit);
                  d.Type(CDataEditNoData::kRecordsEdit, u"0").Click(IDOK);
              },
                  IDOK),
              NoDataOutcome::Stored);
    // The initial count is read from the "25" in the file name; the 0 typed over it is raised to
    // 10 with a message.
    EXPECT_EQ(shown, u"25");
    EXPECT_EQ(form.DataState.noDataCount, 10);
    EXPECT_EQ(run([](platform::DialogDriver& d) { d.Click(CDataEditNoData::kImportButton); }, std::nullopt),
              NoDataOutcome::ImportRequested);
    EXPECT_EQ(run([](platform::DialogDriver& d) {
                  // The button only marks the data for removal and locks the count; OK is still
                  // needed to close the dialog.
                  d.Click(CDataEditNoData::kRemoveDataButton);
                  EXPECT_FALSE(d.IsEnabled(CDataEditNoData::kRecordsEdit));
                  d.Click(IDOK);
              },
                  IDYES),
              NoDataOutcome::Removed);
    EXPECT_TRUE(form.DataState.dataFileName.empty());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Number of data records to generate must be greater than 0; set to 10",
                                                    "Remove data from current page?"}));
}

}  // namespace

namespace {

// A line-data line longer than the form's characters per line is pointed
// out; trailing blanks do not count.
TEST_F(DataUiFixture, DataViewMeasuresTheLongestLine)
{
    CDravikDoc form;
    SetLineData(form.DataState, 1);
    form.DataState.recordLength = 132;
    // Queued before Create, because the view measures its lines and shows the box while it is
    // being created.
    ui_.AnswerMessageBox(IDOK);
    CDataView view;
    view.m_document = &form;
    // The second line is 210 characters long but counts as 10 without its trailing blanks. That
    // leaves 133 as the longest, one more than the record length of 132, which is just enough for
    // the message.
    view.m_lines = {CString(133, u'x'), CString(10, u'y') + CString(200, u' ')};
    // More lines than the two loaded, shown as the plus sign in "1 of 2+".
    view.m_moreLines = true;
    ASSERT_TRUE(view.Create(nullptr));
    EXPECT_EQ(view.m_longest, 133u);
    EXPECT_EQ(view.GetDlgItemText(CDataView::kLineEdit), u"Line 1 of 2+ has 133 characters, longest has 133");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Please review your data settings for Characters/Line, as some data records have as many "
                              "as 133 characters"}));
    // The window is closed while the view and the form it points to still exist.
    view.DestroyWindow();
}

}  // namespace
