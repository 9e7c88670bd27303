// A design that shows its data boxes' field names in place of the record
// still makes a PDF of the records, and its run names a field the data
// does not hold.

#include <filesystem>
#include <string>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

class FieldNamesPdfScenario : public guitest::CommandScenarioTest {
protected:
    // The command as a menu item sends it.
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
        guitest::Settle();
    }
    // Create PDF with the job's saved settings; the run's error list, which
    // the window would show, comes back.
    std::string CreatePdf()
    {
        std::string errors;
        Frame().m_Workspace.RunLogListener = [&errors](const CStringArray& lines) {
            for (const CString& line : lines)
                errors += platform::Utf16ToUtf8(line) + "\n";
        };
        Host().RunUserAction([&] { CreatePDFWithSavedSettings(*View()); });
        Frame().m_Workspace.RunLogListener = nullptr;
        return errors;
    }
    std::filesystem::path LastPdf() { return platform::ToOsPath(Frame().m_Workspace.LastPDFPath); }
};

TEST_F(FieldNamesPdfScenario, FieldNamesShownInTheDesignLeaveTheRecordsInThePdf)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    Command(ID_VIEW_FIELD_NAMES);
    ASSERT_TRUE(View()->fieldNamesShown);

    EXPECT_EQ(CreatePdf(), "");
    const QString text = guitest::PdfFirstPageText(LastPdf());
    EXPECT_TRUE(text.contains("Ada Abbott") && text.contains("Bruno Abbott")) << text.toStdString();
    EXPECT_FALSE(text.contains("$$")) << text.toStdString();
    // The design still shows the names.
    EXPECT_TRUE(View()->fieldNamesShown);
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(FieldNamesPdfScenario, ADataBoxNamingAFieldTheDataLacksIsInTheRunsErrors)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    // The name box refers to a field written as the data does not write it.
    CDravikDoc& doc = *Document();
    bool changed = false;
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        for (int i = 0; i < box->runs.GetSize(); ++i)
            if (box->runs[i].text == u"$$NAME.") {
                box->runs[i].text = u"$$Name.";
                doc.WindowMerged().Forget(*box);
                changed = true;
            }
    }
    ASSERT_TRUE(changed) << "the example card has a name box";

    const std::string errors = CreatePdf();
    EXPECT_NE(errors.find("\"Name\" is not in the data"), std::string::npos) << errors;
    EXPECT_TRUE(guitest::PdfFirstPageText(LastPdf()).contains("$$Name."));
    // Modified, as the user's edit of the box leaves it: Save writes the design.
    doc.SetModifiedFlag(true);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
