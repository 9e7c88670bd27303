// The undo ring of the design view: snapshots, the one-second merge, the
// 64 slots, the redo record, the restored selection, and whole forms going
// back byte for byte as the design file writer saves them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/DocColorSlots.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CImageSuper.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "platform/imaging/ImageResult.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/UndoSnapshot.h"
#include "view/ViewCommandIds.h"

namespace {

// The number is held in thousandths of a dot: UndoDots(2550) carries 2550000, the same scale as
// the document's PageWidth. FirstBoxX resolves such a value back to whole dots.
value_unit UndoDots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// Each test gets its own document, view and clock. The tests change the document directly and
// reach the ring through view_.undo, so a step exists only where a test asks for a snapshot,
// either through Edit or by a call of its own.
class UndoRing : public ModelFixture {
protected:
    UndoRing()
    {
        Doc().InitDefaults(&frame_, 1);
        Doc().PageSetup.flags |= MultiUpSettings_record::kPortrait;
        // The page size is kept as value units and as plain numbers, in the page set-up and in the
        // document itself. All of them are filled with the same 2550 by 3300 dots so that no
        // reader sees a different page.
        Doc().PageSetup.pageWidth = UndoDots(2550);
        Doc().PageSetup.pageHeight = UndoDots(3300);
        Doc().PageSetup.pageWidthDots = 2550;
        Doc().PageSetup.pageHeightDots = 3300;
        Doc().PageWidth = 2550 * 1000;
        Doc().PageHeight = 3300 * 1000;
        Doc().PageWidthDots = 2550;
        Doc().PageHeightDots = 3300;
        view_.SetDocument(&Doc());
        // The ring reads now_ in place of a real clock, so whether two snapshots merge depends on
        // what a test adds to now_ and not on how fast the test runs. The lambda holds the
        // fixture's address, which stays valid because the view is a member of the same fixture.
        view_.undo.undoClock = [this] { return now_; };
    }

    // The returned reference is to the box in the document's own list. It serves until the first
    // undo or redo, which builds the page's objects anew; after that a test has to fetch the box
    // from the list again.
    CFormBox& AddBox(int x, int y, int w = 200, int h = 100)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = UndoDots(x);
        box->y = UndoDots(y);
        box->width = UndoDots(w);
        box->height = UndoDots(h);
        // The bounds come last because position and size have to be in place before they are
        // calculated.
        box->CalcBounds(Doc());
        return *box;
    }

    // One edit as a command makes it: a snapshot first, a second later.
    bool Edit(const std::function<void()>& change)
    {
        // 1500 ms is beyond the one-second merge, so each call gets a step of its own. A test of
        // merging must call SaveUndoSnapshot directly and move the clock itself.
        now_ += 1500;
        // The snapshot is taken before the change, so a slot holds the state an undo returns to.
        // The result is true when a new step was filled and false when the call was merged into
        // the step before.
        const bool filled = view_.undo.SaveUndoSnapshot(Doc(), true, true, false);
        change();
        return filled;
    }

    // Asks the command's update handler and reads the enabled state back, so the tests see what
    // the user interface would be told, not the ring's counters.
    bool CanUndo()
    {
        CCmdUI cmdUI(ID_EDIT_UNDO);
        view_.undo.OnUpdateEditUndo(cmdUI);
        return cmdUI.IsEnabled();
    }
    bool CanRedo()
    {
        CCmdUI cmdUI(ID_EDIT_REDO);
        view_.undo.OnUpdateEditRedo(cmdUI);
        return cmdUI.IsEnabled();
    }

    // Two states count as equal when the writer gives the same bytes for both; anything the writer
    // leaves out is not compared.
    std::string Saved() { return DesignFileBytes(Doc()); }
    // Reads through the list head and not through a kept reference, so it works after an undo too.
    // The list must hold at least one box.
    int32_t FirstBoxX() { return ResolveValueUnitDots(Doc(), Doc().ListOf<CFormBox>().GetHead()->x); }

    CDravikView view_;
    uint32_t now_ = 10000;
};

TEST_F(UndoRing, SixtyFiveEditsLeaveSixtyFourUndoSteps)
{
    CFormBox& box = AddBox(100, 100);
    // The snapshot before edit i holds x = 100 + i - 1, so the 65 snapshots run from 100 to 164.
    // The last one needs a 65th slot and takes the place of the one holding 100.
    for (int i = 1; i <= 65; ++i)
        EXPECT_TRUE(Edit([&] { box.x = UndoDots(100 + i); }));
    int undone = 0;
    // The limit of 100 ends the loop with a failed count if undo never becomes disabled.
    while (CanUndo() && undone < 100) {
        view_.undo.OnEditUndo();
        ++undone;
    }
    EXPECT_EQ(undone, 64);
    // The first snapshot (before edit 1) was overwritten: the oldest state
    // left is the one before edit 2.
    EXPECT_EQ(FirstBoxX(), 101);
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
}

TEST_F(UndoRing, EditsWithinASecondAreOneStepAndMoveItsTimeStamp)
{
    CFormBox& box = AddBox(100, 100);
    ASSERT_TRUE(view_.undo.SaveUndoSnapshot(Doc(), true, true, false));
    box.x = UndoDots(200);
    const uint32_t first = now_;
    now_ += 600;
    // Only 600 ms have passed, so no slot is filled: the first snapshot keeps its content, x =
    // 100, and just its stamp moves, from 10000 to 10600.
    EXPECT_FALSE(view_.undo.SaveUndoSnapshot(Doc(), true, true, false));
    box.x = UndoDots(300);
    EXPECT_EQ(Doc().Snapshots[0].timeStamp, first + 600);
    // 1200 ms after the first edit but 600 after the moved stamp: merged too.
    now_ += 600;
    EXPECT_FALSE(view_.undo.SaveUndoSnapshot(Doc(), true, true, false));
    box.x = UndoDots(400);
    EXPECT_EQ(Doc().UndoLevel, 1);

    // One undo passes over the changes to 200, 300 and 400 together, because the three calls left
    // a single step.
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 100) << "the state before the first edit of the burst";
    EXPECT_FALSE(CanUndo());
}

TEST_F(UndoRing, RedoFollowsAnUndoEvenWithinASecondAndAnyEditClearsIt)
{
    CFormBox& box = AddBox(100, 100);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    Edit([&] { box.x = UndoDots(200); });
    now_ += 100;  // Undo right after the edit still keeps the redo state
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 100);
    ASSERT_TRUE(CanRedo());
    now_ += 100;
    view_.undo.OnEditRedo();
    EXPECT_EQ(FirstBoxX(), 200);
    EXPECT_FALSE(CanRedo());
    // Redo left an undo step of its own.
    ASSERT_TRUE(CanUndo());
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 100);

    ASSERT_TRUE(CanRedo());
    // The box is fetched from the list because the undos and the redo above have replaced the
    // object that the local reference named.
    Edit([&] { Doc().ListOf<CFormBox>().GetHead()->y = UndoDots(500); });
    EXPECT_FALSE(CanRedo());
}

TEST_F(UndoRing, RedoBringsBackAnEmptiedPage)
{
    CFormBox& box = AddBox(100, 100);
    // The state after this edit has no objects at all, so a redo record may not be judged present
    // or absent by its object count.
    Edit([&] { Doc().RemoveBox(&box, 0); });
    view_.undo.OnEditUndo();
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
    ASSERT_TRUE(CanRedo()) << "the redo state is an empty page";
    view_.undo.OnEditRedo();
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 0);
}

TEST_F(UndoRing, TheSelectionIsFoundAgainAmongTheRestoredObjects)
{
    AddBox(100, 100);
    CFormBox& chosen = AddBox(400, 400);
    view_.selectedKind = KindBox;
    view_.selectedObject = &chosen;
    view_.trackedObject = &chosen;
    // The snapshot is taken before this lambda runs and so still records the selection. The
    // pointers are cleared here because the box they name leaves the list.
    Edit([&] {
        Doc().RemoveBox(&chosen, 0);
        view_.selectedObject = nullptr;
        view_.trackedObject = nullptr;
    });
    view_.undo.OnEditUndo();
    ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 2);
    ASSERT_NE(view_.selectedObject, nullptr);
    // The restored box is another object than the one chosen, so it is known by its place: it was
    // the second of two boxes and is therefore the tail.
    EXPECT_EQ(view_.selectedObject, Doc().ListOf<CFormBox>().GetTail());
    EXPECT_EQ(view_.trackedObject, view_.selectedObject);
    EXPECT_EQ(view_.selectedKind, KindBox);

    // Nothing selected when the snapshot was taken: nothing afterwards, and
    // a tracked object of the old page is not carried over.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    view_.trackedObject = Doc().ListOf<CFormBox>().GetHead();
    Edit([&] { Doc().RemoveBox(Doc().ListOf<CFormBox>().GetHead(), 0); });
    view_.undo.OnEditUndo();
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 2);
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.trackedObject, nullptr);
}

TEST_F(UndoRing, GroupMembersAreTheRestoredObjectsOfTheSameKindAndPlace)
{
    AddBox(100, 100);
    CFormBox& second = AddBox(400, 400);
    CFormLine* line = Doc().AddNewLine(0);
    // The box goes in first and is member 0, the key member, so the order of the members has to
    // survive the undo as well as their identity.
    Doc().GroupMembers[0].Add({&second, KindBox, {}});
    Doc().GroupMembers[0].Add({line, KindLine, {}});
    Edit([&] {
        // Emptying the group inside the edit makes sure that the members checked below come from
        // the snapshot and are not left over.
        Doc().GroupMembers[0].RemoveAll();
        Doc().RemoveBox(&second, 0);
    });
    view_.undo.OnEditUndo();
    const OCArray<s_FormGroupElements>& members = Doc().GroupMembers[0];
    ASSERT_EQ(members.GetSize(), 2);
    EXPECT_EQ(members[0].object, Doc().ListOf<CFormBox>().GetTail()) << "member 0 stays the key member";
    EXPECT_EQ(members[0].kind, KindBox);
    EXPECT_EQ(members[1].object, Doc().ListOf<CFormLine>().GetHead());
}

TEST_F(UndoRing, LogosGraphsAndOmrFieldsSurviveAndFollowUndo)
{
    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->logoName = u"LOGO1";
    Doc().AddNewDDGraph(0);
    CFormOMR* omr = Doc().AddNewOmrField(0);
    omr->x = UndoDots(1500);
    omr->y = UndoDots(300);
    CFormBox& box = AddBox(100, 100);
    // The logo, the graph and the OMR field exist before this first snapshot, so they must be
    // present after both undos; only the second logo may vanish.
    Edit([&] { box.x = UndoDots(900); });
    Edit([&] { Doc().AddNewLogo(0)->logoName = u"LOGO2"; });
    view_.undo.OnEditUndo();
    ASSERT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetHead()->logoName, u"LOGO1");
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 100);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1);
    EXPECT_EQ(Doc().ListOf<CFormDDGraph>().GetCount(), 1);
    ASSERT_EQ(Doc().ListOf<CFormOMR>().GetCount(), 1);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), Doc().ListOf<CFormOMR>().GetHead()->x), 1500);
}

TEST_F(UndoRing, WithSparseLineMarkingUndoMarksTheTracksAgain)
{
    // A portrait page at 6 lines per inch with an edge set-up entry, an OMR
    // field marking dots 300 to 400 and a stray mark that no one asked for.
    Doc().OmrTracks.perInch[0] = 6;
    Doc().OmrTracks.sides[1] = 0;
    Doc().OmrTracks.edgeMarks[3] = 1;
    CFormOMR* omr = Doc().AddNewOmrField(0);
    omr->gridNumber = Doc().CurrentGridNumber;
    omr->trackMarking = 1;
    omr->trackDensity[0] = 6;
    // The position is given relative to the grid origin, so the origin is taken off to make the
    // marking start at dot 300 of the page. With the length of 100 it ends at dot 400.
    omr->trackPosition[0] = UndoDots(300 - Doc().GridOriginY / 1000);
    omr->trackLength[0] = UndoDots(100);
    auto& six = Doc().OmrTracks.pitchMarks[1];
    // Lists the indexes of the marked lines. It reads the document's own table through the
    // reference, so the same lambda shows the state after each undo.
    const auto marked = [&six] {
        std::vector<int> lines;
        for (size_t i = 0; i < six.size(); ++i)
            if (six[i])
                lines.push_back(static_cast<int>(i));
        return lines;
    };
    // The stray mark tells the two cases apart: it stays if the tables are left alone and
    // disappears if they are built again.
    six[20] = 1;
    CFormBox& box = AddBox(100, 100);
    Edit([&] { box.x = UndoDots(900); });
    view_.undo.OnEditUndo();
    EXPECT_EQ(marked(), std::vector<int>{20});  // marking every line: the tables are left

    frame_.m_Preferences.SparseLineMarks = true;
    // Undo made the page's objects anew: the box is asked for again.
    CFormBox& restored = *Doc().ListOf<CFormBox>().GetHead();
    Edit([&] { restored.x = UndoDots(700); });
    view_.undo.OnEditUndo();
    // The page's last line, (3300 - 150) / 50 - 1, and the field's lines 6 and 7.
    EXPECT_EQ(marked(), (std::vector<int>{6, 7, 62}));
}

TEST_F(UndoRing, PicturesAreSharedBetweenSnapshotsAndComeBackWithTheirImage)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->imageKind = 1;
    image->fileName = u"gone.png";
    image->imageHolder = std::make_unique<CImageSuper>(&Doc());
    ASSERT_EQ(image->imageHolder->bitmap.Create(8, 6, 24), platform::kImageSuccess);
    // A pixel of a known colour identifies this picture after the undo; the file named above
    // cannot supply it.
    image->imageHolder->bitmap.SetPixelValue(3, 2, 0x123456);
    CFormBox& box = AddBox(100, 100);
    Edit([&] { box.x = UndoDots(200); });
    Edit([&] { box.x = UndoDots(300); });
    // Entry 0 is the box, entry 1 the image.
    const auto picture = [](const SnapshotEntry& record) { return record.pictures.at(1).get(); };
    ASSERT_EQ(Doc().UndoObjects[0].GetSize(), 2);
    ASSERT_NE(picture(Doc().Snapshots[0]), nullptr);
    // The picture did not change between the two edits, so both snapshots point to one object and
    // a picture costs its memory once, however many steps hold it.
    EXPECT_EQ(picture(Doc().Snapshots[0]), picture(Doc().Snapshots[1]));
    EXPECT_EQ(static_cast<CFormImage*>(Doc().UndoObjects[0][1].object)->imageHolder, nullptr)
        << "the clone itself holds no copy";

    // A changed picture is a picture of its own.
    Edit([&] { image->imageHolder->bitmap.SetPixelValue(0, 0, 0xFFFFFF); });
    view_.undo.OnEditUndo();
    // The redo record holds the picture with the white pixel, while slot 1 still holds the earlier
    // one. Had they shared an object, the pixel change would have reached back into the older
    // steps.
    EXPECT_NE(picture(Doc().Snapshots[1]), picture(Doc().Redo));

    // The file is gone, yet the image comes back with its picture.
    view_.undo.OnEditUndo();
    ASSERT_EQ(Doc().ListOf<CFormImage>().GetCount(), 1);
    const CFormImage* restored = Doc().ListOf<CFormImage>().GetHead();
    ASSERT_NE(restored->imageHolder, nullptr);
    EXPECT_EQ(restored->imageHolder->bitmap.PixelValue(3, 2), 0x123456u);
    // This pixel was first written in the third edit, so in the restored state it still has its
    // initial value of 0.
    EXPECT_EQ(restored->imageHolder->bitmap.PixelValue(0, 0), 0u);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(UndoRing, AnImageWithoutItsPictureIsKeptAndReported)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->imageKind = 1;
    image->fileName = u"gone.png";
    // The image never had an image holder, so the snapshot has no picture to give back. The undo
    // must still restore the object, and it shows one message about it.
    Edit([&] { Doc().RemoveImage(image); });
    view_.undo.OnEditUndo();
    EXPECT_EQ(Doc().ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18005});
}

TEST_F(UndoRing, AJobLevelStepAfterTheLastSnapshotIsUndoneFirst)
{
    CFormBox& box = AddBox(100, 100);
    Edit([&] { box.x = UndoDots(200); });
    JobWindowState& jobs = frame_.m_JobWindow;
    // The page snapshot has moved the job window's ring on as well: the two rings advance
    // together, which is how an undo can tell which kind of step came last.
    ASSERT_EQ(jobs.ringIndex, 1);
    jobs.snapshotMarks[1] = 1;  // as the job window's own snapshot marks its step
    jobs.ringIndex = 2;
    // The marked job-level step is the newest, so it is the one taken back: the box stays at 200
    // and ringIndex falls from 2 to 1.
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 200);
    EXPECT_EQ(jobs.ringIndex, 1);

    // Redo then takes that job-level step while a job is open.
    ASSERT_TRUE(jobs.jobLevelRedo);
    frame_.JobOpen = true;
    view_.undo.OnEditRedo();
    EXPECT_EQ(FirstBoxX(), 200);
    EXPECT_FALSE(jobs.jobLevelRedo);

    // With the job-level step out of the way, this undo reaches the page step: x goes from 200 to
    // 100 and ringIndex to 0.
    view_.undo.OnEditUndo();
    EXPECT_EQ(FirstBoxX(), 100);
    EXPECT_EQ(jobs.ringIndex, 0);
    view_.undo.OnEditRedo();
    EXPECT_EQ(FirstBoxX(), 200);
}

// Twenty edits of every sort; each undo gives back the saved form of the
// step before, each redo the one after.
TEST_F(UndoRing, MixedEditsGoBackAndForthByteForByte)
{
    CFormBox& box = AddBox(100, 100);
    CFormLine* line = Doc().AddNewLine(0);
    line->x1 = UndoDots(100);
    line->y1 = UndoDots(600);
    line->x2 = UndoDots(700);
    line->y2 = UndoDots(600);
    line->orientation = CFormLine::Horizontal;
    line->width = 4;
    CFormText* text = Doc().AddNewText(0);
    text->x = UndoDots(200);
    text->y = UndoDots(1500);
    text->runs.Add(text_data_record{});

    // The lambdas keep references to the first objects, which is sound only because each runs
    // once, before any undo. Their order matters too: the line and the text are removed after
    // their last use, and box stays in the list throughout.
    const std::vector<std::function<void()>> edits = {
        [&] { box.x = UndoDots(150); },
        [&] { box.width = UndoDots(350); },
        [&] { box.lineColour.slot = 3; },
        [&] { AddBox(800, 800); },
        [&] { line->y1 = line->y2 = UndoDots(650); },
        [&] { line->width = 8; },
        [&] {
            CFormCircle* circle = Doc().AddNewCircle(0);
            circle->centreX = UndoDots(1200);
            circle->centreY = UndoDots(1200);
            circle->radius = UndoDots(90);
        },
        [&] { Doc().ListOf<CFormCircle>().GetHead()->radius = UndoDots(140); },
        [&] { text->runs[0].text = u"Hello"; },
        [&] { text->x = UndoDots(260); },
        [&] {
            CFormPath* path = Doc().AddNewPath(0);
            path->points.resize(3);
            path->points[1].x = UndoDots(400);
            path->points[2].y = UndoDots(400);
        },
        [&] { Doc().ListOf<CFormPath>().GetHead()->points[1].y = UndoDots(90); },
        [&] {
            CFormDataBox* data = Doc().AddNewDataBox(0);
            data->x = UndoDots(300);
            data->y = UndoDots(1800);
            data->runs.Add(text_data_record{});
        },
        [&] { Doc().ListOf<CFormDataBox>().GetHead()->boxWidth = UndoDots(500); },
        [&] { Doc().RemoveLine(line, 0); },
        [&] { box.filled = 1; },
        [&] { Doc().AddNewLogo(0)->logoName = u"LOGO1"; },
        [&] { Doc().RemoveBox(Doc().ListOf<CFormBox>().GetTail(), 0); },
        [&] { Doc().RemoveText(text, 0); },
        [&] { Doc().ListOf<CFormCircle>().GetHead()->centreX = UndoDots(1300); },
        // The page's tables go back with it too.
        [&] { box.lineColour.slot = static_cast<uint8_t>(CreateDocColorSlot(Doc(), RGB(10, 200, 30), 0, false)); },
        [&] {
            Doc().PageSetup.pageWidth = UndoDots(3000);
            Doc().PageWidth = 3000 * 1000;
        },
        [&] {
            grid_specification grid = Doc().GridTable[0];
            grid.cellWidth = UndoDots(50);
            // The new grid goes into the first free entry and the count is raised in the same
            // statement, so the undo has to bring back both the table and its count.
            Doc().GridTable[Doc().GridCount++] = grid;
        },
    };
    // states[0] is the form before any edit and states[k] the form after edit k, so the list is
    // one longer than the edits.
    std::vector<std::string> states{Saved()};
    for (const auto& edit : edits) {
        ASSERT_TRUE(Edit(edit));
        states.push_back(Saved());
        // An edit that left the bytes unchanged would make the comparisons below pass without
        // proving anything, so each must show in the file.
        ASSERT_NE(states.back(), states[states.size() - 2]) << "edit " << states.size() - 1 << " shows in the file";
    }
    // Each round undoes edit k, redoes it and undoes it again, so it ends one step further back,
    // at states[k - 1], where the next round begins. The clock moves 1500 ms before each command,
    // which keeps the undo step a redo leaves from merging with a neighbour.
    for (size_t k = edits.size(); k > 0; --k) {
        now_ += 1500;
        view_.undo.OnEditUndo();
        ASSERT_EQ(Saved(), states[k - 1]) << "undo to the state before edit " << k;
        now_ += 1500;
        view_.undo.OnEditRedo();
        ASSERT_EQ(Saved(), states[k]) << "redo of edit " << k;
        now_ += 1500;
        view_.undo.OnEditUndo();
        ASSERT_EQ(Saved(), states[k - 1]);
    }
    EXPECT_FALSE(CanUndo());
}

// The drag start keeps the selection's state in the document's scratch
// copy of its kind; a copy drag of an image takes its picture along.
TEST_F(UndoRing, UndoingAPageSizeChangeFitsThePageToTheWindowAgain)
{
    // The test starts from a mode other than FitToWindow, so that the switch made by the undo can
    // be seen.
    view_.zoomScroll.zoomMode = ZoomMode::Percentage;
    ASSERT_TRUE(Edit([&] {
        Doc().PageSetup.pageWidth = UndoDots(3000);
        Doc().PageWidth = 3000 * 1000;
    }));
    now_ += 1500;
    view_.undo.OnEditUndo();
    EXPECT_EQ(Doc().PageWidth, 2550 * 1000);
    EXPECT_EQ(view_.zoomScroll.zoomMode, ZoomMode::FitToWindow);

    // A snapshot of the same page leaves the zoom alone.
    view_.zoomScroll.zoomMode = ZoomMode::Percentage;
    ASSERT_TRUE(Edit([&] { AddBox(100, 100); }));
    now_ += 1500;
    view_.undo.OnEditUndo();
    EXPECT_EQ(view_.zoomScroll.zoomMode, ZoomMode::Percentage);
}

TEST_F(UndoRing, TheDragStartCopyHoldsTheSelectionAsItWas)
{
    CFormBox& box = AddBox(100, 100);
    view_.selectedKind = KindBox;
    view_.selectedObject = &box;
    view_.undo.SaveDragStartCopy(Doc());
    ASSERT_NE(Doc().Working.Of<CFormBox>(), nullptr);
    box.x = UndoDots(700);
    // The box has moved to 700 while the copy still says 100, so the copy is an object of its own
    // and not a second pointer to the box.
    EXPECT_EQ(ResolveValueUnitDots(Doc(), Doc().Working.Of<CFormBox>()->x), 100);
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1) << "the copy lies in no list";

    CFormImage* image = Doc().AddNewImage(0);
    image->imageHolder = std::make_unique<CImageSuper>(&Doc());
    ASSERT_EQ(image->imageHolder->bitmap.Create(4, 4, 24), platform::kImageSuccess);
    view_.selectedKind = KindImage;
    view_.selectedObject = image;
    view_.editMode = EditMode::MoveDrag;  // a move drag: the picture stays with the object
    view_.undo.SaveDragStartCopy(Doc());
    ASSERT_NE(Doc().Working.Of<CFormImage>(), nullptr);
    EXPECT_EQ(Doc().Working.Of<CFormImage>()->imageHolder, nullptr);
    view_.editMode = EditMode::CopyDrag;
    view_.undo.SaveDragStartCopy(Doc());
    ASSERT_NE(Doc().Working.Of<CFormImage>()->imageHolder, nullptr);
    // The copied picture has its own holder, so the original and the copy can be changed or
    // released independently.
    EXPECT_NE(Doc().Working.Of<CFormImage>()->imageHolder.get(), image->imageHolder.get());
    EXPECT_EQ(Doc().Working.Of<CFormImage>()->imageHolder->Width(), 4);
}

}  // namespace

namespace {

// A job-level step undone or redone after the job was saved leaves the job
// file behind: the job is marked changed, so that Save and the questions
// offer it.
TEST_F(UndoRing, UndoingAJobStepMarksTheJobChangedWhenItsFileNoLongerHoldsIt)
{
    // The job lives on this function's stack while the job window and the document keep plain
    // pointers to it, so both have to let go of it before the test ends.
    CVplJob job;
    job.name = u"Cards";
    JobWindowState& window = frame_.m_JobWindow;
    window.job = &job;
    Doc().Job = &job;
    frame_.JobOpen = true;
    job.options.bleed = 10000;
    // The job's state is recorded with a bleed of 10000, before the change to 12000, just as a
    // page snapshot comes before its edit.
    window.SaveJobTreeState(&Doc(), true, false);
    job.options.bleed = 12000;
    // Saved here: nothing is marked.
    Doc().JobChanged = 0;
    job.changed = false;
    view_.undo.OnEditUndo();
    EXPECT_EQ(job.options.bleed, 10000);
    EXPECT_EQ(Doc().JobChanged, 1);
    EXPECT_TRUE(job.changed);

    // The mark is cleared again so that the redo has to set it by itself and cannot pass on what
    // the undo left.
    Doc().JobChanged = 0;
    view_.undo.OnEditRedo();
    EXPECT_EQ(job.options.bleed, 12000);
    EXPECT_EQ(Doc().JobChanged, 1);

    // The window and the document belong to the fixture and outlive the local job, so the
    // snapshots are dropped and the pointers taken away here. The checks above are all EXPECT,
    // which do not return early, so a failed one still reaches this part.
    window.snapshots.clear();
    window.job = nullptr;
    Doc().Job = nullptr;
    frame_.JobOpen = false;
}

}  // namespace
