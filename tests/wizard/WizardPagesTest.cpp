// The size, identify and multiple-up pages of the template wizard, each
// reached through the sheet as a user reaches it.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/SheetDriver.h"
#include "platform/ui/UiSession.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/RunTemplateWizard.h"

namespace {

using C = CImportTemplateChoose;
using Simple = CImportTemplatePageSimple;
using Z = CImportTemplateSize;
using U = CImportTemplateMultiUp;

// Sizes are in 300ths of an inch: a 1050 x 600 card is 3.5 x 2 inches and the 2550 x 3300 sheet is
// 8.5 x 11. The layout fills the sheet exactly: 2 columns of 1050 plus side margins of 225 make
// 2550, and 5 rows of 600 plus 150 above and below make 3300. Change one number and the others
// must follow, as must the sizes the tests expect.
constexpr const char* kPagesFile =
    "TYPE=0\n"
    "NAME='Cards'\n"
    "VSIZE=L,1050,600\n"
    "PSIZE=P,2550,3300\n"
    "MULTIUP=R,5,2\n"
    "MARGIN=225,225,150,150\n"
    "PITCH=1050,600\n";

// Each test registers a script with the headless host and then calls DoModal, which runs the
// script while the sheet is up. So scripts and queued answers must be in place before DoModal, and
// results are read after it.
class WizardPages : public CoreFixture {
protected:
    WizardPages()
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a wizard lists it.
        std::ofstream(Path("Cards.tpl"), std::ios::binary) << kPagesFile;
        std::ofstream(Path("VUV.tpl"), std::ios::binary) << "TYPE=5\nNAME='Empty'\n";
        // Bit 10 turns bleed on by default. It is cleared so that tests start without bleed, and
        // the metric test sets it again for itself.
        frame_.m_Preferences.OptionWords[3] &= ~((1u << 10) | (1u << 2));
        SeedTemplateWizardNames(sheet_, u"Job_00001");
    }

    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    // Runs the wizard with `type`, chooses `row` and goes to the second page.
    void Run(uint32_t type, const CString& row, const std::function<void(platform::SheetDriver&)>& then)
    {
        // Set before DoModal, since the choice page must already list templates of this type when
        // the script selects `row`.
        sheet_.ChoosePage.TemplateType = type;
        ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
            s.Page().Select(C::kList, row);
            s.Next();
            then(s);
            // Closes the sheet when `then` has not. That includes a failed ASSERT inside `then`,
            // which returns from that lambda only and comes back here.
            if (!s.Sheet().IsEnded())
                s.Sheet().EndDialog(IDCANCEL);
        });
        result_ = sheet_.DoModal();
    }

    // Members are built in this order and destroyed in reverse: the session refers to the host, so
    // the host must come first and outlive it.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
    CImportTemplatePropSheet sheet_{doc()};
    int result_ = 0;
};

// Table-driven: each case types one value into one edit of the size page, then checks the text
// left in the edit and the exact message boxes, in order.
TEST_F(WizardPages, SizePageChecksTypedValuesOfACustomCutterTemplate)
{
    struct Case {
        const char* label;
        UINT edit;
        const char16_t* typed;
        const char16_t* shown;   // the edit afterwards
        std::vector<CString> boxes;
    };
    // Sizes are in millimetres: 215.9 is the 8.5 inch sheet width and 457.2 is 18 inches. A
    // rejected value is replaced in different ways: by the limit (10 gives 7), by the value
    // without its sign (-2 gives 2), or by a valid figure such as 3 or 215.9. The cut width case
    // gives two boxes, because a cut as wide as the paper leaves no room for the bleed that the
    // script ticks.
    const Case cases[] = {
        {"bleed above 7 mm", Z::kBleedValue, u"10", u"7",
         {u"Bleed exceeds maximum allowed for this template type; changing to 7"}},
        {"negative bleed", Z::kBleedValue, u"-2", u"2", {u"Number must be greater/equal than zero - '-2'"}},
        {"not a number", Z::kBleedValue, u"2x", u"3", {u"Not valid representation of a number - '2x'"}},
        {"cut wider than the paper", Z::kDesignWidth, u"250", u"215.9",
         {u"Cut width 250 exceeds paper width 215.9; setting cut width to maximum",
          u"Cut width+bleed larger than paper's printable size"}},
        {"sheet below the cutter's minimum", Z::kPaperWidth, u"200", u"215.9",
         {u"Paper size width of 200 mm exceeds minimum supported of 210 (a limit of the card cutter)"}},
        // Upright and fed across, the height has the cutter's long range.
        {"an ArchB height", Z::kPaperHeight, u"457.2", u"457.2", {}},
        {"a width past the cutter's short range", Z::kPaperWidth, u"400", u"215.9",
         {u"Paper size width of 400 mm exceeds maximum supported of 371 (a limit of the card cutter)"}},
    };
    frame_.m_PrinterMargin = 0;  // no minimum margin question
    for (const Case& c : cases) {
        // A new sheet for each case, so a value corrected in one case cannot carry over into the
        // next.
        CImportTemplatePropSheet sheet(doc());
        // Keeps the low 28 bits and sets the top four to 1, so 0xA0000005 would become 0x10000005.
        // Repeated in each pass so that every case starts from the same setting.
        frame_.m_Preferences.OptionWords[0] = (frame_.m_Preferences.OptionWords[0] & 0x0FFFFFFF) | (1u << 28);
        sheet.ChoosePage.TemplateType = kTemplateVoruVod;
        // The host's list of boxes grows across the cases; this mark separates the boxes of this
        // case from earlier ones.
        const size_t before = ui_.MessageBoxes().size();
        ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
            s.Page().Select(C::kList, u"<New Custom Template>");
            s.Next();
            s.Page().Type(CImportTemplateCustom::kTemplate, u"Mine");
            s.Next();
            ASSERT_EQ(s.Sheet().GetActivePage(), &sheet.SizePage) << c.label;
            s.Page().Check(Z::kBleed, true);
            // Moving the focus away is what makes the page check the edit; typing alone does not.
            s.Page().Type(c.edit, c.typed).Focus(Z::kMinimumMargin);
            EXPECT_EQ(s.Page().Text(c.edit), c.shown) << c.label;
            s.Sheet().EndDialog(IDCANCEL);
        });
        // One OK is queued for each expected box, before DoModal, because the boxes appear while
        // it is running.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            ui_.AnswerMessageBox(IDOK);
        sheet.DoModal();
        std::vector<CString> boxes;
        for (size_t i = before; i < ui_.MessageBoxes().size(); ++i)
            boxes.push_back(ui_.MessageBoxes()[i].request.text);
        EXPECT_EQ(boxes, c.boxes) << c.label;
    }
}

// A form name is typed a key at a time: the box shows what was typed until
// it is left, then the design file's name.
TEST_F(WizardPages, AFormNameTypedKeyByKeyStaysAsTypedUntilTheBoxIsLeft)
{
    Run(kTemplateCards, u"Cards", [&](platform::SheetDriver& s) {
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.SimpleIdentifyPage);
        s.Page().Type(Simple::kJobName, u"Badges.hvj").Focus(Simple::kTwoSided);
        // The second name already has its extension, so leaving the box must add `.dtd` to the
        // first and not double it on the second. The second pass also starts from a box that
        // already holds a completed name.
        for (const CString& typed : {CString(u"Attendee"), CString(u"Attendee.dtd")}) {
            for (size_t length = 1; length <= typed.size(); ++length) {
                const CString prefix = typed.substr(0, length);
                // Type replaces the whole text, so each longer prefix stands for one more key
                // pressed.
                s.Page().Type(Simple::kFront, prefix);
                ASSERT_EQ(s.Page().Text(Simple::kFront), prefix);
            }
            s.Page().Focus(Simple::kTwoSided);
            EXPECT_EQ(s.Page().Text(Simple::kFront), u"Attendee.dtd");
        }
        s.Finish();
    });
    ASSERT_EQ(result_, ID_WIZFINISH);
    const auto templ = FinishedWizardTemplate(sheet_, result_);
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->wizardFrontFile, u"Attendee.dtd");
}

TEST_F(WizardPages, SimplePageTurnsTheTemplateAndNamesItsForms)
{
    Run(kTemplateCards, u"Cards", [&](platform::SheetDriver& s) {
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.SimpleIdentifyPage);
        s.Page().Type(Simple::kJobName, u"Proj.hvj").Focus(Simple::kTwoSided);
        // Builds both names from the job name without its extension: Proj.hvj gives Proj.dtd and
        // Proj_back.dtd.
        s.Page().Click(Simple::kUseJobName);
        EXPECT_EQ(s.Page().Text(Simple::kFront), u"Proj.dtd");
        EXPECT_EQ(s.Page().Text(Simple::kBack), u"Proj_back.dtd");
        // Typing a front name leaves the back name alone, which the finished template confirms
        // below.
        s.Page().Type(Simple::kFront, u"Front").Focus(Simple::kTwoSided);
        EXPECT_EQ(s.Page().Text(Simple::kFront), u"Front.dtd");
        s.Page().Click(Simple::kPortrait);
        EXPECT_EQ(s.Page().Text(Simple::kPage), u"2 x 3.5");
        s.Finish();
    });
    ASSERT_EQ(result_, ID_WIZFINISH);
    const auto templ = FinishedWizardTemplate(sheet_, result_);
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->wizardFrontFile, u"Front.dtd");
    EXPECT_EQ(templ->wizardBackFile, u"Proj_back.dtd");
    EXPECT_EQ(templ->wizardJobName, u"Proj.hvj");
    // A quarter turn: 2 rows of 5 on a landscape sheet.
    EXPECT_EQ(templ->upRows, 2u);
    EXPECT_EQ(templ->upColumns, 5u);
    // Template sizes are a thousand times the file's numbers, 300000 to the inch. The turned sheet
    // is 3300 wide, hence 3300000, and the card's 600 becomes its width.
    EXPECT_EQ(templ->paperWidth, 3300000);
    EXPECT_EQ(templ->designWidth, 600000);
    EXPECT_EQ(templ->paperOrientation, 0u);
}

TEST_F(WizardPages, TwoSidedBuiltInTemplateGainsTheDuplexSuffix)
{
    ImportTemplateStructure templ;
    templ.name = u"Cards";
    templ.builtIn = 1;
    templ.type = kTemplateCards;
    // The sheet works on this very object, as the duplexMode check in the script shows, so `templ`
    // must outlive DoModal. The template is selected before the sequence is built, and the
    // identify page is activated only after that.
    sheet_.SelectListTemplate(&templ);
    sheet_.BuildPageSequence();
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Sheet().SetActivePage(&sheet_.SimpleIdentifyPage);
        s.Page().Click(Simple::kTwoSided);
        EXPECT_EQ(s.Page().Text(Simple::kTemplateName), u"Cards Duplex");
        EXPECT_EQ(templ.duplexMode, 1);
        // A second click takes the suffix off again, so repeated clicks do not pile it up.
        s.Page().Click(Simple::kTwoSided);
        EXPECT_EQ(s.Page().Text(Simple::kTemplateName), u"Cards");
        s.Sheet().EndDialog(IDCANCEL);
    });
    // The choice page is active first; its list is of another type.
    sheet_.ChoosePage.TemplateType = kTemplateCards;
    sheet_.SetActivePage(1);
    sheet_.DoModal();
}

TEST_F(WizardPages, MetricBleedOfTheSimplePageIsReadInMillimetres)
{
    doc().UnitSwitches |= kDocMetricSwitch;
    std::ofstream(Path("Cards-Intl.tpl"), std::ios::binary) << kPagesFile;
    frame_.m_Preferences.OptionWords[3] |= 1u << 10;  // bleed by default
    // A sheet of its own, built after the metric switch and the bleed preference are set; the
    // fixture's sheet was built before either.
    CImportTemplatePropSheet sheet(doc());
    SeedTemplateWizardNames(sheet, u"Job");
    sheet.ChoosePage.TemplateType = kTemplateCards;
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"Cards");
        s.Next();
        EXPECT_EQ(s.Page().Text(Simple::kBleedValue), u"3");
        EXPECT_EQ(s.Page().Text(Simple::kBleedUnit), u"mm");
        s.Finish();
    });
    const int result = sheet.DoModal();
    const auto templ = FinishedWizardTemplate(sheet, result);
    ASSERT_TRUE(templ);
    // 3 / 25.4 x 300000 is 35433 after rounding; read as inches it would be 900000.
    EXPECT_EQ(templ->bleed, 35433) << "3 mm, not 3 inches";
}

TEST_F(WizardPages, MultiUpPageFitsTypedCountsAndPassesMarginsAcross)
{
    sheet_.ChoosePage.TemplateType = kTemplateCards;
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"<New Custom Template>");
        s.Next();
        s.Page().Type(CImportTemplateCustom::kTemplate, u"Mine");
        s.Next();
        s.Page().Type(Z::kDesignWidth, u"3.5").Type(Z::kDesignHeight, u"2").Focus(Z::kPaperWidth);
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.MultiUpPage);
        // Four rows of 2 inches take 8 of the sheet's 11, and half of the remaining 3 goes above
        // them.
        s.Page().Type(U::kRows, u"4").Focus(U::kColumns);
        EXPECT_EQ(s.Page().Text(U::kTop), u"1.5") << "the leftover height is shared";
        // Six rows would need 12 inches.
        s.Page().Type(U::kRows, u"6").Focus(U::kColumns);
        EXPECT_EQ(s.Page().Text(U::kRows), u"4") << "six rows do not fit: the count comes back";
        // The size page kept the cutter's 7 mm between the columns.
        EXPECT_EQ(s.Page().Text(U::kPitchH), u"3.7756");
        // 7 mm is 0.2756 inch, so the pitch is 3.7756 and two columns span 3.5 + 3.7756 = 7.2756.
        // Half of the 1.2244 left over is 0.6122.
        EXPECT_EQ(s.Page().Text(U::kRight), u"0.6122");
        s.Page().Type(U::kLeft, u"0.8122").Focus(U::kColumns);
        EXPECT_EQ(s.Page().Text(U::kRight), u"0.4122") << "the opposite margin takes up the change";
        // With two columns the right margin would be 1.2244 - 3.25, below zero. One column leaves
        // 8.5 - 3.25 - 3.5 = 1.75.
        s.Page().Type(U::kLeft, u"3.25").Focus(U::kColumns);
        EXPECT_EQ(s.Page().Text(U::kColumns), u"1") << "a column goes when the right margin would be negative";
        EXPECT_EQ(s.Page().Text(U::kRight), u"1.75");
        s.Sheet().EndDialog(IDCANCEL);
    });
    sheet_.DoModal();
}

TEST_F(WizardPages, MultiUpPageBrowsesForTheSidesBackground)
{
    const auto forms = platform::Utf16ToUtf8(GetFormsFolder(doc(), false));
    std::filesystem::create_directories(forms);
    std::filesystem::create_directories(platform::Utf16ToUtf8(GetFormsFolder(doc(), true)));
    const CString chosen = platform::FromOsPath(forms + "/Sheet.dtd");
    std::ofstream(forms + "/Sheet.dtd") << "x";
    sheet_.ChoosePage.TemplateType = kTemplateCards;
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        s.Page().Select(C::kList, u"<New Custom Template>");
        s.Next();
        s.Page().Type(CImportTemplateCustom::kTemplate, u"Mine");
        s.Next();
        s.Page().Type(Z::kDesignWidth, u"3.5").Type(Z::kDesignHeight, u"2").Focus(Z::kPaperWidth);
        s.Next();
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.MultiUpPage);
        s.Page().Click(U::kBrowse);
        EXPECT_EQ(s.Page().Text(U::kBackground), u"Sheet.dtd") << "a form of the forms folder by its bare name";
        s.Sheet().EndDialog(IDCANCEL);
    });
    ui_.AnswerFileDialog({chosen});
    sheet_.DoModal();
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Import Background Image");
    EXPECT_NE(ui_.FileDialogs()[0].initialName.find(u"*.dtd"), CString::npos);
    // The page stores the name when the file is chosen, so it is there even though the sheet was
    // cancelled.
    EXPECT_EQ(sheet_.MultiUpPage.FrontBackground, u"Sheet.dtd");
}

}  // namespace

namespace {

// Opens the sheet directly on a late page instead of walking there. Unlike Run, nothing here
// closes the sheet afterwards, so each script must finish or cancel it.
class WizardLastPages : public WizardPages {
protected:
    // The sheet with `templ` chosen, opened on the page `page`.
    void OpenOn(ImportTemplateStructure& templ, CPropertyPage& page, int showAdditional,
                const std::function<void(platform::SheetDriver&)>& script)
    {
        // Type, ShowAdditional and template are set before BuildPageSequence, and the page is
        // activated after it. The documents page tests pass 1 for ShowAdditional.
        sheet_.ChoosePage.TemplateType = templ.type;
        sheet_.ChoosePage.ShowAdditional = showAdditional;
        sheet_.SelectListTemplate(&templ);
        sheet_.BuildPageSequence();
        sheet_.SetActivePage(&page);
        ui_.OnSheetTitled(u"Template Input", script);
        result_ = sheet_.DoModal();
    }
};

TEST_F(WizardLastPages, CropMarksPageEnablesCustomSizesAndCanDropTheMarks)
{
    using K = CImportTemplateCutMark;
    ImportTemplateStructure templ;
    templ.type = kTemplateCards;
    templ.cropMarksHor = templ.cropMarksVer = 2;
    sheet_.CutMarkPage.HorizontalText = sheet_.CutMarkPage.VerticalText = u"2";
    OpenOn(templ, sheet_.CutMarkPage, 0, [&](platform::SheetDriver& s) {
        EXPECT_EQ(s.Page().Text(K::kHorizontal), u"2");
        EXPECT_FALSE(s.Page().IsEnabled(K::kLength)) << "standard marks";
        s.Page().Select(K::kType, u"Custom");
        EXPECT_TRUE(s.Page().IsEnabled(K::kLength));
        s.Page().Select(K::kType, u"Standard");
        EXPECT_FALSE(s.Page().IsEnabled(K::kOffset));
        // Finishing in this state zeroes both counts, although the template came in with 2.
        s.Page().Click(K::kDoNotCreate);
        EXPECT_FALSE(s.Page().IsEnabled(K::kHorizontal));
        s.Finish();
    });
    ASSERT_EQ(result_, ID_WIZFINISH);
    const auto finished = FinishedWizardTemplate(sheet_, result_);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->cropMarksHor, 0u);
    EXPECT_EQ(finished->cropMarksVer, 0u);
    EXPECT_EQ(finished->wizardNoCropMarks, 1);
}

TEST_F(WizardLastPages, DocumentsPageOfAPdfTemplateWaitsForTheDocument)
{
    using D = CImportTemplateDocuments;
    ImportTemplateStructure templ;
    templ.type = kTemplatePdf;
    templ.hasSplitPdf = 1;
    OpenOn(templ, sheet_.DocumentsPage, 1, [&](platform::SheetDriver& s) {
        ASSERT_EQ(s.Sheet().GetActivePage(), &sheet_.DocumentsPage);
        EXPECT_TRUE(s.Page().IsEnabled(D::kPdf));
        EXPECT_FALSE(s.Page().IsEnabled(D::kFrontImage));
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZFINISH));
        EXPECT_EQ(s.Page().Text(D::kPageRange), u"1-9999");
        // Finish becomes available as the name is typed, without leaving the box.
        s.Page().Type(D::kPdf, u"Brochure.pdf");
        EXPECT_TRUE(s.Sheet().IsButtonEnabled(ID_WIZFINISH));
        s.Finish();
    });
    ASSERT_EQ(result_, ID_WIZFINISH);
    const auto finished = FinishedWizardTemplate(sheet_, result_);
    ASSERT_TRUE(finished);
    // Mind the field names: the second holds the document and the first holds the page range.
    EXPECT_EQ(finished->splitPdfSecond, u"Brochure.pdf");
    EXPECT_EQ(finished->splitPdfFirst, u"1-9999");
}

TEST_F(WizardLastPages, PrintImageSameAsTheFrontSide)
{
    using D = CImportTemplateDocuments;
    ImportTemplateStructure templ;
    templ.type = kTemplateCards;
    sheet_.DocumentsPage.PageFormat = 0;
    OpenOn(templ, sheet_.DocumentsPage, 1, [&](platform::SheetDriver& s) {
        EXPECT_FALSE(s.Page().IsEnabled(D::kBackImage)) << "simplex";
        s.Page().Type(D::kFrontImage, u"Logo.png");
        // The tick copies the front image's name and locks the print box.
        s.Page().Click(D::kSameFront);
        EXPECT_EQ(s.Page().Text(D::kFrontPrint), u"Logo.png");
        EXPECT_FALSE(s.Page().IsEnabled(D::kFrontPrint));
        s.Sheet().EndDialog(IDCANCEL);
    });
}

TEST_F(WizardLastPages, DocumentsPageBrowsesFromTheImagesFolder)
{
    using D = CImportTemplateDocuments;
    ImportTemplateStructure templ;
    templ.type = kTemplateCards;
    sheet_.DocumentsPage.PageFormat = 0;
    const CString images = GetImagesFolder(doc(), false);
    std::filesystem::create_directories(platform::Utf16ToUtf8(images));
    const CString chosen = platform::JoinPath(images, u"Front.png");
    std::ofstream(platform::Utf16ToUtf8(chosen)) << "x";
    sheet_.ChoosePage.TemplateType = templ.type;
    sheet_.ChoosePage.ShowAdditional = 1;
    sheet_.SelectListTemplate(&templ);
    sheet_.BuildPageSequence();
    sheet_.SetActivePage(&sheet_.DocumentsPage);
    ui_.OnSheetTitled(u"Template Input", [&](platform::SheetDriver& s) {
        EXPECT_FALSE(s.Page().IsEnabled(D::kBrowseBack)) << "simplex";
        EXPECT_FALSE(s.Page().IsEnabled(D::kBrowsePdf));
        s.Page().Type(D::kFrontImage, u"Logo.png");
        s.Page().Click(D::kSameFront);
        // Only the front image is replaced; the print image keeps Logo.png, so the tick has to go.
        s.Page().Click(D::kBrowseFront);
        EXPECT_EQ(s.Page().Text(D::kFrontImage), chosen);
        EXPECT_FALSE(s.Page().Dialog().IsDlgButtonChecked(D::kSameFront)) << "the print image differs now";
        s.Sheet().EndDialog(IDCANCEL);
    });
    ui_.AnswerFileDialog({chosen});
    sheet_.DoModal();
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Import Image File");
    EXPECT_NE(ui_.FileDialogs()[0].initialName.find(u"*.*"), CString::npos);
    // An image keeps its full path, where a form picked from the forms folder is reduced to its
    // bare name.
    EXPECT_EQ(sheet_.DocumentsPage.FrontImage, chosen);
}

}  // namespace
