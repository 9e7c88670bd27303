// The template wizard on the example user folder's templates, taken from the
// Welcome Menu's Template route to the job it builds.

#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "job/ImportTemplateStructure.h"
#include "data/CVplJob.h"
#include "model/DataFileState.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/SheetDriver.h"
#include "wizard/CImportTemplateChoose.h"
#include "wizard/CImportTemplateCustom.h"
#include "wizard/CImportTemplatePageCustom.h"
#include "wizard/CImportTemplateMultiUp.h"
#include "wizard/CImportTemplateSize.h"
#include "workspace/Workspace.h"
#include "TestPaths.h"

namespace {

using C = CImportTemplateChoose;

// Gives each test a running application over a user folder that holds two example templates. The
// folder, the templates and the setting must be in place before InitInstance, so SetUp makes them
// in that order. The tests then queue their answers to sheets and dialogs and call
// OnTemplateWizard, which runs the whole flow before it returns.
class TemplateLabelsJob : public AppFixture {
protected:
    void SetUp() override
    {
        MakeUserFolder("user");
        std::filesystem::create_directories(root_ / "user" / "Data");
        // Overwriting keeps a copy left in the folder from making copy_file throw.
        for (const char* name : {"Cards.tpl", "Labels.tpl"})
            std::filesystem::copy_file(std::filesystem::path(testpaths::ExampleDir()) / name, root_ / "user" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        SetText(u"User Folder", Wide("user"));
        ASSERT_TRUE(app_.InitInstance());
    }
    void TearDown() override { app_.ExitInstance(); }

    // Collects the texts of the message boxes shown so far, so a test can print each unexpected
    // one in its failure.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const auto& box : host_.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }
};

TEST_F(TemplateLabelsJob, TheTypeListOffersTheExamplesSheetsAndALabelSheetBecomesTheJob)
{
    std::vector<CString> types;
    // The handler is only registered here and runs inside OnTemplateWizard, when a sheet with this
    // title opens. It captures by reference, so types is filled by the time it is compared.
    host_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        auto* combo = s.Sheet().GetActivePage()->GetDlgItemAs<CComboBox>(C::kType);
        for (int i = 0; i < combo->GetCount(); ++i)
            types.push_back(combo->GetLBText(i));
        s.Page().Select(C::kType, u"Labels");
        s.Page().Select(C::kList, u"Address 2.625 x 1 in, 30 per Letter sheet");
        // Goes on until Next is disabled, so the test does not depend on how many pages this route
        // has.
        while (s.Sheet().IsButtonEnabled(ID_WIZNEXT))
            s.Next();
        s.Finish();
    });
    // The flow asks for a data file after the wizard; cancelling leaves a job without data.
    host_.CancelFileDialog();
    app_.OnTemplateWizard();
    EXPECT_EQ(types, (std::vector<CString>{u"Cards", u"Labels"}));
    for (const CString& text : Boxes())
        ADD_FAILURE() << platform::Utf16ToUtf8(text);

    CDravikDoc* doc = app_.MainFrame()->m_Workspace.m_CurrentDocument;
    // The workspace may have no current document, in which case the frame's active one is checked.
    if (!doc)
        doc = app_.MainFrame()->GetActiveDocAndView(nullptr);
    ASSERT_NE(doc, nullptr);
    // At 300 dots per inch the 2.625 inch label is 787.5 dots wide, so the tolerance accepts
    // rounding either way; the height of 1 inch is exactly 300.
    EXPECT_NEAR(doc->PageSetup.pageWidthDots, 788, 1);
    EXPECT_EQ(doc->PageSetup.pageHeightDots, 300);
    const CVplJob* job = doc->Job;
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->multiUp);
    // Ten rows of three columns give the 30 labels per sheet that the template's name promises.
    EXPECT_EQ(job->rows, 10);
    EXPECT_EQ(job->columns, 3);
}

TEST_F(TemplateLabelsJob, ANewLabelSheetTakesTypedSizesAndRowsWithoutCutterLimits)
{
    using Z = CImportTemplateSize;
    using U = CImportTemplateMultiUp;
    // Filled inside the handler, because the edit texts can only be read while the sheet is open,
    // and compared after the wizard has returned.
    CString expected;
    host_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kType, u"Labels");
        s.Page().Select(C::kList, u"<New Custom Template>");
        s.Next();
        s.Page().Type(CImportTemplateCustom::kTemplate, u"Address");
        s.Next();
        // The cast proves which page Next led to before its controls are used. A failed ASSERT in
        // the lambda leaves only the lambda, not the test.
        ASSERT_NE(dynamic_cast<Z*>(s.Sheet().GetActivePage()), nullptr);
        s.Page().Select(Z::kPaperOrientation, u"Portrait");
        s.Page().Select(Z::kPaperSize, u"Letter (8.5\"x11\")");
        // Choosing Letter must fill in both paper sizes, as nothing has been typed into them.
        EXPECT_EQ(s.Page().Text(Z::kPaperWidth), u"8.5");
        EXPECT_EQ(s.Page().Text(Z::kPaperHeight), u"11");
        // Moving the focus to another field takes it off the typed height, as a user's next click
        // would, before Next is pressed.
        s.Page().Type(Z::kDesignWidth, u"2.625").Type(Z::kDesignHeight, u"1").Focus(Z::kPaperWidth);
        s.Next();
        ASSERT_NE(dynamic_cast<U*>(s.Sheet().GetActivePage()), nullptr);
        // Each count is left by moving the focus before the texts are read back, so a limit
        // applied on leaving the field would show up as something other than 10x3.
        s.Page().Type(U::kRows, u"10").Focus(U::kColumns).Type(U::kColumns, u"3").Focus(U::kRows);
        expected = s.Page().Text(U::kRows) + u"x" + s.Page().Text(U::kColumns);
        s.Finish();
    });
    host_.AnswerMessageBox(IDOK);  // the new template is saved
    host_.OnDialog(CImportTemplatePageCustom::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    host_.CancelFileDialog();
    app_.OnTemplateWizard();
    EXPECT_EQ(expected, u"10x3");
    // Boxes are expected in this flow, such as the one about saving, so only a text about the
    // cutter's minimum counts as a failure.
    for (const CString& text : Boxes())
        EXPECT_EQ(text.find(u"cut minimum"), CString::npos) << platform::Utf16ToUtf8(text);
    CDravikDoc* doc = app_.MainFrame()->GetActiveDocAndView(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_NEAR(doc->PageSetup.pageWidthDots, 788, 1);
    EXPECT_EQ(doc->PageSetup.pageHeightDots, 300);
    ASSERT_NE(doc->Job, nullptr);
    EXPECT_EQ(doc->Job->rows, 10);
    EXPECT_EQ(doc->Job->columns, 3);
}

// A data file chosen in the template flow is bound as Insert Data binds it:
// its title line names the fields of the form and of the job.
TEST_F(TemplateLabelsJob, TheDataFileChosenAfterTheWizardNamesItsFields)
{
    // The title line has five names and two records follow. The accented letters are UTF-8 bytes,
    // and the e after \xB1 is written as \x65 because a plain e is a hex digit and would be read
    // as part of the escape.
    WriteFile("addresses.csv", "Name,Street,City,State,Zip\nMary O'Brien,1 Main St,Austin,TX,78701\n"
                               "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1\x65z,2 Oak Ave,Dallas,TX,75201\n");
    host_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kType, u"Labels");
        s.Page().Select(C::kList, u"Address 2.625 x 1 in, 30 per Letter sheet");
        while (s.Sheet().IsButtonEnabled(ID_WIZNEXT))
            s.Next();
        s.Finish();
    });
    host_.AnswerFileDialog({Wide("addresses.csv")});
    // A chosen file brings up a further sheet, which is stepped through to its end with the values
    // it proposes.
    host_.OnSheet([](platform::SheetDriver& s) {
        while (s.Sheet().IsButtonEnabled(ID_WIZNEXT))
            s.Next();
        s.Finish();
    });
    app_.OnTemplateWizard();
    for (const CString& text : Boxes())
        ADD_FAILURE() << platform::Utf16ToUtf8(text);
    CDravikDoc* doc = app_.MainFrame()->GetActiveDocAndView(nullptr);
    ASSERT_NE(doc, nullptr);
    // The names and the record count are read from the document's data state, so the file is
    // opened here if the wizard has not left it open.
    if (!doc->DataState.dataFile)
        doc->OpenDataFile(false, true);
    std::vector<std::string> names;
    // Rows that are system variables or no data fields are passed over; what remains must match
    // the title line in order as well as in name.
    for (const dataTable& row : doc->DataState.fields.rows)
        if (row.isDataField && !(row.flags & kRowSystemVariable))
            names.emplace_back(RowName(row));
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Street", "City", "State", "Zip"}))
        << platform::Utf16ToUtf8(doc->DataState.dataFileName) << " " << platform::Utf16ToUtf8(doc->DocumentPath) << " "
        << doc->DataState.fields.rows.GetCount() << " " << (doc->DataState.dataFile != nullptr) << " "
        << platform::Utf16ToUtf8(doc->Job->dataFileName);
    // Three lines less the title line.
    EXPECT_EQ(doc->DataState.recordCount, 2);
    ASSERT_NE(doc->Job, nullptr);
    // Only the file's name is looked for, because the job may hold it with its folder.
    EXPECT_NE(doc->Job->dataFileName.find(u"addresses.csv"), CString::npos);
}

}  // namespace
