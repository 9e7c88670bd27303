/*
 * Sends the paper and page commands of the main frame to an open form and checks the page, the
 * questions asked and the menu marks. Form starts the application and opens a Letter landscape
 * form; a test then queues its answers, routes a command id through the frame and reads the
 * document, while UpdateCommand gives the state of the menu item. Lengths are held at 300000 to
 * the inch and, in the dot fields, at 300. A test that lends the document a job from its own stack
 * has to take it back before it returns.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FrameCommandIds.h"
#include "app/PaperCommandTables.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "imposition/ui/CMorePaperSizes.h"
#include "platform/ui/DialogDriver.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

constexpr UINT kA4 = 33108;
constexpr UINT kA5 = 33868;
constexpr UINT kA6 = 33869;
constexpr UINT kEnvelope6 = 33281;  // 6" x 3.5"
constexpr UINT kEnvelope9 = 33277;
constexpr UINT kLetter = 33098;

class PaperCommands : public AppFixture {
protected:
    // A form in a tab whose page is US Letter, landscape.
    CDravikDoc& Form()
    {
        // The application has to be running before the frame exists, so Form comes first in a test
        // and Frame() is used only after it.
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        CDravikDoc* document = frame.CreateNewFormDocument();
        SetPaperSizeCode(document->PageSetup, false, kPaperLetter);
        SetPage(*document, 3300000, 2550000);
        return *document;
    }
    // Writes one size to the three places that hold it: the document's lengths, their dots
    // (3300000 / 1000 = 3300) and the page setup. Changing one alone would leave the document at
    // odds with itself. Paper code, orientation and sheet size are left alone and set by the tests
    // that need them.
    static void SetPage(CDravikDoc& document, int32_t width, int32_t height)
    {
        document.PageWidth = width;
        document.PageHeight = height;
        document.PageWidthDots = width / 1000;
        document.PageHeightDots = height / 1000;
        document.PageSetup.pageWidth = value_unit::Resolved(width, 0);
        document.PageSetup.pageHeight = value_unit::Resolved(height, 0);
    }
    CMainFrame& Frame() { return *app_.MainFrame(); }
    // Counts the boxes since the start of the test, so an unchanged number after a command means
    // that nothing was asked.
    size_t Questions() const { return host_.MessageBoxes().size(); }
};

TEST(PaperCommandTables, SizesMatchTwoDotsEitherWay)
{
    // Each side may differ by up to 2 dots and the sides may be swapped. 1165 is 2 away from 1163
    // and passes, 1166 is 3 away and does not.
    EXPECT_TRUE(SizeMatchesEitherWay(1163, 2663, 1163, 2663));
    EXPECT_TRUE(SizeMatchesEitherWay(2663, 1163, 1163, 2663));
    EXPECT_TRUE(SizeMatchesEitherWay(1165, 2661, 1163, 2663));
    EXPECT_FALSE(SizeMatchesEitherWay(1166, 2663, 1163, 2663));
    struct Case {
        PageDots page;
        bool custom;
    };
    // Custom means near no known size in either direction. 3301 x 2549 is one dot off Letter and
    // still counts as Letter; 3303 is 3 dots off and is custom.
    for (const Case c : {Case{{3301, 2549}, false}, Case{{2550, 3300}, false}, Case{{1163, 2663}, false},
                         Case{{1050, 600}, false}, Case{{2700, 1800}, false}, Case{{3450, 1500}, true},
                         Case{{1000, 1000}, true}, Case{{3303, 2550}, true}})
        EXPECT_EQ(IsCustomPageDots(c.page), c.custom) << c.page.width << "x" << c.page.height;
}

TEST_F(PaperCommands, StandardSizeAsksOnlyForAChange)
{
    CDravikDoc& document = Form();
    EXPECT_EQ(Frame().UpdateCommand(kLetter).GetCheck(), 1);
    Frame().RouteCommand(kLetter);
    EXPECT_EQ(Questions(), 0u);

    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(kA4);
    ASSERT_EQ(Questions(), 1u);
    // rfind with position 0 tests whether the text begins with these words; the sizes that follow
    // are not compared.
    EXPECT_EQ(host_.MessageBoxes()[0].request.text.rfind(u"Change page size from ", 0), 0u);
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), 3);
    // A4 is 297 x 210 mm: 297 / 25.4 x 300 gives 3508 and 210 / 25.4 x 300 gives 2480, rounded to
    // whole dots.
    EXPECT_EQ(document.PageWidthDots, 3508);  // landscape: the long side across
    EXPECT_EQ(document.PageHeightDots, 2480);
    EXPECT_TRUE(document.IsModified());
    Frame().RouteCommand(kA4);
    EXPECT_EQ(Questions(), 1u);

    host_.AnswerMessageBox(IDNO);
    Frame().RouteCommand(kLetter);
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), 3);
    EXPECT_EQ(document.PageWidthDots, 3508);
    app_.ExitInstance();
}

TEST_F(PaperCommands, AProjectOfANumberedCutterTemplateAsksBeforeItsPageChanges)
{
    CDravikDoc& document = Form();
    // The job below lives on the stack and the document outlasts it, so the document's own job is
    // saved here and put back before ExitInstance.
    CVplJob* const own = document.Job;
    CVplJob job;
    // The question about the template is asked for number 5 with a minor number other than 0;
    // further down, minor 0 leads straight to the size question.
    job.sheet.templ.number = 5;
    job.sheet.templ.minor = 12;
    document.Job = &job;
    document.TemplateType = 5;
    host_.AnswerMessageBox(IDNO);
    Frame().RouteCommand(kA4);
    ASSERT_EQ(Questions(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text,
              u"Did you intend to change virtual paper size of VoruVod template created project?");
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), kPaperLetter) << "No keeps the page";

    // Two answers, because Yes to the template question leads on to the usual size question; the
    // count goes from 1 to 3.
    host_.AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);
    Frame().RouteCommand(kA4);
    ASSERT_EQ(Questions(), 3u);
    EXPECT_EQ(host_.MessageBoxes()[2].request.text.rfind(u"Change page size from ", 0), 0u);
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), 3);

    job.sheet.templ.minor = 0;  // a custom cutter template: nothing to ask
    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(kLetter);
    EXPECT_EQ(Questions(), 4u);
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), kPaperLetter);
    document.Job = own;
    app_.ExitInstance();
}

TEST_F(PaperCommands, MetricSizesAreComparedBySizeNotByTheirCustomCode)
{
    CDravikDoc& document = Form();
    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(kA5);
    // A5 and A6 both get the custom code, so the code cannot tell them apart. The marks and the
    // test for a repeated choice go by the size: 210 mm / 25.4 x 300000 = 2480315, and 148 mm
    // gives 1748032.
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), kPaperCustom);
    EXPECT_EQ(document.PageWidth, 2480315);
    EXPECT_EQ(document.PageHeight, 1748032);
    EXPECT_EQ(Frame().UpdateCommand(kA5).GetCheck(), 1);
    Frame().RouteCommand(kA5);
    EXPECT_EQ(Questions(), 1u);  // the same size again: nothing to ask

    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(kA6);
    ASSERT_EQ(Questions(), 2u);
    // Going from one size with the custom code to another, the question names no sizes.
    EXPECT_EQ(host_.MessageBoxes()[1].request.text, u"Change page size?");
    EXPECT_EQ(document.PageWidth, 1748032);
    EXPECT_EQ(document.PageHeight, 1240157);
    EXPECT_EQ(Frame().UpdateCommand(kA6).GetCheck(), 1);
    EXPECT_EQ(Frame().UpdateCommand(kA5).GetCheck(), 0);
    app_.ExitInstance();
}

TEST_F(PaperCommands, ProductSizeTurnsWithTheQuarterTurnedPage)
{
    CDravikDoc& document = Form();
    document.PageSetup.flags |= MultiUpSettings_record::kPortrait;
    SetPage(document, 2550000, 3300000);
    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(kEnvelope6);
    EXPECT_EQ(document.PageWidth, 1050000);
    EXPECT_EQ(document.PageHeight, 1800000);
    EXPECT_EQ(document.PageWidthDots, 1050);
    EXPECT_EQ(document.PageHeightDots, 1800);
    EXPECT_EQ(Frame().UpdateCommand(kEnvelope6).GetCheck(), 1);
    // The mark on a size is carried up to its group, and Custom is left unmarked.
    EXPECT_EQ(Frame().UpdateCommand(ID_ENVELOPE_GROUP).GetCheck(), 1);
    EXPECT_EQ(Frame().UpdateCommand(ID_POSTCARD_GROUP).GetCheck(), 0);
    EXPECT_EQ(Frame().UpdateCommand(ID_PAPERSIZE_CUSTOM).GetCheck(), 0);

    // Standard 9 is marked in either orientation.
    SetPage(document, 1163000, 2663000);
    EXPECT_EQ(Frame().UpdateCommand(kEnvelope9).GetCheck(), 1);
    SetPage(document, 2663000, 1163000);
    EXPECT_EQ(Frame().UpdateCommand(kEnvelope9).GetCheck(), 1);
    app_.ExitInstance();
}

TEST_F(PaperCommands, ShrinkingBelowTheObjectsAsksAndNoKeepsThePage)
{
    CDravikDoc& document = Form();
    CFormBox* box = document.AddNewBox(0);
    ASSERT_NE(box, nullptr);
    // The box reaches to 3000 x 2000, past the 1800 x 1050 of the envelope, which brings up the
    // second question.
    box->displayRect = RECT{100, 100, 3000, 2000};
    document.SetModifiedFlag(false);
    host_.AnswerMessageBox(IDYES).AnswerMessageBox(IDNO);
    Frame().RouteCommand(kEnvelope6);
    ASSERT_EQ(Questions(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[1].request.text, u"Form elements cannot fit into new paper size; Continue?");
    // No comes after the size was already agreed to, so everything has to be as before: lengths,
    // dots, paper code and the modified flag.
    EXPECT_EQ(document.PageWidth, 3300000);
    EXPECT_EQ(document.PageHeight, 2550000);
    EXPECT_EQ(document.PageWidthDots, 3300);
    EXPECT_EQ(CMainFrame::GetCurrentPaperCode(document), kPaperLetter);
    EXPECT_FALSE(document.IsModified());
    app_.ExitInstance();
}

TEST_F(PaperCommands, TurningAnEmptyPageTurnsItsPaperToo)
{
    CDravikDoc& document = Form();
    // Form does not set the sheet size, so the paper is given the same size as the page here.
    document.PageSetup.sheetWidth = value_unit::Resolved(3300000, 0);
    document.PageSetup.sheetHeight = value_unit::Resolved(2550000, 0);
    EXPECT_EQ(Frame().UpdateCommand(ID_PAGE_ORIENTATION_FIRST).GetCheck(), 1);
    // The offsets from the first orientation command are 0 for landscape, 1 for portrait and 2 for
    // inverse landscape, the same numbers that Orientation() returns. Without objects on the page,
    // a quarter turn swaps the sides of the sheet along with those of the page.
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);  // portrait
    EXPECT_EQ(document.PageSetup.Orientation(), 1u);
    EXPECT_TRUE(document.PageSetup.IsPortrait());
    EXPECT_EQ(document.PageWidthDots, 2550);
    EXPECT_EQ(document.PageHeightDots, 3300);
    EXPECT_EQ(document.PageSetup.sheetWidth.value, 2550000);
    EXPECT_EQ(Frame().UpdateCommand(ID_PAGE_ORIENTATION_FIRST + 1).GetCheck(), 1);

    // With an object the paper stays; landscape again turns only the page.
    document.AddNewBox(0)->displayRect = RECT{0, 0, 10, 10};
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST);
    EXPECT_EQ(document.PageWidthDots, 3300);
    EXPECT_EQ(document.PageSetup.sheetWidth.value, 2550000);
    // Inverse landscape is two quarter turns: the page keeps its shape.
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 2);
    EXPECT_EQ(document.PageWidthDots, 3300);
    EXPECT_EQ(document.PageSetup.Orientation(), 2u);
    EXPECT_FALSE(document.PageSetup.IsPortrait());
    app_.ExitInstance();
}

TEST_F(PaperCommands, OnlyTemplatesOutsideManuSetAndFlexModeAreMarked)
{
    const struct {
        int32_t number;
        bool marked;
    } cases[] = {{0, false}, {1, false}, {100, false}, {101, false}, {150, false}, {151, true}, {-3, true}};
    // The upper limit is tried from both sides: the numbers from 0 to 150 stay unmarked, while 151
    // and the negative number are marked.
    for (const auto& c : cases) {
        CDravikDoc document;
        document.TemplateNumber = c.number;
        document.MarkTemplateModified(nullptr);
        EXPECT_EQ(document.TemplateModified, c.marked) << c.number;
    }
}

TEST_F(PaperCommands, TurningThePageUnderACutterTemplateMarksIt)
{
    CDravikDoc& document = Form();
    document.Job = nullptr;  // the document's own template number counts
    // The number is one that gets marked, as the test above shows, so the first check proves that
    // a command for the present orientation marks nothing.
    document.TemplateNumber = 151;
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST);  // already landscape: nothing
    EXPECT_FALSE(document.TemplateModified);
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);
    EXPECT_TRUE(document.TemplateModified);
    EXPECT_TRUE(document.PageSetup.flags & MultiUpSettings_record::kOrientationFixed)
        << "a page definition read later keeps the orientation the user chose";
    app_.ExitInstance();
}

TEST_F(PaperCommands, AnyKindOfObjectKeepsThePaperWhenThePageTurns)
{
    CDravikDoc& document = Form();
    document.PageSetup.sheetWidth = value_unit::Resolved(3300000, 0);
    document.PageSetup.sheetHeight = value_unit::Resolved(2550000, 0);
    // A line alone is on the page: its paper stays as it is.
    document.AddNewLine(0)->displayRect = RECT{10, 20, 300, 22};
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);
    EXPECT_EQ(document.PageWidthDots, 2550);
    EXPECT_EQ(document.PageSetup.sheetWidth.value, 3300000);
    app_.ExitInstance();
}

TEST_F(PaperCommands, TurningThePageTurnsItsObjectsWithIt)
{
    CDravikDoc& document = Form();
    const auto at = [](int32_t dots) { return value_unit::Resolved(dots * 1000, 0); };
    CFormBox* box = document.AddNewBox(0);
    box->x = at(100);
    box->y = at(200);
    box->width = at(50);
    box->height = at(30);
    box->CalcBounds(document);
    box->NormalizeBounds(document, false);
    CFormText* text = document.AddNewText(0);
    text->x = at(300);
    text->y = at(400);
    const auto dots = [&](const value_unit& v) { return ResolveValueUnitDots(document, v); };

    // Portrait: a quarter turn clockwise onto the 2550 x 3300 page.
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);
    EXPECT_EQ(document.PageWidthDots, 2550);
    // A clockwise turn puts the old bottom edge on the left. The new x is the old page height less
    // the old y and height, 2550 - 200 - 30 = 2320, the new y is the old x, and width and height
    // are exchanged. The text is turned by its point alone, so no height is taken off: 2550 - 400
    // = 2150.
    EXPECT_EQ(dots(box->x), 2550 - 200 - 30);
    EXPECT_EQ(dots(box->y), 100);
    EXPECT_EQ(dots(box->width), 30);
    EXPECT_EQ(dots(box->height), 50);
    EXPECT_EQ(dots(text->x), 2550 - 400);
    EXPECT_EQ(dots(text->y), 300);

    // Landscape again is three quarter turns: everything is back in place.
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST);
    EXPECT_EQ(document.PageWidthDots, 3300);
    // Traced back from x 2320, y 100 and 30 x 50, the left edge is the portrait y, 100, and the
    // top is 2550 - 2320 - 30 = 200, so the two turns add no drift.
    EXPECT_EQ(box->objectRect.left, 100);
    EXPECT_EQ(box->objectRect.top, 200);
    EXPECT_EQ(box->objectRect.right - box->objectRect.left, 50);
    EXPECT_EQ(box->objectRect.bottom - box->objectRect.top, 30);
    EXPECT_EQ(dots(text->x), 300);
    EXPECT_EQ(dots(text->y), 400);
    app_.ExitInstance();
}

TEST_F(PaperCommands, MorePageSizesTakesTheChosenSizeAndOrientation)
{
    CDravikDoc& document = Form();
    Frame().m_Workspace.m_Preferences.OptionWords[0] &= 0x0FFFFFFFu;  // form unit inches
    document.SetModifiedFlag(false);
    CString shown[2];
    // The first script only looks: the fields show 3300000 / 300000 = 11 and 2550000 / 300000 =
    // 8.5. The texts are copied out because the dialog is gone when the checks run.
    host_.OnDialog(CMorePaperSizes::IDD, [&](platform::DialogDriver& d) {
        shown[0] = d.Dialog().GetDlgItemText(CMorePaperSizes::kWidth);
        shown[1] = d.Dialog().GetDlgItemText(CMorePaperSizes::kHeight);
        d.Click(IDCANCEL);
    });
    EXPECT_FALSE(Frame().OnCustomPaperSize());
    EXPECT_EQ(shown[0], u"11");
    EXPECT_EQ(shown[1], u"8.5");
    EXPECT_FALSE(document.IsModified());

    // Tabloid, turned to portrait: 11 x 17 inches standing.
    host_.OnDialog(CMorePaperSizes::IDD, [](platform::DialogDriver& d) {
        d.Select(CMorePaperSizes::kSize, u"Tabloid (11x17)").Click(CMorePaperSizes::kPortrait).Click(IDOK);
    });
    EXPECT_TRUE(Frame().OnCustomPaperSize());
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_EQ(document.PageSetup.Orientation(), 1u);
    EXPECT_EQ(document.PageWidth, 3300000);
    EXPECT_EQ(document.PageHeight, 5100000);
    EXPECT_TRUE(document.IsModified());
}

}  // namespace

namespace {

TEST_F(PaperCommands, PageCommandsFollowTheProjectAndThePlacementMode)
{
    CDravikDoc& document = Form();
    auto* view = dynamic_cast<CDravikView*>(document.GetFirstView());
    ASSERT_NE(view, nullptr);
    // With no project open a new job can be created; an open project turns that off. Placement
    // mode turns off the page size command even while the project is open.
    Frame().m_Workspace.m_ProjectOpen = false;
    EXPECT_TRUE(Frame().UpdateCommand(ID_PAGE_MARGINS).IsEnabled());
    EXPECT_TRUE(Frame().UpdateCommand(ID_CREATE_NEW_JOB).IsEnabled());
    EXPECT_FALSE(Frame().UpdateCommand(ID_ORIENTATION).IsEnabled());
    EXPECT_TRUE(Frame().UpdateCommand(ID_PAPER_SIZE).IsEnabled());
    Frame().m_Workspace.m_ProjectOpen = true;
    EXPECT_FALSE(Frame().UpdateCommand(ID_CREATE_NEW_JOB).IsEnabled());
    EXPECT_TRUE(Frame().UpdateCommand(ID_PAGE_SIZE).IsEnabled());
    view->multiUpPlacementMode = true;
    EXPECT_FALSE(Frame().UpdateCommand(ID_PAGE_SIZE).IsEnabled());
    EXPECT_FALSE(Frame().UpdateCommand(ID_PAPER_ORIENTATION).IsEnabled());
    view->multiUpPlacementMode = false;

    // The crop-mark display is the view's own switch.
    const bool shown = view->rendering.cropMarksShown;
    EXPECT_EQ(Frame().UpdateCommand(ID_VIEW_CROP_MARKS).GetCheck(), shown ? 1 : 0);
    Frame().RouteCommand(ID_VIEW_CROP_MARKS);
    EXPECT_EQ(view->rendering.cropMarksShown, !shown);
    EXPECT_EQ(Frame().UpdateCommand(ID_VIEW_CROP_MARKS).GetCheck(), shown ? 0 : 1);
}

}  // namespace

namespace {

TEST_F(PaperCommands, TurningAJobFormBringsItsRecordsInStep)
{
    CDravikDoc& document = Form();
    document.DocumentPath = Wide("user/Forms/Card.dtd");
    CVplJob job;
    job.jobSets.resize(1);
    job.jobSets[0].forms.resize(3);
    // Records are matched by the file name in DocumentPath without regard to case, so card.DTD and
    // Card.dtd both belong to the form and Insert.dtd does not.
    job.jobSets[0].forms[0].name = u"card.DTD";
    job.jobSets[0].forms[1].name = u"Insert.dtd";
    job.jobSets[0].forms[2].name = u"Card.dtd";
    document.Job = &job;
    document.SetModifiedFlag(false);
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);  // portrait
    for (const size_t i : {size_t(0), size_t(2)}) {
        EXPECT_EQ(job.jobSets[0].forms[i].pageWidthDots, 2550);
        EXPECT_EQ(job.jobSets[0].forms[i].pageHeightDots, 3300);
        EXPECT_EQ(job.jobSets[0].forms[i].pageSetup.Orientation(), 1u);
    }
    // Another form of the job keeps its own page.
    EXPECT_EQ(job.jobSets[0].forms[1].pageWidthDots, _form_record{}.pageWidthDots);
    EXPECT_EQ(job.jobSets[0].forms[1].pageSetup.Orientation(), _form_record{}.pageSetup.Orientation());
    EXPECT_TRUE(document.IsModified());
    // The job is about to go out of scope, so the document must let go of it before the
    // application shuts down.
    document.Job = nullptr;
    app_.ExitInstance();
}

}  // namespace

namespace {

TEST_F(PaperCommands, PaperOrientationTurnsTheJobsSheetNotTheForm)
{
    CDravikDoc& document = Form();
    document.Job = nullptr;
    document.SetModifiedFlag(false);
    Frame().RouteCommand(ID_PAPER_ORIENTATION_FIRST + 1);  // no job: nothing
    EXPECT_FALSE(document.IsModified());

    CVplJob job;
    // The job holds its size as lengths and dots in the page setup and again in its own paper
    // fields. They are filled alike, so the checks after the turn can show that each kind of field
    // was swapped.
    job.pageSetup.pageWidth = value_unit::Resolved(3300000, 0);
    job.pageSetup.pageHeight = value_unit::Resolved(2550000, 0);
    job.pageSetup.pageWidthDots = 3300;
    job.pageSetup.pageHeightDots = 2550;
    job.paperWidth = 3300000;
    job.paperHeight = 2550000;
    document.Job = &job;
    // Until the job's paper is turned, the menu shows the page's orientation.
    EXPECT_EQ(Frame().UpdateCommand(ID_PAPER_ORIENTATION_FIRST).GetCheck(), 1);

    Frame().RouteCommand(ID_PAPER_ORIENTATION_FIRST + 1);  // portrait
    EXPECT_EQ(job.pageSetup.Orientation(), 1u);
    EXPECT_EQ(job.pageSetup.pageWidthDots, 2550);
    EXPECT_EQ(job.pageSetup.pageHeight.value, 3300000);
    EXPECT_EQ(job.paperHeight, 3300000);
    EXPECT_TRUE(job.changed);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.PageSetup.Orientation(), 0u);  // the form's page stays
    EXPECT_EQ(document.PageWidthDots, 3300);
    EXPECT_EQ(Frame().UpdateCommand(ID_PAPER_ORIENTATION_FIRST + 1).GetCheck(), 1);
    EXPECT_EQ(Frame().UpdateCommand(ID_PAPER_ORIENTATION_FIRST).GetCheck(), 0);

    // The same orientation again changes nothing.
    document.SetModifiedFlag(false);
    Frame().RouteCommand(ID_PAPER_ORIENTATION_FIRST + 1);
    EXPECT_FALSE(document.IsModified());
    document.Job = nullptr;
    app_.ExitInstance();
}

}  // namespace

namespace {

// A finishing cutter's template forms fit one page aspect: a quarter turn of
// the page asks first, and turning the paper gives them up after Yes; the
// VoruVod's templates turn with the paper without a question.
TEST_F(PaperCommands, TurningUnderACuttersTemplateFormsAsksFirst)
{
    CDravikDoc& document = Form();
    CVplJob job;
    job.sheet.templ.number = 7;  // Duplo
    // A template form's name in the job is what the question protects: Yes to turning the paper
    // empties it.
    job.sheet.multiUp.names[0] = u"DuploFront.dtd";
    document.Job = &job;
    host_.AnswerMessageBox(IDNO);
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 1);  // portrait: a quarter turn
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(document.PageSetup.Orientation(), 0u);
    EXPECT_EQ(document.PageWidthDots, 3300);
    // A half turn keeps width and height, so the template still fits and nothing is asked; the
    // count stays at 1.
    Frame().RouteCommand(ID_PAGE_ORIENTATION_FIRST + 2);  // inverse landscape: a half turn
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(document.PageSetup.Orientation(), 2u);

    host_.AnswerMessageBox(IDYES);
    Frame().RouteCommand(ID_PAPER_ORIENTATION_FIRST + 1);
    ASSERT_EQ(Questions(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[1].request.text,
              u"Changing this paper parameter prevents usage on the finishing equipment template was specified for; "
              u"continue?");
    EXPECT_TRUE(job.sheet.multiUp.names[0].empty());
    EXPECT_EQ(job.pageSetup.Orientation(), 1u);

    // The name was emptied above and is filled in again. Going back to landscape is a quarter turn
    // as before, so the silence comes from number 5 and not from the kind of turn.
    job.sheet.templ.number = 5;
    job.sheet.multiUp.names[0] = u"VUVLetterTemplate_L_3.dtd";
    Frame().RouteCommand(ID_PAPER_ORIENTATION_FIRST);  // back to landscape
    EXPECT_EQ(Questions(), 2u);
    EXPECT_EQ(job.sheet.multiUp.names[0], u"VUVLetterTemplate_L_3.dtd");
    EXPECT_EQ(job.pageSetup.Orientation(), 0u);
    document.Job = nullptr;
    app_.ExitInstance();
}

}  // namespace
