// Placement mode on a Letter sheet of 2 x 3 business cards: the sheet and
// its numbered ups, the crease and perforation commands and rules, and the
// edits of the ups by key and command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

// The number of the platform's key-down message, sent to the view's window by Key.
constexpr UINT kKeyDown = 0x0100;

// Builds a job whose sheet is 2550 x 3300 dots and holds cards of 1050 x 600, then drives
// placement mode through its commands, through key messages and through direct calls. The
// document, the job and the frame's job window share one job object, so an edit made in the view
// is read straight from the job. Entering the mode swaps the document's page size for the sheet's,
// and leaving it swaps back. Message boxes are recorded by the host, which also gives the queued
// answers.
class ImpositionSheetViewTest : public ModelFixture {
protected:
    ImpositionSheetViewTest()
    {
        Doc().DesignPageSize = {1050, 600};
        // The size is held twice, in whole dots and in thousandths of a dot, and the two must
        // agree.
        Doc().PageSetup.pageWidthDots = 1050;
        Doc().PageSetup.pageHeightDots = 600;
        Doc().PageSetup.pageWidth = At(1050000);
        Doc().PageSetup.pageHeight = At(600000);
        Doc().PageSetup.flags |= MultiUpSettings_record::kPageCodeGiven | MultiUpSettings_record::kPageCodeSet;
        job_.pageSetup.pageWidth = At(2550000);
        job_.pageSetup.pageHeight = At(3300000);
        job_.pageSetup.pageWidthDots = 2550;
        job_.pageSetup.pageHeightDots = 3300;
        job_.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
        job_.multiUp = true;
        JobMultiUpSettings& m = job_.sheet.multiUp;
        m.rows = 3;
        m.columns = 2;
        // Every margin and gap is 150 dots. Across, 150 + 1050 + 150 + 1050 + 150 fills the
        // sheet's 2550 exactly; down, three rows reach 2250 of 3300.
        m.measures[0] = m.measures[1] = m.measures[2] = m.measures[3] = 150000;
        m.measures[4] = m.measures[5] = 150000;
        // With this pair of numbers the crease and perforation commands are offered; a test below
        // changes each of them to turn the commands off.
        job_.sheet.templ.number = 5;
        job_.sheet.templ.minor = 12;
        Doc().Job = &job_;
        frame_.m_ProjectOpen = true;
        frame_.m_JobWindow.job = &job_;
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomFactor(1.0);
    }
    // The document belongs to the base fixture and outlives the job, so its pointer is cleared
    // before the job is destroyed.
    ~ImpositionSheetViewTest() override { Doc().Job = nullptr; }

    std::vector<CString> DrawnTexts()
    {
        // The view draws with its normal code onto a surface that only records the calls, from
        // which the texts are picked in drawing order.
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        std::vector<CString> texts;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Text)
                texts.push_back(call.text);
        return texts;
    }
    bool Enabled(void (ViewPlacementSheet::*update)(CCmdUI&))
    {
        // The update handler is called directly, so the command number plays no part and 0 will
        // do.
        CCmdUI ui(0);
        (view_.placementSheet.*update)(ui);
        return ui.IsEnabled();
    }
    void Key(UINT key) { view_.SendMessage(kKeyDown, key, 1); }

    CVplJob job_;
    CDravikView view_;
};

TEST_F(ImpositionSheetViewTest, EnteringShowsTheSheetWithNumberedUpsAndLeavingGivesThePageBack)
{
    job_.sheet.multiUp.names[0] = u"VoruVodLetterTemplate_P_2.dtd";  // not there: nothing under the ups
    view_.placementSheet.OnToggleMultiUpPlacement();
    ASSERT_TRUE(view_.multiUpPlacementMode);
    EXPECT_EQ(Doc().DesignPageSize.cx, 2550);
    EXPECT_EQ(Doc().DesignPageSize.cy, 3300);
    const std::vector<CString> texts = DrawnTexts();
    for (const char16_t* n : {u"1", u"2", u"3", u"4", u"5", u"6"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString(n)), texts.end());
    ASSERT_EQ(view_.placementSheet.placementUps.size(), 6u);
    // The second up starts after the left margin of 150 dots, one card of 1050 and one gap of 150,
    // at 1350 dots.
    EXPECT_EQ(view_.placementSheet.placementUps[1].x, 150000 + 1200000);

    Key(27);  // Escape with nothing selected
    EXPECT_FALSE(view_.multiUpPlacementMode);
    // The card's size must come back, since the document's page size was replaced while the mode
    // was on.
    EXPECT_EQ(Doc().DesignPageSize.cx, 1050);
    EXPECT_EQ(Doc().DesignPageSize.cy, 600);
}

TEST_F(ImpositionSheetViewTest, AnUndefinedSheetIsLetterAndASquareOneIsUpright)
{
    job_.pageSetup.flags &= ~MultiUpSettings_record::kPageCodeGiven;
    view_.placementSheet.EnterPlacementMode(Doc());
    EXPECT_EQ(view_.placementSheet.placementSheetWidth, 2550000);
    EXPECT_EQ(view_.placementSheet.placementSheetHeight, 3300000);
    // The mode is left before the sheet changes, so that entering again works out the size and
    // orientation anew.
    view_.placementSheet.LeavePlacementMode(Doc());

    job_.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
    job_.pageSetup.pageWidth = At(3000000);
    job_.pageSetup.pageHeight = At(3000000);
    view_.placementSheet.EnterPlacementMode(Doc());
    EXPECT_EQ(view_.placementSheet.placementSheetOrientation, 1u);
}

TEST_F(ImpositionSheetViewTest, CreaseAndPerforationCommandsFollowTheCutter)
{
    EXPECT_TRUE(Enabled(&ViewPlacementSheet::OnUpdateAddCrease));
    // The first list holds creases, the second perforations. Six creases are the full number, so a
    // seventh is not offered.
    job_.options.cutterLists[0].assign(6, 300000);
    EXPECT_FALSE(Enabled(&ViewPlacementSheet::OnUpdateAddCrease));
    job_.options.cutterLists[1] = {150000};
    EXPECT_TRUE(Enabled(&ViewPlacementSheet::OnUpdateAddPerforation));
    // One perforation still left room for another; with two the command goes off.
    job_.options.cutterLists[1].push_back(600000);
    EXPECT_FALSE(Enabled(&ViewPlacementSheet::OnUpdateAddPerforation));
    job_.options.cutterLists[1].clear();
    job_.sheet.templ.minor = 0;
    EXPECT_FALSE(Enabled(&ViewPlacementSheet::OnUpdateAddPerforation));
    // Each number is put right again before the other is changed, so each is shown to turn the
    // command off by itself.
    job_.sheet.templ.minor = 12;
    job_.sheet.templ.number = 9;
    EXPECT_FALSE(Enabled(&ViewPlacementSheet::OnUpdateAddPerforation));

    job_.sheet.templ.number = 5;
    view_.placementSheet.OnToggleMultiUpPlacement();
    // The command only arms the view and tells the user to click; no crease is added yet.
    view_.placementSheet.OnAddCrease();
    EXPECT_TRUE(view_.placementSheet.placementCreaseArmed);
    EXPECT_FALSE(view_.placementSheet.placementPerforationArmed);
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_EQ(host_.shown.back().text,
              u"To set a Crease or Perforation position, left click mouse at desired location");
}

TEST_F(ImpositionSheetViewTest, ACreaseNudgedUnder25MillimetresIsRefusedAndPutBack)
{
    // At 300 dots to the inch 25 mm is 25 / 25.4 x 300 = 295.276 dots, so the first crease stands
    // right at the limit. The second entry is a distance from the first crease, not from the
    // sheet's edge.
    job_.options.cutterLists[0] = {295276, 150000};
    frame_.JobOpen = true;
    view_.placementSheet.OnToggleMultiUpPlacement();
    DrawnTexts();
    // Cut lines are selected by numbers below -1, as -1 means nothing is selected and numbers from
    // 0 are ups.
    view_.selectedPlacementItem = -2;  // the first crease
    const size_t before = host_.shown.size();
    Key(38);  // a step up: under 25 mm
    ASSERT_GT(host_.shown.size(), before);
    EXPECT_NE(host_.shown.back().text.find(u"Crease placement is non-acceptable"), CString::npos);
    // The refused step leaves no trace: the distance is exactly what it was before the key.
    EXPECT_EQ(job_.options.cutterLists[0][0], 295276);

    // Deleting the first crease keeps the second where it was.
    Key(46);
    // The second crease stood at 295276 + 150000 = 445276. With the first gone its entry must hold
    // that whole distance, or the line would jump.
    EXPECT_EQ(job_.options.cutterLists[0], std::vector<int32_t>{445276});
    EXPECT_EQ(view_.selectedPlacementItem, -1);
}

TEST_F(ImpositionSheetViewTest, TurningAGridUpAsksForFreePositionsFirst)
{
    view_.placementSheet.OnToggleMultiUpPlacement();
    DrawnTexts();
    view_.selectedPlacementItem = 1;
    // The answer must be queued before the command, which asks its question while it runs.
    host_.answers.push_back({IDYES, false, false});
    view_.placementSheet.OnRotateMultiUpPage();
    const JobMultiUpSettings& m = job_.sheet.multiUp;
    ASSERT_TRUE(m.positionList);
    ASSERT_EQ(m.positions[0].size(), 6u);
    // Changing to free positions moves nothing: the second up is still at 1350 dots, as in the
    // grid.
    EXPECT_EQ(m.positions[0][1], 150000 + 1200000);
    EXPECT_EQ(m.orientations[1], 1);
    // Only the selected up is turned; its neighbour keeps its orientation.
    EXPECT_EQ(m.orientations[0], 0);
    EXPECT_EQ(view_.selectedPlacementItem, 1);

    // A free page lands on the last one, selected.
    view_.placementSheet.OnAddMultiUpPage();
    ASSERT_EQ(m.positions[0].size(), 7u);
    // The new page copies the last one's place across and is selected, so it can be moved away at
    // once.
    EXPECT_EQ(m.positions[0][6], m.positions[0][5]);
    EXPECT_EQ(view_.selectedPlacementItem, 6);
}

TEST_F(ImpositionSheetViewTest, AFullGridHasNoRoomForAnotherColumnOrRow)
{
    JobMultiUpSettings& m = job_.sheet.multiUp;
    m.columns = 2;
    // A third column would need 150 + 3 x 1050 + 2 x 150 = 3600 dots of 2550, and a sixth row 150
    // + 6 x 600 + 5 x 150 = 4500 of 3300, so neither can be added.
    m.rows = 5;
    view_.placementSheet.OnToggleMultiUpPlacement();
    view_.placementSheet.OnAddMultiUpPage();
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_EQ(host_.shown.back().text, u"Another row or column will not fit onto the physical page");
    // The refusal comes before any change to the grid.
    EXPECT_EQ(m.rows, 5);
}

}  // namespace

TEST_F(ImpositionSheetViewTest, TheRulersAndTheDataWindowMakeRoomWhileTheModeLasts)
{
    // The ruler is a bit in the user's preferences, so hiding it for the mode changes a saved
    // setting that must be given back on leaving.
    frame_.m_Preferences.OptionWords[0] |= Preferences_record::kShowRuler;
    view_.delimitedDataWindowShown = true;
    view_.placementSheet.EnterPlacementMode(Doc());
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0] & Preferences_record::kShowRuler, 0u);
    EXPECT_FALSE(view_.delimitedDataWindowShown);
    view_.placementSheet.LeavePlacementMode(Doc());
    EXPECT_NE(frame_.m_Preferences.OptionWords[0] & Preferences_record::kShowRuler, 0u);
    EXPECT_TRUE(view_.delimitedDataWindowShown);

    // What was hidden before the mode stays hidden after it.
    frame_.m_Preferences.OptionWords[0] &= ~Preferences_record::kShowRuler;
    view_.delimitedDataWindowShown = false;
    view_.placementSheet.EnterPlacementMode(Doc());
    // Leaving restores what was noted on entering; switching both on regardless would fail here.
    view_.placementSheet.LeavePlacementMode(Doc());
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0] & Preferences_record::kShowRuler, 0u);
    EXPECT_FALSE(view_.delimitedDataWindowShown);
}

TEST_F(ImpositionSheetViewTest, ArrowKeysStepTheSelectedCreaseOrElsePerforationAlongItsOwnAxis)
{
    job_.options.cutterLists[0] = {295276, 150000};
    job_.options.cutterLists[1] = {400000};
    // The geometry tells which way the creases run on this sheet, so the test follows the code's
    // choice instead of fixing one.
    const ImpositionSheetGeometry g = view_.placementSheet.ImpositionGeometryOf(Doc());
    const SIZE step = view_.keyboard.GetKeyboardStep(Doc(), 1);
    const bool creaseVertical = CutLinesAcross(g);
    // Keys across the line's axis leave it; keys along it move it one step.
    struct Case {
        bool crease;
        UINT key;
        bool moves;
    };
    // 39 is the right arrow and 40 the down arrow. A vertical line can only move sideways, so its
    // key is 39; perforations run at right angles to creases and take the other key.
    const UINT creaseAlong = creaseVertical ? 39 : 40, creaseAcross = creaseVertical ? 40 : 39;
    const UINT perfAlong = creaseVertical ? 40 : 39, perfAcross = creaseVertical ? 39 : 40;
    for (const Case c : {Case{true, creaseAcross, false}, Case{true, creaseAlong, true},
                         Case{false, perfAcross, false}, Case{false, perfAlong, true}}) {
        SCOPED_TRACE(::testing::Message() << (c.crease ? "crease" : "perforation") << " key " << c.key);
        // A perforation is selected in every case, so the crease cases show that a selected crease
        // goes first; -1 frees the key for the perforation.
        view_.selectedCrease = c.crease ? 1 : -1;
        view_.selectedPerforation = 0;
        const std::vector<int32_t> before = job_.options.cutterLists[c.crease ? 0 : 1];
        // Cleared for each case, so the flag tells whether this one key changed the job.
        job_.changed = false;
        view_.keyboard.MoveCutLineByKey(Doc(), c.key, 1);
        const std::vector<int32_t>& after = job_.options.cutterLists[c.crease ? 0 : 1];
        // The crease cases move the second crease and the others the only perforation, matching
        // the selections above.
        const size_t k = c.crease ? 1 : 0;
        // True for a crease when creases are vertical, and for a perforation when they are not:
        // false == false also gives a vertical line.
        const bool vertical = c.crease == creaseVertical;
        // The step is in dots and the lists in thousandths, hence the factor; a vertical line
        // moves by the step's width, a horizontal one by its height.
        const int32_t expected = c.moves ? (vertical ? step.cx : step.cy) * 1000 : 0;
        EXPECT_EQ(std::abs(after[k] - before[k]), expected);
        EXPECT_EQ(job_.changed, c.moves);
    }
    // The other lists stay as they were; an index past the list does nothing.
    EXPECT_EQ(job_.options.cutterLists[0][0], 295276);
    // The list has two creases, so 5 lies past its end. Both arrows are tried, because one of them
    // runs along the creases' axis and would move a valid one.
    view_.selectedCrease = 5;
    const std::vector<int32_t> creases = job_.options.cutterLists[0];
    view_.keyboard.MoveCutLineByKey(Doc(), 39, 1);
    view_.keyboard.MoveCutLineByKey(Doc(), 40, 1);
    EXPECT_EQ(job_.options.cutterLists[0], creases);
}
