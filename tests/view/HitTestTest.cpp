// What the design view finds under the mouse: the shape tolerances of each
// kind, the search order over a form, and the walk down through stacked
// objects by repeated clicks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "view/HitShapes.h"
#include "view/OmrTrackHits.h"

namespace {

// --- Shape tolerances

TEST(HitShapes, CircleRingOfRadius100AndNoThickness)
{
    // A thickness of 0 is taken as 2: the ring reaches from 82 (exclusive)
    // to 118 dots from the centre.
    struct Case {
        int distance;
        bool hit;
    };
    for (const Case c : {Case{80, false}, {82, false}, {83, true}, {90, true}, {118, true}, {119, false}}) {
        // The last argument turns the ring rule on. The limits lie 18 dots to either side of the
        // radius of 100, and the cases probe both sides of each limit.
        EXPECT_EQ(PointOnCircleRing(c.distance, true, 100, 2, true), c.hit) << c.distance;
    }
    // The second argument says whether the point is inside the outer rectangle. When it is false
    // the result is a miss, even with the ring rule off.
    EXPECT_FALSE(PointOnCircleRing(100, false, 100, 2, false)) << "outside the outer rectangle";
    EXPECT_TRUE(PointOnCircleRing(10, true, 100, 2, false)) << "the whole disc without the ring rule";
}

TEST(HitShapes, LineBandsReachThicknessPlusSixAcrossAndMeetingEndsAreVertical)
{
    struct Case {
        POINT a, b;
        int16_t thickness;
        POINT point;
        bool hit;
    };
    // A straight band reaches thickness + 6 to either side: 10 for a thickness of 4, so y 190 hits
    // and 189 misses, and 6 for a thickness of 0, so x 294 hits and 293 misses. An oblique band is
    // narrower: (262, 250) is about 8.5 dots from the diagonal and misses, although the thickness
    // is 10.
    const Case cases[] = {
        {{100, 200}, {400, 200}, 4, {250, 190}, true},   // 10 above a horizontal line
        {{100, 200}, {400, 200}, 4, {250, 209}, true},
        {{100, 200}, {400, 200}, 4, {250, 189}, false},
        {{100, 200}, {400, 200}, 4, {250, 211}, false},
        {{300, 100}, {300, 400}, 0, {294, 250}, true},   // 6 left of a vertical line
        {{300, 100}, {300, 400}, 0, {293, 250}, false},
        {{300, 300}, {300, 300}, 0, {295, 300}, false},  // ends meet: a vertical band of no length
        {{100, 100}, {400, 400}, 10, {250, 250}, true},  // on a diagonal
        {{100, 100}, {400, 400}, 10, {262, 250}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointInLineBand(c.point, c.a, c.b, c.thickness), c.hit) << c.point.x << "," << c.point.y;
    }
    const auto band = BuildLineHitPolygon({300, 300}, {300, 300}, 4);
    // The band runs from 300 - 10 to 300 + 10 in x but has no extent in y. That is why a point
    // level with it, such as (295, 300) above, is not hit.
    EXPECT_EQ(band[0].x, 290);
    EXPECT_EQ(band[1].x, 310);
    EXPECT_EQ(band[0].y, 300);
}

TEST(HitShapes, ObliqueBandsKeepAtLeastSixDotsEachWay)
{
    // Nearly horizontal: the x offset of the band would be 0.
    const auto band = BuildLineHitPolygon({0, 0}, {1000, 1}, 0);
    // Twelve is 6 dots to either side of the line. Without this minimum, a slope of 1 in 1000
    // would leave the band without any width in x.
    EXPECT_EQ(band[1].x - band[0].x, 12);
    EXPECT_EQ(band[1].y - band[0].y, 12);
}

TEST(HitShapes, BoxFrameInnerMarginIsHalfTheThicknessButAtLeastFour)
{
    const RECT display{100, 100, 300, 200};
    // The margin is worked out here, and PointInRectFrame receives just the two finished
    // rectangles. A thickness of 1 gives max(1, 8) / 2 = 4 and an inner left edge of 104; a
    // thickness of 20 gives 10 and an edge of 110. The inner edge itself belongs to the inside, so
    // 103 hits and 104 misses. The outer rectangle lies 6 dots outside the display rectangle.
    const auto frameHit = [&](int thickness, POINT p) {
        const int h = std::max(thickness, 8) / 2;
        return PointInRectFrame(p, {94, 94, 306, 206}, {display.left + h, display.top + h, display.right - h,
                                                        display.bottom - h}, true);
    };
    EXPECT_TRUE(frameHit(1, {103, 150}));
    EXPECT_FALSE(frameHit(1, {104, 150}));
    EXPECT_TRUE(frameHit(20, {109, 150}));
    EXPECT_FALSE(frameHit(20, {110, 150}));
    EXPECT_FALSE(frameHit(1, {200, 150})) << "the middle of an outline";
    // The last argument set to false drops the inner rectangle, so the middle that missed before
    // is now a hit.
    EXPECT_TRUE(PointInRectFrame({200, 150}, {94, 94, 306, 206}, {104, 104, 296, 196}, false));
}

TEST(HitShapes, DrawnHandlesMapToTheObjectsHandlesInATurnedView)
{
    // A row belongs to a rotation from 1 to 3 and a column to the drawn handle. Handles 0 to 3 and
    // 4 to 7 turn as two separate rings: at rotation 1 drawn handle 0 is the box's handle 3, and
    // drawn handle 4 is its handle 7.
    const int box[3][8] = {{3, 0, 1, 2, 7, 4, 5, 6}, {2, 3, 0, 1, 6, 7, 4, 5}, {1, 2, 3, 0, 5, 6, 7, 4}};
    for (int rotation = 1; rotation <= 3; ++rotation)
        for (int drawn = 0; drawn < 8; ++drawn)
            EXPECT_EQ(MapHandleForRotation(drawn, rotation, 1, 0), box[rotation - 1][drawn]);
    // Without a rotation the drawn number comes back unchanged.
    EXPECT_EQ(MapHandleForRotation(5, 0, 1, 0), 5);
    EXPECT_EQ(MapHandleForRotation(2, 1, 3, 0), 2) << "paths keep their point numbers";
    // Lines: which end a drawn handle is, by rotation and orientation.
    struct LineCase {
        int rotation, orientation, drawn, handle;
    };
    // Whether the two ends swap depends on both values. Orientation 0 keeps them at rotation 1 and
    // swaps them at 2 and 3, while orientation 1 swaps them at 1 and 2 and keeps them at 3.
    for (const LineCase c : {LineCase{1, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}, {2, 0, 0, 1},
                             {2, 1, 1, 0}, {3, 0, 0, 1}, {3, 1, 0, 0}, {3, 2, 1, 1}}) {
        EXPECT_EQ(MapHandleForRotation(c.drawn, c.rotation, 0, c.orientation), c.handle)
            << c.rotation << " " << c.orientation << " " << c.drawn;
    }
}

TEST(HitShapes, MemberMarksAreTheCircleInTheMiddleOfTheRectangle)
{
    const int32_t marker[4] = {100, 100, 140, 120};  // centre (120, 110), radius 10
    EXPECT_TRUE(PointOnMemberMark(marker, {120, 110}));
    // The radius is half the shorter side, 20 / 2 = 10, and the hit reaches one dot further: 11
    // dots from the centre still counts and 12 does not.
    EXPECT_TRUE(PointOnMemberMark(marker, {131, 110}));
    EXPECT_FALSE(PointOnMemberMark(marker, {132, 110}));
    EXPECT_FALSE(PointOnMemberMark(marker, {101, 101})) << "a corner of the rectangle";
}

TEST(OmrTrackHits, PitchCellsCountUpToThePageAndTheEdgeTrackFollows)
{
    EXPECT_EQ(LastOmrPitchCell(5, 3300000), 53);
    // In proportion to the case above, this length would give well over a thousand cells, so 111
    // is an upper limit and not a count of what fits.
    EXPECT_EQ(LastOmrPitchCell(8, 99999999), 111);
    OmrTrackHitLayout layout;
    layout.density = 6;
    layout.pageLength = 3300000;
    // The made-up layout gives each density its own column at density * 100 and puts the cells 10
    // dots apart and 8 high. A point therefore spells out its target: (602, 42) is density 6, cell
    // 4, and (502, 32) is density 5, cell 3.
    layout.pitchCellRect = [](int density, int cell) { return RECT{density * 100, cell * 10, density * 100 + 8, cell * 10 + 8}; };
    layout.edgeCellRect = [](int cell) { return RECT{2000, cell * 10, 2010, cell * 10 + 8}; };
    layout.markPrinted = [](int density, int cell) { return density == 5 && cell == 3; };
    // Switched off here, so the cell rectangles and markPrinted alone decide the results below.
    layout.onMarkOfDensity = [](POINT, int) { return false; };

    auto hit = FindOmrTrackCell(layout, {602, 42});  // the page's own track
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->pitchTrack);
    EXPECT_EQ(hit->cell, 4);
    EXPECT_EQ(hit->density, 6);
    hit = FindOmrTrackCell(layout, {502, 32});  // another track where a mark is printed
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->density, 5);
    EXPECT_FALSE(FindOmrTrackCell(layout, {502, 42})) << "another track, nothing printed";
    hit = FindOmrTrackCell(layout, {2005, 475});
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->pitchTrack);
    // Edge cell 47 covers y 470 to 478 in this layout, so 475 falls inside it. The same point is
    // used again for the narrow pitch, where cell 47 is beyond the last one.
    EXPECT_EQ(hit->cell, 47);
    layout.narrowPitch = true;
    EXPECT_FALSE(FindOmrTrackCell(layout, {2005, 475})) << "40 edge cells at the narrow pitch";
}

// --- Searches over a form

class HitTest : public ModelFixture {
protected:
    HitTest() : dc_(std::make_shared<platform::RecordingSurface>(platform::DeviceCaps{96, 96, 4000, 4000}))
    {
        // The search reads its time from now_ at the moment of the call, so a test lets a second
        // pass by adding 1 and never has to wait.
        view_.hitTesting.hitClock = [this] { return now_; };
        // 0x57 sets the bits 0x01, 0x02, 0x04, 0x10 and 0x40. The plane tests further down clear
        // some of these or add 0x08 and 0x20.
        view_.viewPlanes = 0x57;
    }

    // The rectangles are set directly and not computed from the box's position, so a test knows
    // the exact dots it probes. Because the box is filled, a click on its inside finds it too.
    CFormBox& FilledBox(RECT rect)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->objectRect = rect;
        box->displayRect = rect;
        box->borderWidth = 1;
        box->filled = 1;
        return *box;
    }

    // What the search found, said in a few words: "object 1" (its kind),
    // "grouped 1", "handle 0", "member 2", "group", "nothing".
    std::string Find(POINT p, bool selectedFirst = false)
    {
        const ViewHit hit = view_.hitTesting.FindObjectAtPoint(dc_, Doc(), p, selectedFirst);
        // Kept beside the text result, since several boxes give the same "object 1" and a test has
        // to tell them apart.
        found_ = hit.object;
        using What = ViewHit::What;
        switch (hit.what) {
        case What::Object: return "object " + std::to_string(hit.kind);
        case What::GroupedObject: return "grouped " + std::to_string(hit.kind);
        case What::Handle: return "handle " + std::to_string(hit.handle);
        case What::Member: return "member " + std::to_string(hit.member);
        case What::GroupRect: return "group";
        case What::Nothing: return "nothing";
        default: return "other";
        }
    }

    CDC dc_;
    CDravikView view_;
    int64_t now_ = 1000;
    CObject* found_ = nullptr;
};

TEST_F(HitTest, RepeatedClicksWalkDownThroughStackedBoxesAndStartAgain)
{
    CFormBox& a = FilledBox({100, 100, 300, 300});
    CFormBox& b = FilledBox({120, 120, 320, 320});
    CFormBox& c = FilledBox({140, 140, 340, 340});
    const POINT spot{200, 200};

    // An object already found is recorded as a candidate and passed over by the next search. After
    // C there is nothing new under the point, the search reports nothing and the record starts
    // afresh, so the fifth click finds A again.
    const CObject* expected[] = {&a, &b, &c, nullptr, &a};
    for (const CObject* object : expected) {
        ++now_;  // a second has passed every time
        EXPECT_EQ(Find(spot), object ? "object 1" : "nothing");
        EXPECT_EQ(found_, object);
    }
    // Just the A of the second round is recorded; the three from the first round are gone.
    EXPECT_EQ(view_.hitTesting.hitCandidates.GetSize(), 1);
}

TEST_F(HitTest, WithinTheSecondTheNewestRecordedObjectStillUnderThePointComesBack)
{
    CFormBox& a = FilledBox({100, 100, 300, 300});
    CFormBox& b = FilledBox({120, 120, 320, 320});
    CFormBox& c = FilledBox({140, 140, 340, 340});
    // The comma operator runs Find first, so found_ is compared after the search has set it.
    EXPECT_EQ((Find({200, 200}), found_), &a);
    EXPECT_EQ((Find({201, 201}), found_), &a) << "the second the point came to rest in";
    ++now_;
    // The point moved by two dots at most, which still counts as resting, but the second is over,
    // so the walk goes on from A to B.
    EXPECT_EQ((Find({202, 200}), found_), &b);
    // A move of more than 4 dots starts a new second of rest, skipping what was found.
    EXPECT_EQ((Find({210, 210}), found_), &c);
    // One dot further within the same second, the search repeats C instead of walking on to the
    // end.
    EXPECT_EQ((Find({211, 211}), found_), &c);
    // C and B go away from under the point: A is the newest recorded one still there.
    c.displayRect = c.objectRect = {500, 500, 600, 600};
    b.displayRect = b.objectRect = {500, 500, 600, 600};
    // C and B were recorded later than A but are no longer under the point, so the search goes
    // back past them to A.
    EXPECT_EQ((Find({212, 212}), found_), &a);
    // True means that the object is not in the record, so a later walk can find it again.
    EXPECT_TRUE(view_.hitTesting.IsNewHitCandidate(&b)) << "a candidate no longer hit is dropped";
    EXPECT_TRUE(view_.hitTesting.IsNewHitCandidate(&c));
}

TEST_F(HitTest, OutlinesComeFirstAndInsidesOfBoxesLast)
{
    CFormBox& frame = FilledBox({100, 100, 400, 400});
    // An unfilled box is found on its outline and not on its inside, which lets the second case
    // below come out empty.
    frame.filled = 0;
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->startXDots = 150;
    line->startYDots = 250;
    line->endXDots = 350;
    line->endYDots = 250;
    line->displayRect = {150, 249, 350, 251};
    CFormBox& filled = FilledBox({200, 200, 300, 300});

    struct Case {
        POINT point;
        const char* result;
        CObject* object;
    };
    const Case cases[] = {
        {{101, 300}, "object 1", &frame},   // on the outline of the open box
        {{180, 300}, "nothing", nullptr},   // inside the open box only
        {{250, 255}, "object 0", line},     // within 6 of the line, over the filled box
        {{250, 280}, "object 1", &filled},  // inside the filled box
    };
    for (const Case& c : cases) {
        // Clearing the record and moving the clock on makes the cases independent. Otherwise an
        // object found by one case would be passed over or repeated in the next.
        view_.hitTesting.hitCandidates.RemoveAll();
        ++now_;
        EXPECT_EQ(Find(c.point), c.result) << c.point.x << "," << c.point.y;
        EXPECT_EQ(found_, c.object);
    }
}

TEST_F(HitTest, RepeatedLinesAreHitOnEveryInstanceWithItsOffset)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->width = 4;
    line->x1 = At(100000);
    line->y1 = At(100000);
    line->startXDots = 100;
    line->startYDots = 100;
    line->endXDots = 300;
    line->endYDots = 100;
    // The rectangle spans all three lines, from 98 to 302, and not just the first one at y 100.
    line->displayRect = {100, 98, 300, 302};
    line->repeats.mode = RepeatEven;
    line->repeats.axis = 1;
    // Two repetitions in steps of 100 dots put the lines at y 100, 200 and 300.
    line->repeats.count = 2;
    line->repeats.stepY = At(100000);

    struct Case {
        POINT point;
        const char* result;
        int16_t instance;
    };
    // With a width of 4 the reach is 4 + 6 = 10 dots, so 290 still hits the line at 300 and 289
    // misses it. The instance is -1 for the line itself and counts the repetitions from 0.
    const Case cases[] = {
        {{200, 91}, "object 0", -1},  // the line itself, 9 above
        {{200, 209}, "object 0", 0},  // the first repetition, 9 below
        {{200, 290}, "object 0", 1},  // the third line, 10 above
        {{200, 150}, "nothing", -1},  // between the lines
        {{200, 289}, "nothing", -1},
    };
    for (const Case& c : cases) {
        view_.hitTesting.hitCandidates.RemoveAll();
        ++now_;
        EXPECT_EQ(Find(c.point), c.result) << c.point.y;
        // A miss must also put the index back to -1. The last two cases check this after a case
        // that left it at 1.
        EXPECT_EQ(view_.hitTesting.hitRepeatIndex, c.instance) << c.point.y;
    }
    view_.hitTesting.hitCandidates.RemoveAll();
    ++now_;
    Find({250, 195});
    // The offset is measured from the start of the instance that was hit, not of the original
    // line: (250, 195) less (100, 200) gives 150 and -5.
    EXPECT_EQ(view_.hitTesting.hitOffset.x, 150);
    EXPECT_EQ(view_.hitTesting.hitOffset.y, -5);
}

TEST_F(HitTest, PlanesDecideWhatCanBePicked)
{
    CFormBox& background = FilledBox({100, 100, 200, 200});
    background.backgroundPlane = 1;
    CFormBox& secure = FilledBox({300, 100, 400, 200});
    secure.templatePlane = 1;
    CFormBox& conditional = FilledBox({500, 100, 600, 200});
    conditional.hasConditions = 1;
    conditional.filled = 0;  // found on its outline only
    CFormDataBox* data = Doc().AddNewDataBox(0);
    data->displayRect = {700, 100, 800, 200};

    struct Case {
        int planes;
        POINT point;
        bool found;
    };
    // A background box needs 0x04 and 0x08 together: 0x57 lacks 0x08 and 0x5B lacks 0x04, so just
    // 0x5F finds it. The secure box needs 0x10 and 0x20 in the same way. The conditional box and
    // the data box need 0x02, which 0x55 lacks, while 0x56 shows that the data box does not depend
    // on 0x01.
    const Case cases[] = {
        {0x57, {150, 150}, false}, {0x5F, {150, 150}, true},  {0x5B, {150, 150}, false},  // 0x04 and 0x08
        {0x57, {350, 150}, false}, {0x77, {350, 150}, true},  {0x67, {350, 150}, false},  // 0x10 and 0x20
        {0x57, {501, 150}, true},  {0x55, {501, 150}, false},                             // data plane
        {0x57, {750, 150}, true},  {0x55, {750, 150}, false},  {0x56, {750, 150}, true},
    };
    for (const Case& c : cases) {
        view_.viewPlanes = c.planes;
        view_.hitTesting.hitCandidates.RemoveAll();
        ++now_;
        Find(c.point);
        EXPECT_EQ(found_ != nullptr, c.found) << std::hex << c.planes << " at " << std::dec << c.point.x;
    }
}

TEST_F(HitTest, LineDataModeFindsOnlyDataBoxMarksAndSwitchesOffWithTheDataPlane)
{
    CFormDataBox* data = Doc().AddNewDataBox(0);
    data->displayRect = {100, 100, 200, 200};
    data->lineDataNumber = 2;
    // In this mode the hit comes from the entry in the member list, so the result is a member
    // number and not an object kind.
    Doc().GroupMembers[0].Add({data, 4, {100, 100, 200, 200}});
    view_.lineDataMode = true;
    EXPECT_EQ(Find({150, 150}), "member 0");
    EXPECT_EQ(Find({300, 300}), "nothing");
    view_.viewPlanes = 0x55;
    EXPECT_EQ(Find({150, 150}), "nothing");
    // The search itself switches the mode off when it runs without the data plane's bit 0x02, so
    // calling it changes the view's state.
    EXPECT_FALSE(view_.lineDataMode);
}

TEST_F(HitTest, MarksHandlesAndGroupsComeBeforeObjects)
{
    CFormBox& box = FilledBox({100, 100, 300, 300});
    box.groupNumber = 5;
    CFormBox& other = FilledBox({400, 100, 500, 200});
    Doc().GroupMembers[0].Add({&box, 1, {100, 100, 300, 300}});
    Doc().GroupMembers[0].Add({&other, 1, {400, 100, 500, 200}});
    // The same box is listed a second time with another rectangle. The point (650, 150) lies in
    // that rectangle and far from the box, which shows that the mark's own rectangle decides the
    // hit.
    Doc().GroupMembers[0].Add({&other, 1, {600, 100, 700, 200}});
    EXPECT_EQ(Find({200, 200}), "member 0");
    EXPECT_EQ(Find({650, 150}), "member 2");

    Doc().GroupMembers[0].RemoveAll();
    view_.selectedKind = 1;
    view_.selectedObject = &box;
    // Without members in the list the handles come next: (100, 200) lies on the first handle
    // rectangle and also on the box, and the handle wins.
    view_.hitTesting.handleRects = {{95, 195, 106, 206}, {195, 95, 206, 106}};
    EXPECT_EQ(Find({100, 200}), "handle 0");
    view_.designRotation = 1;  // drawn handle 1 is the box's handle 0
    Doc().DesignPageSize = {1000, 1000};
    const POINT turned = view_.hitTesting.DisplayedPoint(Doc(), {1, 1});
    // The point is turned by the page size: 1000 - 1 = 999.
    EXPECT_EQ(turned.x, 999);
    // Turned back before the next search, which expects unrotated coordinates.
    view_.designRotation = 0;

    view_.hitTesting.handleRects.clear();
    view_.hitTesting.hitCandidates.RemoveAll();
    ++now_;
    EXPECT_EQ(Find({250, 250}, true), "object 1") << "the selection itself";
    view_.selectedObject = nullptr;
    // Kind 18 without a selected object stands for a selected group. A search that prefers the
    // selection then reports the box as a grouped object and stores its group number, 5.
    view_.selectedKind = 18;
    ++now_;
    view_.hitTesting.hitCandidates.RemoveAll();
    EXPECT_EQ(Find({250, 250}, true), "grouped 1") << "a grouped object";
    EXPECT_EQ(view_.hitTesting.hitGroupNumber, 5);
    view_.hitTesting.hitCandidates.RemoveAll();
    ++now_;
    // The same point without that preference gives the box as an ordinary object.
    EXPECT_EQ(Find({250, 250}, false), "object 1");

    Doc().GroupRect = {50, 50, 150, 150};
    view_.hitTesting.hitCandidates.RemoveAll();
    ++now_;
    // (120, 120) lies in the group rectangle and in the box, and the rectangle is found first.
    EXPECT_EQ(Find({120, 120}), "group");
    view_.shiftDown = true;  // the objects come first, then the group
    EXPECT_EQ(Find({120, 120}), "object 1");
    ++now_;
    // (60, 60) is inside the group rectangle but outside both boxes. With Shift held the object
    // search finds nothing, and the group is still reported after it.
    EXPECT_EQ(Find({60, 60}), "group");
}

TEST_F(HitTest, TheSearchGivesTheCurrentGridBack)
{
    FilledBox({100, 100, 300, 300});
    Doc().GroupRect = {50, 50, 150, 150};
    // Read after the setup, so a difference at the end could come from the search alone.
    const int16_t before = Doc().CurrentGridNumber;
    Find({60, 60});
    EXPECT_EQ(Doc().CurrentGridNumber, before);
}

// Stacked at one spot, the kinds are found in the order of the search:
// outlines, texts, pictures, logos and OMR fields, the objects of the data
// plane, the insides of boxes last.
TEST_F(HitTest, TheKindsStackedAtOneSpotAreFoundInTheOrderOfTheSearch)
{
    const RECT area{200, 200, 300, 300};
    CFormBox& box = FilledBox({100, 100, 400, 400});
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->startXDots = 150;
    line->startYDots = 250;
    line->endXDots = 350;
    line->endYDots = 250;
    line->displayRect = {150, 249, 350, 251};
    // Returns the pointer with its own type, so the call can wrap the creation of the object. The
    // display rectangle is all these objects get.
    const auto place = [&](auto object) {
        object->displayRect = area;
        return object;
    };
    // Each kind's list added to in the reverse of the search order.
    CObject* graph = place(Doc().ListOf<CFormDDGraph>().AddTail(std::make_unique<CFormDDGraph>()));
    CObject* data = place(Doc().ListOf<CFormDataBox>().AddTail(std::make_unique<CFormDataBox>()));
    CObject* omr = place(Doc().ListOf<CFormOMR>().AddTail(std::make_unique<CFormOMR>()));
    CObject* logo = place(Doc().ListOf<CFormLogo>().AddTail(std::make_unique<CFormLogo>()));
    CObject* image = place(Doc().ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>()));
    CObject* text = place(Doc().ListOf<CFormText>().AddTail(std::make_unique<CFormText>()));

    struct Step {
        const char* result;
        CObject* object;
    };
    // The number after "object" is the kind, and the steps show that the search does not follow
    // the order of these numbers: 7 comes before 6, and 1 comes last. The point (250, 250) lies on
    // the line and inside every rectangle.
    const Step steps[] = {{"object 0", line},  {"object 5", text},  {"object 7", image},
                          {"object 6", logo},  {"object 11", omr},  {"object 4", data},
                          {"object 8", graph}, {"object 1", &box}, {"nothing", nullptr}};
    for (const Step& step : steps) {
        // The record is deliberately not cleared between the steps. Passing over what was already
        // found is what uncovers the next kind, until the ninth search finds nothing.
        ++now_;
        EXPECT_EQ(Find({250, 250}), step.result);
        EXPECT_EQ(found_, step.object) << step.result;
    }
}

// Pictures the data drives or with conditions set, and graphs, need the data
// plane; logos the static plane; OMR fields on the secure plane that plane.
TEST_F(HitTest, TheOtherKindsLieOnTheirPlanes)
{
    const auto place = [&](auto object, int left) {
        object->displayRect = {left, 100, left + 100, 200};
        return object;
    };
    // The helper hands the object back, so its flag is set in the same statement. The objects are
    // 100 wide and 200 apart, so a probe at left + 50 meets one object alone.
    place(Doc().ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>()), 100)->dataDriven = 1;
    place(Doc().ListOf<CFormImage>().AddTail(std::make_unique<CFormImage>()), 300)->hasConditions = 1;
    place(Doc().ListOf<CFormDDGraph>().AddTail(std::make_unique<CFormDDGraph>()), 500);
    place(Doc().ListOf<CFormLogo>().AddTail(std::make_unique<CFormLogo>()), 700);
    place(Doc().ListOf<CFormOMR>().AddTail(std::make_unique<CFormOMR>()), 900)->templatePlane = 1;

    struct Case {
        int planes;
        int x;
        bool found;
    };
    // Pictures and the graph disappear with 0x55, which lacks 0x02. The logo is the opposite case:
    // it disappears with 0x56, which lacks 0x01, and is found with 0x55. The OMR field is missed
    // with 0x57 and found once 0x20 is added.
    const Case cases[] = {
        {0x57, 150, true}, {0x55, 150, false}, {0x57, 350, true}, {0x55, 350, false}, {0x56, 350, true},
        {0x57, 550, true}, {0x55, 550, false}, {0x56, 750, false}, {0x55, 750, true},
        {0x57, 950, false}, {0x77, 950, true},
    };
    for (const Case& c : cases) {
        view_.viewPlanes = c.planes;
        view_.hitTesting.hitCandidates.RemoveAll();
        ++now_;
        Find({c.x, 150});
        EXPECT_EQ(found_ != nullptr, c.found) << std::hex << c.planes << " at " << std::dec << c.x;
    }
}

}  // namespace
