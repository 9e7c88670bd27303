// A design file holding what would end the program when its values are
// used (a measurement still pending, as only a parser holds it) is refused
// as damaged: opening it fails with its message, nothing of it is kept,
// nothing is written, and the program goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/DesignFileFixture.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/HeadlessUiHost.h"

namespace {

namespace fs = std::filesystem;

class DamagedDesignFile : public DesignFileFixture {
protected:
    DamagedDesignFile() : session_(ui_)
    {
        fs::create_directories(Path("work"));
        previousFolder_ = fs::current_path();
        fs::current_path(Path("work"));
    }
    ~DamagedDesignFile() override { fs::current_path(previousFolder_); }

    // The files under the test's folder besides the forms written here.
    std::vector<std::string> FilesWrittenBesideForms() const
    {
        std::vector<std::string> written;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path("")))
            if (entry.is_regular_file() && entry.path().extension() != ".dtd")
                written.push_back(entry.path().string());
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path("")))
            if (entry.path().filename().string().find("recovered") != std::string::npos)
                written.push_back(entry.path().string());
        return written;
    }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    fs::path previousFolder_;
};

const value_unit kDamagedDesignPending = value_unit::Literal(false, 1, 0, UnitInch);

struct DamagedForm {
    const char* name;
    void (*damage)(CDravikDoc& doc);
};

const DamagedForm kDamagedForms[] = {
    // Met while the file is read: the box's bounds are worked out there.
    {"BoxPlace", [](CDravikDoc& doc) { doc.ListOf<CFormBox>().GetHead()->x = kDamagedDesignPending; }},
    {"BoxWidth", [](CDravikDoc& doc) { doc.ListOf<CFormBox>().GetHead()->width = kDamagedDesignPending; }},
    // Met after the read, when the opener measures the texts.
    {"TextPlace", [](CDravikDoc& doc) { doc.ListOf<CFormText>().GetHead()->y = kDamagedDesignPending; }},
};

TEST_F(DamagedDesignFile, IsRefusedWithItsMessageAndNothingIsWrittenOrEnded)
{
    AddEveryKind(Doc());
    const std::string sound = Bytes(Doc());
    std::ofstream(Path("sound.dtd"), std::ios::binary) << sound;
    for (const DamagedForm& row : kDamagedForms) {
        SCOPED_TRACE(row.name);
        auto damaged = FreshDoc();
        AddEveryKind(*damaged);
        row.damage(*damaged);
        const std::string name = std::string(row.name) + ".dtd";
        std::ofstream(Path(name), std::ios::binary) << Bytes(*damaged);

        ui_.AnswerMessageBox(IDOK);
        const size_t shownBefore = ui_.MessageBoxes().size();
        auto doc = FreshDoc();
        EXPECT_FALSE(doc->OnOpenDocument(WidePath(name)));
        ASSERT_EQ(ui_.MessageBoxes().size(), shownBefore + 1);
        EXPECT_EQ(ui_.MessageBoxes().back().request.text, u"File '" + WidePath(name) + u"' has bad file format");
        EXPECT_EQ(doc->ListOf<CFormBox>().GetCount() + doc->ListOf<CFormText>().GetCount() + doc->ListOf<CFormLine>().GetCount(), 0);
        EXPECT_TRUE(endedWith_.empty());
        EXPECT_EQ(FilesWrittenBesideForms(), std::vector<std::string>{});

        // The program goes on: a sound form opens in the same document.
        EXPECT_TRUE(doc->OnOpenDocument(WidePath("sound.dtd")));
        EXPECT_EQ(doc->ListOf<CFormBox>().GetCount(), 1);
        EXPECT_EQ(ui_.MessageBoxes().size(), shownBefore + 1);
    }
    EXPECT_TRUE(fs::is_empty(Path("work")));
}

}  // namespace
