// The ordering commands as rows of selection before, command, numbers
// after; Delete of locked objects; the snap switches.

#include <gtest/gtest.h>

#include <vector>

#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/ModelFixture.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// The tests set drawing numbers by hand, send a command through OnCmdMsg or ask for its state
// through Enabled, and read the numbers back. Numbers run from 0 upwards, -1 stands for behind the
// numbered objects, and NextDrawingOrder is the number an object brought to the front takes.
class DrawingOrder : public ModelFixture {
protected:
    DrawingOrder()
    {
        view_.SetDocument(&Doc());
        // Snapshots seconds apart do not fold into one another.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }

    CFormBox& BoxNumbered(int16_t order)
    {
        // The number is written over whatever AddNewBox gave, so a test sets NextDrawingOrder
        // itself after making its boxes.
        CFormBox* box = Doc().AddNewBox(0);
        box->drawingOrder = order;
        return *box;
    }
    void Group(std::initializer_list<CFormBox*> boxes)
    {
        // Delete looks at the group only in Selection mode, so the mode is set along with the
        // members.
        view_.editMode = EditMode::Selection;
        Doc().GroupMembers[0].RemoveAll();
        for (CFormBox* box : boxes)
            Doc().GroupMembers[0].Add({box, KindBox});
    }
    void Select(CFormBox& box)
    {
        view_.selectedObject = &box;
        view_.selectedKind = KindBox;
    }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state.IsEnabled();
    }

    CDravikView view_;
};

struct OrderRow {
    const char* name;
    UINT command;
    std::vector<int16_t> before;  // the targets' numbers
    int16_t next;
    std::vector<int16_t> after;
    int16_t nextAfter;
    bool modified;
};

TEST_F(DrawingOrder, CommandsRenumberTheTargets)
{
    // In the first row 5 is one below the next number, so it is already in front and keeps its
    // number; 2 takes 6 and the next becomes 7. Stepping forward raises the next number only on
    // reaching it: 2 to 3 makes it 4, while -1 to 0 leaves it at 3. The last row changes no number
    // yet marks the document modified, unlike the second.
    const OrderRow rows[] = {
        {"front, 2 and 5 of 6", ID_FORMAT_ORDER_FRONT, {2, 5}, 6, {6, 5}, 7, true},
        {"front, already highest", ID_FORMAT_ORDER_FRONT, {5}, 6, {5}, 6, false},
        {"front from behind", ID_FORMAT_ORDER_FRONT, {-1}, 3, {3}, 4, true},
        {"forward past the next number", ID_FORMAT_ORDER_FORWARD, {2}, 3, {3}, 4, true},
        {"forward from behind", ID_FORMAT_ORDER_FORWARD, {-1}, 3, {0}, 3, true},
        {"backwards to behind", ID_FORMAT_ORDER_BACKWARD, {0}, 3, {-1}, 3, true},
        {"backwards stays behind", ID_FORMAT_ORDER_BACKWARD, {-1}, 3, {-1}, 3, true},
    };
    for (const OrderRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the boxes of the row before off the list, so that the numbers in play are this
        // row's alone.
        Doc().ListOf<CFormBox>().DetachAll();
        std::vector<CFormBox*> boxes;
        for (const int16_t n : row.before)
            boxes.push_back(&BoxNumbered(n));
        Doc().GroupMembers[0].RemoveAll();
        if (boxes.size() > 1) {
            view_.editMode = EditMode::Selection;
            for (CFormBox* box : boxes)
                Doc().GroupMembers[0].Add({box, KindBox});
        } else {
            // The group is empty by now, which leaves the selected box as the only target even if
            // an earlier row left the view in Selection mode.
            Select(*boxes[0]);
        }
        Doc().NextDrawingOrder = row.next;
        // Cleared after the set-up, so that the flag tells what the command alone did.
        Doc().SetModifiedFlag(false);
        const int16_t undoBefore = Doc().UndoLevel;
        view_.OnCmdMsg(row.command, 0, nullptr);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->drawingOrder, row.after[i]) << i;
        EXPECT_EQ(Doc().NextDrawingOrder, row.nextAfter);
        EXPECT_EQ(Doc().IsModified(), row.modified);
        // Every order change can be undone.
        EXPECT_NE(Doc().UndoLevel, undoBefore);
    }
}

TEST_F(DrawingOrder, SendToBackCompactsTheNumbers)
{
    CFormBox& a = BoxNumbered(0);
    CFormBox& b = BoxNumbered(1);
    CFormBox& c = BoxNumbered(2);
    Doc().NextDrawingOrder = 3;
    // With b sent behind, c moves from 2 to 1 to close the gap and the next number drops from 3 to
    // 2. Stepping a single box from 0 back to -1, in the table above, leaves the next number at 3
    // instead.
    Select(b);
    const int16_t undoBefore = Doc().UndoLevel;
    view_.OnCmdMsg(ID_FORMAT_ORDER_BACK, 0, nullptr);
    EXPECT_EQ(b.drawingOrder, -1);
    EXPECT_EQ(a.drawingOrder, 0);
    EXPECT_EQ(c.drawingOrder, 1);
    EXPECT_EQ(Doc().NextDrawingOrder, 2);
    EXPECT_NE(Doc().UndoLevel, undoBefore);
}

TEST_F(DrawingOrder, UpdateHandlersLookAtTheSelectedNumber)
{
    CFormBox& box = BoxNumbered(4);
    Doc().NextDrawingOrder = 5;
    Select(box);
    EXPECT_FALSE(Enabled(ID_FORMAT_ORDER_FRONT));
    EXPECT_TRUE(Enabled(ID_FORMAT_ORDER_BACK));
    // The number is changed without selecting again, so the handlers have to read it from the
    // object at each update.
    box.drawingOrder = -1;
    EXPECT_TRUE(Enabled(ID_FORMAT_ORDER_FORWARD));
    EXPECT_FALSE(Enabled(ID_FORMAT_ORDER_BACKWARD));
    // A different id from ID_FORMAT_ORDER_FORWARD above: it is enabled with this box selected and
    // disabled with nothing selected.
    EXPECT_TRUE(Enabled(ID_FORMAT_ORDERFORWARD));
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    EXPECT_FALSE(Enabled(ID_FORMAT_ORDERFORWARD));
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE_OBJECT));
}

TEST_F(DrawingOrder, KindsWithoutANumberHaveTheOrderingGreyed)
{
    CFormText* text = Doc().AddNewText(0);
    CFormDataBox* data = Doc().AddNewDataBox(0);
    CFormImage* image = Doc().AddNewImage(0);
    Doc().NextDrawingOrder = 3;
    const struct {
        CObject* object;
        int kind;
    } rows[] = {{text, KindText}, {data, KindDataBox}, {image, KindImage}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        view_.selectedObject = row.object;
        view_.selectedKind = row.kind;
        for (const UINT id : {ID_FORMAT_ORDER_FRONT, ID_FORMAT_ORDER_FORWARD, ID_FORMAT_ORDER_BACK,
                              ID_FORMAT_ORDER_BACKWARD, ID_FORMAT_ORDERFORWARD, ID_FORMAT_ORDERBACKWARD})
            EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(DrawingOrder, DeleteIsEnabledByTheGroupOnlyInSelectionMode)
{
    CFormBox& first = BoxNumbered(0);
    CFormBox& second = BoxNumbered(1);
    Group({&first, &second});
    struct Row {
        EditMode editMode;
        bool selected;
        bool enabled;
    };
    // The group holds the same two boxes in each row, so the mode and the selection alone decide.
    // A selected object enables Delete with a tool armed too; the group does not.
    for (const Row& row : {Row{EditMode::Selection, false, true}, Row{EditMode::ToolArmed, false, false},
                           Row{EditMode::MoveDrag, false, false}, Row{EditMode::ToolArmed, true, true}}) {
        view_.editMode = row.editMode;
        view_.selectedObject = row.selected ? &first : nullptr;
        view_.selectedKind = row.selected ? KindBox : KindNone;
        EXPECT_EQ(Enabled(ID_EDIT_DELETE_OBJECT), row.enabled) << "edit mode " << static_cast<int>(row.editMode);
    }
}

TEST_F(DrawingOrder, DeleteKeepsLockedMembersAndSaysSo)
{
    CFormBox& kept = BoxNumbered(0);
    CFormBox& gone = BoxNumbered(1);
    kept.locked = 1;
    Group({&kept, &gone});
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE_OBJECT));
    view_.OnCmdMsg(ID_EDIT_DELETE_OBJECT, 0, nullptr);
    const std::vector<CFormBox*> left = Doc().ListOf<CFormBox>().Objects();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], &kept);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_NE(host_.shown[0].text.find(u"locked items were not deleted"), CString::npos);
}

TEST_F(DrawingOrder, DeleteRemovesTheMarkedPathPointsAndOpensAShortPath)
{
    CFormPath* path = Doc().AddNewPath(0);
    for (int i = 0; i < 4; ++i)
        path->points.push_back({At(i * 10000), At((i % 2) * 10000)});
    path->closed = 1;
    view_.selectedObject = path;
    view_.selectedKind = KindPath;
    // These are indexes into points as they stand before the deletion. Points 0 and 2 remain, with
    // x 0 and 20000; removing 1 and then using 3 unadjusted would run past the three points left.
    // Two points enclose no area, so the path is opened, but it stays in the document.
    view_.highlightedHandles = {1, 3};
    view_.OnCmdMsg(ID_EDIT_DELETE_OBJECT, 0, nullptr);
    ASSERT_EQ(path->points.size(), 2u);
    EXPECT_EQ(path->points[1].x.value, 20000);
    EXPECT_EQ(path->closed, 0);
    EXPECT_TRUE(view_.highlightedHandles.empty());
    EXPECT_EQ(Doc().ListOf<CFormPath>().Objects().size(), 1u);
}

TEST_F(DrawingOrder, SnapSwitches)
{
    uint32_t& word = frame_.m_Preferences.OptionWords[0];
    // Clears bit 0 and the two-bit fields at bits 2 and 4, and leaves bit 1 as it was. Switching
    // the mouse snap on gives 1 + (3 << 2) = 0xD; switching it off clears bit 0 alone, so the mode
    // stays as 0xC.
    word &= ~0x3Du;
    view_.OnCmdMsg(ID_MOUSE_SNAP, 0, nullptr);
    EXPECT_EQ(word & 0xDu, 0xDu);  // on, grid snap mode 3
    view_.OnCmdMsg(ID_MOUSE_SNAP, 0, nullptr);
    EXPECT_EQ(word & 0xDu, 0xCu);
    // The field at bit 4 starts at 1, not 3: the first command raises it to 3 and the next one
    // takes it to 0.
    word = (word & ~0x30u) | 0x10u;
    view_.OnCmdMsg(ID_KEYBOARD_SNAP, 0, nullptr);
    EXPECT_EQ(word & 0x30u, 0x30u);
    view_.OnCmdMsg(ID_KEYBOARD_SNAP, 0, nullptr);
    EXPECT_EQ(word & 0x30u, 0u);
}

TEST_F(DrawingOrder, DeletingABackgroundPictureAsksAndKeepsOneSharedByAnotherForm)
{
    CVplJob job;
    JobSet set;
    for (int i = 0; i < 2; ++i) {
        _form_record form;
        form.name = i == 0 ? u"front.dtd" : u"other.dtd";
        form.secondName = i == 0 ? u"back.pdf" : u"unrelated.pdf";
        set.forms.push_back(form);
    }
    job.jobSets.push_back(set);
    JobWindowState& window = frame_.m_JobWindow;
    window.job = &job;
    struct Case {
        const char* name;
        int answer;
        const char16_t* otherBackground;
        bool removed;
    };
    // In the last row the other form's name differs in case and has no folder, yet counts as the
    // same picture, so it stays in the window's list. The selection is cleared after Yes in both
    // rows and kept after No.
    const Case cases[] = {
        {"No keeps it", IDNO, u"unrelated.pdf", false},
        {"Yes removes it", IDYES, u"unrelated.pdf", true},
        {"Yes keeps one another form shows", IDYES, u"BACK.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.jobSets[0].forms[1].secondName = c.otherBackground;
        auto image = std::make_shared<CFormImage>();
        image->fileName = u"/forms/back.pdf";
        image->inBackground = 1;
        window.backgroundImages = {image};
        view_.selectedObject = image.get();
        view_.selectedKind = KindImage;
        view_.mouseTracking.templateItemSelected = true;
        host_.shown.clear();
        host_.answers = {{c.answer, false, false}};
        view_.OnCmdMsg(ID_EDIT_DELETE_OBJECT, 0, nullptr);
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0].text, u"Delete Background Image 'back.pdf'?");
        EXPECT_EQ(window.backgroundImages.empty(), c.removed);
        EXPECT_EQ(view_.selectedObject == nullptr, c.answer == IDYES);
        EXPECT_FALSE(view_.mouseTracking.templateItemSelected);
    }
    // The window outlives the local job, so its pointer is taken back before the job goes out of
    // scope.
    window.backgroundImages.clear();
    window.job = nullptr;
}

}  // namespace
