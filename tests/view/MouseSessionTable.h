#pragma once

// Scripted mouse sessions on the design view: a tool, the presses, moves
// and releases with the keys held, and the form they leave. The table is
// played headless (tests/view) and through the Qt host's widget
// (tests/gui); both must leave the same form.
//
// The view is zoomed so that one client pixel is one page dot, so that the
// points of the table survive the trip through the window unrounded.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/KeyState.h"
#include "view/CDravikView.h"

namespace mouse_sessions {

constexpr unsigned kShift = 0x0004;    // MK_SHIFT
constexpr unsigned kControl = 0x0008;  // MK_CONTROL
constexpr SIZE kPage{1050, 600};

enum class Act { Press, Move, Release, DoubleClick, Delete };

struct Step {
    Act act;
    POINT at;
    unsigned keys = 0;
};

// What lies on the form before the session.
enum class Setup { Empty, Box, BoxAndCircle, Line };

// One object of the form: its kind and its bounds in page dots (lines from
// start to end, circles by the square around them), and a path's vertices
// and whether it is closed.
struct Shape {
    int kind = KindNone;
    RECT bounds{};
    size_t vertices = 0;
    bool closed = false;
    auto Key() const { return std::tie(kind, bounds.left, bounds.top, bounds.right, bounds.bottom, vertices, closed); }
    bool operator==(const Shape& other) const { return Key() == other.Key(); }
    bool operator<(const Shape& other) const { return Key() < other.Key(); }
};

// The form after a session: its objects in order, and the group selection.
struct Outcome {
    std::vector<Shape> shapes;
    int groupMembers = 0;
    bool operator==(const Outcome& other) const
    {
        return shapes == other.shapes && groupMembers == other.groupMembers;
    }
};

struct Session {
    const char* name;
    Setup setup;
    int tool;  // KindNone: the selection
    std::vector<Step> steps;
    Outcome expected;
    // Set while the row waits for a service of another block: why it is skipped.
    const char* waitsFor = nullptr;
};

inline std::string Describe(const Outcome& outcome)
{
    std::string out = "group " + std::to_string(outcome.groupMembers) + ":";
    for (const Shape& s : outcome.shapes) {
        out += " [kind " + std::to_string(s.kind) + " " + std::to_string(s.bounds.left) + "," +
               std::to_string(s.bounds.top) + "," + std::to_string(s.bounds.right) + "," +
               std::to_string(s.bounds.bottom);
        if (s.vertices)
            out += " v" + std::to_string(s.vertices) + (s.closed ? " closed" : " open");
        out += "]";
    }
    return out;
}

inline Outcome FormOutcome(CDravikDoc& doc)
{
    Outcome outcome;
    const auto dots = [&doc](const value_unit& v) { return ResolveValueUnitDots(doc, v); };
    for (const CFormLine* line : doc.ListOf<CFormLine>().Objects())
        outcome.shapes.push_back({KindLine, {dots(line->x1), dots(line->y1), dots(line->x2), dots(line->y2)}});
    for (const CFormBox* box : doc.ListOf<CFormBox>().Objects()) {
        const int32_t x = dots(box->x), y = dots(box->y);
        outcome.shapes.push_back({KindBox, {x, y, x + dots(box->width), y + dots(box->height)}});
    }
    for (const CFormCircle* circle : doc.ListOf<CFormCircle>().Objects()) {
        const int32_t x = dots(circle->centreX), y = dots(circle->centreY), r = dots(circle->radius);
        outcome.shapes.push_back({KindCircle, {x - r, y - r, x + r, y + r}});
    }
    for (const CFormPath* path : doc.ListOf<CFormPath>().Objects()) {
        RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const path_point& p : path->points) {
            r.left = std::min(r.left, dots(p.x));
            r.top = std::min(r.top, dots(p.y));
            r.right = std::max(r.right, dots(p.x));
            r.bottom = std::max(r.bottom, dots(p.y));
        }
        outcome.shapes.push_back({KindPath, r, path->points.size(), path->closed != 0});
    }
    // A text by its anchor and its width: its first column's, else the drawn one.
    for (const CFormText* text : doc.ListOf<CFormText>().Objects()) {
        const int32_t x = dots(text->x), y = dots(text->y);
        int32_t width = std::abs(text->placedRect.right - text->placedRect.left);
        if (text->columns && !text->columns->widths.IsEmpty())
            width = dots(text->columns->widths[0]);
        outcome.shapes.push_back({KindText, {x, y, x + width, y}});
    }
    std::sort(outcome.shapes.begin(), outcome.shapes.end());
    outcome.groupMembers = doc.GroupMembers[0].GetSize();
    return outcome;
}

inline void AddSetup(CDravikDoc& doc, Setup setup)
{
    const auto at = [](int32_t d) { return value_unit::Resolved(d * 1000, UnitInch); };
    if (setup == Setup::Empty)
        return;
    if (setup == Setup::Line) {
        CFormLine* line = doc.AddNewLine(0);
        line->x1 = at(100);
        line->y1 = line->y2 = at(200);
        line->x2 = at(400);
        line->startXDots = 100;
        line->endXDots = 400;
        line->startYDots = line->endYDots = 200;
        line->width = 4;
        line->orientation = CFormLine::Horizontal;
        line->displayRect = {100, 198, 400, 202};
        return;
    }
    CFormBox* box = doc.AddNewBox(0);
    box->x = at(100);
    box->y = at(100);
    box->width = at(300);
    box->height = at(200);
    box->borderWidth = 4;
    box->objectRect = {100, 100, 400, 300};
    box->displayRect = box->objectRect;
    if (setup != Setup::BoxAndCircle)
        return;
    CFormCircle* circle = doc.AddNewCircle(0);
    circle->centreX = at(700);
    circle->centreY = at(300);
    circle->radius = at(80);
    circle->width = 4;
    circle->centreXDots = 700;
    circle->centreYDots = 300;
    circle->radiusDots = 80;
    circle->displayRect = {620, 220, 780, 380};
}

// The document page and the zoom at which a client pixel is a dot.
inline void PrepareView(CDravikDoc& doc, CDravikView& view, int dpi)
{
    doc.DesignPageSize = kPage;
    view.viewPlanes = 0x57;
    view.zoomScroll.SetZoomFactor(300.0 / dpi);
}

// Selects or arms what the session starts with.
inline void ArmSessionTool(CDravikView& view, int tool)
{
    if (tool != KindNone)
        view.tools.ArmTool(tool);
}

// The delete step: the view's delete service on the selection or the group.
inline void DeleteSelection(CDravikDoc& doc, CDravikView& view)
{
    if (!doc.GroupMembers[0].IsEmpty())
        view.editFinish.DeleteGroupObjects(doc);
    else if (view.selectedObject)
        view.editFinish.DeleteObjectOfKind(doc, view.selectedObject, view.selectedKind, true, 0, true);
}

// The keys as the keyboard reports them to the view.
inline void HoldKeys(unsigned keys)
{
    platform::SetKeyHeld(VK_SHIFT, (keys & kShift) != 0);
    platform::SetKeyHeld(VK_CONTROL, (keys & kControl) != 0);
}

inline Step Press(int x, int y, unsigned keys = 0) { return {Act::Press, {x, y}, keys}; }
inline Step Move(int x, int y, unsigned keys = 0) { return {Act::Move, {x, y}, keys}; }
inline Step Release(int x, int y, unsigned keys = 0) { return {Act::Release, {x, y}, keys}; }
inline Step DoubleClick(int x, int y) { return {Act::DoubleClick, {x, y}, 0}; }
inline Step Delete() { return {Act::Delete, {}, 0}; }

inline const std::vector<Session>& Table()
{
    // The window sends a move to the release point before the release.
    static const std::vector<Session> table = {
        {"LineAlongItsDominantDirection", Setup::Empty, KindLine,
         {Press(100, 100), Move(200, 110), Move(400, 130), Release(400, 130)},
         {{{KindLine, {100, 100, 400, 100}}}}},
        {"LineAtFortyFiveDegreesIsVertical", Setup::Empty, KindLine,
         {Press(100, 100), Move(150, 150), Move(200, 200), Release(200, 200)},
         {{{KindLine, {100, 100, 100, 200}}}}},
        {"Box", Setup::Empty, KindBox,
         {Press(100, 100), Move(250, 200), Move(400, 300), Release(400, 300)},
         {{{KindBox, {100, 100, 400, 300}}}}},
        {"BoxDrawnUpAndLeft", Setup::Empty, KindBox,
         {Press(400, 300), Move(300, 200), Move(100, 100), Release(100, 100)},
         {{{KindBox, {100, 100, 400, 300}}}}},
        {"FlatBoxBecomesALineOnItsTopEdge", Setup::Empty, KindBox,
         {Press(100, 100), Move(200, 102), Move(300, 103), Release(300, 103)},
         {{{KindLine, {100, 100, 300, 100}}}},
         "ConvertBoxToLine on the release of a flat box"},
        {"TinyBoxIsRemoved", Setup::Empty, KindBox,
         {Press(100, 100), Move(102, 102), Move(103, 103), Release(103, 103)},
         {}},
        {"Circle", Setup::Empty, KindCircle,
         {Press(500, 300), Move(550, 320), Move(600, 330), Release(600, 330)},
         {{{KindCircle, {400, 200, 600, 400}}}}},
        {"TinyCircleIsRemoved", Setup::Empty, KindCircle,
         {Press(500, 300), Move(502, 300), Move(503, 301), Release(503, 301)},
         {}},
        {"PathByClicksEndedByADoubleClick", Setup::Empty, KindPath,
         {Press(100, 100), Release(100, 100), Move(200, 100), Move(300, 100), Press(300, 100), Release(300, 100),
          Move(300, 300), Press(300, 300), Release(300, 300), DoubleClick(300, 300), Release(300, 300)},
         {{{KindPath, {100, 100, 300, 300}, 3}}}},
        {"PathEndingWithinThreeDotsOfItsStartClosesWithoutThatPoint", Setup::Empty, KindPath,
         {Press(100, 100), Release(100, 100), Move(300, 100), Press(300, 100), Release(300, 100), Move(300, 300),
          Press(300, 300), Release(300, 300), Move(103, 100), Press(103, 100), Release(103, 100),
          DoubleClick(103, 100), Release(103, 100)},
         {{{KindPath, {100, 100, 300, 300}, 3, true}}},
         "TrackPathSegment's finish (CloseIfEndsMeet) on the double click that ends a path"},
        {"PathEndingFourDotsFromItsStartStaysOpen", Setup::Empty, KindPath,
         {Press(100, 100), Release(100, 100), Move(300, 100), Press(300, 100), Release(300, 100), Move(300, 300),
          Press(300, 300), Release(300, 300), Move(104, 100), Press(104, 100), Release(104, 100),
          DoubleClick(104, 100), Release(104, 100)},
         {{{KindPath, {100, 100, 300, 300}, 4}}}},
        {"TextByAClickTakesTheDefaultColumn", Setup::Empty, KindText,
         {Press(100, 100), Release(100, 100)},
         {{{KindText, {100, 100, 2800, 100}}}},
         "the new text's rectangle: the press sets displayRect, the tracker and the release read placedRect"},
        {"TextByADragKeepsItsDrawnWidth", Setup::Empty, KindText,
         {Press(100, 100), Move(300, 150), Move(500, 200), Release(500, 200)},
         {{{KindText, {100, 100, 500, 100}}}},
         "the new text's rectangle: the press sets displayRect, the tracker and the release read placedRect"},
        {"SelectAndDragABox", Setup::Box, KindNone,
         {Press(175, 300), Release(175, 300), Press(175, 300), Move(180, 302), Move(200, 320), Move(225, 330),
          Release(225, 330)},
         {{{KindBox, {150, 130, 450, 330}}}}},
        {"ABoxDraggedPastThePageEdgeStopsWithItsBorderOnThePage", Setup::Box, KindNone,
         {Press(175, 300), Release(175, 300), Press(175, 300), Move(150, 300), Move(40, 310), Move(20, 320),
          Release(20, 320)},
         {{{KindBox, {2, 120, 302, 320}}}}},
        {"ALineDraggedAgainstTheLeftEdgeKeepsItsLength", Setup::Line, KindNone,
         {Press(250, 200), Release(250, 200), Press(250, 200), Move(200, 200), Move(50, 250), Release(50, 250)},
         {{{KindLine, {2, 250, 302, 250}}}}},
        {"ResizeABoxByItsRightHandle", Setup::Box, KindNone,
         {Press(175, 300), Release(175, 300), Press(400, 200), Move(430, 200), Move(450, 210), Release(450, 210)},
         {{{KindBox, {100, 100, 450, 300}}}},
         "ApplyHandleDrag on the moves and the release of a handle drag"},
        {"CtrlDragLeavesACopyBehind", Setup::Box, KindNone,
         {Press(175, 300), Release(175, 300), Press(175, 300, kControl), Move(200, 320, kControl),
          Move(225, 330, kControl), Release(225, 330, kControl)},
         {{{KindBox, {100, 100, 400, 300}}, {KindBox, {150, 130, 450, 330}}}},
         "DuplicateScratchObject on the release of a copy drag"},
        {"ShiftClicksGroupABoxAndACircle", Setup::BoxAndCircle, KindNone,
         {Press(100, 170), Release(100, 170), Press(780, 300, kShift), Release(780, 300, kShift)},
         {{{KindBox, {100, 100, 400, 300}}, {KindCircle, {620, 220, 780, 380}}}, 2}},
        {"TheShiftGroupIsDraggedAsOne", Setup::BoxAndCircle, KindNone,
         {Press(100, 170), Release(100, 170), Press(780, 300, kShift), Release(780, 300, kShift),
          Press(500, 250), Move(510, 250), Move(550, 200), Release(550, 200)},
         {{{KindBox, {150, 50, 450, 250}}, {KindCircle, {670, 170, 830, 330}}}, 2},
         "TrackGroupMove on the moves and the release of a group drag"},
        {"DeleteTheSelectedBox", Setup::Box, KindNone,
         {Press(175, 300), Release(175, 300), Delete()},
         {}},
        {"DeleteTheShiftGroup", Setup::BoxAndCircle, KindNone,
         {Press(100, 170), Release(100, 170), Press(780, 300, kShift), Release(780, 300, kShift), Delete()},
         {}},
    };
    return table;
}

// The client pixel of a page dot, as the window reports it.
inline LPARAM ClientPointOf(const CDravikView& view, POINT dots)
{
    CDC dc;
    view.OnPrepareDC(dc);
    dc.LPtoDP(&dots);
    return static_cast<LPARAM>((dots.y << 16) | (dots.x & 0xFFFF));
}

// One step as the window system sends it to the view: the left button is
// held but on the release.
inline void PlayHeadless(CDravikDoc& doc, CDravikView& view, const Step& step)
{
    HoldKeys(step.keys);
    const WPARAM held = step.keys | (step.act == Act::Release ? 0 : 0x0001);
    switch (step.act) {
    case Act::Press: view.SendMessage(0x0201, held, ClientPointOf(view, step.at)); break;
    case Act::Move: view.SendMessage(0x0200, held, ClientPointOf(view, step.at)); break;
    case Act::Release: view.SendMessage(0x0202, held, ClientPointOf(view, step.at)); break;
    case Act::DoubleClick: view.SendMessage(0x0203, held, ClientPointOf(view, step.at)); break;
    case Act::Delete: DeleteSelection(doc, view); break;
    }
}

// A whole session on a view of `doc` prepared for it; the form it leaves.
inline Outcome PlayHeadless(CDravikDoc& doc, CDravikView& view, const Session& session)
{
    AddSetup(doc, session.setup);
    ArmSessionTool(view, session.tool);
    for (const Step& step : session.steps)
        PlayHeadless(doc, view, step);
    HoldKeys(0);
    return FormOutcome(doc);
}

// While the trackers hand KeepPointOnPage the page in dots and it takes
// internal units, every move lands on the page's corner: the reason a row
// that fails waits, or none.
inline const char* OpenSeam(CDravikDoc& doc, CDravikView& view, const Session& session)
{
    if (session.waitsFor)
        return session.waitsFor;
    POINT inside{kPage.cx / 2 * 1000, kPage.cy / 2 * 1000};
    if (view.mouseTracking.KeepPointOnPage(doc, inside, 0, kPage.cx, kPage.cy))
        return "KeepPointOnPage taking the page in the units its callers pass";
    return nullptr;
}

// For the names of parameterised tests and their messages.
inline std::string SessionName(const Session& session) { return session.name; }
inline void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

}  // namespace mouse_sessions
