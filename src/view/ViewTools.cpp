// The drawing tools of the design view: arming and toggling them, the
// placement tips, the crease and perforation warning, the selection
// command and the update handlers of the tool buttons.

#include "app/CMainFrame.h"
#include "conditions/ui/RuleObjectDialogs.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/FeedbackSuppression.h"
#include "workspace/Workspace.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"

namespace {

// "User Instructions Hidden": option word 3, bit 0; "Voruvod Model": word 3, bits 4-7.
constexpr uint32_t kViewToolsInstructionsHidden = 1u << 0;
// Shift for the four-bit model number, masked with 0xF after shifting: a word of 0x30 gives model
// 3.
constexpr unsigned kViewToolsModelShift = 4;
// This id and those below must match rows in ViewToolStrings.cpp; title ids supply the caption,
// the others the message.
constexpr uint32_t kViewToolsBarcodeTip = 61284;
constexpr uint32_t kViewToolsBarcodeTipTitle = 24043;
constexpr uint32_t kViewToolsConditionalTip = 61282;
constexpr uint32_t kViewToolsConditionalTipTitle = 24044;
constexpr uint32_t kViewToolsCreaseTitle = 24045;
constexpr uint32_t kViewToolsCrease = 61300;
constexpr uint32_t kViewToolsPerforationWide = 61301;
constexpr uint32_t kViewToolsPerforationNarrow = 61302;
constexpr uint32_t kViewToolsInvalidCrease = 15583;
// Tips and warnings close by themselves after these times.
constexpr unsigned kViewToolsTipMilliseconds = 4000;
constexpr unsigned kViewToolsWarningMilliseconds = 3000;
constexpr char16_t kViewToolsHideText[] = u"Don't show this again";

// Returns null without a workspace, so each caller tests the result before using it.
Preferences_record* ViewToolsPreferences()
{
    Workspace* workspace = GetWorkspace();
    return workspace ? &workspace->m_Preferences : nullptr;
}

// Without preferences the instructions count as not hidden.
bool ViewToolsInstructionsHidden()
{
    const Preferences_record* prefs = ViewToolsPreferences();
    return prefs && (prefs->OptionWords[3] & kViewToolsInstructionsHidden);
}

// A tip or warning with the box that hides them all; the answer's button.
int ViewToolsShowInstruction(uint32_t text, uint32_t title, platform::MessageIcon icon, bool withCancel,
                             unsigned milliseconds)
{
    platform::MessageBoxRequest request;
    request.text = platform::LoadString(text);
    request.caption = platform::LoadString(title);
    request.icon = icon;
    request.buttons = platform::ButtonsOfStyle(withCancel ? MB_OKCANCEL : MB_OK);
    request.checkBoxText = CString(kViewToolsHideText);
    request.autoCloseMilliseconds = milliseconds;
    const platform::MessageBoxAnswer answer = platform::ShowMessageBox(request);
    // The tick is stored whichever button closed the box, so even a cancelled tip can hide the
    // later ones. Without a workspace it is lost.
    if (answer.checked) {
        if (Preferences_record* prefs = ViewToolsPreferences())
            prefs->OptionWords[3] |= kViewToolsInstructionsHidden;
    }
    return answer.button;
}

// True means the caller may go on placing. That includes hidden tips, which answer true without
// showing a box; only an explicit Cancel gives false.
bool ViewToolsShowTip(uint32_t text, uint32_t title)
{
    if (ViewToolsInstructionsHidden())
        return true;
    // A tip that closes by itself leaves the tool armed.
    return ViewToolsShowInstruction(text, title, platform::MessageIcon::Information, true,
                                    kViewToolsTipMilliseconds) != IDCANCEL;
}

bool ViewToolsHasDataSource(CDravikDoc& doc)
{
    // The data file's name is the form's whole data source.
    return !doc.DataState.dataFileName.empty();
}

}  // namespace

bool ViewTools::ShowBarcodePlacementTip()
{
    return ViewToolsShowTip(kViewToolsBarcodeTip, kViewToolsBarcodeTipTitle);
}

// ViewToolsArmConditional disarms the tool again when this returns false.
bool ViewTools::ShowConditionalPlacementTip()
{
    return ViewToolsShowTip(kViewToolsConditionalTip, kViewToolsConditionalTipTitle);
}

// The beep comes before the test for hidden instructions, so a refused placement is still heard
// when the box is switched off. The box has only an OK button and its answer is not used.
void ViewTools::ShowCreasePlacementWarning(int which)
{
    platform::MessageBeep(platform::BeepKind::Information);
    if (ViewToolsInstructionsHidden())
        return;
    // Stays in use for a value of which other than 0 (crease) and 1 (perforation).
    uint32_t text = kViewToolsInvalidCrease;
    if (which == 0) {
        text = kViewToolsCrease;
    } else if (which == 1) {
        const Preferences_record* prefs = ViewToolsPreferences();
        // Models 1 and 3 get the text with the .79" edge distance, all others the .39" one. A word
        // of 0x10 gives model 1 and so text 61301; missing preferences count as model 0.
        const uint32_t model = prefs ? (prefs->OptionWords[3] >> kViewToolsModelShift) & 0xF : 0;
        text = (model == 1 || model == 3) ? kViewToolsPerforationWide : kViewToolsPerforationNarrow;
    }
    ViewToolsShowInstruction(text, kViewToolsCreaseTitle, platform::MessageIcon::Stop, false,
                             kViewToolsWarningMilliseconds);
}

// Changes only the modes and, if a tool was armed, the cursor. The selection and the mouse
// tracking values stay, unlike in ArmTool, which resets them.
void ViewTools::ReturnToSelectTool()
{
    if (view_.editMode == EditMode::ToolArmed)
        view_.cursors.UpdateCursor();
    view_.editMode = EditMode::Selection;
    view_.toolMode = KindNone;
}

// Both modes are set before the reset, because ResetToolState ends with a cursor update that
// should see the new tool. Arming also drops the present selection.
void ViewTools::ArmTool(int tool)
{
    view_.toolMode = tool;
    view_.editMode = EditMode::ToolArmed;
    ResetToolState();
}

void ViewTools::ToggleTool(int tool)
{
    // Both must match: the tool number alone does not prove that the tool is still armed.
    if (view_.toolMode == tool && view_.editMode == EditMode::ToolArmed)
        ReturnToSelectTool();
    else
        ArmTool(tool);
}

// Takes the same steps as ArmTool and does not toggle, so a repeated call starts the placement
// afresh.
void ViewTools::BeginDataBoxPlacement()
{
    view_.toolMode = kToolDataField;
    view_.editMode = EditMode::ToolArmed;
    ResetToolState();
}

// A conditional tool that was armed already, or whose tip was cancelled,
// goes back to the selection (without a cursor change).
static void ViewToolsArmConditional(CDravikView& view, int tool, bool toggle)
{
    if (toggle && view.toolMode == tool) {
        view.toolMode = KindNone;
        view.editMode = EditMode::Selection;
        return;
    }
    // The tool is armed before its tip appears. Cancelling the tip takes back the two modes but
    // not the reset, so an object deselected by arming stays deselected.
    view.tools.ArmTool(tool);
    if (!ViewTools::ShowConditionalPlacementTip()) {
        view.toolMode = KindNone;
        view.editMode = EditMode::Selection;
    }
}

// With an image selected that already has conditions, the command edits those instead of starting
// a new placement. The kind and the pointer are tested before the cast.
void ViewTools::OnInsertConditionalImage()
{
    if (IsPictureKind(view_.selectedKind) && view_.selectedObject &&
        static_cast<CFormImage*>(view_.selectedObject)->conditions.GetSize() > 0) {
        OnEditImageConditions();
        return;
    }
    ViewToolsArmConditional(view_, kToolConditionalImage, true);
}

// Follows the same rule for data boxes: text conditions on the selected one are edited, otherwise
// the tool is toggled.
void ViewTools::OnInsertConditionalText()
{
    if (IsDataBoxKind(view_.selectedKind) && view_.selectedObject &&
        static_cast<CFormDataBox*>(view_.selectedObject)->textConditions.GetSize() > 0) {
        OnEditTextConditions();
        return;
    }
    ViewToolsArmConditional(view_, kToolConditionalText, true);
}

// Without toggling, a second call arms the tool again and offers the tip again, where
// OnInsertConditionalText would go back to the selection.
void ViewTools::OnNewConditionalText()
{
    ViewToolsArmConditional(view_, kToolConditionalText, false);
}

void ViewTools::OnNewConditionalImage()
{
    ViewToolsArmConditional(view_, kToolConditionalImage, false);
}

// The flag tells the editor whether the object was just placed. It is cleared even if nothing
// could be edited, so that a later edit of an older object is not taken for a new one.
void ViewTools::OnEditImageConditions()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && IsPictureKind(view_.selectedKind) && view_.selectedObject)
        EditRuleBasedImage(view_, *doc, *static_cast<CFormImage*>(view_.selectedObject),
                           view_.mouseTracking.newRuleObject);
    view_.mouseTracking.newRuleObject = false;
}

// Handles newRuleObject as OnEditImageConditions does; both share the one flag.
void ViewTools::OnEditTextConditions()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && IsDataBoxKind(view_.selectedKind) && view_.selectedObject)
        EditRuleBasedText(view_, *doc, *static_cast<CFormDataBox*>(view_.selectedObject),
                          view_.mouseTracking.newRuleObject);
    view_.mouseTracking.newRuleObject = false;
}

// Crease and perforation placing exclude each other, so each command sets its own flag and clears
// the other. The cursor is updated last, once both are settled.
void ViewTools::OnLocateCrease()
{
    view_.mouseTracking.creasePlacing = true;
    view_.mouseTracking.perforationPlacing = false;
    view_.cursors.UpdateCursor();
}

void ViewTools::OnLocatePerforation()
{
    view_.mouseTracking.perforationPlacing = true;
    view_.mouseTracking.creasePlacing = false;
    view_.cursors.UpdateCursor();
}

void ViewTools::OnSelectObject()
{
    // Works in two stages: with a tool armed, the first call only returns to selection mode and
    // keeps the selected object. A call in selection mode then deselects everything.
    if (view_.editMode != EditMode::Selection) {
        ReturnToSelectTool();
        return;
    }
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CDC dc;
    view_.OnPrepareDC(dc);
    // Must run while selectedObject is still set. With a group, ClearGroupSelection below deals
    // with the members instead.
    if (doc->GroupMembers[0].GetSize() == 0)
        view_.selection.RedrawSelectionFeedback(dc, *doc, view_.selectedObject, false);
    view_.highlightedHandles.clear();
    view_.selectedRepeats.clear();
    view_.trackedObject = nullptr;
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    view_.selection.ClearGroupSelection(dc, *doc, true);
    view_.InvalidateRect(nullptr, true);
}

// --- Update handlers

void ViewTools::OnUpdateDrawTool(CCmdUI& cmdUI)
{
    // The form keeps no drawing lock of its own.
    cmdUI.Enable(!view_.editingInPlace && !IsFeedbackSuppressed(view_.GetDravikDoc()) && !view_.multiUpPlacementMode);
    // Commands outside the switch leave early: they are enabled or disabled like the tools, but
    // their check mark is not touched.
    int tool = KindNone;
    switch (cmdUI.m_nID) {
    case 33519: tool = KindLine; break;
    case 33518: tool = KindBox; break;
    case 33521: tool = KindCircle; break;
    case 33520: tool = KindPath; break;
    case 33523: tool = KindText; break;
    default: return;  // the import commands check nothing
    }
    cmdUI.SetCheck(view_.toolMode == tool ? 1 : 0);
}

void ViewTools::OnUpdateConditionalTool(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The document is tested before it is dereferenced. Unlike the plain drawing tools, these also
    // need a data file name, so they stay disabled on a form without one.
    cmdUI.Enable(!view_.editingInPlace && !IsFeedbackSuppressed(view_.GetDravikDoc()) && !view_.multiUpPlacementMode &&
                 doc && ViewToolsHasDataSource(*doc));
    // Two ids stand for the image tool; any other id routed here is treated as the text tool.
    const bool image = cmdUI.m_nID == 33526 || cmdUI.m_nID == 33224;
    cmdUI.SetCheck(view_.toolMode == (image ? kToolConditionalImage : kToolConditionalText) ? 1 : 0);
}

// In-place editing does not disable this command, as it does the drawing and import commands.
void ViewTools::OnUpdateSelectCommand(CCmdUI& cmdUI)
{
    cmdUI.Enable(!IsFeedbackSuppressed(view_.GetDravikDoc()) && !view_.multiUpPlacementMode);
    cmdUI.SetCheck(view_.editMode == EditMode::Selection ? 1 : 0);
}

void ViewTools::OnUpdateImportCommand(CCmdUI& cmdUI)
{
    cmdUI.Enable(!view_.editingInPlace && !IsFeedbackSuppressed(view_.GetDravikDoc()) && !view_.multiUpPlacementMode);
}

void ViewTools::OnUpdateImportPdfData(CCmdUI& cmdUI)
{
    cmdUI.Enable(!view_.editingInPlace && !IsFeedbackSuppressed(view_.GetDravikDoc()) && !view_.multiUpPlacementMode);
    // Never checked: the form keeps no image-data file of its own.
    cmdUI.SetCheck(0);
}

// Uses the same test that makes OnInsertConditionalImage edit instead of insert: a selected
// picture with at least one condition.
void ViewTools::OnUpdateEditImageConditions(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsPictureKind(view_.selectedKind) && view_.selectedObject &&
                 static_cast<CFormImage*>(view_.selectedObject)->conditions.GetSize() > 0);
}

// The cast is reached only for a data box that is really selected, since && stops at the first
// false part.
void ViewTools::OnUpdateEditTextConditions(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsDataBoxKind(view_.selectedKind) && view_.selectedObject &&
                 static_cast<CFormDataBox*>(view_.selectedObject)->textConditions.GetSize() > 0);
}

// Clears what the previous tool or selection left behind, whichever tool comes next. Without a
// document only the deselecting is skipped; the tracking values, highlights and cursor are still
// reset.
void ViewTools::ResetToolState()
{
    if (CDravikDoc* doc = view_.GetDravikDoc()) {
        CDC dc;
        view_.OnPrepareDC(dc);
        // A group is cleared as a whole; otherwise the single object is deselected, unless a path
        // is still being drawn.
        if (doc->GroupMembers[0].GetSize() > 0) {
            view_.selection.ClearGroupSelection(dc, *doc, true);
            view_.selectedKind = KindNone;
        } else if (!view_.mouseTracking.PathInProgress(*doc)) {
            view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
        }
    }
    view_.mouseTracking.currentDiagonal = 0;
    view_.mouseTracking.currentQuadrants = 15;
    view_.mouseTracking.currentCorners = 0;
    // The handles lose their highlight; the undo ring keeps no handle state.
    view_.highlightedHandles.clear();
    view_.selectedRepeats.clear();
    // Comes last so that the cursor is chosen from the state as reset above.
    view_.cursors.UpdateCursor();
}

// The commands this part takes, added to the view's message map.
void ViewTools::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Each entry names the view's tools member and a method to run on it. Several ids may share a
    // handler: the five drawing tools share OnUpdateDrawTool and the four conditional commands
    // OnUpdateConditionalTool, which tell them apart by m_nID. A new drawing tool therefore needs
    // its entries here and also a case in that switch, or its button is never checked.
    map.Command(ID_LINEDRAW, &CDravikView::tools, &ViewTools::OnLineDraw)
        .Command(ID_BOXDRAW, &CDravikView::tools, &ViewTools::OnBoxDraw)
        .Command(ID_CIRCLEDRAW, &CDravikView::tools, &ViewTools::OnCircleDraw)
        .Command(ID_PATHDRAW, &CDravikView::tools, &ViewTools::OnPathDraw)
        .Command(ID_TEXTDRAW, &CDravikView::tools, &ViewTools::OnTextDraw)
        .Command(ID_INSERT_CONDITIONALIMAGE, &CDravikView::tools, &ViewTools::OnInsertConditionalImage)
        .Command(ID_INSERT_CONDITIONALTEXT, &CDravikView::tools, &ViewTools::OnInsertConditionalText)
        .Command(ID_CONDITIONALTEXT_DRAW, &CDravikView::tools, &ViewTools::OnNewConditionalText)
        .Command(ID_CONDITIONALIMAGE_DRAW, &CDravikView::tools, &ViewTools::OnNewConditionalImage)
        .Command(ID_CONDITIONALTEXT_NEW, &CDravikView::tools, &ViewTools::OnNewConditionalText)
        .Command(ID_CONDITIONALIMAGE_EDIT, &CDravikView::tools, &ViewTools::OnEditImageConditions)
        .Command(ID_CONDITIONALTEXT_EDIT, &CDravikView::tools, &ViewTools::OnEditTextConditions)
        .Command(ID_LOCATE_CREASE, &CDravikView::tools, &ViewTools::OnLocateCrease)
        .Command(ID_LOCATE_PERFORATION, &CDravikView::tools, &ViewTools::OnLocatePerforation)
        .Command(ID_DRAWING_SELECT, &CDravikView::tools, &ViewTools::OnSelectObject)
        .Update(ID_LINEDRAW, &CDravikView::tools, &ViewTools::OnUpdateDrawTool)
        .Update(ID_BOXDRAW, &CDravikView::tools, &ViewTools::OnUpdateDrawTool)
        .Update(ID_CIRCLEDRAW, &CDravikView::tools, &ViewTools::OnUpdateDrawTool)
        .Update(ID_PATHDRAW, &CDravikView::tools, &ViewTools::OnUpdateDrawTool)
        .Update(ID_TEXTDRAW, &CDravikView::tools, &ViewTools::OnUpdateDrawTool)
        .Update(ID_CONDITIONALTEXT_DRAW, &CDravikView::tools, &ViewTools::OnUpdateConditionalTool)
        .Update(ID_INSERT_CONDITIONALTEXT, &CDravikView::tools, &ViewTools::OnUpdateConditionalTool)
        .Update(ID_CONDITIONALIMAGE_DRAW, &CDravikView::tools, &ViewTools::OnUpdateConditionalTool)
        .Update(ID_INSERT_CONDITIONALIMAGE, &CDravikView::tools, &ViewTools::OnUpdateConditionalTool)
        .Update(ID_EDIT_SELECTALL, &CDravikView::tools, &ViewTools::OnUpdateSelectCommand)
        .Update(ID_SELECT, &CDravikView::tools, &ViewTools::OnUpdateSelectCommand)
        .Update(ID_IMPORT_IMAGE, &CDravikView::tools, &ViewTools::OnUpdateImportCommand)
        .Update(ID_IMAGE_IMPORT_NEW, &CDravikView::tools, &ViewTools::OnUpdateImportCommand)
        .Update(ID_IMAGE_IMPORT_BACKGROUND, &CDravikView::tools, &ViewTools::OnUpdateImportCommand)
        .Update(ID_IMPORT_TEXT, &CDravikView::tools, &ViewTools::OnUpdateImportCommand)
        .Update(ID_IMPORT_DATA, &CDravikView::tools, &ViewTools::OnUpdateImportCommand)
        .Update(ID_IMPORT_PDFDATA, &CDravikView::tools, &ViewTools::OnUpdateImportPdfData)
        .Update(ID_CONDITIONALIMAGE_EDIT, &CDravikView::tools, &ViewTools::OnUpdateEditImageConditions)
        .Update(ID_CONDITIONALTEXT_EDIT, &CDravikView::tools, &ViewTools::OnUpdateEditTextConditions);
}
