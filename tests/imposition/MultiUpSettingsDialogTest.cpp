// The Multiple Up Settings dialog driven as the user drives it.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"

#include <filesystem>
#include <fstream>
#include "job/ImportTemplateStructure.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using M = CMultiUpSettings;

// The dialog works on job_, form_ and viewOrientation_ through pointers, so a test reads them
// after DoModal to see what OK or Cancel left there. The script given to OnDialog runs inside
// DoModal; answers to message boxes have to be queued before that call.
class MultiUpSettingsDialog : public CoreFixture {
protected:
    MultiUpSettingsDialog()
    {
        // The job is already marked as multiple-up with counts of 1 and 3, so opening the dialog
        // does not ask whether to fit it.
        job_.multiUp = true;
        job_.rows = 1;
        job_.columns = 3;
        job_.bleed = 0;
        job_.frontBackground = u"Front.dtd";
        job_.backBackground = u"";
        form_.SetOrientation(0);
    }

    // Three 3.5 x 2 in cards across a landscape Letter sheet, in inches.
    void Fill(CMultiUpSettings& d)
    {
        d.Document = &doc();
        d.Job = &job_;
        d.FormRecord = &form_;
        d.ViewOrientation = &viewOrientation_;
        d.Unit = 0;
        d.RowsText = u"1";
        d.ColumnsText = u"3";
        d.SheetWidthText = u"11";
        d.SheetHeightText = u"8.5";
        // Margins and cards fill the sheet exactly: 0.25 + 3 * 3.5 + 0.25 = 11 and 3.25 + 2 + 3.25
        // = 8.5. The opening check therefore finds nothing to correct and asks nothing.
        d.LeftText = d.RightText = u"0.25";
        d.TopText = d.BottomText = u"3.25";
        // The pitch equals the card size, so there is no gap between the cards.
        d.PitchHText = u"3.5";
        d.PitchVText = u"2";
        // These two are internal units, not text, and include the bleed. With bleed they have to
        // grow by twice its amount.
        d.VirtualWidth = 1050000;
        d.VirtualHeight = 600000;
        d.Orientation = 0;
        d.PaperCode = 0;
        d.FrontName = job_.frontBackground;
    }

    // The host keeps its boxes for the whole test, so in a loop the texts of earlier passes are
    // still in front and the newest is at the back.
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    // Has to stand before uiSession_, which is built on it and must be destroyed first.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
    MultiUpJobValues job_;
    MultiUpSettings_record form_;
    uint32_t viewOrientation_ = 0;
};

TEST_F(MultiUpSettingsDialog, UnsetCountsAskWhetherToFitThem)
{
    struct Case {
        const char* label;
        int answer;
        int result;
        bool multiUp;
        const char16_t* rows;
        const char16_t* columns;
    };
    // For the Yes case the sheet decides: three 3.5 in cards take 10.5 of 11 in, and four 2 in
    // cards take 8 of 8.5 in.
    const Case cases[] = {
        {"Cancel ends the dialog", IDCANCEL, IDCANCEL, false, u"", u""},
        {"No sets one row and one column", IDNO, IDOK, true, u"1", u"1"},
        // Asked for, the settings are determined for a job of no cutter too.
        {"Yes on a plain job", IDYES, IDOK, true, u"4", u"3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An earlier pass may have set this, and the question comes up just for a job that is not
        // marked.
        job_.multiUp = false;
        CMultiUpSettings dialog;
        Fill(dialog);
        dialog.RowsText = dialog.ColumnsText = u"0";
        // Nothing the user entered is verified: the first question is the only one.
        ui_.AnswerMessageBox(c.answer);
        // Counted before DoModal, so the check below sees how many boxes this pass added.
        const size_t boxesBefore = BoxTexts().size();
        // Cancel ends DoModal before the window opens. A script queued for that case would not run
        // and would still be there when the pending steps are counted.
        if (c.result == IDOK) {
            const CString rows = c.rows, columns = c.columns;
            ui_.OnDialog(M::IDD, [rows, columns](platform::DialogDriver& d) {
                EXPECT_EQ(d.Text(M::kRows), rows);
                EXPECT_EQ(d.Text(M::kColumns), columns);
                d.Click(IDOK);
            });
        }
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(job_.multiUp, c.multiUp);
        EXPECT_NE(BoxTexts().front().find(u"Multiple-Up is not active"), CString::npos);
        EXPECT_EQ(BoxTexts().size(), boxesBefore + 1) << platform::Utf16ToUtf8(BoxTexts().back());
        EXPECT_TRUE(ui_.PendingSteps() == 0);
    }
}

TEST_F(MultiUpSettingsDialog, OkTakesABleedTypedJustBefore)
{
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.BleedOn = 1;
    dialog.BleedText = u"0";
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        // The wait is shorter than the 3000 with which other tests let the timer commit an edit,
        // so OK itself has to pick up the typed bleed.
        d.Type(M::kBleedValue, u"0.0625").Wait(1000).Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job_.bleed, 18750);
    // 0.0625 in is 18750 units, added on both sides of the card.
    EXPECT_EQ(dialog.Layout().virtualWidth, 1050000 + 2 * 18750);
}

TEST_F(MultiUpSettingsDialog, BackgroundFormsAreListedTypedAndBrowsed)
{
    const auto global = platform::Utf16ToUtf8(GetFormsFolder(doc(), true));
    const auto images = platform::Utf16ToUtf8(GetImagesFolder(doc(), false));
    std::filesystem::create_directories(global);
    std::filesystem::create_directories(images);
    // The three forms go into the global forms folder. Two carry template names the list should
    // offer; the third must be left out, since this dialog is opened for a VoruVod job.
    for (const char* name : {"/VUVLetterTemplate_P_2.dtd", "/VUVLegalTemplate_P_4.dtd", "/Other.dtd"})
        std::ofstream(global + name) << "x";
    std::ofstream(images + "/Sheet.png") << "x";
    std::filesystem::create_directories(Path("Elsewhere"));
    // This image lies outside the forms and images folders, so the job has to keep its full path,
    // where Sheet.png is kept by name alone.
    std::ofstream(Path("Elsewhere/Far.png")) << "x";
    job_.frontBackground = u"VUVLetterTemplate_P_2.dtd";
    job_.templateType = kTemplateVoruVod;
    job_.templateNumber = 12;
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.VoruVod = true;
    ui_.OnDialog(M::IDD, [&](platform::DialogDriver& d) {
        auto* combo = d.Dialog().GetDlgItemAs<CComboBox>(M::kBackground);
        EXPECT_GE(combo->FindStringExact(-1, u"VUVLegalTemplate_P_4.dtd"), 0) << "Letter lists Legal too";
        EXPECT_LT(combo->FindStringExact(-1, u"Other.dtd"), 0);
        // A path into the images folder is kept by its name.
        d.Type(M::kBackground, platform::FromOsPath(images + "/Sheet.png"));
        EXPECT_EQ(d.Text(M::kBackground), u"Sheet.png");
        d.Click(M::kBrowseBackground);
        EXPECT_EQ(d.Text(M::kBackground), platform::FromOsPath(Path("Elsewhere/Far.png")));
        d.Click(IDOK);
    });
    // The file dialog opens from within the script, so its answer has to be waiting before DoModal
    // starts.
    ui_.AnswerFileDialog({platform::FromOsPath(Path("Elsewhere/Far.png"))});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job_.frontBackground, platform::FromOsPath(Path("Elsewhere/Far.png")));
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    // Browsing starts from the name that was in the field at that moment, not from the form the
    // job came with.
    EXPECT_NE(ui_.FileDialogs()[0].initialName.find(u"Sheet.png"), CString::npos);
}

TEST_F(MultiUpSettingsDialog, OkOnTheBackSideKeepsTheFrontName)
{
    job_.hasBackForm = true;
    job_.dataAttached = true;
    CMultiUpSettings dialog;
    Fill(dialog);
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        // Entry 1 of the side list is the back. From then on the background field belongs to the
        // back form, and the front name must survive the switch.
        d.Select(M::kSide, 1).Type(M::kBackground, u"Back.dtd");
        d.Click(M::kSameRecord);  // a change, so that OK writes the job
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job_.frontBackground, u"Front.dtd");
    EXPECT_EQ(job_.backBackground, u"Back.dtd");
}

TEST_F(MultiUpSettingsDialog, CancelAfterApplyPutsTheJobBack)
{
    job_.marginLeft = 75000;
    job_.gapH = 0;
    // A copy taken before the dialog opens, as Apply writes into job_ itself.
    const MultiUpJobValues before = job_;
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.BleedOn = 1;
    dialog.BleedText = u"0";
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        d.Type(M::kBleedValue, u"0.125").Wait(3000);  // committed by its timer
        d.Click(M::kApply);
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDYES);  // discard the changes
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Shows that Apply really went through, so the equal values below come from Cancel putting
    // them back and not from a job that was left alone.
    EXPECT_TRUE(dialog.Model.flags.applied);
    EXPECT_EQ(job_.bleed, before.bleed);
    EXPECT_EQ(job_.marginLeft, before.marginLeft);
    EXPECT_EQ(job_.gapH, before.gapH);
    EXPECT_EQ(job_.rows, before.rows);
    EXPECT_EQ(job_.columns, before.columns);
    EXPECT_NE(BoxTexts().back().find(u"Discard changes"), CString::npos);
}

TEST_F(MultiUpSettingsDialog, CancelDropsAPendingEdit)
{
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.BleedOn = 1;
    dialog.BleedText = u"0.125";
    // A bleed of 0.125 in is 37500 units, so the page is 75000 larger both ways and agrees with
    // the bleed text.
    dialog.VirtualWidth = 1050000 + 75000;
    dialog.VirtualHeight = 600000 + 75000;
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        // Escape comes while the edit is still uncommitted. The typed 0.25 is dropped and does not
        // count as a change: no answer is queued for a discard question.
        d.Type(M::kBleedValue, u"0.25").PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.Layout().bleed, 37500);
    EXPECT_EQ(job_.bleed, 0);
}

TEST_F(MultiUpSettingsDialog, ABleedOfNoneClearsTheBleedCheck)
{
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.BleedOn = 1;
    dialog.BleedText = u"0.125";
    dialog.VirtualWidth = 1050000 + 75000;
    dialog.VirtualHeight = 600000 + 75000;
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        // Leaving the field commits the 0. The page then shrinks from 3.75 back to 3.5 in, the
        // bare card.
        d.Type(M::kBleedValue, u"0").Focus(M::kMinimumMargin);
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(M::kBleed), 0);
        EXPECT_EQ(d.Text(M::kPageWidth), u"3.5");
        d.Click(IDCANCEL);
    });
    // Unlike a dropped edit, the committed bleed is a change, so Cancel asks before closing.
    ui_.AnswerMessageBox(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.Layout().bleed, 0);
}

TEST_F(MultiUpSettingsDialog, MethodAndCornerRedrawTheOrderPreview)
{
    CMultiUpSettings dialog;
    Fill(dialog);
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(M::kStackSize), u"Auto");
        // The stack size belongs to the stack method. Under another method the field shows Auto
        // and is disabled, while the number entered earlier is remembered.
        EXPECT_FALSE(d.IsEnabled(M::kStackSize));
        EXPECT_TRUE(d.IsEnabled(M::kRows));  // the user sets the counts here
        d.Select(M::kMethod, kMethodStack);
        EXPECT_TRUE(d.IsEnabled(M::kStackSize));
        EXPECT_EQ(d.Text(M::kStackSize), u"1");
        // The focus has to leave the field before the preview is read, since that commits the 2
        // and redraws the order.
        d.Type(M::kStackSize, u"2").Focus(M::kMinimumMargin);
        EXPECT_EQ(d.Text(2863), u"1");
        EXPECT_EQ(d.Text(2864), u"3");
        EXPECT_EQ(d.Text(2865), u"2");
        d.Click(M::kCornerBottomLeft);
        // The same preview cell goes from 1 to 10 when numbering starts from the other corner.
        EXPECT_EQ(d.Text(2863), u"10");
        EXPECT_NE(d.Text(M::kMethodText).find(u"Z-Sort"), CString::npos);
        d.Select(M::kMethod, kMethodPage);
        // Auto is just what the field shows now; the 2 is still held and reaches the job on OK.
        EXPECT_EQ(d.Text(M::kStackSize), u"Auto");
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job_.stackSize, 2);  // OK still takes the stack size
    EXPECT_EQ(job_.method, kMethodPage);
    EXPECT_EQ(job_.corner, kCornerBottomLeft);
}

// Calls the model directly, without a window, a fixture or a document.
TEST(MultiUpSettingsModel, SheetLimitsAndTheCutterQuarterTurn)
{
    const VoruVodSizeLimits limits = GetVoruVodSizeLimits(0, false, false);
    struct Case {
        int32_t value;
        bool voruVod;
        uint32_t messageId;
        bool maximum;
    };
    // 209 mm falls short and 76 in is too much, while 75 in itself is accepted. A full 210 mm is
    // 2480315 units, 5 more than 210 * 11811, so the added 10 puts the last value just above it.
    const Case cases[] = {
        {209 * 11811, false, 17042, false},
        {76 * 300000, false, 17042, true},
        {75 * 300000, false, 0, false},
        {210 * 11811 + 10, false, 0, false},
    };
    for (const Case& c : cases) {
        const auto refusal = MultiUpSettingsModel::CheckSheetSide(c.value, true, c.voruVod, limits, 0);
        // No refusal comes back as an empty result, which is compared here as message 0.
        EXPECT_EQ(refusal ? refusal->messageId : 0u, c.messageId) << c.value;
        if (refusal) {
            EXPECT_EQ(refusal->maximum, c.maximum);
        }
    }

    MultiUpLayout l;
    l.rows = 3;
    l.columns = 8;
    // Four different margins make it visible where each one goes.
    l.virtualWidth = 1000;
    l.virtualHeight = 600;
    l.marginLeft = 1;
    l.marginBottom = 2;
    l.marginRight = 3;
    l.marginTop = 4;
    int direction = kDirectionRow;
    // The last argument is the new orientation. Turning to 1 swaps rows with columns and width
    // with height and moves the margins round one place: bottom to left, right to bottom, top to
    // right, left to top.
    MultiUpSettingsModel::TurnCutterLayout(l, direction, 1);
    EXPECT_EQ(l.rows, 8);
    EXPECT_EQ(l.columns, 3);
    EXPECT_EQ(l.virtualWidth, 600);
    EXPECT_EQ(direction, kDirectionColumn);
    EXPECT_EQ(l.marginLeft, 2);  // the old bottom
    EXPECT_EQ(l.marginBottom, 3);
    EXPECT_EQ(l.marginRight, 4);
    EXPECT_EQ(l.marginTop, 1);
    // Turning to 0 runs the other way round, so the pair of calls gives back the margins it
    // started with.
    MultiUpSettingsModel::TurnCutterLayout(l, direction, 0);
    EXPECT_EQ(l.marginLeft, 1);
    EXPECT_EQ(l.marginTop, 4);

    MultiUpSettingsModel model;
    // The model remembers that it has warned, so these two calls give different answers to the
    // same arguments and their order matters.
    EXPECT_EQ(model.PresetConversionWarning(true, 250, false), 15648u);
    EXPECT_EQ(model.PresetConversionWarning(true, 250, false), 0u);  // converted once
    // A stored value smaller than the second argument is taken as a gap and added to it: 37500 +
    // 1050000. A larger one is already a pitch and comes back unchanged.
    EXPECT_EQ(DialogPitchOfStoredGap(37500, 1050000), 1087500);
    EXPECT_EQ(DialogPitchOfStoredGap(1100000, 1050000), 1100000);
}

}  // namespace

namespace {

// The Size list is shown only; a spin or a pending edit reaches its handler
// as the list's own notification.
void ChooseSheet(platform::DialogDriver& d, int row)
{
    // SetCurSel changes the selection without raising CBN_SELCHANGE, so the notification is sent
    // by hand; without it the dialog would not react.
    d.Dialog().GetDlgItemAs<CComboBox>(M::kSize)->SetCurSel(row);
    d.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(M::kSize, CBN_SELCHANGE), 0);
}

TEST_F(MultiUpSettingsDialog, SheetChoicesKeepLongEdgeFeedToLetterAndA4)
{
    CMultiUpSettings dialog;
    Fill(dialog);
    // Starts checked, so the test can tell a sheet that keeps the setting from one that clears it.
    dialog.LongEdgeFeed = 1;
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(M::kLongEdgeFeed));
        ChooseSheet(d, 22);  // "Custom" changes nothing
        EXPECT_EQ(d.Text(M::kSheetWidth), u"11");
        ChooseSheet(d, 3);  // A4
        EXPECT_TRUE(d.IsVisible(M::kLongEdgeFeed));
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(M::kLongEdgeFeed), 1);
        ChooseSheet(d, 2);  // A3
        EXPECT_FALSE(d.IsVisible(M::kLongEdgeFeed));
        // Hiding the box is not enough: a check left on a hidden control would still be read into
        // LongEdgeFeed when the dialog closes.
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(M::kLongEdgeFeed), 0);
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.LongEdgeFeed, 0);
    EXPECT_EQ(dialog.Layout().sheetWidth, PaperSizeFromIndex(2).longSide);  // A3 in landscape
}

}  // namespace

namespace {

TEST_F(MultiUpSettingsDialog, SheetWidthsOutsideTheLimitsAreRefused)
{
    struct Case {
        const char16_t* typed;
        const char16_t* bound;
    };
    // 8.2 in is 2460000 units, below the 2480315 of 210 mm; 76 in lies above the upper limit of 75
    // in.
    const Case cases[] = {{u"8.2", u"minimum"}, {u"76", u"maximum"}};
    for (const Case& c : cases) {
        CMultiUpSettings dialog;
        Fill(dialog);
        const CString typed = c.typed;
        ui_.OnDialog(M::IDD, [typed](platform::DialogDriver& d) {
            // A pending edit of the shown-only width, committed by its timer.
            d.Dialog().SetDlgItemText(M::kSheetWidth, typed);
            d.Wait(3000);
            // The refused width is replaced by the last good one, so OK afterwards stores 11 in
            // again.
            EXPECT_EQ(d.Text(M::kSheetWidth), u"11");
            EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(M::kOrientation)->GetCurSel(), 0);
            d.Click(IDOK);
        });
        ui_.AnswerMessageBox(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const CString text = BoxTexts().back();
        // The words around the number take 20 and 6 characters, hence 26 plus the length of the
        // typed text.
        EXPECT_EQ(text.substr(0, 26 + typed.size()), u"Paper size width of " + typed + u" inch ");
        EXPECT_NE(text.find(c.bound), CString::npos) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(dialog.Layout().sheetWidth, 3300000);
        EXPECT_EQ(dialog.Layout().orientation, 0u);
    }
}

}  // namespace

namespace {

TEST_F(MultiUpSettingsDialog, TurningACutterJobTurnsItsLayout)
{
    // This template type makes the dialog treat the job as one for the cutter, so a new
    // orientation turns the whole layout and not just the sheet.
    job_.templateType = 9;
    CMultiUpSettings dialog;
    Fill(dialog);
    // Top and bottom differ so that they can be told apart after the turn; they still add up with
    // the 2 in card to 8.5 in.
    dialog.BottomText = u"3";
    dialog.TopText = u"3.5";
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        d.Dialog().GetDlgItemAs<CComboBox>(M::kOrientation)->SetCurSel(1);
        d.Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(M::kOrientation, CBN_SELCHANGE), 0);
        // One row of three cards becomes three rows of one. The old column pitch of 3.5 in is now
        // the row pitch, and the old sheet height is the width.
        EXPECT_EQ(d.Text(M::kRows), u"3");
        EXPECT_EQ(d.Text(M::kColumns), u"1");
        EXPECT_EQ(d.Text(M::kLeft), u"3");  // the old bottom margin
        EXPECT_EQ(d.Text(M::kTop), u"0.25");  // the old left one
        EXPECT_EQ(d.Text(M::kSheetWidth), u"8.5");
        EXPECT_EQ(d.Text(M::kPitchV), u"3.5");
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CComboBox>(M::kDirection)->GetCurSel(), kDirectionColumn);
        d.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(job_.rows, 3);
    EXPECT_EQ(job_.columns, 1);
    // The new orientation has to reach both the job's own record and the form record, or the two
    // would disagree about how the page lies.
    EXPECT_EQ(job_.record.Orientation(), 1u);
    EXPECT_EQ(form_.Orientation(), 1u);
}

TEST_F(MultiUpSettingsDialog, BleedReachingTheCutMarkIsOfferedSmaller)
{
    job_.templateType = kTemplateVoruVod;
    job_.feedCode = 1;
    job_.bleed = 37500;
    // The form's cut-mark lies 3.1 in from the leading edge: with 0.2 in
    // beyond it, the 3.25 in top margin leaves 0.05 in of bleed room.
    job_.frontBackground = u"VUVLettTemplate_L_3.1.dtd";
    CMultiUpSettings dialog;
    Fill(dialog);
    dialog.VoruVod = true;
    dialog.BleedOn = 1;
    dialog.BleedText = u"0.125";
    // Two boxes come up before the window is shown: Yes accepts the smaller bleed, OK closes the
    // one after it. Both answers must therefore be queued ahead of those for the script.
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDOK);  // asked while the dialog opens
    ui_.OnDialog(M::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(M::kBleedValue), u"0.05");
        d.Click(IDCANCEL);
    });
    // The reduced bleed counts as a change although nothing was typed, so Cancel asks here too.
    ui_.AnswerMessageBox(IDYES);  // discard the changes
    dialog.DoModal();
    // Stops the test here if no box came up, since the next check reads the first text.
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts()[0], u"Too much bleed defined at 0.125, causing overlap with VoruVod "
                             u"cutmark.\nShould bleed be reduced to 0.05 to prevent this?");
}

}  // namespace
