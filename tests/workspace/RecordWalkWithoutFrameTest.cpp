#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DocumentRecord.h"
#include "data/RecordWalk.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "richtext/TextRecordDefaults.h"
#include "workspace/Workspace.h"

namespace {

// The engine with a workspace of its own and no main frame: a design file is
// written, opened again, bound to its data file, and its records walked.
class RecordWalkWithoutFrame : public ::testing::Test {
protected:
    RecordWalkWithoutFrame()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-workspace-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        workspace_.UserFolder = Wide("");
        workspace_.m_DataState.dataFolder = Wide("");
        SetWorkspace(&workspace_);
    }
    ~RecordWalkWithoutFrame() override
    {
        SetWorkspace(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    CString Wide(const std::string& name) const { return platform::FromOsPath((folder_ / name).string()); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // A letter page with one data box, naming `dataFile`, saved as `name`.
    void WriteForm(const std::string& name, const std::string& dataFile)
    {
        CDravikDoc form;
        form.InitDefaults(&workspace_, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME of $$CITY.");
        box->runs.Add(run);
        form.DataBoxes.AddTail(std::move(box));
        form.DataSettings.dataFileName = Wide(dataFile);
        ASSERT_TRUE(SaveDesignFile(form, Wide(name)));
    }

    static std::string Shown(CDravikDoc& doc)
    {
        const CFormDataBox* box = doc.DataBoxes.Objects().front();
        return box->runs.GetSize() ? platform::Utf16ToUtf8(box->runs[0].text) : "";
    }

    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    Workspace workspace_;
    std::filesystem::path folder_;
};

TEST_F(RecordWalkWithoutFrame, OpensADesignBindsItsDataAndWalksEveryRecord)
{
    Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\nCy,Bergen\n");
    WriteForm("letter.dtd", "people.csv");

    CDravikDoc doc;
    CView view;
    doc.SetFirstView(&view);
    ASSERT_EQ(LoadDesignFile(doc, Wide("letter.dtd")), DesignLoadResult::Loaded);
    ASSERT_EQ(doc.DataBoxes.Objects().size(), 1u);
    EXPECT_EQ(doc.DataState.recordCount, 3) << "the load binds the design's data file";

    std::vector<std::string> shown;
    {
        DocumentRecord record(doc, workspace_);
        ASSERT_TRUE(record.Walk().GoTo(0));
        shown.push_back(Shown(doc));
        while (record.Walk().Forward())
            shown.push_back(Shown(doc));
        EXPECT_EQ(record.Walk().GetDataRecordCount(), 3);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Dear Ann of Oslo", "Dear Bob of Rome", "Dear Cy of Bergen"}));
    EXPECT_EQ(workspace_.m_DataRun.currentRecord, 2);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    doc.SetFirstView(nullptr);
    doc.CloseDataFile();
}

}  // namespace
