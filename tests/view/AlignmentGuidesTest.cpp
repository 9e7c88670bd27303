// The alignment guides of a drag: which edge lines up within the tolerance,
// which objects give guides, and every guide taken off the screen again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// The tests call the guide code directly and pass the rectangle a drag would have reached. The box
// in moving_ plays the dragged object, so it is both selected and tracked. Drawing goes to a
// recording surface, where the strokes can be counted and compared, while the view's planes
// remember which guides are on screen.
class AlignmentGuides : public ModelFixture {
protected:
    AlignmentGuides() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        view_.SetDocument(&Doc());
        // Bit 9 of this word turns the guides on; the destructor clears it again.
        GetWorkspace()->m_Preferences.OptionWords[2] |= 1u << 9;
        moving_ = Doc().AddNewBox(0);
        view_.selectedKind = KindBox;
        view_.selectedObject = moving_;
        view_.trackedObject = moving_;
    }
    ~AlignmentGuides() override { GetWorkspace()->m_Preferences.OptionWords[2] &= ~(1u << 9); }

    CFormText& Text(RECT rect)
    {
        CFormText* text = Doc().AddNewText(0);
        text->placedRect = rect;
        return *text;
    }

    // The guide lines drawn since the last call: their first and last points.
    std::vector<std::pair<CPoint, CPoint>> Drawn()
    {
        std::vector<std::pair<CPoint, CPoint>> lines;
        for (const platform::DrawCall& call : surface_->Calls()) {
            // In this mode a stroke drawn twice restores what was under it, so erasing a guide
            // means drawing it again. A stroke in another mode or colour would stay behind.
            EXPECT_EQ(call.rop2, R2_NOTXORPEN);
            EXPECT_EQ(call.pen.colour, RGB(255, 212, 255));
            if (call.points.size() >= 2)
                lines.emplace_back(call.points.front(), call.points.back());
        }
        // Each call thus returns just the strokes made since the one before.
        surface_->Clear();
        return lines;
    }

    // Declared before dc_, which is constructed from it.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CDravikView view_;
    CFormBox* moving_ = nullptr;
};

TEST_F(AlignmentGuides, LineUpWithinThreeDotsOnly)
{
    // The left edge at 100 is the one within reach: 103 and 97 are three dots off, 104 and 96
    // four. The top and bottom, 500 and 560, are far from the dragged 100 and 140, so no
    // horizontal guide can appear.
    Text({100, 500, 300, 560});
    struct Case {
        int left;
        bool vertical;
    } const cases[] = {{103, true}, {97, true}, {104, false}, {96, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        view_.planes.ShowAlignmentGuides(dc_, Doc(), {c.left, 100, c.left + 50, 140});
        EXPECT_EQ(view_.planes.verticalGuide.drawn, c.vertical);
        EXPECT_FALSE(view_.planes.horizontalGuide.drawn);
        if (c.vertical) {
            // The guide stands at the dragged object's own edge, 103 or 97, and not at the 100 it
            // lines up with.
            EXPECT_EQ(view_.planes.verticalGuide.start.x, c.left);
            EXPECT_EQ(view_.planes.verticalGuide.end.x, c.left);
        }
        // The planes keep the guide between calls, so it is taken off before the next case.
        view_.planes.EraseAlignmentGuides(Doc(), dc_);
        surface_->Clear();
    }
}

TEST_F(AlignmentGuides, DrawnOnceAndTakenOffWhenTheObjectMovesAway)
{
    Text({100, 500, 300, 560});
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 100, 150, 140});
    // Kept to compare with the strokes that take the guide off at the end.
    const auto first = Drawn();
    ASSERT_FALSE(first.empty());
    // The same place again leaves the guide on screen.
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 100, 150, 140});
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(view_.planes.verticalGuide.drawn);
    // Away from every edge: the same strokes go again, which removes them.
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {700, 700, 750, 740});
    EXPECT_EQ(Drawn(), first);
    EXPECT_FALSE(view_.planes.verticalGuide.drawn);
}

TEST_F(AlignmentGuides, LaterListsGiveTheOtherGuide)
{
    Text({100, 500, 300, 560});
    CFormCircle* circle = Doc().AddNewCircle(0);
    circle->centreXDots = 800;
    circle->centreYDots = 150;
    circle->radiusDots = 50;  // top 100
    // The left edge, 101, is one dot from the text's 100 and gives the vertical guide. The top
    // equals the circle's, 150 - 50, and gives the horizontal one. A match with the text must not
    // end the search before the circle is reached.
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {101, 100, 151, 140});
    EXPECT_TRUE(view_.planes.verticalGuide.drawn);
    ASSERT_TRUE(view_.planes.horizontalGuide.drawn);
    EXPECT_EQ(view_.planes.horizontalGuide.start.y, 100);
    // The circle's left side, 800 - 50.
    EXPECT_EQ(view_.planes.horizontalGuide.end.x, 750);
}

TEST_F(AlignmentGuides, LinesLineUpAcrossTheirRunOnly)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->startXDots = 400;
    line->startYDots = 300;
    line->endXDots = 600;
    line->endYDots = 300;
    // The bottom on the line's y gives nothing: only the start y counts.
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 250, 150, 300});
    EXPECT_FALSE(view_.planes.horizontalGuide.drawn);
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 301, 150, 340});
    EXPECT_TRUE(view_.planes.horizontalGuide.drawn);
    // Its end x lines up with the right edge.
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {550, 301, 600, 340});
    EXPECT_TRUE(view_.planes.verticalGuide.drawn);
}

TEST_F(AlignmentGuides, DataBoxesPicturesAndBoxesGiveGuidesButNotLogosOrGraphs)
{
    const RECT edges{100, 500, 300, 560};
    struct Case {
        int kind;
        bool guides;
    } const cases[] = {
        {KindDataBox, true}, {KindImage, true}, {KindBox, true}, {KindLogo, false}, {KindDDGraph, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Created through the behaviour of its kind, which returns a plain CObject. The casts
        // below are needed because the classes keep their rectangles under different members.
        CObject* object = BehaviourOfKind(c.kind)->AddNew(Doc(), 0);
        if (c.kind == KindDataBox)
            static_cast<CFormDataBox*>(object)->placedRect = edges;
        else if (c.kind == KindImage)
            static_cast<CFormImage*>(object)->objectRect = edges;
        else if (c.kind == KindBox)
            static_cast<CFormBox*>(object)->objectRect = edges;
        else if (c.kind == KindLogo)
            static_cast<CFormLogo*>(object)->objectRect = edges;
        else
            static_cast<CFormDDGraph*>(object)->objectRect = edges;
        // The left edge matches exactly, so the kind alone decides whether a guide appears.
        view_.planes.ShowAlignmentGuides(dc_, Doc(), {edges.left, 100, edges.left + 50, 140});
        EXPECT_EQ(view_.planes.verticalGuide.drawn, c.guides);
        view_.planes.EraseAlignmentGuides(Doc(), dc_);
        // Taken out of the lists before the next case. A box left behind would still give a guide
        // at 100 when the logo and the graph are expected to give none.
        for (const auto& kind : Doc().ObjectLists.Lists())
            kind.list.RemoveObject(object);
    }
}

TEST_F(AlignmentGuides, NothingWithTheOptionOffAndTheMovedObjectIgnored)
{
    // The object lies exactly where the drag is, so its own edges would match at once if it were
    // not skipped.
    moving_->objectRect = {100, 100, 150, 140};
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 100, 150, 140});
    EXPECT_FALSE(view_.planes.verticalGuide.drawn);
    // Now another object matches at 100, which leaves the cleared option as the reason for no
    // guide.
    Text({100, 500, 300, 560});
    GetWorkspace()->m_Preferences.OptionWords[2] &= ~(1u << 9);
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 100, 150, 140});
    EXPECT_FALSE(view_.planes.verticalGuide.drawn);
    // Covers both calls: neither one drew a stroke.
    EXPECT_TRUE(surface_->Calls().empty());
}

TEST_F(AlignmentGuides, RemovingTheSelectionFeedbackRemovesTheGuides)
{
    Text({100, 500, 300, 560});
    moving_->objectRect = {100, 100, 150, 140};
    view_.planes.ShowAlignmentGuides(dc_, Doc(), {100, 100, 150, 140});
    ASSERT_TRUE(view_.planes.verticalGuide.drawn);
    // No separate erase is called: redrawing the feedback takes the guides off and resets both
    // drawn flags.
    view_.selection.RedrawSelectionFeedback(dc_, Doc(), moving_, true);
    EXPECT_FALSE(view_.planes.verticalGuide.drawn);
    EXPECT_FALSE(view_.planes.horizontalGuide.drawn);
}

}  // namespace
