// Colours applied to the selection: which kinds a target reaches, the slot
// each kind takes, and when nothing changes.

#include <functional>
#include <string>
#include <vector>

#include "model/ShownRuns.h"
#include "view/SelectionColoursFixture.h"

namespace {

// Checks how a colour reaches the selected objects. Most tests place objects through the fixture,
// select one or a group, then apply a colour either with a command that reads the ribbon buttons
// or by calling ApplyColourToSelection directly. Objects keep a slot number into the document's
// colour table and not the colour itself, so results are read back through SlotValue. Return
// value, modified flag and table size together show whether a call changed anything. In the direct
// calls a true fifth argument picks the border, a true last argument picks the fill, and neither
// picks the text.
class SelectionColours : public FormatCommands {};

// Each kind is asked for one target at a time, then for text and border together. The combined
// answer must be the AND of the two: a data box accepts both, while a text, which takes only a
// text colour, refuses. Asking for no target at all is accepted by each kind in the table, even a
// logo that refuses all three.
TEST(SelectionColourTargets, KindsEachTargetAccepts)
{
    struct Row {
        int kind;
        bool text, border, fill;
    };
    const Row rows[] = {
        {KindLine, false, true, false},  {KindBox, false, true, true},   {KindCircle, false, true, true},
        {KindPath, false, true, true},   {KindDataBox, true, true, true}, {KindText, true, false, false},
        {KindLogo, false, false, false}, {KindImage, false, true, false}, {KindDDGraph, false, false, false},
        {KindOmr, true, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ViewSelectionFormat::ColourTargetAccepts(row.kind, true, false, false), row.text) << row.kind;
        EXPECT_EQ(ViewSelectionFormat::ColourTargetAccepts(row.kind, false, true, false), row.border) << row.kind;
        EXPECT_EQ(ViewSelectionFormat::ColourTargetAccepts(row.kind, false, false, true), row.fill) << row.kind;
        EXPECT_EQ(ViewSelectionFormat::ColourTargetAccepts(row.kind, true, true, false), row.text && row.border) << row.kind;
        EXPECT_TRUE(ViewSelectionFormat::ColourTargetAccepts(row.kind, false, false, false)) << row.kind;
    }
}

// A box alone refuses a text colour, yet inside a group with a text its border takes it. The box
// must stay unfilled, so the colour may go to the line slot only.
TEST_F(SelectionColours, TextColourOfAGroupRecoloursTheTextAndTheBoxBorder)
{
    CFormText& text = Text(100, 100, u"Hello");
    CFormBox& box = Box(100, 300, 200, 100);
    Group({{&text, KindText}, {&box, KindBox}});
    // The command carries no colour of its own; it uses what the ribbon button shows, so the
    // button has to be set before the command is sent.
    window_.SetRibbonColorButtonColor(ID_EDIT_COLORCHANGE, RGB(200, 0, 0));
    Command(ID_EDIT_COLORCHANGE);
    ASSERT_TRUE(text.runs[0].SetsColour());
    EXPECT_EQ(SlotValue(text.runs[0].ColourSlot()), RGB(200, 0, 0));
    EXPECT_EQ(SlotValue(box.lineColour.slot), RGB(200, 0, 0));
    EXPECT_EQ(box.filled, 0);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(CanUndo());
}

// The same colour is applied twice: the first call must succeed, the second must report false,
// leave the document unmodified and take no further slot.
TEST_F(SelectionColours, TheColourATextAlreadyHasChangesNothing)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    ASSERT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 90, 0), ViewSelectionFormat::kNoCmykValue, false, false, false,
                                             0, false));
    // Counted after the first call, which may itself have added a slot, so that only growth caused
    // by the second call would show.
    const int16_t slots = Doc().Colours.colorCount;
    // The first call's change is wiped from the flag; otherwise the check after the second call
    // could not tell which call had set it.
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 90, 0), ViewSelectionFormat::kNoCmykValue, false, false, false,
                                              0, false));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().Colours.colorCount, slots);
}

// In a group each member is judged for itself. A border colour changes the line, skips the text
// and still returns true because one member took it. A fill colour finds no taker in either, so
// the call returns false and the document stays unmodified.
TEST_F(SelectionColours, BorderReachesOnlyTheLineAndFillNothingOfALineAndAText)
{
    CFormLine& line = Line(100, 100, 500, 100);
    CFormText& text = Text(100, 300, u"Hello");
    Group({{&line, KindLine}, {&text, KindText}});
    EXPECT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 0, 200), ViewSelectionFormat::kNoCmykValue, false, true, false,
                                             0, false));
    EXPECT_EQ(SlotValue(line.colour.slot), RGB(0, 0, 200));
    EXPECT_FALSE(text.runs[0].SetsColour());
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 200, 0), ViewSelectionFormat::kNoCmykValue, false, false, false,
                                              0, true));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(SelectionColours, FillSwitchesTheFillOnOnlyForClosedPaths)
{
    // Three points, (100,100), (300,100) and (300,300), make an open corner.
    CFormPath* open = Doc().AddNewPath(0);
    for (const POINT p : {POINT{100, 100}, POINT{300, 100}, POINT{300, 300}}) {
        path_point point;
        point.x = Dots(p.x);
        point.y = Dots(p.y);
        open->points.push_back(point);
    }
    open->NormalizeBounds(Doc(), false);
    Select(open, KindPath);
    // With the path still open the fill is refused outright: the call returns false and the filled
    // flag stays 0.
    EXPECT_FALSE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(9, 9, 9), ViewSelectionFormat::kNoCmykValue, false, false, false, 0,
                                              true));
    EXPECT_EQ(open->filled, 0);
    // Only the flag changes here; the points stay as they were. Closedness for filling is
    // therefore read from this field and not from the last point meeting the first.
    open->closed = 1;
    EXPECT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(9, 9, 9), ViewSelectionFormat::kNoCmykValue, false, false, false, 0,
                                             true));
    EXPECT_EQ(open->filled, 1);
    EXPECT_EQ(SlotValue(open->fillColour.slot), RGB(9, 9, 9));
}

// A CMYK colour must survive the round trip: packed value to slot, slot to name, and slot back to
// the same packed value for the dialog.
TEST_F(SelectionColours, ACmykColourGetsItsSlotNamedByItsInks)
{
    CFormBox& box = Box(100, 100, 200, 100);
    Select(&box, KindBox);
    // One byte for each ink, cyan highest and black lowest: 10, 20, 30 and 255 pack to 0x0A141EFF.
    // The slot name spells the same bytes as three decimal digits each, which gives
    // C010M020Y030K255.
    const uint32_t cmyk = (10u << 24) | (20u << 16) | (30u << 8) | 255u;
    ASSERT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), 0, cmyk, false, true, true, 0, false));
    const int slot = box.lineColour.slot;
    EXPECT_TRUE(IsDocColorCmyk(Doc(), slot));
    EXPECT_EQ(CString(Doc().Colours.colorNames[slot]), u"C010M020Y030K255");
    // Starts with the opposite of the expected answer, so the check below passes only if the call
    // writes it.
    bool isCmyk = false;
    // The argument 1 asks for the border colour just set; the tests that ask about a text pass 0.
    EXPECT_EQ(view_.selectionFormat.GetSelectionColorForDialog(Doc(), 1, isCmyk, nullptr), cmyk);
    EXPECT_TRUE(isCmyk);
}

TEST_F(SelectionColours, ADialogStartsFromBlackForAnUncolouredText)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    bool isCmyk = true;
    EXPECT_EQ(view_.selectionFormat.GetSelectionColorForDialog(Doc(), 0, isCmyk, nullptr), kRgbBlack);
    EXPECT_FALSE(isCmyk);
    // Bit 18 of this option word decides which black is offered for a text without a colour: clear
    // gives the RGB black, set gives the CMYK black and turns isCmyk on.
    frame_.m_Preferences.OptionWords[2] |= 1u << 18;
    EXPECT_EQ(view_.selectionFormat.GetSelectionColorForDialog(Doc(), 0, isCmyk, nullptr), kCmykBlack);
    EXPECT_TRUE(isCmyk);
}

// While the text is edited in place the colour typed at the caret answers.
TEST_F(SelectionColours, ADialogStartsFromTheEditorsColourWhileEditingInPlace)
{
    CFormText& text = Text(100, 100, u"Hello");
    Select(&text, KindText);
    // The flag is raised by hand, without opening the editor through the view. The selected text
    // has no colour of its own, so the green expected below can only come from the editor control.
    view_.editingInPlace = true;
    view_.inPlaceText.inPlaceEditor.Control().InsertText(u"Hi");
    view_.inPlaceText.inPlaceEditor.Control().SelectAll();
    view_.inPlaceText.inPlaceEditor.Control().SetColour(RGB(0, 128, 0));
    // Drops the selection and leaves the caret inside the coloured "Hi", so the answer has to come
    // from the caret position.
    view_.inPlaceText.inPlaceEditor.Control().SetCaret(0, 1);
    bool isCmyk = true;
    EXPECT_EQ(view_.selectionFormat.GetSelectionColorForDialog(Doc(), 0, isCmyk, nullptr), RGB(0, 128, 0));
    EXPECT_FALSE(isCmyk);
    // Set by hand above, so cleared by hand before the fixture is torn down.
    view_.editingInPlace = false;
}

// The colour must appear both in the box's own template runs and in the runs ShownRuns returns for
// it, since the two are reached separately.
TEST_F(SelectionColours, ADataBoxTakesATextColourInItsTemplateRuns)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    text_data_record run;
    run.text = u"Dear ";
    // The length fields are filled by hand and must match the text: "Dear " has 5 characters with
    // its blank, and the second field is one more.
    run.length = 5;
    run.lengthPlus1 = 6;
    box->runs.Add(run);
    Select(box, KindDataBox);
    ASSERT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 0, 150), ViewSelectionFormat::kNoCmykValue, false, false, false,
                                             0, false));
    ASSERT_FALSE(box->runs.IsEmpty());
    EXPECT_TRUE(box->runs[0].SetsColour());
    EXPECT_EQ(SlotValue(box->runs[0].ColourSlot()), RGB(0, 0, 150));
    ASSERT_FALSE(ShownRuns(Doc(), *box).IsEmpty());
    EXPECT_EQ(SlotValue(ShownRuns(Doc(), *box)[0].ColourSlot()), RGB(0, 0, 150));
}

// The ribbon's border colour shows the selected image's frame colour.
TEST_F(SelectionColours, ASelectedImageShowsItsBorderColourOnTheRibbon)
{
    window_.OnCreate();  // the ribbon
    CFormImage* image = Doc().AddNewImage(0);
    Select(image, KindImage);
    ASSERT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), RGB(0, 120, 0), ViewSelectionFormat::kNoCmykValue, false, true, false,
                                             0, false));
    // The button is set to 0 first, so the green read afterwards must have been put there by
    // ShowObjectGeometry.
    window_.SetRibbonColorButtonColor(ID_BORDER_COLOR, 0);
    view_.statusUpdates.ShowObjectGeometry(Doc(), KindImage, image);
    EXPECT_EQ(window_.GetRibbonColorButtonColor(ID_BORDER_COLOR), RGB(0, 120, 0));
}

// Each row: a command with what the ribbon shows, on a fresh selection,
// and the fields it leaves.
TEST_F(SelectionColours, FormattingCommandsTable)
{
    struct Row {
        std::string name;
        UINT command;
        std::function<void()> ribbon;
        std::function<std::pair<CObject*, int>()> select;
        std::function<void(CObject*)> check;
    };
    // All three buttons get the same red, so one setter serves each colour command. The rows tell
    // the commands apart by which field of the object changed, not by the colour.
    const auto red = [this] {
        window_.SetRibbonColorButtonColor(ID_EDIT_COLORCHANGE, RGB(200, 0, 0));
        window_.SetRibbonColorButtonColor(ID_BORDER_COLOR, RGB(200, 0, 0));
        window_.SetRibbonColorButtonColor(ID_COLORFILL, RGB(200, 0, 0));
    };
    const auto box = [this] { return std::pair<CObject*, int>{&Box(100, 100, 200, 100), KindBox}; };
    const auto line = [this] { return std::pair<CObject*, int>{&Line(100, 100, 400, 100), KindLine}; };
    const auto text = [this] { return std::pair<CObject*, int>{&Text(100, 100, u"Hi"), KindText}; };
    const auto circle = [this] { return std::pair<CObject*, int>{&Circle(600, 600, 100), KindCircle}; };
    // Returns a function that types the value later, when the row runs. It keeps just the pointer
    // to the characters, which is fine for the string literals passed here because they live as
    // long as the program.
    const auto typed = [this](UINT id, const char16_t* value) { return [this, id, value] { Type(id, value); }; };
    // Some rows expect nothing to happen: a text colour leaves a line at slot 0, and an item
    // colour leaves a text's run without a colour.
    const std::vector<Row> rows = {
        {"text colour on a text", ID_EDIT_COLORCHANGE, red, text,
         [this](CObject* o) {
             EXPECT_EQ(SlotValue(static_cast<CFormText*>(o)->runs[0].ColourSlot()), RGB(200, 0, 0));
         }},
        {"text colour on a line", ID_EDIT_COLORCHANGE, red, line,
         [this](CObject* o) { EXPECT_EQ(static_cast<CFormLine*>(o)->colour.slot, 0); }},
        {"item colour on a box", ID_BORDER_COLOR, red, box,
         [this](CObject* o) {
             auto* b = static_cast<CFormBox*>(o);
             EXPECT_EQ(SlotValue(b->lineColour.slot), RGB(200, 0, 0));
             EXPECT_EQ(b->filled, 0);
         }},
        {"item colour on a text", ID_BORDER_COLOR, red, text,
         [](CObject* o) { EXPECT_FALSE(static_cast<CFormText*>(o)->runs[0].SetsColour()); }},
        {"fill colour on a circle", ID_COLORFILL, red, circle,
         [this](CObject* o) {
             auto* c = static_cast<CFormCircle*>(o);
             EXPECT_EQ(c->filled, 1);
             EXPECT_EQ(SlotValue(c->fillColour.slot), RGB(200, 0, 0));
         }},
        {"fill 75% on a box", ID_COLORFILL_5TH_0 + 3, red, box,
         [this](CObject* o) {
             auto* b = static_cast<CFormBox*>(o);
             EXPECT_EQ(b->filled, 1);
             // The percentage is kept with the colour slot: the command three above the first must
             // leave a slot whose tint is 75.
             EXPECT_EQ(GetDocColorTint(Doc(), b->fillColour.slot), 75);
         }},
        {"broken border on a circle", ID_BORDER_BROKEN, [] {}, circle,
         [](CObject* o) { EXPECT_EQ(static_cast<CFormCircle*>(o)->lineStyle, 1); }},
        {"2 pt on a line", ID_BORDERTHICKNESS_8, [] {}, line,
         [](CObject* o) { EXPECT_EQ(static_cast<CFormLine*>(o)->width, 8); }},
        {"x of a box", ID_FORMAT_X, typed(ID_FORMAT_X, u"333"), box,
         [this](CObject* o) { EXPECT_EQ(ResolveValueUnitDots(Doc(), static_cast<CFormBox*>(o)->x), 333); }},
        {"height of a box", ID_FORMAT_HEIGHT, typed(ID_FORMAT_HEIGHT, u"44"), box,
         [this](CObject* o) { EXPECT_EQ(ResolveValueUnitDots(Doc(), static_cast<CFormBox*>(o)->height), 44); }},
        {"y of a circle", ID_FORMAT_Y, typed(ID_FORMAT_Y, u"700"), circle,
         [this](CObject* o) { EXPECT_EQ(ResolveValueUnitDots(Doc(), static_cast<CFormCircle*>(o)->centreY), 700); }},
        {"upper case of a text", ID_TEXT_UPPER_CASE, [] {}, text,
         [](CObject* o) { EXPECT_EQ(static_cast<CFormText*>(o)->runs[0].text, u"HI"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one document, so the group list is emptied before each; objects made by
        // earlier rows stay on the page.
        Doc().GroupMembers[0].RemoveAll();
        row.ribbon();
        // Resets the remembered colours, so that a row does not start with those of the row before
        // it.
        view_.selectionFormat.lastBorderColour = view_.selectionFormat.lastFillColour = -1;
        const auto [object, kind] = row.select();
        Select(object, kind);
        Command(row.command);
        row.check(object);
    }
}

}  // namespace
