// The Options sheet edited as a user would, applied, and read back after the
// program starts again.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/OptionsFontList.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/fonts/FontResolver.h"

#include "AppFixture.h"
#include "app/CPreferencePropSheet.h"
#include "app/FormatTrimmedDecimal.h"
#include "app/FrameCommandIds.h"
#include "app/OptionsSheetValues.h"
#include "model/PaperSizes.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

using platform::SheetDriver;
using S = CPreferencePropSheet;

// Gives each test a main frame and a way to open the Options sheet with a script standing in for
// the user. The sheet opens, is driven and closes inside OnPreferences, so the script has to be
// queued in host_ first. Results are then read from the frame's workspace, or after Restart from a
// new frame that loaded them from the settings.
class OptionsSheet : public AppFixture {
protected:
    CMainFrame& Frame()
    {
        if (!frame_)
            BuildFrame();
        return *frame_;
    }
    // Queues the script, opens the sheet and lets the script run to its end. No step may be left
    // over afterwards: a leftover means that no sheet titled Options came up to take the script.
    // Tests that also queue answers to message boxes write these steps out, so that the answers
    // are in place before OnPreferences.
    void RunOptions(platform::HeadlessUiHost::SheetScript script)
    {
        host_.OnSheetTitled(u"Options", std::move(script));
        Frame().OnPreferences();
        EXPECT_EQ(host_.PendingSteps(), 0u);
    }
    // The frame closes (its settings written) and a new one reads them.
    void Restart()
    {
        // The order matters. The settings are written while the frame still exists, and the
        // registered main frame is cleared before a new one is built, so that it does not name a
        // destroyed object. Frame() must have run before, and references taken from the old frame
        // dangle afterwards.
        frame_->SaveSettings();
        frame_.reset();
        SetMainFrame(nullptr);
        frame_ = std::make_unique<CMainFrame>(app_);
    }
};

TEST(OptionsTexts, TrimmedDecimalsAndColourOverrides)
{
    for (const auto& [value, text] : std::vector<std::pair<double, const char16_t*>>{
             {10.5, u"10.5"}, {12, u"12"}, {0.25, u".25"}, {0, u"0"}, {7.125, u"7.125"}, {100, u"100"}})
        EXPECT_EQ(FormatTrimmedDecimal(value), text) << value;
    // With true the first number is read as CMYK bytes from the highest down: 0x00646400 is 0,
    // 100, 100, 0, as 0x64 is 100. With false the second number is read as RGB with red in the
    // lowest byte, so 0x010203 gives R003G002B001. The last two arguments add a C or D part when
    // they are not zero; with false and all zeros the text is empty.
    EXPECT_EQ(FormatColourOverride(true, 0x00646400, 0, 0, 0), u"C000M100Y100K000");
    EXPECT_EQ(FormatColourOverride(false, 0, 0x0000FF, 0, 0), u"R255G000B000");
    EXPECT_EQ(FormatColourOverride(false, 0, 0, 0, 0), u"");
    EXPECT_EQ(FormatColourOverride(true, 0x00000064, 0, 3, 0), u"C000M000Y000K100C003");
    EXPECT_EQ(FormatColourOverride(false, 0, 0x010203, 0, 12), u"R003G002B001D012");
}

TEST_F(OptionsSheet, SettingsEditedInThePagesAreReadBackAfterARestart)
{
    Frame();
    RunOptions([](SheetDriver& s) {
        s.Page().Check(CPreferencePage::kCreateBackup, false).Check(CPreferencePage::kElapsed);
        s.Page().Type(CPreferencePage::kRecent, u"6");
        // The click has to come first: it puts 30 into the minutes, and the 15 typed afterwards
        // replaces that.
        s.Page().Click(CPreferencePage::kAutoSave);
        EXPECT_EQ(s.Page().Text(CPreferencePage::kMinutes), u"30");
        s.Page().Type(CPreferencePage::kMinutes, u"15");
        s.SelectTab(2);  // Design
        s.Page().Check(CGridPreferencePage::kFirstFlag + 1).Check(CGridPreferencePage::kFirstFlag + 4);
        s.Page().Select(CGridPreferencePage::kRulerUnit, u"Dots").Select(CGridPreferencePage::kFormUnit, u"Centimeters");
        s.Page().Select(CGridPreferencePage::kFont, u"Times").Select(CGridPreferencePage::kFontSize, u"14");
        s.SelectTab(3);  // PDF Settings
        s.Page().Check(CPDFSettingsPage::kKerning);
        s.Ok();
    });
    // The settings keys and the numbers expected under them. Units are stored as codes, here 2 for
    // Dots and 1 for Centimeters, and the font size in hundredths of a point, so 14 becomes 1400.
    const struct Row {
        const char16_t* key;
        int value;
    } rows[] = {
        {u"Create Backup", 0}, {u"Show Elapsed", 1}, {u"Recent File List Size", 6}, {u"AutoSave Minutes", 15},
        {u"Show Ruler", 1}, {u"Partial Lasso", 1}, {u"Ruler Unit", 2}, {u"Form Unit", 1},
        {u"Design FontSize", 1400}, {u"Enable TrueType Kerning", 1},
    };
    // From here on frame_ is another object. The rows check what was written to the settings, and
    // the record fetched below checks that the new frame loaded it; p is therefore taken after the
    // restart.
    Restart();
    for (const Row& row : rows)
        EXPECT_EQ(GetInt(row.key), row.value) << platform::ToOsPath(row.key);
    const Preferences_record& p = frame_->m_Workspace.m_Preferences;
    EXPECT_TRUE(p.AutoSaveOn());
    EXPECT_EQ(p.AutoSaveMinutes, 15);
    EXPECT_FALSE(p.CreateBackup());
    EXPECT_EQ(p.RulerUnit(), 2u);
    EXPECT_EQ(p.DesignFontSize, 1400);
    EXPECT_EQ(platform::FieldText(p.DesignFont), u"Times");
    EXPECT_TRUE(frame_->IsTimerRunning(CMainFrame::kAutoSaveTimer) || !frame_->IsWindow());

    // Opened again after the restart, the pages show what was stored; the
    // remembered page lasts for one run of the program only.
    RunOptions([](SheetDriver& s) {
        EXPECT_EQ(s.ActivePage(), 0);
        EXPECT_EQ(s.Page().Text(CPreferencePage::kMinutes), u"15");
        EXPECT_EQ(s.Page().Text(CPreferencePage::kRecent), u"6");
        s.SelectTab(2);
        EXPECT_EQ(s.Page().Text(CGridPreferencePage::kRulerUnit), u"Dots");
        s.Ok();
    });
    EXPECT_EQ(frame_->m_OptionsPage, 2);
    RunOptions([](SheetDriver& s) {
        EXPECT_EQ(s.ActivePage(), 2);  // the last page that remembers itself
        s.SelectTab(3);  // PDF Settings does not remember itself
        s.Ok();
    });
    EXPECT_EQ(frame_->m_OptionsPage, 2);
}

// Arial at 12 points is the design default, and choosing it stores size 0 and an empty name in
// place of 1200 and Arial. Code that reads the record has to take 0 and empty as that default.
TEST_F(OptionsSheet, DefaultsOfTheDesignFontAreStoredEmpty)
{
    Frame();
    RunOptions([](SheetDriver& s) {
        s.SelectTab(2);
        s.Page().Select(CGridPreferencePage::kFont, u"Arial").Select(CGridPreferencePage::kFontSize, u"12");
        s.Ok();
    });
    const Preferences_record& p = frame_->m_Workspace.m_Preferences;
    EXPECT_EQ(p.DesignFontSize, 0);
    EXPECT_EQ(platform::FieldText(p.DesignFont), u"");
}

TEST_F(OptionsSheet, TheDataPageListsTheInstalledFamiliesAndMarksAFixedPitchChoice)
{
    // The arguments leave TrueType families in and keep only fixed-pitch ones. The test depends on
    // the fonts of the machine it runs on, so it is skipped when the fixed-pitch family it chooses
    // later is not listed.
    const CStringArray fixed = OptionsFontNames(platform::SystemFontResolver(), false, true);
    if (std::find(fixed.begin(), fixed.end(), u"Liberation Mono") == fixed.end())
        GTEST_SKIP() << "Liberation fonts are not installed";
    Frame();
    for (const auto& [font, isFixed] : {std::pair{u"Liberation Mono", 1}, std::pair{u"Liberation Sans", 0}}) {
        // A structured binding cannot be captured by name in C++17, so its value is copied into a
        // variable of the lambda.
        RunOptions([font = font](SheetDriver& s) {
            s.SelectTab(4);
            s.Page().Select(CDataPreferences::kFont, font);
            s.Ok();
        });
        EXPECT_EQ(frame_->m_Workspace.m_DataFontName2, font);
        EXPECT_EQ(frame_->m_Workspace.m_DataFontName2Fixed, isFixed) << platform::ToOsPath(font);
    }
}

TEST_F(OptionsSheet, WithoutADocumentTheDefaultRecordIsMadeAgainAndEdited)
{
    Frame();
    // The list of open documents hands out plain pointers, so the default document is taken out of
    // it before reset destroys the object. The other order would leave a dangling entry.
    if (frame_->m_Workspace.m_DefaultDoc) {
        frame_->m_Workspace.RemoveOpenDocument(frame_->m_Workspace.m_DefaultDoc.get());
        frame_->m_Workspace.m_DefaultDoc.reset();
    }
    RunOptions([](SheetDriver& s) { s.Ok(); });
    ASSERT_TRUE(frame_->m_Workspace.m_DefaultDoc);
    EXPECT_EQ(platform::FieldText(frame_->m_Workspace.m_DefaultDoc->ColourSettings.defaultInk), u"RED");
}

TEST_F(OptionsSheet, TheDefaultRecordIsMadeAgainOnlyWhenAskedOrGone)
{
    Workspace& workspace = Frame().m_Workspace;
    ASSERT_TRUE(workspace.m_DefaultDoc);
    const CDravikDoc* first = workspace.m_DefaultDoc.get();
    frame_->RecreateDefaultDocument();
    EXPECT_EQ(workspace.m_DefaultDoc.get(), first) << "kept while not asked";
    // The flag is a request for one rebuild: RecreateDefaultDocument acts on it and clears it, so
    // a further call would keep the new document.
    frame_->m_RebuildDefaultDocument = true;
    frame_->RecreateDefaultDocument();
    ASSERT_TRUE(workspace.m_DefaultDoc);
    EXPECT_FALSE(frame_->m_RebuildDefaultDocument);
    int position = 0, listed = 0;
    while (CDravikDoc* open = workspace.NextOpenDocument(position)) {
        EXPECT_NE(open, first) << "the old record left the open list";
        listed += open == workspace.m_DefaultDoc.get();
    }
    EXPECT_EQ(listed, 1);
}

TEST_F(OptionsSheet, AutoSaveWithNoMinutesStopsTheTimer)
{
    Frame();
    frame_->m_Workspace.m_Preferences.OptionWords[0] |= Preferences_record::kAutoSave;
    frame_->m_Workspace.m_Preferences.AutoSaveMinutes = 5;
    RunOptions([](SheetDriver& s) {
        // Emptying the minutes unticks the box. Ticking it again may put a default back, as the
        // click in the first test did with 30, so 0 is typed after each tick and is the last edit
        // before OK.
        s.Page().Type(CPreferencePage::kMinutes, u"");
        EXPECT_FALSE(s.Page().Dialog().IsDlgButtonChecked(CPreferencePage::kAutoSave));
        s.Page().Check(CPreferencePage::kAutoSave);
        s.Page().Type(CPreferencePage::kMinutes, u"0");
        s.Page().Check(CPreferencePage::kAutoSave);
        s.Page().Type(CPreferencePage::kMinutes, u"0");
        s.Ok();
    });
    EXPECT_FALSE(frame_->IsTimerRunning(CMainFrame::kAutoSaveTimer));
    EXPECT_EQ(frame_->m_Workspace.m_Preferences.AutoSaveMinutes, 0);
}

TEST_F(OptionsSheet, CancelAsksOnlyAfterAChangeAnywhere)
{
    Frame();
    RunOptions([](SheetDriver& s) { s.Cancel(); });
    EXPECT_TRUE(host_.MessageBoxes().empty());

    host_.OnSheetTitled(u"Options", [](SheetDriver& s) {
        s.SelectTab(3);
        s.Page().Check(CPDFSettingsPage::kKerning);
        s.SelectTab(0);
        s.Cancel();  // No: the sheet stays
        EXPECT_FALSE(s.Sheet().IsEnded());
        s.Cancel();
    });
    // Answers are used in the order they are queued: No for the first Cancel, which leaves the
    // sheet open, and Yes for the second, which closes it. They have to be queued before
    // OnPreferences, since both questions come up inside it.
    host_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    frame_->OnPreferences();
    EXPECT_EQ(host_.PendingSteps(), 0u);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Discard changes made in dialog box?");
    EXPECT_FALSE(frame_->m_Workspace.m_Preferences.OptionWords[2] & (1u << 8));
}

TEST_F(OptionsSheet, ThePdfPageOffersNoChoiceThatChangesNothing)
{
    Frame();
    RunOptions([](SheetDriver& s) {
        s.SelectTab(3);
        auto page = s.Page();
        EXPECT_TRUE(page.IsVisible(CPDFSettingsPage::kKerning));
        EXPECT_FALSE(page.IsVisible(CPDFSettingsPage::kGdiPlus)) << "the GDI+ copy has no counterpart here";
        s.Ok();
    });
}

TEST_F(OptionsSheet, ARecentListTypedWithAMinusIsReportedAndCorrected)
{
    Frame();
    RunOptions([](SheetDriver& s) {
        // The minus is dropped as soon as the text is typed, -4 reading back as 4 before OK, so
        // the record gets a positive count.
        s.Page().Type(CPreferencePage::kRecent, u"-4");
        EXPECT_EQ(s.Page().Text(CPreferencePage::kRecent), u"4");
        s.Ok();
    });
    EXPECT_EQ(frame_->m_Workspace.m_Preferences.RecentFileListSize, 4);
}

TEST_F(OptionsSheet, PageLayoutFollowsThePaperUnitAndOrientation)
{
    Frame();
    struct Case {
        int orientation;
        const char16_t* width;
        const char16_t* height;
    };
    // Orientation 1 is portrait, with the short side as the width, and 0 is landscape. The paper
    // code is put back to 0 for each pass, because the first pass leaves A4 stored and choosing it
    // again would be no change.
    for (const Case c : {Case{1, u"210", u"297"}, Case{0, u"297", u"210"}}) {
        SetPaperSizeCode(frame_->m_Workspace.m_DefaultDoc->PageSetup, false, 0);
        frame_->m_Workspace.m_DefaultDoc->PageSetup.SetOrientation(static_cast<uint32_t>(c.orientation));
        RunOptions([&](SheetDriver& s) {
            s.SelectTab(1);
            EXPECT_EQ(s.Page().Text(CLayoutPref::kUnit), u"Inches");
            s.Page().Select(CLayoutPref::kPaper, u"A4 (210x297 mm)");
            // Choosing a metric paper also switches the unit, and the other lengths are converted
            // with it: a bleed of 0.125 inch reads 0.125 x 25.4 = 3.175.
            EXPECT_EQ(s.Page().Text(CLayoutPref::kUnit), u"Millimeters");
            EXPECT_EQ(s.Page().Text(CLayoutPref::kWidth), c.width);
            EXPECT_EQ(s.Page().Text(CLayoutPref::kHeight), c.height);
            EXPECT_EQ(s.Page().Text(CLayoutPref::kBleed), u"3.175");
            // The paper name follows the typed size. A width one millimetre off matches no listed
            // paper and gives Custom, and the exact width finds A4 again, with no need to choose
            // it from the list.
            s.Page().Type(CLayoutPref::kWidth, c.orientation ? u"211" : u"298");
            EXPECT_EQ(s.Page().Text(CLayoutPref::kPaper), u"Custom");
            s.Page().Type(CLayoutPref::kWidth, c.width);
            EXPECT_EQ(s.Page().Text(CLayoutPref::kPaper), u"A4 (210x297 mm)");
            s.Ok();
        });
        EXPECT_EQ(GetPaperSizeCode(frame_->m_Workspace.m_DefaultDoc->PageSetup, false), 3);
    }
}

TEST_F(OptionsSheet, PageLayoutOrientationSwapsOnlyAcrossPortraitAndLandscape)
{
    Frame();
    SetPaperSizeCode(frame_->m_Workspace.m_DefaultDoc->PageSetup, false, 3);
    frame_->m_Workspace.m_DefaultDoc->PageSetup.SetOrientation(1);
    RunOptions([](SheetDriver& s) {
        s.SelectTab(1);
        s.Page().Select(CLayoutPref::kUnit, u"Millimeters");
        const CString width = s.Page().Text(CLayoutPref::kWidth);
        const CString height = s.Page().Text(CLayoutPref::kHeight);
        // From portrait to inverse portrait is a half turn, which leaves the sides alone.
        // Landscape is a quarter turn, so width and height change places.
        s.Page().Click(CLayoutPref::kInversePortrait);
        EXPECT_EQ(s.Page().Text(CLayoutPref::kWidth), width);
        s.Page().Click(CLayoutPref::kLandscape);
        EXPECT_EQ(s.Page().Text(CLayoutPref::kWidth), height);
        EXPECT_EQ(s.Page().Text(CLayoutPref::kHeight), width);
        // Custom changes nothing; Letter goes back to inches, the long side across.
        s.Page().Select(CLayoutPref::kPaper, u"Custom");
        EXPECT_EQ(s.Page().Text(CLayoutPref::kWidth), height);
        s.Page().Select(CLayoutPref::kPaper, u"Letter (8.5\"x11\")");
        EXPECT_EQ(s.Page().Text(CLayoutPref::kUnit), u"Inches");
        EXPECT_EQ(s.Page().Text(CLayoutPref::kWidth), u"11.0");
        EXPECT_EQ(s.Page().Text(CLayoutPref::kHeight), u"8.5");
        s.Ok();
    });
}

TEST_F(OptionsSheet, ACustomPapersTypedSizeIsKeptInDots)
{
    Frame();
    // This reference points into the default document, so it holds only while OK keeps that
    // document; a setting that rebuilds it, as in the TrueType test below, would leave the
    // reference dangling.
    MultiUpSettings_record& page = frame_->m_Workspace.m_DefaultDoc->PageSetup;
    SetPaperSizeCode(page, false, 0);
    page.SetOrientation(1);
    RunOptions([](SheetDriver& s) {
        s.SelectTab(1);
        // Page sizes are stored at 300 dots to the inch: 4 x 300 = 1200 and 6.5 x 300 = 1950.
        // Since no listed paper has this size, the code becomes 16, the one for Custom.
        s.Page().Type(CLayoutPref::kWidth, u"4").Type(CLayoutPref::kHeight, u"6.5");
        EXPECT_EQ(s.Page().Text(CLayoutPref::kPaper), u"Custom");
        s.Ok();
    });
    EXPECT_EQ(GetPaperSizeCode(page, false), 16);
    EXPECT_EQ(page.pageWidthDots, 1200);
    EXPECT_EQ(page.pageHeightDots, 1950);
    EXPECT_TRUE(frame_->m_Workspace.m_DefaultDoc->IsModified());
}

TEST_F(OptionsSheet, NoTrueTypeRebuildsTheDefaultDocument)
{
    Frame();
    const CDravikDoc* before = frame_->m_Workspace.m_DefaultDoc.get();
    RunOptions([](SheetDriver& s) {
        // The box is hidden on the page; the setting still reaches it.
        s.Page().Dialog().CheckDlgButton(CPreferencePage::kNoTrueType, 1);
        s.Ok();
    });
    const CDravikDoc* after = frame_->m_Workspace.m_DefaultDoc.get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    std::vector<const CDravikDoc*> open;
    int position = 0;
    while (const CDravikDoc* document = frame_->m_Workspace.NextOpenDocument(position))
        open.push_back(document);
    EXPECT_EQ(open, std::vector<const CDravikDoc*>{after});
    EXPECT_EQ(platform::FieldText(after->ColourSettings.defaultInk), u"RED");
    EXPECT_EQ(frame_->m_Workspace.m_CurrentFontName, u"Courier");
}

TEST_F(OptionsSheet, MetricMeasurementsSwitchTheOtherPagesUnits)
{
    Frame();
    RunOptions([](SheetDriver& s) {
        // The box is ticked before tabs 1 and 2 are first chosen, and both then show metric units.
        // The ruler goes to Centimeters, stored as 1, where Dots in the first test was stored as
        // 2.
        s.Page().Check(CPreferencePage::kMetric);
        s.SelectTab(1);
        EXPECT_EQ(s.Page().Text(CLayoutPref::kUnit), u"Millimeters");
        s.SelectTab(2);
        EXPECT_EQ(s.Page().Text(CGridPreferencePage::kRulerUnit), u"Centimeters");
        s.Ok();
    });
    EXPECT_EQ(frame_->m_Workspace.m_Preferences.RulerUnit(), 1u);
}

TEST_F(OptionsSheet, TheStoredBulletIsSelectedAndAnotherIsKept)
{
    Frame().m_Workspace.m_BulletActive = 8;
    RunOptions([](SheetDriver& s) {
        s.SelectTab(7);
        EXPECT_EQ(s.Page().Text(CPreferenceBullet::kNameId), u"Lettering A-Z");
        // Symbol cells show their character in the bullet's symbol font.
        const CWnd& check = *s.Sheet().GetPage(7)->GetDlgItem(CPreferenceBullet::kFirstCell + 6);
        ASSERT_TRUE(check.GetFontSpec());
        EXPECT_EQ(platform::FieldText(check.GetFontSpec()->lfFaceName), u"Wingdings");
        EXPECT_EQ(check.GetFontSpec()->lfCharSet, SYMBOL_CHARSET);
        EXPECT_EQ(check.GetFontSpec()->lfHeight, 25);
        EXPECT_EQ(check.GetWindowText(), CString(1, char16_t(252)));
        EXPECT_FALSE(s.Sheet().GetPage(7)->GetDlgItem(CPreferenceBullet::kFirstCell + 7)->GetFontSpec());
        s.Page().Click(CPreferenceBullet::kFirstButton + 8);
        EXPECT_EQ(static_cast<CPreferenceBullet*>(s.Sheet().GetPage(7))->m_Changed, 0);
        s.Page().Click(CPreferenceBullet::kFirstButton + 5);
        EXPECT_EQ(s.Page().Text(CPreferenceBullet::kNameId), u"Arrow");
        EXPECT_EQ(s.Page().Text(CPreferenceBullet::kCodeId), u"232");
        s.Ok();
    });
    EXPECT_EQ(frame_->m_Workspace.m_BulletActive, 5);
    EXPECT_EQ(frame_->m_OptionsPage, 7);
}

TEST_F(OptionsSheet, TheBulletPagesHiddenFontListLeavesOutNamesAnEntryBeginsWith)
{
    // The sheet is given the address of page, so page is declared first and thereby destroyed
    // last. Its font names have to be set before the sheet opens and the list is filled.
    CPreferenceBullet page;
    // A name is skipped when an entry already in the list begins with it, ignoring case. Arial
    // Black goes in first, so Arial and arial are skipped; Courier goes in, and Courier New does
    // too, because Courier does not begin with the longer name. The result depends on the order:
    // with Courier New ahead of Courier, Courier would be skipped.
    page.m_FontNames = {u"Arial Black", u"Arial", u"arial", u"Courier", u"Courier New"};
    CPropertySheet sheet{u"Bullets"};
    sheet.AddPage(&page);
    CStringArray listed;
    host_.OnSheetTitled(u"Bullets", [&](SheetDriver& s) {
        const CComboBox& box = *s.Sheet().GetPage(0)->GetDlgItemAs<CComboBox>(CPreferenceBullet::kFontList);
        EXPECT_FALSE(box.IsWindowVisible());
        for (int i = 0; i < box.GetCount(); ++i)
            listed.push_back(box.GetLBText(i));
        s.Ok();
    });
    sheet.DoModal();
    EXPECT_EQ(listed, (CStringArray{u"Arial Black", u"Courier", u"Courier New"}));
}

TEST_F(OptionsSheet, TheTabsPageEditsTheDefaultStopsAndLeader)
{
    Frame().m_Workspace.m_TabType = 0;
    // Stops are kept at 300000 to the inch, so these are 1 and 3 inches, and the 2 typed in the
    // sheet has to become 600000.
    frame_->m_Workspace.m_TabStops.Add(value_unit::Resolved(300000, UnitInch));
    frame_->m_Workspace.m_TabStops.Add(value_unit::Resolved(900000, UnitInch));
    RunOptions([](SheetDriver& s) {
        s.SelectTab(6);
        auto page = s.Page();
        EXPECT_EQ(page.Dialog().GetWindowText(), u"Tabs");
        EXPECT_FALSE(page.IsVisible(CTextTabsPage::kLeaderedId));  // hidden in this sheet
        EXPECT_FALSE(page.IsVisible(CTextTabsPage::kColumnWidthId));
        EXPECT_EQ(page.Text(CTextTabsPage::kPositionId), u"1");
        page.Type(CTextTabsPage::kPositionId, u"2").Click(CTextTabsPage::kAddId);
        s.Ok();
    });
    const Workspace& w = frame_->m_Workspace;
    EXPECT_EQ(w.m_TabType, 0);
    ASSERT_EQ(w.m_TabStops.GetSize(), 3);
    EXPECT_EQ(w.m_TabStops[1].value, 600000);
    EXPECT_EQ(frame_->m_OptionsPage, 6);

    // A change on the Tabs page asks before Cancel, from any page.
    host_.OnSheetTitled(u"Options", [](SheetDriver& s) {
        s.SelectTab(6);
        // The first stop is deleted here and the sheet then cancelled. The workspace must still
        // have its three stops, so the page's edits may not reach it before OK.
        s.Page().Select(CTextTabsPage::kStopsId, 0).Click(CTextTabsPage::kDeleteId);
        s.SelectTab(0);
        s.Cancel();
    });
    host_.AnswerMessageBox(IDYES);
    frame_->OnPreferences();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Discard changes made in dialog box?");
    EXPECT_EQ(frame_->m_Workspace.m_TabStops.GetSize(), 3);
}

TEST_F(OptionsSheet, MovingAStandardFolderToANewParentOffersToMoveEveryLocation)
{
    Frame();
    CDravikDoc& doc = *frame_->m_Workspace.m_DefaultDoc;
    const std::pair<char16_t (OrvexDoc_struct::*)[kPathChars], const char*> folders[] = {
        {&OrvexDoc_struct::FormsFolder, "Forms"}, {&OrvexDoc_struct::FontsFolder, "Fonts"},
        {&OrvexDoc_struct::ImagesFolder, "Images"}, {&OrvexDoc_struct::DataFolder, "Data"},
        {&OrvexDoc_struct::OutputFolder, "Output"}, {&OrvexDoc_struct::ArchiveFolder, "Archive"}};
    for (const auto& [field, name] : folders) {
        std::filesystem::create_directories(root_ / "old" / name);
        platform::CopyToField(doc.*field, Wide(std::string("old/") + name + "/"));
    }
    // The folder is made in capitals and still counts as the standard Forms folder, since names
    // are compared without regard to case. Its parent, new, is what the question offers for the
    // rest.
    std::filesystem::create_directories(root_ / "new/FORMS");
    std::filesystem::create_directories(root_ / "mine/templates");
    host_.OnSheetTitled(u"Options", [&](SheetDriver& s) {
        s.SelectTab(5);
        ASSERT_EQ(s.Page().Dialog().GetWindowText(), u"Locations");
        // Control 1400 holds the forms folder and 1401, used further down, the fonts folder.
        s.Page().Type(1400, Wide("new/FORMS/"));
        s.Ok();
    });
    host_.AnswerMessageBox(IDYES);
    frame_->OnPreferences();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text,
              u"Would you like to update all locations to use sub-path\n'" + Wide("new") + u"'?");
    // After Yes the other fields get the new parent plus their own standard name, while the forms
    // folder keeps the spelling the user typed.
    EXPECT_EQ(platform::FieldText(doc.FormsFolder), Wide("new/FORMS/"));
    EXPECT_EQ(platform::FieldText(doc.FontsFolder), Wide("new/Fonts/"));
    EXPECT_EQ(platform::FieldText(doc.ArchiveFolder), Wide("new/Archive/"));

    // A folder not named as the standard one is stored without the question,
    // and the same path in another case changes nothing.
    for (const char* name : {"Fonts", "Images", "Data", "Output"})
        std::filesystem::create_directories(root_ / "new" / name);
    RunOptions([&](SheetDriver& s) {
        s.SelectTab(5);
        s.Page().Type(1400, Wide("mine/templates/"));
        s.Page().Type(1401, Wide("new/FONTS/"));
        s.Ok();
    });
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::FieldText(doc.FormsFolder), Wide("mine/templates/"));
    EXPECT_EQ(platform::FieldText(doc.FontsFolder), Wide("new/Fonts/"));
}

TEST_F(OptionsSheet, TheLocationsPageMakesTheProgramsOwnMissingFoldersWithoutAsking)
{
    Frame();
    for (const char* name : {"Images", "Data", "Output"})
        std::filesystem::create_directories(root_ / "user" / name);
    ASSERT_FALSE(std::filesystem::exists(root_ / "user" / "Fonts"));
    RunOptions([](SheetDriver& s) {
        s.SelectTab(5);
        ASSERT_EQ(s.Page().Dialog().GetWindowText(), u"Locations");
        s.Ok();
    });
    // The streamed text is evaluated only when the check fails, so the first box is never read
    // from an empty list.
    EXPECT_TRUE(host_.MessageBoxes().empty()) << platform::Utf16ToUtf8(host_.MessageBoxes()[0].request.text);
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "user" / "Fonts"));
}

TEST_F(OptionsSheet, AFolderUnderASystemFolderNeedsConsent)
{
    Frame();
    for (const char* name : {"Fonts", "Images", "Data", "Output"})
        std::filesystem::create_directories(root_ / "user" / name);
    host_.OnSheetTitled(u"Options", [](SheetDriver& s) {
        s.SelectTab(5);
        s.Page().Type(1400, u"C:\\Program Files (x86)\\Cards\\");
        s.Ok();
    });
    host_.AnswerMessageBox(IDNO).AnswerMessageBox(IDNO);  // not created; not alright
    frame_->OnPreferences();
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[1].request.text,
              u"Folder 'C:\\Program Files (x86)\\Cards\\' requires Administrator rights to place files into. Is this alright?");
    // Not agreed to, the folder is not stored: the one before stays.
    EXPECT_EQ(platform::FieldText(frame_->m_Workspace.m_DefaultDoc->FormsFolder), Wide("user/Forms/"));
}

TEST_F(OptionsSheet, AFolderThatCannotBeMadeIsNotStored)
{
    Frame();
    for (const char* name : {"Fonts", "Images", "Data", "Output"})
        std::filesystem::create_directories(root_ / "user" / name);
    // A directory cannot be created below a plain file, so the attempt is bound to fail.
    WriteFile("blocker");  // a file where the new folder's parent would be
    host_.OnSheetTitled(u"Options", [&](SheetDriver& s) {
        s.SelectTab(5);
        s.Page().Type(1400, Wide("blocker/Forms/"));
        s.Ok();
    });
    host_.AnswerMessageBox(IDYES).AnswerMessageBox(IDOK);  // create it; the failure is told
    frame_->OnPreferences();
    ASSERT_GE(host_.MessageBoxes().size(), 2u);  // the question, then the failure
    EXPECT_EQ(platform::FieldText(frame_->m_Workspace.m_DefaultDoc->FormsFolder), Wide("user/Forms/"));
}

TEST(OptionsFontLists, TrueTypeFamiliesFollowTheSettingAndFixedPitchListsOnlyThose)
{
    // The first flag leaves out TrueType families and the second keeps only fixed-pitch ones. With
    // both off the list is at its fullest, which is why the skip is decided on it.
    const platform::FontResolver& resolver = platform::SystemFontResolver();
    const CStringArray all = OptionsFontNames(resolver, false, false);
    if (std::find(all.begin(), all.end(), u"Liberation Sans") == all.end())
        GTEST_SKIP() << "Liberation fonts are not installed";
    for (const CString& name : all)
        EXPECT_EQ(std::count(all.begin(), all.end(), name), 1) << platform::ToOsPath(name);
    const CStringArray fixed = OptionsFontNames(resolver, false, true);
    EXPECT_NE(std::find(fixed.begin(), fixed.end(), u"Liberation Mono"), fixed.end());
    EXPECT_EQ(std::find(fixed.begin(), fixed.end(), u"Liberation Sans"), fixed.end());
    const CStringArray noTrueType = OptionsFontNames(resolver, true, false);
    EXPECT_EQ(std::find(noTrueType.begin(), noTrueType.end(), u"Liberation Sans"), noTrueType.end());
}

}  // namespace
