// The end of an edit: the bounds step and its results, the flat box that
// becomes a line, and deleting objects singly and as a group.

#include <gtest/gtest.h>

#include "model/MeasurementValues.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/TextRecordDefaults.h"
#include "model/CFormGroup.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"

namespace {

value_unit FinishDots(int32_t dots) { return At(dots * 1000); }

// The tests place objects in dots on a page of 3000 by 3000 and call the steps that end an edit
// directly, without mouse messages. dc_ is prepared once, after the document is set, and shared by
// the steps that need a device context.
class EditFinish : public ModelFixture {
protected:
    EditFinish()
    {
        Doc().PageSetup.pageWidth = FinishDots(3000);
        Doc().PageSetup.pageHeight = FinishDots(3000);
        view_.SetDocument(&Doc());
        view_.OnPrepareDC(dc_);
    }

    CFormBox* Box(int x, int y, int w, int h)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = FinishDots(x);
        box->y = FinishDots(y);
        box->width = FinishDots(w);
        box->height = FinishDots(h);
        box->borderWidth = 2;
        box->CalcBounds(Doc());
        return box;
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }

    CDravikView view_;
    CDC dc_;
};

TEST_F(EditFinish, TheBoundsStepReportsWhatTheReleaseHandlerActsOn)
{
    struct Case {
        int w, h;
        int expected;
    };
    // A side of 3 dots is too short for a box with a pen of 2: one short side gives 2, two give 1
    // and none gives 0. In the last case the left edge is 100 less half the pen, 99.
    for (const Case& c : {Case{200, 3, 2}, Case{3, 200, 2}, Case{3, 3, 1}, Case{200, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        CFormBox* box = Box(100, 100, c.w, c.h);
        // Starts out empty, so the zero width checked below means that no display rectangle was
        // filled in.
        RECT rect{1, 1, 1, 1};
        EXPECT_EQ(view_.editFinish.NormalizeEditedObject(dc_, Doc(), box, rect, KindBox, true), c.expected);
        if (c.expected == 0)
            EXPECT_EQ(rect.left, 99);  // the display rectangle, widened by half the pen
        else
            EXPECT_EQ(rect.right - rect.left, 0);
    }

    CFormText* text = Doc().AddNewText(0);
    // The text would end at 2900 + 300 = 3200, past the page's 3000 dots, which is result 3. A
    // null object gives 0, the same as a box that is large enough.
    text->x = FinishDots(2900);
    text->y = FinishDots(100);
    text->measuredWidth = 300;
    text->measuredHeight = 50;
    text->CalcBounds(Doc());
    RECT rect{};
    EXPECT_EQ(view_.editFinish.NormalizeEditedObject(dc_, Doc(), text, rect, KindText, true), 3);
    EXPECT_EQ(view_.editFinish.NormalizeEditedObject(dc_, Doc(), nullptr, rect, KindText, true), 0);
}

// The bounds step of the group selection builds the group again from what
// lies inside the marquee.
TEST_F(EditFinish, TheGroupIsWhatLiesInsideTheMarquee)
{
    CFormBox* inside = Box(100, 100, 200, 100);
    CFormBox* outside = Box(1000, 1000, 200, 100);
    inside->displayRect = {100, 100, 300, 200};
    outside->displayRect = {1000, 1000, 1200, 1100};
    Doc().GroupMembers[0].Add({outside, KindBox});
    CFormGroup* group = Doc().GetFormGroup();
    ASSERT_NE(group, nullptr);
    // With its sides put in order the marquee spans 50 to 400 across and 50 to 300 down. That
    // holds the first box, 100 to 300 by 100 to 200, so it joins the group; the second, a member
    // until now, lies outside and drops out.
    group->framedArea = {400, 300, 50, 50};  // drawn from its bottom-right corner
    RECT rect{};
    EXPECT_EQ(view_.editFinish.NormalizeEditedObject(dc_, Doc(), group, rect, KindNone, true), 0);
    EXPECT_EQ(group->framedArea.left, 50);
    ASSERT_EQ(Doc().GroupMembers[0].GetSize(), 1);
    EXPECT_EQ(Doc().GroupMembers[0][0].object, inside);
}

// A flat box becomes a line along its long side, at its top or left edge.
TEST_F(EditFinish, AFlatBoxBecomesALineOnItsEdge)
{
    // The 3 dots of height are dropped: both ends lie at y 150, and x runs from 100 to 100 + 200 =
    // 300. The line takes its width from the box's border, 2.
    CFormBox* wide = Box(100, 150, 200, 3);
    CFormLine* across = view_.editFinish.ConvertBoxToLine(Doc(), dc_, wide);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->orientation, CFormLine::Horizontal);
    EXPECT_EQ(Dots(across->x1), 100);
    EXPECT_EQ(Dots(across->x2), 300);
    EXPECT_EQ(Dots(across->y1), 150);
    EXPECT_EQ(Dots(across->y2), 150);
    EXPECT_EQ(across->width, 2);

    // Upright, the same rule keeps x at 400 and ends y at 150 + 200 = 350.
    CFormBox* tall = Box(400, 150, 3, 200);
    CFormLine* down = view_.editFinish.ConvertBoxToLine(Doc(), dc_, tall);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->orientation, CFormLine::Vertical);
    EXPECT_EQ(Dots(down->x2), 400);
    EXPECT_EQ(Dots(down->y2), 350);
    EXPECT_EQ(Doc().ListOf<CFormLine>().GetCount(), 2);
}

// A data box becomes a selected text of the same contents with numbers of its
// own; one that measures to nothing leaves no text behind.
TEST_F(EditFinish, ADataBoxBecomesASelectedStaticText)
{
    // Needed before the conversions: the runs name font 1, and a text is kept only if it measures
    // to something.
    GiveDocumentMeasuredFont(Doc());
    const auto box = [this](const char16_t* content) {
        CFormDataBox* b = Doc().AddNewDataBox(0);
        text_data_record run;
        InitTextDataRecord(run, content);
        run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
        run.fontNumber = 1;
        b->runs.Add(run);
        b->x = FinishDots(200);
        b->y = FinishDots(300);
        return b;
    };
    CFormDataBox* full = box(u"Hello");
    ASSERT_EQ(ConvertDataBoxToText(view_, Doc(), dc_, full), 1);
    ASSERT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u);
    CFormText* text = Doc().ListOf<CFormText>().Objects().front();
    EXPECT_EQ(view_.selectedKind, KindText);
    EXPECT_EQ(view_.selectedObject, text);
    ASSERT_EQ(text->runs.GetSize(), 1);
    EXPECT_EQ(text->runs[0].text, u"Hello");
    EXPECT_EQ(Dots(text->x), 200);
    EXPECT_GT(text->measuredWidth, 0);
    // The data box is read after its conversion, so the conversion must leave the object alive.
    EXPECT_NE(text->objectNumber, full->objectNumber);
    EXPECT_EQ(text->displayRect.left, 200);

    // Reset by hand, since the first conversion selected its text; otherwise the check after the
    // empty box could not tell whether the selection was touched.
    view_.selectedKind = KindNone;
    EXPECT_EQ(ConvertDataBoxToText(view_, Doc(), dc_, box(u"")), 0);
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u);
    EXPECT_EQ(view_.selectedKind, KindNone);
    EXPECT_EQ(ConvertDataBoxToText(view_, Doc(), dc_, nullptr), 0);
}

TEST_F(EditFinish, ALockedObjectStaysAndReportsItsLock)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->locked = 1;
    view_.selectedKind = KindLine;
    view_.selectedObject = line;
    // Nonzero reports the lock, and the selection must survive because the line does.
    EXPECT_NE(view_.editFinish.DeleteObjectOfKind(Doc(), line, KindLine, true, 1, true), 0);
    EXPECT_TRUE(Doc().ListOf<CFormLine>().Contains(line));
    EXPECT_EQ(view_.selectedObject, line);
}

TEST_F(EditFinish, DeletingClearsTheSelectionAndClosesUpTheDrawingOrder)
{
    CFormBox* back = Box(100, 100, 50, 50);
    CFormBox* middle = Box(200, 100, 50, 50);
    CFormBox* front = Box(300, 100, 50, 50);
    // The gaps are wide on purpose: closing up means counting again from 0 in the same order, so
    // 300 becomes 1 and not 299, and the next number is 2.
    back->drawingOrder = 0;
    middle->drawingOrder = 5;
    front->drawingOrder = 300;
    view_.selectedKind = KindBox;
    view_.selectedObject = middle;
    // The view now names this box through two pointers. Both must be cleared, or one would go on
    // pointing at an object no longer in the document.
    view_.trackedObject = middle;

    EXPECT_EQ(view_.editFinish.DeleteObjectOfKind(Doc(), middle, KindBox, true, 1, true), 0);

    EXPECT_FALSE(Doc().ListOf<CFormBox>().Contains(middle));
    EXPECT_EQ(view_.selectedKind, KindNone);
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.trackedObject, nullptr);
    EXPECT_EQ(back->drawingOrder, 0);
    EXPECT_EQ(front->drawingOrder, 1);
    EXPECT_EQ(Doc().NextDrawingOrder, 2);
    // Kinds that nothing deletes are left alone.
    EXPECT_EQ(view_.editFinish.DeleteObjectOfKind(Doc(), Doc().AddNewLogo(0), KindLogo, false, 0, false), 0);
    // The 0 returned above is the same as for a deletion, so only the list tells that the logo
    // stayed.
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1);
}

TEST_F(EditFinish, AGroupGoesExceptItsLockedMembers)
{
    CFormBox* box = Box(100, 100, 50, 50);
    CFormBox* locked = Box(200, 100, 50, 50);
    locked->locked = 1;
    CFormLine* line = Doc().AddNewLine(0);
    // Two kinds are mixed, so each member has to be taken from the list of its own kind.
    for (const s_FormGroupElements& m : {s_FormGroupElements{box, KindBox}, s_FormGroupElements{locked, KindBox},
                                         s_FormGroupElements{line, KindLine}})
        Doc().GroupMembers[0].Add(m);

    EXPECT_NE(view_.editFinish.DeleteGroupObjects(Doc()), 0);

    EXPECT_FALSE(Doc().ListOf<CFormBox>().Contains(box));
    EXPECT_FALSE(Doc().ListOf<CFormLine>().Contains(line));
    EXPECT_TRUE(Doc().ListOf<CFormBox>().Contains(locked));
    // The group is emptied outright, although the locked box survives in the document; the nonzero
    // result tells that something was kept.
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
}

TEST_F(EditFinish, AttachmentTestsByKind)
{
    CFormText* text = Doc().AddNewText(0);
    CFormDataBox* data = Doc().AddNewDataBox(0);
    CFormImage* image = Doc().AddNewImage(0);
    EXPECT_FALSE(IsObjectAttached(KindText, text));
    // Texts and data boxes are attached through frameKind, images through placement. Both 1 and 3
    // count as attached in frameKind, and a plain box tests as not attached.
    text->frameKind = 1;
    data->frameKind = 3;
    image->placement = 1;
    EXPECT_TRUE(IsObjectAttached(KindText, text));
    EXPECT_TRUE(IsObjectAttached(KindDataBox, data));
    EXPECT_TRUE(IsObjectAttached(KindImage, image));
    EXPECT_FALSE(IsObjectAttached(KindBox, Box(0, 0, 10, 10)));
    DetachObject(KindText, text);
    DetachObject(KindDataBox, data);
    DetachObject(KindImage, image);
    EXPECT_FALSE(IsObjectAttached(KindText, text));
    EXPECT_FALSE(IsObjectAttached(KindDataBox, data));
    EXPECT_FALSE(IsObjectAttached(KindImage, image));
}

}  // namespace
