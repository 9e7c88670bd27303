// The page renderer on the recording context: which objects are drawn,
// in which plane order.

#include <gtest/gtest.h>

#include <memory>

#include "model/DocColorSlots.h"
#include "data/CVplJob.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/SheetCells.h"
#include "view/ViewPlanes.h"
#include "model/CFormLogo.h"
#include "workspace/Workspace.h"

namespace {

// Positions are kept in thousandths of a dot, so 50 dots are stored as 50000, already resolved and
// with inches as the unit.
value_unit Dots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// Sets up a 1050 by 600 page with a view on it and reads back the order of drawing from the left
// edges of boxes. The tests change workspace preferences, so these are copied first and put back
// at the end.
class PageRendering : public ModelFixture {
protected:
    PageRendering()
    {
        saved_ = GetWorkspace()->m_Preferences;
        // With the zero-line option cleared, lines of width 0 stay out of the drawing, whatever
        // the preferences held before.
        GetWorkspace()->m_Preferences.OptionWords[0] &= ~(Preferences_record::kShowZeroLines | (1u << 10));
        AddDefaultDocColors(Doc());
        Doc().DesignPageSize = {1050, 600};
        Doc().Printing = 1;  // no surround or guides: only the page's own drawing
        view_.SetDocument(&Doc());
        // A blue slot with a tint of 40. Boxes filled from it go to the tint list instead of their
        // plane's own place.
        tinted_ = CreateDocColorSlot(Doc(), RGB(0, 0, 255), 40, false);
    }
    ~PageRendering() override { GetWorkspace()->m_Preferences = saved_; }

    // A filled box whose left edge names it.
    CFormBox& Box(int left, uint8_t fillSlot = 1)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = Dots(left);
        box->y = Dots(100);
        box->width = Dots(50);
        box->height = Dots(50);
        box->borderWidth = 2;
        box->filled = 1;
        box->fillColour.slot = fillSlot;
        // The bounds follow from the position and size set above, so they are computed last. A
        // test that moves the box afterwards must compute them again.
        box->CalcBounds(Doc());
        return *box;
    }

    // The left edges of the rectangles drawn, in order.
    std::vector<int> Drawn()
    {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        // A box can be recorded as several calls in a row with the same left edge, and these are
        // counted once. Boxes that must be told apart therefore need different left edges.
        std::vector<int> lefts;
        for (const auto& call : surface->Calls())
            if (call.kind == platform::DrawKind::Rectangle || call.kind == platform::DrawKind::Polygon)
                if (lefts.empty() || lefts.back() != call.rect.left)
                    lefts.push_back(call.rect.left);
        return lefts;
    }

    void SetFifthColour(const char16_t* name)
    {
        // The buffer is cleared first because copying a string view writes no terminator.
        // Otherwise the end of a longer name would survive behind a shorter one.
        std::fill(std::begin(GetWorkspace()->m_Preferences.Pdf5thColorName),
                  std::end(GetWorkspace()->m_Preferences.Pdf5thColorName), u'\0');
        std::u16string_view(name).copy(GetWorkspace()->m_Preferences.Pdf5thColorName, 67);
    }

    // The copy is taken in the constructor before the first change, so the destructor can restore
    // the preferences even when a test stops early.
    Preferences_record saved_;
    CDravikView view_;
    int tinted_ = 0;
};

TEST_F(PageRendering, PlanesDrawBackgroundThenStaticThenVariable)
{
    // The boxes are created in an order that differs from the order of the planes, so the result
    // cannot come from creation order.
    CFormBox& variable = Box(100);
    variable.drawingOrder = 0;  // linked: the data plane
    CFormBox& background = Box(200);
    background.backgroundPlane = 1;
    Box(300);
    SetFifthColour(u"Clear");
    EXPECT_EQ(Drawn(), (std::vector<int>{200, 300, 100}));
}

TEST_F(PageRendering, TheTintListGoesUnderEverythingForANamedColourAndOverItForClear)
{
    Box(100);
    Box(200, static_cast<uint8_t>(tinted_));
    CFormBox& background = Box(300);
    background.backgroundPlane = 1;
    // The tinted box at 200 comes first when the fifth colour has a name and last when it has none
    // or is clear. "Clear" counts anywhere in the name and in any case, as the last entry shows.
    // The background box stays ahead of the static one either way.
    struct Case {
        const char16_t* name;
        std::vector<int> order;
    } const cases[] = {
        {u"Gold", {200, 300, 100}},
        {u"Clear", {300, 100, 200}},
        {u"", {300, 100, 200}},
        {u"PANTONE clear coat", {300, 100, 200}},
    };
    for (const Case& c : cases) {
        SetFifthColour(c.name);
        EXPECT_EQ(Drawn(), c.order);
    }
}

TEST_F(PageRendering, EachPlaneIsLeftOutWhenItsBitIsOff)
{
    CFormBox& variable = Box(100);
    variable.drawingOrder = 0;
    CFormBox& background = Box(200);
    background.backgroundPlane = 1;
    Box(300);
    CFormBox& secure = Box(400);
    secure.templatePlane = 1;
    SetFifthColour(u"Clear");
    // The bits pick planes: 0x01 static, 0x02 data, 0x04 background and 0x10 secure. 0x57 - 0x10 =
    // 0x47 therefore loses just the box at 400. The secure plane is drawn after the static one and
    // before the data.
    struct Case {
        int planes;
        std::vector<int> drawn;
    } const cases[] = {
        {0x57, {200, 300, 400, 100}},
        {0x47, {200, 300, 100}},  // secure plane hidden
        {0x01, {300}},
        {0x02, {100}},
        {0x04, {200}},
        {0x00, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planes);
        view_.viewPlanes = c.planes;
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

TEST_F(PageRendering, BackgroundObjectsWithConditionsGoToTheBackgroundOnlyWithConditionEntries)
{
    // The background flag alone does not decide. An object marked as conditional counts as data
    // until its list holds an entry, and then it returns to the background.
    CFormBox& conditional = Box(100);
    conditional.backgroundPlane = 1;
    conditional.hasConditions = 1;
    // This static box must show up in neither view, since each mask below lets a single other
    // plane through.
    Box(200);
    SetFifthColour(u"Clear");
    view_.viewPlanes = kPlaneBackground;
    EXPECT_TRUE(Drawn().empty());  // no condition entries: the data plane
    view_.viewPlanes = kPlaneData;
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
    // An empty condition is enough; what counts here is that the list has an entry.
    conditional.conditions.Add(cfe_condition{});
    view_.viewPlanes = kPlaneBackground;
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
}

TEST_F(PageRendering, ZeroWidthLinesAreLeftOutUnlessShownOrConditional)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->x1 = Dots(10);
    line->y1 = Dots(10);
    line->x2 = Dots(200);
    line->y2 = Dots(10);
    // The line has a real length of 190 dots, so the width is the reason that it is left out.
    line->width = 0;
    line->CalcBounds(Doc());
    // Paints afresh on each call and counts the strokes, so the line can be changed between two
    // calls.
    const auto strokes = [&] {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        return std::count_if(surface->Calls().begin(), surface->Calls().end(),
                             [](const auto& call) { return call.kind == platform::DrawKind::Polyline; });
    };
    EXPECT_EQ(strokes(), 0);
    line->width = 3;
    EXPECT_EQ(strokes(), 1);
}

TEST_F(PageRendering, APaintWhileTheOutputRunWorksDrawsNothing)
{
    Box(100);
    PaintThrottle throttle;
    // The view holds a plain pointer to this local object, so it must be reset before the test
    // ends; the view belongs to the fixture and lives longer.
    view_.rendering.paintThrottle = &throttle;
    GetWorkspace()->OutputRunActive = true;
    // Nothing at all is drawn while the flag is up, and the next paint after it is lowered shows
    // the box again.
    EXPECT_TRUE(Drawn().empty());
    GetWorkspace()->OutputRunActive = false;
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
    view_.rendering.paintThrottle = nullptr;
    // Without a throttle too, and for any long operation.
    GetWorkspace()->m_Busy = true;
    // The busy flag has the same effect by itself, with the throttle already detached. It is
    // lowered again so that the last paint goes through.
    EXPECT_TRUE(Drawn().empty());
    GetWorkspace()->m_Busy = false;
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
}

TEST_F(PageRendering, APaintDrawsTheSelectionsHandlesAgainUnlessADragDrawsThem)
{
    CFormBox& box = Box(100);
    // The fixture starts out as if printing, and handles belong to the screen, so the test
    // switches to a screen paint and back at the end.
    Doc().Printing = 0;
    // Handles are drawn with the inverting pen mode, so counting that mode separates them from the
    // page's own drawing.
    const auto xorDrawings = [this] {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        int count = 0;
        for (const auto& call : surface->Calls())
            count += call.rop2 == R2_NOTXORPEN ? 1 : 0;
        return count;
    };
    EXPECT_EQ(xorDrawings(), 0) << "nothing selected";
    view_.selectedKind = KindBox;
    view_.selectedObject = &box;
    view_.editMode = EditMode::Selection;
    EXPECT_GE(xorDrawings(), 4) << "the box's handles";
    view_.editMode = EditMode::MoveDrag;
    EXPECT_EQ(xorDrawings(), 0) << "a move drag draws its own outline";
    view_.editMode = EditMode::Selection;
    // The box lies on the static plane. Handles for an object that is hidden must not be left on
    // the screen.
    view_.viewPlanes &= ~kPlaneStatic;
    EXPECT_EQ(xorDrawings(), 0) << "the static plane hidden";
    view_.viewPlanes |= kPlaneStatic;
    // The single selection is cleared first, so the handles counted next can come only from the
    // group.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    Doc().GroupMembers[0].Add({&box, KindBox});
    Doc().GroupRect = box.displayRect;
    EXPECT_GE(xorDrawings(), 4) << "the group's handles";
    // The group holds plain pointers to the box, so it is emptied once the count is taken.
    Doc().GroupMembers[0].RemoveAll();
    Doc().Printing = 1;
}

TEST(SheetCellsTest, TheBackOfADuplexSheetTakesTheCellsInReversedGroupsOfRows)
{
    // Six cells with two in a row make three rows. Going through them backwards pairs the first
    // row with the last: 0 and 1 become 4 and 5. Inside a row the order stays, and without duplex
    // the index is returned as it is.
    std::vector<int> order;
    for (int i = 0; i < 6; ++i)
        order.push_back(DuplexCellAt(i, 6, 2, true));
    EXPECT_EQ(order, (std::vector<int>{4, 5, 2, 3, 0, 1}));
    EXPECT_EQ(DuplexCellAt(3, 6, 2, false), 3);
}

TEST(SheetCellsTest, TheWalkStartsAndStepsInTheJobsOrder)
{
    SheetLayout layout;
    layout.rows = 2;
    layout.columns = 3;
    // The walk fills a row, or a column when ordered by columns, and then moves on to the next.
    // Reversing turns the direction within that line alone: from (2, 0) it goes left to (0, 0) and
    // continues at (2, 1), one row down. The fourth entry of each walk shows this step for the
    // rows of three.
    struct Case {
        bool byColumns, reverse;
        std::vector<POINT> walk;  // (column, row)
    } const cases[] = {
        {false, false, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {false, true, {{2, 0}, {1, 0}, {0, 0}, {2, 1}}},
        {true, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {true, true, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        layout.orderByColumns = c.byColumns;
        layout.reverse = c.reverse;
        POINT cell = StartingCell(layout);
        for (const POINT& expected : c.walk) {
            EXPECT_EQ(cell.x, expected.x);
            EXPECT_EQ(cell.y, expected.y);
            cell = NextCell(layout, cell);
        }
    }
}

// A multiple-up job on a sheet of known size lays its cells out as the
// output run does: from its cut margins, with its gap, a stored pitch, or
// without either spread over the room between the margins.
TEST_F(PageRendering, TheImposedSheetsCellsLieWhereTheRunPutsTheUps)
{
    // The second column starts at the left margin plus the pitch. A gap of 30 gives 100 + 1050 +
    // 30 = 1180. A stored 1200 exceeds the page width and is taken as the pitch: 1300, with 150
    // shown as the gap. With 0 the spare room is 2550 - 200 - 2100 = 250; shared by two columns it
    // gives 125 and puts the second at 1275.
    struct Case {
        const char* name;
        int32_t gap;          // as the job stores it
        int32_t secondColumn; // dots
        int32_t gapShown;
    } const cases[] = {{"a gap of 30 dots", 30000, 1180, 30000},
                       {"a pitch of 1200 dots", 1200000, 1300, 150000},
                       {"no gap: spread", 0, 1275, 125000}};
    Doc().PageSetup.pageWidthDots = 1050;
    Doc().PageSetup.pageHeightDots = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVplJob job;
        job.multiUp = true;
        job.rows = 2;
        job.columns = 2;
        job.pageSetup.pageWidthDots = 2550;
        job.pageSetup.pageHeightDots = 1500;
        JobMultiUpSettings& m = job.sheet.multiUp;
        m.measures[0] = m.measures[2] = 100000;  // left and right
        m.measures[1] = m.measures[3] = 50000;   // top and bottom
        // Entry 4 is the gap across and entry 5 the gap down, both in thousandths of a dot. The
        // second row thus starts at 50 + 600 + 20 = 670 dots.
        m.measures[4] = c.gap;
        m.measures[5] = 20000;
        const SheetLayout layout = SheetLayoutOf(job, Doc());
        ASSERT_EQ(layout.cells.size(), 4u);
        EXPECT_EQ(layout.cells[0].x, 100000);
        EXPECT_EQ(layout.cells[0].y, 50000);
        // Cells are listed row by row, so index 1 is the second column and index 2 the second row.
        EXPECT_EQ(layout.cells[1].x, c.secondColumn * 1000);
        EXPECT_EQ(layout.cells[2].y, 50000 + 620000);
        EXPECT_EQ(layout.gapX, c.gapShown);
        EXPECT_EQ(layout.margins[2], 100000);
    }
}

TEST(SheetCellsTest, APageTurnedInItsCellStartsFromTheTurnedCorner)
{
    const SheetCell at{100000, 200000, 0};
    // The page measures 105 by 60 dots and its cell starts at (100, 200). One turn moves the
    // origin left by the height, 100 - 60 = 40. Two turns move it by both sides, to -5 and 140,
    // and three move it up by the width, 200 - 105 = 95. A turn count outside 0 to 3 gives (0, 0).
    struct Case {
        int turns;
        POINT origin;
    } const cases[] = {{0, {100, 200}}, {1, {40, 200}}, {2, {-5, 140}}, {3, {100, 95}}, {7, {0, 0}}};
    for (const Case& c : cases) {
        SheetCell cell = at;
        cell.turns = c.turns;
        const POINT origin = CellPageOrigin(cell, 105000, 60000);
        EXPECT_EQ(origin.x, c.origin.x) << c.turns;
        EXPECT_EQ(origin.y, c.origin.y) << c.turns;
    }
}

}  // namespace

namespace {

// The imposition view draws the page once per cell, each at its cell.
TEST_F(PageRendering, TheImposedSheetDrawsThePageInEveryCell)
{
    Box(100);
    CVplJob job;
    job.multiUp = true;
    job.rows = 2;
    job.columns = 2;
    // The margins are in whole dots here. The left one shifts the box from 100 to 120, and the
    // second column adds the page width: 120 + 1050 = 1170.
    job.pageSetup.margins[0] = 30;  // top
    job.pageSetup.margins[1] = 20;  // left
    Doc().PageSetup.pageWidthDots = 1050;
    Doc().PageSetup.pageHeightDots = 600;
    // The document keeps a plain pointer to the local job, so the pointer is cleared before the
    // job goes out of scope.
    Doc().Job = &job;
    view_.rendering.sheetViewMode = true;
    SetFifthColour(u"Clear");
    // The pair of edges appears twice because the two rows are told apart by height, which the
    // list does not hold.
    EXPECT_EQ(Drawn(), (std::vector<int>{120, 1170, 120, 1170}));
    // Sheet view stays on after the paint, but the state used for a single cell is back at rest,
    // so a later paint does not start inside a cell.
    EXPECT_TRUE(view_.rendering.sheetViewMode);
    EXPECT_FALSE(view_.rendering.drawingSheetPage);
    EXPECT_FALSE(view_.pagePlacement.active);
    Doc().Job = nullptr;
}

}  // namespace

#include "data/_form_record.h"
#include "view/TemplateBackground.h"

namespace {

// A job whose form "page.dtd" shows "template.dtd" behind it.
class TemplateBackgroundDrawing : public PageRendering {
protected:
    TemplateBackgroundDrawing()
    {
        // The file name at the end of the path finds the page's form in the job, and that form's
        // second name finds the template.
        Doc().DocumentPath = u"/project/page.dtd";
        auto page = std::make_shared<_form_record>();
        page->name = u"page.dtd";
        page->secondName = u"template.dtd";
        template_ = std::make_shared<_form_record>();
        template_->name = u"template.dtd";
        template_->colours = {RGB(10, 20, 30), RGB(200, 100, 50)};
        auto box = std::make_shared<CFormBox>();
        box->x = Dots(700);
        box->y = Dots(100);
        box->width = Dots(50);
        box->height = Dots(50);
        box->borderWidth = 2;
        box->filled = 1;
        // The slots index the template's own colour list, not the document's, until the first
        // paint maps them.
        box->lineColour.slot = 0;
        box->fillColour.slot = 1;
        box->CalcBounds(Doc());
        template_->boxes.push_back(box);
        job_.formRecords = {page, template_};
        Doc().Job = &job_;
        SetFifthColour(u"Clear");
    }
    // The job is a member of this class and is destroyed before the base's document, which must
    // not keep pointing to it.
    ~TemplateBackgroundDrawing() override { Doc().Job = nullptr; }

    CVplJob job_;
    std::shared_ptr<_form_record> template_;
};

TEST_F(TemplateBackgroundDrawing, TheTemplateFormIsDrawnBeforeThePagesObjectsAndMappedOnce)
{
    Box(100);
    // The count of document colours shows when mapping happens: it grows with the first paint and
    // must stay the same with the second.
    const int slotsBefore = Doc().Colours.colorCount;
    EXPECT_EQ(Drawn(), (std::vector<int>{700, 100}));
    const CFormBox& box = *template_->boxes[0];
    // The box's references now resolve through the document's colours, so the paint has rewritten
    // its slots. Mapping them a second time would read document slots as template ones and give
    // wrong colours.
    EXPECT_EQ(GetDocColorValue(Doc(), box.lineColour, false), RGB(10, 20, 30));
    EXPECT_EQ(GetDocColorValue(Doc(), box.fillColour, false), RGB(200, 100, 50));
    const int afterFirst = Doc().Colours.colorCount;
    EXPECT_GT(afterFirst, slotsBefore);
    EXPECT_EQ(Drawn(), (std::vector<int>{700, 100}));
    EXPECT_EQ(Doc().Colours.colorCount, afterFirst) << "mapped once";
    EXPECT_EQ(GetDocColorValue(Doc(), box.fillColour, false), RGB(200, 100, 50));
}

TEST_F(TemplateBackgroundDrawing, NothingIsDrawnBehindWithThePlaneHiddenOrTheTemplateNotInTheJob)
{
    Box(100);
    // One plane bit is taken away from the full set, so the page's own box remains.
    view_.viewPlanes = kAllPlanesShown & ~kPlaneTemplateBackground;
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
    view_.viewPlanes = kAllPlanesShown;
    // The page still asks for "template.dtd", but no form in the job has that name any more. The
    // lookup fails quietly and the page is drawn without a background.
    template_->name = u"other.dtd";
    EXPECT_EQ(Drawn(), (std::vector<int>{100}));
}

TEST_F(TemplateBackgroundDrawing, AFormColourMatchesAnExistingSlotOrOutsideTheListIsBlack)
{
    // White is among the default colours, so mapping returns that slot instead of adding another.
    const int white = FindDocColor(Doc(), RGB(255, 255, 255), 0, false);
    template_->colours = {RGB(255, 255, 255)};
    EXPECT_EQ(MapFormColorSlot(Doc(), *template_, 0), white);
    // Index 9 lies past the end of a list with one colour and comes back as black, which is 0.
    EXPECT_EQ(GetDocColorValue(Doc(), ColorReference{MapFormColorSlot(Doc(), *template_, 9)}, false), 0u);
}

}  // namespace

#include "model/CFormDataBox.h"

namespace {

TEST_F(PageRendering, ADataBoxOpenInTheInPlaceEditorIsNotDrawn)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    text_data_record run;
    run.text = u"Name";
    box->runs.Add(run);
    box->measuredWidth = 100;
    box->CalcBounds(Doc());
    // The data box holds the only text on the page, so a count of 0 means that it was left out.
    const auto texts = [&] {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        return std::count_if(surface->Calls().begin(), surface->Calls().end(),
                             [](const auto& call) { return call.kind == platform::DrawKind::Text; });
    };
    EXPECT_GT(texts(), 0);
    // The view recognises the open box by its selection together with the editing flag, so all
    // three fields are set.
    view_.selectedObject = box;
    view_.selectedKind = KindDataBox;
    view_.editingInPlace = true;
    EXPECT_EQ(texts(), 0);
    view_.editingInPlace = false;
    view_.selectedObject = nullptr;
}

}  // namespace

namespace {

TEST_F(PageRendering, APdfReadAsDataShowsItsPageBehindTheFormOnlyOnTheDataPlane)
{
    // The test needs the data borders shown to get an outline at all. The fixture puts the
    // preference back.
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kShowDataBorders;
    Doc().PdfAsData = 1;
    Doc().DataPageImage = std::make_unique<CFormImage>();
    Doc().DataPageImage->hasConditions = 1;  // its outline stands for the page
    Doc().DataPageImage->objectRect = {40, 0, 90, 50};
    Box(300);
    SetFifthColour(u"Clear");
    const std::vector<int> shown = Drawn();
    ASSERT_EQ(shown.size(), 2u);
    // The outline begins a little outside the image's rectangle at 40, so the test checks the side
    // and not an exact edge.
    EXPECT_LT(shown[0], 40);
    EXPECT_EQ(shown[1], 300);
    view_.viewPlanes &= ~kPlaneData;
    EXPECT_EQ(Drawn(), (std::vector<int>{300}));
}

}  // namespace

namespace {

TEST_F(PageRendering, APaintInPositionObjectModeDrawsTheNineCellsOverTheContainer)
{
    CFormText* text = Doc().AddNewText(0);
    text->frameKind = 1;
    // The container covers 300 to 600 across, so the first of three columns starts at 300 and the
    // ninth cell ends at 600.
    SetPlainValue(text->frameX, 300000);
    SetPlainValue(text->frameY, 300000);
    text->frameWidth = 300;
    text->frameHeight = 150;
    text->value81 = 1;
    Doc().Printing = 0;
    view_.selectedObject = text;
    view_.selectedKind = KindText;
    view_.editMode = EditMode::Selection;
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    // Painting the grid stores its cells in the view. An emptied first cell that is still empty
    // after a paint proves that no grid was drawn.
    view_.placement.positionGridCells[0] = {};
    view_.OnDraw(dc);
    EXPECT_EQ(view_.placement.positionGridCells[0].right, 0) << "no grid outside the mode";
    view_.editMode = EditMode::PickingPosition;
    view_.OnDraw(dc);
    EXPECT_EQ(view_.placement.positionGridCells[0].left, 300);
    EXPECT_EQ(view_.placement.positionGridCells[8].right, 600);
    // The paint before this one filled the cell, so it must be emptied again before the printing
    // case can show anything.
    view_.placement.positionGridCells[0] = {};
    Doc().Printing = 1;
    view_.OnDraw(dc);
    EXPECT_EQ(view_.placement.positionGridCells[0].right, 0) << "never on paper";
}

// OMR tracks lie by the page's orientation, and in a sheet cell by the
// orientation the job's sheet gives its pages.
TEST_F(PageRendering, OmrTracksFollowTheJobsOrientationInASheetCell)
{
    // Job and page are given opposite orientations, so the answer reveals which of them was asked.
    CVplJob job;
    job.pageSetup.flags |= MultiUpSettings_record::kPortrait;
    Doc().Job = &job;
    Doc().PageSetup.SetOrientation(0);  // landscape
    EXPECT_TRUE(view_.rendering.CurrentOmrTrackLayout(Doc()).landscape);
    view_.rendering.drawingSheetPage = true;
    EXPECT_FALSE(view_.rendering.CurrentOmrTrackLayout(Doc()).landscape);
    // The flag is turned to landscape while the cell state is still on, which shows that the job
    // is read anew on each call.
    job.pageSetup.flags &= ~MultiUpSettings_record::kPortrait;
    EXPECT_TRUE(view_.rendering.CurrentOmrTrackLayout(Doc()).landscape);
    view_.rendering.drawingSheetPage = false;
    Doc().Job = nullptr;
}

// Leaving background editing lets go of a selected object of the
// background plane, of any kind that has the plane's byte.
TEST_F(PageRendering, LeavingBackgroundEditingDeselectsABackgroundObject)
{
    CFormBox& box = Box(100);
    box.backgroundPlane = 1;
    EXPECT_TRUE(IsObjectOnBackgroundPlane(KindBox, &box));
    CFormLogo logo;
    logo.inBackground = 1;
    EXPECT_TRUE(IsObjectOnBackgroundPlane(KindLogo, &logo));
    // The kind decides which type the pointer is read as. A kind without the byte answers false
    // before the object is looked at.
    EXPECT_FALSE(IsObjectOnBackgroundPlane(KindText, &box)) << "texts have no such byte";
    view_.selectedObject = &box;
    view_.selectedKind = KindBox;
    // The command is a toggle. Turning it on keeps the selection, since background objects can
    // then be edited; turning it off releases an object that can no longer be.
    view_.planes.OnEditBackground();  // editing on
    EXPECT_EQ(view_.selectedObject, &box);
    view_.planes.OnEditBackground();  // and off again
    EXPECT_EQ(view_.selectedObject, nullptr);
}

}  // namespace
