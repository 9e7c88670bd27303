// The template wizard driven headless from the choice page to Finish.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "model/PaperSizes.h"
#include "imposition/ImpositionOrder.h"
#include "imposition/TemplateFileReader.h"
#include "imposition/TemplateMultiUpValues.h"
#include "model/CDravikDoc.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/SheetDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/DialogDriver.h"
#include "wizard/CImportTemplatePageCustom.h"
#include "wizard/CImportTemplatePreview.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/RunTemplateWizard.h"
#include "workspace/SettingsSection.h"

namespace {

using C = CImportTemplateChoose;
using Simple = CImportTemplatePageSimple;
using Z = CImportTemplateSize;
using U = CImportTemplateMultiUp;

// A Letter sheet of ten business cards: 2 across, 5 down.
constexpr const char* kCardsFile =
    "TYPE=0\n"
    "NAME='Business Card 10-up'\n"
    "VSIZE=L,1050,600\n"
    "PSIZE=P,2550,3300\n"
    "MULTIUP=R,5,2\n"
    "MARGIN=225,225,150,150\n"
    "PITCH=1050,600\n"
    "CUTMARKS=P,S,2,2\n"
    "TYPE=0\n"
    "NAME='Postcard 4-up'\n"
    "VSIZE=L,1800,1200\n"
    "PSIZE=L,3300,2550\n"
    "TYPE=0\n"
    "NAME='Card_9'\n"
    "VSIZE=L,1050,600\n"
    "PSIZE=P,2550,3300\n";

// Runs the whole template wizard from a template file on disk to the values the job takes over.
// The constructor writes Cards.tpl, picks the cards type and seeds the job name. A test then
// registers a script for the sheet, and where needed one for the names dialog, and queues the
// message box answers before DoModal plays them. After that FinishedWizardTemplate turns the sheet
// and DoModal's result into the finished template, or into nothing when there is no project to
// make. The scripts also look at sheet_ directly, so they see the pages' state while the wizard is
// open.
class TemplateWizard : public CoreFixture {
protected:
    TemplateWizard()
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the wizard reads it. Binary mode keeps the line ends as they are, which the later
        // comparison with kCardsFile relies on.
        std::ofstream(Path("Cards.tpl"), std::ios::binary) << kCardsFile;
        frame_.m_Preferences.OptionWords[3] &= ~((1u << 10) | (1u << 2));  // no default bleed, no crop marks
        sheet_.ChoosePage.TemplateType = kTemplateCards;
        SeedTemplateWizardNames(sheet_, u"Job_00001");
    }

    // Returns the texts of the message boxes shown so far, in order, so that a test can check both
    // the wording and that no further box came up.
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    // sheet_ comes last so that it is destroyed first, while the UI session and its host still
    // exist.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
    CImportTemplatePropSheet sheet_{doc()};
};

TEST_F(TemplateWizard, ListTemplateEndsAsTheJobsMultipleUpSettings)
{
    // The script runs inside DoModal. An ASSERT that fails in it leaves the script alone and not
    // the test, so the checks after DoModal still run.
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZNEXT)) << "nothing chosen yet";
        s.Page().Select(C::kList, u"Business Card 10-up");
        EXPECT_EQ(s.Page().Text(C::kNumber), u"0");
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.SimpleIdentifyPage);
        EXPECT_EQ(s.Page().Text(Simple::kTemplateName), u"Business Card 10-up");
        EXPECT_EQ(s.Page().Text(Simple::kJobName), u"Job_00001");
        // The page text comes from VSIZE in dots: 1050 / 300 is 3.5 and 600 / 300 is 2.
        EXPECT_EQ(s.Page().Text(Simple::kPage), u"3.5 x 2");
        EXPECT_TRUE(s.Sheet().IsButtonEnabled(ID_WIZFINISH));
        s.Finish();
    });
    const int result = sheet_.DoModal();
    ASSERT_EQ(result, ID_WIZFINISH);
    // Identify page, size page, multiple-up page and crop marks page.
    EXPECT_EQ(sheet_.GetPageCount(), 5);
    const auto templ = FinishedWizardTemplate(sheet_, result);
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->designWidth, 1050000) << "an unchanged answer keeps the template's value";
    EXPECT_EQ(templ->wizardFrontFile, u"Job_00001.dtd");
    EXPECT_EQ(templ->duplexMode, 0);
    const MultiUpJobValues job = MultiUpJobValuesFromTemplate(*templ);
    EXPECT_TRUE(job.multiUp);
    EXPECT_EQ(job.rows, 5);
    EXPECT_EQ(job.columns, 2);
    // The file's MARGIN is in dots and in the order left, right, top, bottom; the job's values are
    // a thousand times larger, so 225 becomes 225,000.
    EXPECT_EQ((std::array{job.marginLeft, job.marginRight, job.marginTop, job.marginBottom}),
              (std::array{225000, 225000, 150000, 150000}));
    // A gap is the pitch less the design size, here 1050 - 1050 across and 600 - 600 down.
    EXPECT_EQ(job.gapH, 0);
    EXPECT_EQ(job.gapV, 0);
    EXPECT_EQ(job.direction, kDirectionRow);
    EXPECT_EQ(job.record.Orientation(), 1u);
    EXPECT_EQ(GetPaperSizeCode(job.record, false), kPaperLetter);
    EXPECT_EQ(job.record.pageWidthDots, 2550);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TemplateWizard, PageSequenceFollowsTheTemplate)
{
    struct Case {
        const char* label;
        std::function<void(ImportTemplateStructure&)> change;
        int showAdditional;
        std::vector<CPropertyPage*> pages;
    };
    CImportTemplatePropSheet& s = sheet_;
    // A row starts from an empty cards template and changes only what it tests. The size page
    // needs a paper or design size, and the crop marks page needs marks in both directions, so 2 x
    // 0 gets none. Asking for additional pages swaps the simple identify page for the full one and
    // adds the documents page, which labels do not get. A PDF template gets neither an identify
    // page nor a multiple-up page.
    const Case cases[] = {
        {"plain", [](ImportTemplateStructure&) {}, 0, {&s.ChoosePage, &s.SimpleIdentifyPage}},
        {"sizes and ups", [](ImportTemplateStructure& t) {
             t.hasPaperSize = 1;
             t.multiUpMode = kMultiUpRows;
         }, 0, {&s.ChoosePage, &s.SimpleIdentifyPage, &s.SizePage, &s.MultiUpPage}},
        {"PDF: no identify page", [](ImportTemplateStructure& t) {
             t.type = kTemplatePdf;
             t.hasDesignSize = 1;
             t.multiUpMode = kMultiUpRows;
         }, 0, {&s.ChoosePage, &s.SizePage}},
        {"crop marks 2 x 0", [](ImportTemplateStructure& t) {
             t.cropMarksHor = 2;
         }, 0, {&s.ChoosePage, &s.SimpleIdentifyPage}},
        {"crop marks and documents", [](ImportTemplateStructure& t) {
             t.cropMarksHor = t.cropMarksVer = 2;
         }, 1, {&s.ChoosePage, &s.IdentifyPage, &s.CutMarkPage, &s.DocumentsPage}},
        {"labels without documents", [](ImportTemplateStructure& t) {
             t.type = kTemplateLabels;
         }, 1, {&s.ChoosePage, &s.IdentifyPage}},
    };
    for (const Case& c : cases) {
        ImportTemplateStructure templ;
        templ.type = kTemplateCards;
        c.change(templ);
        sheet_.ChoosePage.ShowAdditional = c.showAdditional;
        // The template has to be selected before the sequence is built, as the pages are chosen
        // from its fields.
        sheet_.SelectListTemplate(&templ);
        sheet_.BuildPageSequence();
        // The pages are compared by address, so both their order and the page objects themselves
        // must agree.
        std::vector<CPropertyPage*> pages;
        for (int i = 0; i < sheet_.GetPageCount(); ++i)
            pages.push_back(sheet_.GetPage(i));
        EXPECT_EQ(pages, c.pages) << c.label;
        // In the table this holds for the row with crop marks and documents, where the crop marks
        // page must not act as the last one.
        if (c.showAdditional && templ.cropMarksHor) {
            EXPECT_FALSE(sheet_.CutMarkPage.LastPage) << "the documents page follows";
        }
    }
}

TEST_F(TemplateWizard, CustomTemplateIsBuiltSavedAndBecomesTheJobs)
{
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"<New Custom Template>");
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.CustomPage);
        EXPECT_EQ(s.Page().Text(CImportTemplateCustom::kType), u"Cards");
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZNEXT)) << "no name yet";
        // The list already holds Card_9, so the number after the underscore is counted up and the
        // status line gets a text.
        s.Page().Type(CImportTemplateCustom::kTemplate, u"Card_9");
        EXPECT_EQ(s.Page().Text(CImportTemplateCustom::kTemplate), u"Card_10") << "Card_9 is listed";
        EXPECT_NE(s.Page().Text(CImportTemplateCustom::kStatus), u"");
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.SizePage);
        EXPECT_EQ(s.Page().Text(Z::kPaperWidth), u"8.5");
        // Moving the focus on completes the typed height and refreshes the expected layout. On 8.5
        // x 11 two widths of 3.5 fit across and five heights of 2 fit down, shown as rows x
        // columns.
        s.Page().Type(Z::kDesignWidth, u"3.5").Type(Z::kDesignHeight, u"2").Focus(Z::kPaperWidth);
        EXPECT_EQ(s.Page().Text(Z::kExpected), u"5x2");
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.MultiUpPage);
        EXPECT_EQ(s.Page().Text(U::kRows), u"5");
        EXPECT_EQ(s.Page().Text(U::kColumns), u"2");
        s.Finish();
    });
    // This answers the box that reports the saved template.
    ui_.AnswerMessageBox(IDOK);
    using N = CImportTemplatePageCustom;
    // The names dialog is not a page of the sheet, so it has its own script.
    ui_.OnDialog(N::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(N::kTemplateName), u"Card_10");
        EXPECT_EQ(d.Text(N::kFront), u"Job_00001.dtd");
        d.Type(N::kJobName, u"Proj.hvj");
        EXPECT_TRUE(d.IsVisible(N::kUseJobName));
        // Using the job name drops the .hvj and renames both forms after it, the back one with
        // _back.
        d.Click(N::kUseJobName).Check(N::kTwoSided);
        EXPECT_EQ(d.Text(N::kFront), u"Proj.dtd");
        EXPECT_EQ(d.Text(N::kBack), u"Proj_back.dtd");
        d.Type(N::kFront, u"");
        EXPECT_FALSE(d.IsEnabled(IDOK)) << "a project needs a front form";
        // The form is typed without an extension and ends up as Face.dtd in the finished template.
        d.Type(N::kFront, u"Face").Click(IDOK);
    });
    const int result = sheet_.DoModal();
    ASSERT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{u"Template 'Card_10' saved"}));
    const auto templ = FinishedWizardTemplate(sheet_, result);
    ASSERT_TRUE(templ);
    EXPECT_TRUE(ui_.Failures().empty());
    // The job's template carries its type in front of the name, while the entry saved in the
    // user's file is plain Card_10.
    EXPECT_EQ(templ->name, u"Cards - Card_10");
    EXPECT_EQ(doc().Title, u"Template: Cards - Card_10");
    EXPECT_EQ(templ->spareText1, u"Proj");
    EXPECT_EQ(templ->wizardJobName, u"Proj");
    EXPECT_EQ(templ->wizardFrontFile, u"Face.dtd");
    EXPECT_EQ(templ->wizardBackFile, u"Proj_back.dtd");
    EXPECT_EQ(templ->duplexMode, 1) << "two-sided";
    EXPECT_EQ(templ->designWidth, 1050000);
    const MultiUpJobValues job = MultiUpJobValuesFromTemplate(*templ);
    EXPECT_EQ(job.rows, 5);
    EXPECT_EQ(job.columns, 2);
    // Two designs take 2,100,000 of the 2,550,000, and the margins and the one gap between the
    // columns share the other 450,000.
    EXPECT_EQ(job.marginLeft + job.marginRight + 2 * 1050000 + job.gapH, 2550000) << "the ups fill the width";
    // The user's file holds the new template, and it reads back.
    TemplateList saved;
    bool errors = false;
    ASSERT_TRUE(ReadTemplateFile(doc(), u"Cards_user.tpl", saved, 0, false, errors));
    // The user's file holds the new template alone; the built-in ones are not copied into it.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->name, u"Card_10");
    EXPECT_EQ(saved[0]->upRows, 5u);
}

TEST_F(TemplateWizard, CancellingTheNewTemplatesNamesMakesNoProject)
{
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"<New Custom Template>");
        s.Next();
        s.Page().Type(CImportTemplateCustom::kTemplate, u"Plain");
        s.Next();
        s.Page().Type(Z::kDesignWidth, u"3.5").Type(Z::kDesignHeight, u"2").Focus(Z::kPaperWidth);
        s.Next();
        s.Finish();
    });
    ui_.AnswerMessageBox(IDOK);
    ui_.OnDialog(CImportTemplatePageCustom::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    const int result = sheet_.DoModal();
    ASSERT_EQ(result, ID_WIZFINISH);
    // The sheet itself ended with Finish, so the result code does not show the cancelled names
    // dialog. A caller has to test the returned template.
    EXPECT_EQ(FinishedWizardTemplate(sheet_, result), std::nullopt);
}

TEST_F(TemplateWizard, SimplePageTurnsAndMarksThePreview)
{
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"Business Card 10-up");
        // A reference and not a copy, so the later checks see the values as the pages change them.
        const TemplatePreviewValues& v = sheet_.ChoosePage.Preview;
        EXPECT_EQ(std::pair(v.sheetWidth, v.sheetHeight), std::pair(2550000, 3300000));
        s.Next();
        s.Page().Check(Simple::kCropMarks);
        EXPECT_TRUE(v.drawCropMarks);
        // The click turns the whole layout and not just the card: the sheet's sides swap and 5
        // rows by 2 columns become 2 by 5.
        s.Page().Click(Simple::kPortrait);
        EXPECT_EQ(std::pair(v.sheetWidth, v.sheetHeight), std::pair(3300000, 2550000));
        EXPECT_EQ(std::pair(v.rows, v.columns), std::pair(2, 5));
        EXPECT_EQ((std::array{v.marginLeft, v.marginTop, v.marginRight, v.marginBottom}),
                  (std::array{150000, 225000, 150000, 225000}))
            << "a portrait sheet turned: left takes top, top right, right bottom, bottom left";
        s.Cancel();
    });
    // Cancel asks before it leaves the wizard, and this answer lets the script's Cancel end it.
    ui_.AnswerMessageBox(IDYES);
    sheet_.DoModal();
}

TEST_F(TemplateWizard, ThePreviewWindowFollowsTheChoiceAndCanBeClosed)
{
    // Set before DoModal, so that the choice page has its preview window by the time the script
    // asks for it.
    sheet_.ChoosePage.ShowPreview = 1;
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"Business Card 10-up");
        CImportTemplatePreview* window = sheet_.ChoosePage.PreviewWindow.get();
        ASSERT_NE(window, nullptr);
        // The surface records the drawing, so Paint can be called without a screen. Five rows of
        // two give the ten ups counted below.
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        window->Paint(dc);
        EXPECT_TRUE(window->LastPaint.shown);
        EXPECT_EQ(window->LastPaint.upsDrawn, 10);
        EXPECT_EQ(window->GetWindowText(), u"Template Preview - 8.5\" x 11\"");
        EXPECT_FALSE(window->GetDlgItem(CImportTemplatePreview::kLegend)->IsWindowVisible());
        // The turn of the simple page reaches the window.
        s.Next();
        s.Page().Click(Simple::kPortrait);
        EXPECT_EQ(window->Values.sheetWidth, 3300000);
        // Closing the window clears "Show Preview".
        window->OnCancel();
        EXPECT_EQ(sheet_.ChoosePage.ShowPreview, 0);
        s.Cancel();
    });
    ui_.AnswerMessageBox(IDYES);
    sheet_.DoModal();
}

TEST_F(TemplateWizard, ShowPreviewComesFromTheSettingsAndIsWrittenBackWhenChanged)
{
    platform::ProfileStore store(u"Torvanis test");
    store.SetFolder(WidePath("settings"));
    // The frame holds a bare pointer to this local store, so it must be cleared before the test
    // returns. The checks in the test body are EXPECTs, which carry on after a failure and so
    // reach that last line.
    frame_.m_SettingsStore = &store;
    // The setting starts at 0, so the box must open unchecked, and the 1 read back later can only
    // come from the wizard.
    store.WriteProfileInt(g_SettingsSection, u"Show Template Preview", 0);
    CDravikDoc document;
    ui_.OnSheetTitled(u"Template Input", [](platform::SheetDriver& s) {
        EXPECT_FALSE(s.Page().Dialog().IsDlgButtonChecked(C::kShowPreview));
        s.Page().Check(C::kShowPreview);
        s.Cancel();
    });
    uint32_t type = kTemplateCards;
    EXPECT_EQ(RunTemplateWizard(document, u"Job_00002", type), std::nullopt);
    EXPECT_EQ(store.GetProfileInt(g_SettingsSection, u"Show Template Preview", 0), 1) << "written back after Cancel";
    frame_.m_SettingsStore = nullptr;
}

TEST_F(TemplateWizard, DeleteTemplateRemovesOnlyTheChosenUserTemplate)
{
    // The user's templates stand in a second file beside the built-in one, written before the
    // wizard opens so that its list shows both.
    std::ofstream(Path("Cards_user.tpl"), std::ios::binary) << "TYPE=0\nNAME='Mine'\nVSIZE=L,1050,600\nPSIZE=P,2550,3300\n"
                                                                 "TYPE=0\nNAME='Kept'\nVSIZE=L,1050,600\nPSIZE=P,2550,3300\n";
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"Business Card 10-up");
        EXPECT_FALSE(s.Page().IsVisible(C::kDelete)) << "a built-in template cannot be deleted";
        s.Page().Select(C::kList, u"Mine");
        ASSERT_TRUE(s.Page().IsVisible(C::kDelete));
        s.Page().Click(C::kDelete);  // answered No: kept
        // The template is chosen again before the second try, which is answered with Yes.
        s.Page().Select(C::kList, u"Mine");
        s.Page().Click(C::kDelete);
        EXPECT_FALSE(s.Page().IsVisible(C::kDelete));
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZNEXT)) << "nothing chosen after the delete";
        s.Cancel();
    });
    ui_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    sheet_.DoModal();
    // The question came twice, for the refused and for the confirmed delete, and choosing the
    // built-in template raised none.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>(2, u"Delete template 'Mine'?")));
    TemplateList saved;
    bool errors = false;
    // The file is read again from disk, so the check covers what was written and not just the list
    // on the page.
    ASSERT_TRUE(ReadTemplateFile(doc(), u"Cards_user.tpl", saved, 0, false, errors));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->name, u"Kept");
    std::ifstream builtIn(Path("Cards.tpl"));
    // The built-in file must still equal the text the constructor wrote, character for character.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(builtIn), {}), kCardsFile);
}

TEST_F(TemplateWizard, CancelAsksBeforeLeaving)
{
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"Postcard 4-up");
        s.Next();
        s.Cancel();
        EXPECT_FALSE(s.Sheet().IsEnded()) << "No keeps the wizard";
        s.Cancel();
    });
    // The answers go to the two Cancels in order: No keeps the sheet open, Yes ends it with
    // IDCANCEL and no template.
    ui_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    const int result = sheet_.DoModal();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(FinishedWizardTemplate(sheet_, result), std::nullopt);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>(2, u"Do you wish to exit from this wizard?")));
}

}  // namespace
