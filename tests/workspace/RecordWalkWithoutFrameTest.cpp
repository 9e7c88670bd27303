#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DocumentRecord.h"
#include "data/RecordWalk.h"
#include "files/DesignFileIo.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "model/TextRecordDefaults.h"
#include "workspace/Workspace.h"

namespace {

// The engine with a workspace of its own and no main frame: a design file is
// written, opened again, bound to its data file, and its records walked.
class RecordWalkWithoutFrame : public ::testing::Test {
protected:
    RecordWalkWithoutFrame()
    {
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-workspace-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Data");
        workspace_.UserFolder = Wide("");
        workspace_.m_DataState.dataFolder = Wide("Data/");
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
        form.ListOf<CFormDataBox>().AddTail(std::move(box));
        form.DataSettings.dataFileName = Wide(dataFile);
        ASSERT_TRUE(SaveDesignFile(form, Wide(name)));
    }

    // One measured font in slots 0 and 1, for the box laid out after a merge.
    static void GiveAFont(CDravikDoc& doc) { GiveDocumentMeasuredFont(doc); }

    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    Workspace workspace_;
    std::filesystem::path folder_;
};

TEST_F(RecordWalkWithoutFrame, OpensADesignBindsItsDataAndWalksEveryRecord)
{
    Write("Data/people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\nCy,Bergen\n");
    WriteForm("letter.dtd", "Data/people.csv");

    // Read as a batch run reads it: no view, so the data is bound by the caller.
    CDravikDoc doc;
    ASSERT_EQ(LoadDesignFile(doc, Wide("letter.dtd")), DesignLoadResult::Loaded);
    ASSERT_EQ(doc.ListOf<CFormDataBox>().Objects().size(), 1u);
    EXPECT_EQ(doc.MissingResources.GetSize(), 0);
    GiveAFont(doc);
    CView view;
    doc.SetFirstView(&view);
    ASSERT_EQ(doc.RebindDataAfterLoad(workspace_), 1);
    EXPECT_EQ(doc.DataState.recordCount, 3);

    // Each record's values, from the first record to the last.
    std::vector<std::string> walked;
    {
        DocumentRecord record(doc, workspace_);
        const auto current = [&record] {
            return platform::Utf16ToUtf8(record.Fields().GetFieldValueByName(u"NAME")) + " of "
                + platform::Utf16ToUtf8(record.Fields().GetFieldValueByName(u"CITY"));
        };
        record.Walk().Rewind();
        walked.push_back(current());
        while (record.Walk().Forward())
            walked.push_back(current());
        EXPECT_EQ(record.Walk().GetDataRecordCount(), 3);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Ann of Oslo", "Bob of Rome", "Cy of Bergen"}));
    EXPECT_EQ(workspace_.m_DataRun.currentRecord, 2);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    doc.SetFirstView(nullptr);
    doc.CloseDataFile();
}

}  // namespace
