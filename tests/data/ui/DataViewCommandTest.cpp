// "View data file" from the design view: the window opens with the file's
// lines, tabs made visible, and a second command closes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/ui/DataViewLines.h"
#include "dataui/CDataEditImage.h"
#include "dataui/CDataView.h"
#include "data/CVplJob.h"
#include "platform/ui/DialogDriver.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "model/DataFileFormat.h"

namespace {

class DataViewCommandTest : public DataUiFixture {
protected:
    DataViewCommandTest()
    {
        data_ = folder_ / "data";
        std::filesystem::create_directories(data_);
        frame_.m_DataState.dataFolder = platform::FromOsPath(data_.string() + "/");
        form_.InitDefaults(&frame_, 1);
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
    }
    // This body runs before any member or the base fixture is destroyed, so the link to the view
    // is cleared and the data file closed while the form and the frame's data state still exist.
    ~DataViewCommandTest() override
    {
        form_.SetFirstView(nullptr);
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }
    // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
    // written out and closed by the end of the statement, before anything reads it.
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(data_ / name, std::ios::binary) << bytes; }

    std::filesystem::path data_;
    CDravikDoc form_;
    CDravikView view_;
};

TEST_F(DataViewCommandTest, TheCommandTogglesTheWindowOverTheFilesLines)
{
    Write("tabs.csv", "NAME\tCITY\nAnn\tOslo\n");
    form_.DataState.dataFileName = u"tabs.csv";
    form_.DataState.fieldDelimiter = '\t';
    ASSERT_EQ(OpenDataFile(frame_.m_DataState, form_.DataState, true, true).result, 1);
    CCmdUI state(ID_VIEW_DATA_FILE);
    state.DoUpdate(view_, true);
    EXPECT_TRUE(state.IsEnabled());

    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
    ASSERT_NE(view_.dataSettings.dataViewWindow, nullptr);
    // Each tab is shown as two characters, a backslash and a t; the doubled backslash is only the
    // C++ spelling.
    EXPECT_EQ(view_.dataSettings.dataViewWindow->m_lines, (CStringArray{u"NAME\\tCITY", u"Ann\\tOslo"}));
    EXPECT_EQ(view_.dataSettings.dataViewWindow->m_typeText, u"ASCII");
    EXPECT_FALSE(view_.dataSettings.dataViewWindow->m_moreLines);
    // The same command closes the window, and the view's pointer must be null afterwards, as that
    // is how the next command knows to open one.
    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
    EXPECT_EQ(view_.dataSettings.dataViewWindow, nullptr);

    // In job mode the job's delimiter is the one made visible: with code 1
    // the tabs stay as they are.
    CVplJob job;
    job.dataDefinition.delimiter = 1;
    form_.Job = &job;
    frame_.m_DataState.jobMode = true;
    frame_.m_DataState.jobDataFileName = u"tabs.csv";
    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
    frame_.m_DataState.jobMode = false;
    // The job is a local that is gone before the fixture is torn down, so the form must let go of
    // its address. The window keeps the lines it has already read.
    form_.Job = nullptr;
    ASSERT_NE(view_.dataSettings.dataViewWindow, nullptr);
    EXPECT_EQ(view_.dataSettings.dataViewWindow->m_lines.front(), u"NAME\tCITY");
    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
}

TEST_F(DataViewCommandTest, ReadingStopsAfterAThousandLinesAndRefusesAnEmptyFile)
{
    std::string many;
    // The rows are numbered from 0, so the thousandth and last line kept is row 999, without its
    // CR LF, and the other 500 set truncated.
    for (int i = 0; i < 1500; ++i)
        many += "row " + std::to_string(i) + "\r\n";
    Write("many.csv", many);
    DataViewLines view;
    ASSERT_TRUE(ReadDataBuffer(form_, frame_.m_DataState, u"many.csv", view));
    EXPECT_EQ(view.lines.size(), 1000u);
    EXPECT_EQ(view.lines.back(), u"row 999");
    EXPECT_TRUE(view.truncated);

    Write("empty.csv", "");
    ui_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(ReadDataBuffer(form_, frame_.m_DataState, u"empty.csv", view));
    EXPECT_EQ(BoxTexts().back(), "Invalid data file : empty.csv");

    // A file that cannot be opened is a file error, not an invalid file.
    ui_.AnswerMessageBox(IDNO);
    EXPECT_FALSE(ReadDataBuffer(form_, frame_.m_DataState, u"gone.csv", view));
    // The two failures are told apart by their text: the message for a file that is not there
    // names it but does not call it invalid.
    EXPECT_EQ(BoxTexts().back().find("Invalid data file"), std::string::npos);
    EXPECT_NE(BoxTexts().back().find("gone.csv"), std::string::npos) << BoxTexts().back();
}

TEST_F(DataViewCommandTest, PdfPagesAsDataOpenTheirSettingsInstead)
{
    CVplJob job;
    job.duplex = kJobDuplex;  // front side only is a duplex choice
    form_.Job = &job;
    frame_.m_DataState.jobMode = true;
    // This mark is what turns the command away from the line window; the job and job mode are set
    // up because the dialog's choice is stored in the job.
    SetPdfAsData(form_.DataState, 1);
    form_.DataState.pdfSourceName = u"pages.pdf";
    // The source is not there: the dialog says so once and opens all the same.
    ui_.AnswerMessageBox(IDOK);
    // Cancel must leave the job unmarked. This is checked before the second round, which sets the
    // same flag.
    ui_.OnDialog(CDataEditImage::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
    EXPECT_EQ(view_.dataSettings.dataViewWindow, nullptr) << "no data window for the pages of a PDF";
    EXPECT_FALSE(job.changed);

    // The second opening gets its own script: the front side box is ticked and OK pressed, which
    // sets imageNoAdvance and marks both the job and the form as changed.
    ui_.OnDialog(CDataEditImage::IDD, [](platform::DialogDriver& d) {
        d.Check(CDataEditImage::kFrontSideCheck).Click(IDOK);
    });
    ASSERT_TRUE(view_.RouteCommand(ID_VIEW_DATA_FILE));
    EXPECT_TRUE(job.imageNoAdvance);
    EXPECT_TRUE(job.changed);
    EXPECT_TRUE(form_.IsModified());
    frame_.m_DataState.jobMode = false;
    form_.Job = nullptr;
}

}  // namespace
