// The object commands of the ribbon and the context menus as one table:
// the selection before, the command routed through the view's message map,
// the fields after, and Undo giving the fields back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/MeasurementValues.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/imaging/ImageResult.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Coordinates are stored in thousandths of a dot: 400 dots become 400000.
value_unit CommandTableDots(int32_t dots) { return At(dots * 1000); }

// Declared ahead because the row's functions take the fixture, while the fixture in turn needs the
// complete row type as its parameter.
class ObjectCommandTable;

// `setUp` builds the form and selects; `fields` reads what the command
// changes, as one number, before and after.
struct CommandRow {
    // Describes the row to a reader; the generated test names use the row's index instead.
    const char* name;
    std::function<void(ObjectCommandTable&)> setUp;
    UINT command;
    std::function<int(ObjectCommandTable&)> fields;
    // The value `fields` must give once the command has run.
    int after;
    // Also says whether the command should mark the document modified. When false, the command
    // must leave the document unmodified and Undo is not tried.
    bool undoable;
};

// The members are public because the rows' lambdas stand outside the class and build their forms
// through them.
class ObjectCommandTable : public ModelFixture, public ::testing::WithParamInterface<CommandRow> {
public:
    ObjectCommandTable()
    {
        Doc().PageSetup.pageWidth = CommandTableDots(3000);
        Doc().PageSetup.pageHeight = CommandTableDots(3000);
        view_.SetDocument(&Doc());
        // A clock that jumps by 5000 at each reading keeps undo steps apart in time.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }
    // Each box covers 400 by 200 dots from (x, 100). Its bounds are computed at once, since
    // nothing is drawn here that would do it before a command looks for a box under an object.
    CFormBox& Box(int x, int16_t order = 0)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = CommandTableDots(x);
        box->y = CommandTableDots(100);
        box->width = CommandTableDots(400);
        box->height = CommandTableDots(200);
        box->borderWidth = 2;
        box->drawingOrder = order;
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), true);
        return *box;
    }
    CFormText& Text(int x, int y)
    {
        CFormText* text = Doc().AddNewText(0);
        text->x = CommandTableDots(x);
        text->y = CommandTableDots(y);
        // The size is set by hand because no font is measured in these tests; CalcBounds must come
        // after it to give the text its 100 by 40 area.
        text->measuredWidth = 100;
        text->measuredHeight = 40;
        text->CalcBounds(Doc());
        return *text;
    }
    CFormImage& Image()
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->imageKind = 1;
        // The sides differ, so a turn that fails to exchange width and height shows up in the
        // frame.
        image->frameWidth = 80;
        image->frameHeight = 60;
        image->imageHolder = std::make_unique<CImageSuper>(&Doc());
        EXPECT_EQ(image->imageHolder->bitmap.Create(8, 6, 24), platform::kImageSuccess);
        return *image;
    }
    void Select(CObject& object, int kind)
    {
        view_.selectedObject = &object;
        view_.selectedKind = kind;
    }
    CDravikDoc& Form() { return Doc(); }
    // The lambdas hold no pointers and find their object again through the document at each call,
    // which also works after Undo. There must be at least one object in the list, as front() of an
    // empty one is undefined.
    CFormText& FirstText() { return *Doc().ListOf<CFormText>().Objects().front(); }
    CFormImage& FirstImage() { return *Doc().ListOf<CFormImage>().Objects().front(); }
    CFormBox& FirstBox() { return *Doc().ListOf<CFormBox>().Objects().front(); }

    CDravikView view_;
};

using CommandTableFixture = ObjectCommandTable;
// A row that watches two fields packs them into one number. 1060 is orientation 1 times 1000 plus
// a frame width of 60, the old height of the 80 by 60 frame. In the flip rows the tens digit is
// the horizontal flip and the units digit the vertical one.
const CommandRow kObjectCommandRows[] = {
        {"Rotate 90 turns an image and swaps its frame",
         [](CommandTableFixture& t) { t.Select(t.Image(), KindImage); }, ID_TOOLS_ROTATE90,
         [](CommandTableFixture& t) { return static_cast<int>(t.FirstImage().orientation) * 1000 + t.FirstImage().frameWidth; },
         1060, true},
        {"Rotate 270 turns an image back by a quarter",
         [](CommandTableFixture& t) { t.Select(t.Image(), KindImage); }, ID_TOOLS_ROTATE270,
         [](CommandTableFixture& t) { return static_cast<int>(t.FirstImage().orientation); }, 3, true},
        {"Flip Horizontal mirrors an image", [](CommandTableFixture& t) { t.Select(t.Image(), KindImage); },
         ID_TOOLS_FLIPHORIZONTAL, [](CommandTableFixture& t) { return t.FirstImage().mirrored * 10 + t.FirstImage().flippedVertical; },
         10, true},
        {"Flip Vertical turns an image upside down", [](CommandTableFixture& t) { t.Select(t.Image(), KindImage); },
         ID_TOOLS_FLIPVERTICAL, [](CommandTableFixture& t) { return t.FirstImage().mirrored * 10 + t.FirstImage().flippedVertical; },
         1, true},
        {"Tie Object puts a text into the box under it at the centre",
         [](CommandTableFixture& t) {
             // The box covers x 100 to 500 and y 100 to 300; the text covers 120 to 220 and 130 to
             // 170, wholly inside. The result 14 is frame kind 1 and position 4, the centre.
             t.Box(100);
             t.Select(t.Text(120, 130), KindText);
         },
         ID_FORMAT_TIEOBJECT, [](CommandTableFixture& t) { return t.FirstText().frameKind * 10 + t.FirstText().value79; }, 14, true},
        {"Tie Object leaves a text outside every box alone",
         [](CommandTableFixture& t) {
             // At (1500, 1500) the text is far from the only box, so it stays unattached, and the
             // command must not mark the form as modified.
             t.Box(100);
             t.Select(t.Text(1500, 1500), KindText);
         },
         ID_FORMAT_TIEOBJECT, [](CommandTableFixture& t) { return t.FirstText().frameKind; }, 0, false},
        {"Bring to Front gives the box the next number",
         [](CommandTableFixture& t) {
             t.Box(100, 2);
             t.Box(700, 5);
             // Set by hand to one above the highest order in use, 5. The command gives this number
             // to the box of order 2 without touching the other.
             t.Form().NextDrawingOrder = 6;
             t.Select(t.FirstBox(), KindBox);
         },
         ID_FORMAT_ORDER_FRONT, [](CommandTableFixture& t) { return static_cast<int>(t.FirstBox().drawingOrder); }, 6, true},
        {"Send Backwards from 0 puts the box behind everything",
         [](CommandTableFixture& t) {
             // One step back from 0 has to give a negative order rather than stop at 0.
             t.Box(100, 0);
             t.Form().NextDrawingOrder = 3;
             t.Select(t.FirstBox(), KindBox);
         },
         ID_FORMAT_ORDER_BACKWARD, [](CommandTableFixture& t) { return static_cast<int>(t.FirstBox().drawingOrder); }, -1, true},
        {"Delete removes the selected box",
         [](CommandTableFixture& t) {
             // The row reads a count instead of a field: once the box is gone, asking for the
             // first box would read an empty list.
             t.Box(100);
             t.Select(t.FirstBox(), KindBox);
         },
         ID_EDIT_DELETE_OBJECT, [](CommandTableFixture& t) { return t.Form().ListOf<CFormBox>().GetCount(); }, 0, true},
};

TEST_P(ObjectCommandTable, ChangesItsFieldsAndUndoGivesThemBack)
{
    const CommandRow& row = GetParam();
    row.setUp(*this);
    // Read after the set-up and before the command; Undo must bring back exactly this value.
    const int before = row.fields(*this);
    // Building the form may have marked the document, so the flag is cleared to show the effect of
    // the command alone.
    Doc().SetModifiedFlag(false);
    view_.OnCmdMsg(row.command, 0, nullptr);
    EXPECT_EQ(row.fields(*this), row.after);
    EXPECT_EQ(Doc().IsModified(), row.undoable);
    if (row.undoable) {
        view_.undo.OnEditUndo();
        // Reads through the document again instead of a kept pointer, so the Delete row passes
        // when a box is back, whichever object it is.
        EXPECT_EQ(row.fields(*this), before) << "after Undo";
    }
}

// Test names may hold only letters, digits and underscores, so the descriptive row names with
// their spaces cannot be used.
INSTANTIATE_TEST_SUITE_P(Rows, ObjectCommandTable, ::testing::ValuesIn(kObjectCommandRows),
                         [](const ::testing::TestParamInfo<CommandRow>& info) { return std::to_string(info.index); });

}  // namespace
