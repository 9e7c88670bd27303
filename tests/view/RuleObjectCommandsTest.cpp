// The view's side of the rule objects: a drawn conditional area opens its
// rule dialog with Add and goes again when that is cancelled; "Edit
// Data-Driven Image..." stores its texts and binds the field.

#include <gtest/gtest.h>

#include <memory>

#include "conditions/ui/CDDImageEdit.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CRuleBasedImage.h"
#include "conditions/ui/CRuleBasedText.h"
#include "model/dataTable.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Runs the view's rule-object commands with scripted dialogs. A test registers what to do in each
// dialog with ui_.OnDialog, then triggers the gesture or command, which runs the dialogs before it
// returns. PendingSteps at 0 afterwards shows that every scripted dialog really opened. The
// document has two data fields, and the tests refer to them by row number.
class RuleObjectCommands : public ModelFixture {
protected:
    RuleObjectCommands() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        view_.SetDocument(&Doc());
        Doc().PageSetup.pageWidthDots = 1000;
        Doc().PageSetup.pageHeightDots = 800;
        Doc().DesignPageSize = {1000, 800};
        // The order matters: NAME is row 0 and CITY row 1, so 2 is the first field number that
        // belongs to no field.
        for (const char* name : {"NAME", "CITY"}) {
            dataTable row;
            SetRowName(row, name);
            row.isDataField = 1;
            Doc().DataState.fields.rows.Add(row);
        }
    }

    // A conditional area drawn from (100, 100) to (300, 250), as the press
    // and the release make it.
    void DrawArea(int tool, CObject* area)
    {
        view_.toolMode = tool;
        view_.editMode = EditMode::ToolArmed;
        view_.mouseTracking.previousEditMode = EditMode::Selection;
        view_.trackedObject = area;
        view_.mouseTracking.mouseCaptured = true;
        view_.mouseTracking.lastTrackPoint = {100, 100};
        view_.mouseTracking.OnMouseMove(dc_, 0, {300, 250});
        view_.mouseTracking.OnLButtonUp(dc_, 0, {300, 250});
    }

    // Snapshots taken in quick succession fold into one step; each case here
    // stands for a step of its own.
    void KeepSnapshotsApart()
    {
        // A time stamp of 0 makes the existing snapshots look old, so the next one cannot fold
        // into them and UndoLevel has to change. Call it just before the action under test.
        for (auto& entry : Doc().Snapshots)
            entry.timeStamp = 0;
    }

    bool Enabled()
    {
        CCmdUI state(ID_EDIT_DATADRIVENIMAGE);
        state.DoUpdate(view_, true);
        return state.IsEnabled();
    }

    // Declared before session_, which holds a reference to it: the host is built first and
    // destroyed last.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_{ui_};
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CDravikView view_;
};

TEST_F(RuleObjectCommands, ADrawnAreaOpensItsRuleDialogWithAddAndACancelTakesItAway)
{
    for (const bool image : {true, false}) {
        Doc().SetModifiedFlag(false);
        // Stands for the modified state noted at the press. Cancelling has to bring the document
        // back to it, although an object was added meanwhile.
        view_.mouseTracking.rememberedModified = false;
        KeepSnapshotsApart();
        const int16_t level = Doc().UndoLevel;
        bool added = false;
        bool shown = false;
        // Both steps capture locals of this pass by reference, so they must have run before the
        // pass ends.
        ui_.OnDialog(CDataAddCond::kTemplateConditions, [&](platform::DialogDriver& d) {
            added = true;
            d.Click(IDCANCEL);
        });
        ui_.OnDialog(image ? CRuleBasedImage::IDD : CRuleBasedText::IDD, [&](platform::DialogDriver& d) {
            shown = true;
            EXPECT_NE(view_.selectedObject, nullptr) << "the new area is selected meanwhile";
            // The level differs while the dialog is open and must be back at its old value after
            // the cancel, so the step taken for the dialog is removed and not merely left unused.
            EXPECT_NE(Doc().UndoLevel, level) << "an undo step is taken for the dialog";
            d.Click(IDCANCEL);
        });
        if (image) {
            CFormImage* area = Doc().AddNewImage(0);
            area->hasConditions = 1;
            // The area starts without size at the press point; the move in DrawArea stretches it
            // to (300, 250).
            area->objectRect = {100, 100, 100, 100};
            area->displayRect = area->objectRect;
            DrawArea(ViewTools::kToolConditionalImage, area);
            // The cancel takes the area out of the document, so the test asks the list and does
            // not touch the pointer again.
            EXPECT_TRUE(Doc().ListOf<CFormImage>().IsEmpty());
        } else {
            CFormDataBox* area = Doc().AddNewDataBox(0);
            area->conditionalText = 1;
            area->placedRect = {100, 100, 100, 100};
            area->displayRect = area->placedRect;
            DrawArea(ViewTools::kToolConditionalText, area);
            EXPECT_TRUE(Doc().ListOf<CFormDataBox>().IsEmpty());
        }
        EXPECT_TRUE(shown) << image;
        EXPECT_TRUE(added) << "a new area starts with Add";
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        EXPECT_EQ(view_.selectedObject, nullptr);
        EXPECT_EQ(view_.selectedKind, KindNone);
        EXPECT_FALSE(view_.mouseTracking.newRuleObject);
        EXPECT_FALSE(Doc().IsModified()) << "the modified flag is as before the drawing";
        EXPECT_EQ(Doc().UndoLevel, level) << "the dialog's undo step is dropped";
    }
}

// Enabled for a selected data-driven image whose field number is a field's.
TEST_F(RuleObjectCommands, DataDrivenImageCommandEnablesForABoundImageOnly)
{
    CFormImage* image = Doc().AddNewImage(0);
    view_.selectedKind = KindImage;
    view_.selectedObject = image;
    struct Case {
        uint8_t dataDriven;
        uint16_t field;
        bool enabled;
    };
    // With two fields, number 1 is CITY and enables the command, while 2 is one past the end and
    // kNoDataField means unbound.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, true}, Case{1, 2, false},
                         Case{1, CFormImage::kNoDataField, false}}) {
        image->dataDriven = c.dataDriven;
        image->dataFieldIndex = c.field;
        EXPECT_EQ(Enabled(), c.enabled) << int(c.dataDriven) << " " << c.field;
    }
    // The image is still data-driven from the last case and field 0 exists, so the kind of the
    // selection is the only reason left for the command to be disabled.
    view_.selectedKind = KindBox;
    image->dataFieldIndex = 0;
    EXPECT_FALSE(Enabled());
}

// OK after a change: an undo step, both texts stored and the field bound;
// a name no field has makes the image no longer data-driven. Cancel leaves
// all as it was.
TEST_F(RuleObjectCommands, DataDrivenImageCommandStoresTextsAndBindsTheField)
{
    struct Case {
        const char16_t* name;
        const char16_t* chosenField;   // null: the field stays
        const char16_t* typedDefault;  // null: the default stays
        bool ok;
        const char16_t* storedDefault;
        uint16_t field;
        uint8_t dataDriven;
    };
    // The first case rebinds from CITY to NAME, row 0. The second keeps the name GONE, which
    // matches no field, so OK stores the default text and unbinds the image. The third cancels,
    // and its field number stays 7 even though its name matches a field.
    const Case cases[] = {{u"CITY", u"NAME", nullptr, true, u"", 0, 1},
                          {u"GONE", nullptr, u"logo.png", true, u"logo.png", CFormImage::kNoDataField, 0},
                          {u"CITY", nullptr, nullptr, false, u"", 7, 1}};
    for (const Case& c : cases) {
        CFormImage* image = Doc().AddNewImage(0);
        image->dataDriven = 1;
        // The expected field 0 marks the first case, which starts bound to row 1. The other two
        // start at 7, beyond the two rows, so the name is all the dialog has to go by.
        image->dataFieldIndex = c.field == 0 ? 1 : 7;
        // "Ann" is no field's name, so the dialog can offer CITY only by looking up the field
        // number.
        image->imageName = c.field == 0 ? u"Ann" : c.name;
        view_.selectedKind = KindImage;
        view_.selectedObject = image;
        Doc().SetModifiedFlag(false);
        const int16_t level = Doc().UndoLevel;
        ui_.OnDialog(CDDImageEdit::IDD, [&](platform::DialogDriver& d) {
            if (c.field == 0)  // bound to CITY, shown as a record's file
                EXPECT_EQ(d.Text(CDDImageEdit::kFieldList), u"CITY") << "the bound field is offered";
            if (c.chosenField)
                d.Select(CDDImageEdit::kFieldList, c.chosenField);
            if (c.typedDefault)
                d.Type(CDDImageEdit::kDefaultImageEdit, c.typedDefault).Wait(3000);
            d.Click(c.ok ? IDOK : IDCANCEL);
        });
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        KeepSnapshotsApart();
        // The command goes straight to the view without asking for its enabled state, which is why
        // the cases with field number 7 still reach the dialog.
        ASSERT_TRUE(view_.OnCmdMsg(ID_EDIT_DATADRIVENIMAGE, 0, nullptr));
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        EXPECT_EQ(image->defaultImageName, c.storedDefault);
        EXPECT_EQ(image->dataFieldIndex, c.field);
        EXPECT_EQ(image->dataDriven, c.dataDriven);
        EXPECT_EQ(Doc().IsModified(), c.ok);
        EXPECT_EQ(Doc().UndoLevel != level, c.ok) << "an undo step only for a change";
    }
}

}  // namespace
