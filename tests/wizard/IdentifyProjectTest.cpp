// "New Project Settings" driven as a user drives it.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "wizard/CIdentifyProject.h"
#include "wizard/CImportTemplatePageCustom.h"

namespace {

using P = CIdentifyProject;

// Drives the project settings dialog and the custom template's names dialog without a screen, and
// checks the texts, choices and message boxes that result. A test sets the dialog's public
// members, registers a script under the dialog's ID with ui_ and queues answers for the boxes to
// come. DoModal then runs the script, so script and answers must be in place before it. uiSession_
// is built from ui_ and has to stand after it, as members are constructed in declaration order and
// destroyed in reverse.
class IdentifyProject : public CoreFixture {
protected:
    void Fill(CIdentifyProject& d, const char16_t* width, const char16_t* height, int unit = 0)
    {
        d.Document = &doc();
        d.Name = u"Job_00001";
        d.WidthText = width;
        d.HeightText = height;
        d.Unit = unit;
    }
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

TEST_F(IdentifyProject, RecognisesThePaperOfTypedSizes)
{
    struct Case {
        const char16_t* width;
        const char16_t* height;
        int unit;
        int paper;
    };
    // Unit 0 is inches and 1 is millimetres. At 300 dots to the inch, 8.51 is 3 dots away from 8.5
    // and still counts as Letter, while 8.6 is 30 dots away and gives the custom code.
    const Case cases[] = {
        {u"8.5", u"11", 0, 0},
        {u"8.51", u"11", 0, 0},   // within 4 dots
        {u"8.6", u"11", 0, P::kCustomPaper},
        {u"297", u"210", 1, 3},   // A4 either way round
        {u"257", u"364", 1, 4},
        {u"3.5", u"2", 0, 11},
    };
    for (const Case& c : cases) {
        CIdentifyProject dialog;
        Fill(dialog, c.width, c.height, c.unit);
        ui_.OnDialog(P::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.Paper, c.paper) << platform::Utf16ToUtf8(c.width);
    }
}

TEST_F(IdentifyProject, PaperChoiceUnitAndOrientationKeepTheTextsInStep)
{
    CIdentifyProject dialog;
    Fill(dialog, u"11", u"8.5");
    ui_.OnDialog(P::IDD, [](platform::DialogDriver& d) {
        // The texts start as 11 x 8.5, wider than high, so A4 goes in with 297 across, and the
        // unit list moves to millimetres with it.
        d.Select(P::kPaper, u"A4 (210 x 297)");
        EXPECT_EQ(d.Text(P::kWidth), u"297 mm") << "landscape order: the long side across";
        EXPECT_EQ(d.Text(P::kHeight), u"210 mm");
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(P::kUnit)->GetCurSel(), 1);
        d.Click(P::kPortrait);
        EXPECT_EQ(d.Text(P::kWidth), u"210 mm");
        // The inch marks count although the unit list stands at millimetres, so 8.5 x 11 is
        // recognised as entry 0, Letter.
        d.Type(P::kWidth, u"8.5\"").Type(P::kHeight, u"11\"");
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(P::kPaper)->GetCurSel(), 0);
        d.Select(P::kUnit, u"Inch");
        EXPECT_EQ(d.Text(P::kWidth), u"8.5\"");
        d.Type(P::kName, u"");
        EXPECT_FALSE(d.IsEnabled(IDOK)) << "a name is needed";
        d.Type(P::kName, u"New").Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Name, u"New");
    EXPECT_EQ(dialog.Orientation, 1);
}

TEST_F(IdentifyProject, ExistingProjectAndOversizeAreReported)
{
    std::filesystem::create_directories(Path("Forms"));
    doc().PageSetup.SetOrientation(0);
    SetPaperSizeCode(doc().PageSetup, false, kPaperLetter);
    CIdentifyProject dialog;
    Fill(dialog, u"11", u"8.5");
    const auto formsFolder = platform::Utf16ToUtf8(GetFormsFolder(doc(), false));
    std::filesystem::create_directories(formsFolder);
    std::ofstream(formsFolder + "/Taken.hvj") << "x";
    ui_.OnDialog(P::IDD, [](platform::DialogDriver& d) {
        // The hint shows the name without its extension. A taken name is a warning that leaves OK
        // enabled, unlike an empty name.
        d.Type(P::kName, u"Taken.hvj");
        EXPECT_EQ(d.Text(P::kHint), u"Project 'Taken' is not unique");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        // The size check comes when the focus leaves the width: 12 is over the limit of 11 that
        // the message quotes.
        d.Type(P::kWidth, u"12").Focus(P::kHeight);
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Paper size width of 12 inch exceeds maximum supported of 11");
}

TEST_F(IdentifyProject, BrowsedFormsAreTakenOnlyFromTheFormsFolder)
{
    const auto formsFolder = platform::Utf16ToUtf8(GetFormsFolder(doc(), false));
    std::filesystem::create_directories(formsFolder);
    std::filesystem::create_directories(Path("Elsewhere"));
    std::ofstream(formsFolder + "/Front.dtd") << "x";
    // The file outside the forms folder exists as well, so its refusal cannot come from a missing
    // file.
    std::ofstream(Path("Elsewhere/Other.dtd")) << "x";
    CImportTemplatePageCustom dialog(doc());
    dialog.JobName = u"Cards";
    dialog.FrontForm = u"Cards.dtd";
    ui_.OnDialog(CImportTemplatePageCustom::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(CImportTemplatePageCustom::kBrowseBack));
        d.Click(CImportTemplatePageCustom::kBrowseFront);
        EXPECT_EQ(d.Text(CImportTemplatePageCustom::kFront), u"Cards.dtd");
        d.Click(CImportTemplatePageCustom::kBrowseFront);
        EXPECT_EQ(d.Text(CImportTemplatePageCustom::kFront), u"Front.dtd");
        d.Click(IDCANCEL);
    });
    // Answers are used in the order queued: the first browse gets the outside file and leaves
    // Cards.dtd, the second gets Front.dtd, which is shown without its folder.
    ui_.AnswerFileDialog({platform::FromOsPath(Path("Elsewhere/Other.dtd"))});
    ui_.AnswerFileDialog({platform::FromOsPath(formsFolder + "/Front.dtd")});
    dialog.DoModal();
    ASSERT_EQ(ui_.FileDialogs().size(), 2u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Import Image File");
    // The accepted browse sets Changed, and leaving with Cancel does not take it back.
    EXPECT_TRUE(dialog.Changed);
}

}  // namespace
