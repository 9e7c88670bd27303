// The ribbon's Item Color and Fill Color buttons and the menus of 5th and
// 6th colour percentages: Text, Fill and Border families, each with a head
// entry, fixed percentages and the colour dialog.

#include <memory>

#include "app/CMainFrame.h"
#include "model/DocColorSlots.h"
#include "app/CDravikApp.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "colours/ui/CPersistentColorDialog.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewMouseHelpers.h"
#include "workspace/Workspace.h"

namespace {

// "Uncoated Color": option word 1, bit 20.
constexpr uint32_t kColourCommandsUncoated = 1u << 20;
// "CMYK Color Selector": off, the plain colour dialog picks RGB colours.
constexpr uint32_t kColourCommandsCmykSelector = 1u << 19;
// ApplyFamilyColour gives up on this value before it takes an undo snapshot. It has all 32 bits
// set, so black, which is 0, still counts as a real colour.
constexpr uint32_t kColourCommandsNone = 0xFFFFFFFFu;
// Indexed by the distance of a menu id from the 0% id of its range, so the order here must follow
// the order of the ids. The length is tied to the `first + 5` test in ColourCommandsRangeOf: a
// sixth percentage needs both changed.
constexpr int kColourCommandsPercents[] = {0, 25, 50, 75, 100};

// One submenu of percentages. The handlers work out family, percentage and 5th or 6th from this
// row, so a submenu added to the table needs no new branch in them.
struct ColourCommandsRange {
    UINT first;  // the 0% entry; the four after it follow
    UINT other;
    ViewSelectionFormat::ColourFamily family;
    // Selects which of the family's two stored percentages an entry sets; the other one is put to
    // 0.
    bool sixth;
};
// The 5th and 6th head entries are not listed here, because OnColourFamilyHead compares their ids
// directly. Each `first` must be followed by four consecutive command ids, or a lookup would claim
// some other command.
constexpr ColourCommandsRange kColourCommandsRanges[] = {
    {ID_BORDER_COLOR_5TH_0, ID_BORDER_COLOR_5TH_OTHER, ViewSelectionFormat::ColourFamily::Border, false},
    {ID_BORDER_COLOR_6TH_0, ID_BORDER_COLOR_6TH_OTHER, ViewSelectionFormat::ColourFamily::Border, true},
    {ID_COLORFILL_5TH_0, ID_COLORFILL_5TH_OTHER, ViewSelectionFormat::ColourFamily::Fill, false},
    {ID_COLORFILL_6TH_0, ID_COLORFILL_6TH_OTHER, ViewSelectionFormat::ColourFamily::Fill, true},
    {ID_TEXT_COLOR_5TH_0, ID_TEXT_COLOR_5TH_OTHER, ViewSelectionFormat::ColourFamily::Text, false},
    {ID_TEXT_COLOR_6TH_0, ID_TEXT_COLOR_6TH_OTHER, ViewSelectionFormat::ColourFamily::Text, true},
};

// Finds the row for a fixed percentage or for a dialog entry, and null for any other id. The
// result alone does not tell the two apart, so callers compare the id with `other` before they use
// it to compute an index.
const ColourCommandsRange* ColourCommandsRangeOf(UINT id)
{
    for (const ColourCommandsRange& range : kColourCommandsRanges)
        if ((id >= range.first && id < range.first + 5) || id == range.other)
            return &range;
    return nullptr;
}

// Gives the ribbon button whose current colour a family applies; Text takes the default branch.
UINT ColourCommandsButton(ViewSelectionFormat::ColourFamily family)
{
    switch (family) {
    case ViewSelectionFormat::ColourFamily::Border: return ID_BORDER_COLOR;
    case ViewSelectionFormat::ColourFamily::Fill: return ID_COLORFILL;
    default: return ID_EDIT_COLORCHANGE;
    }
}

int64_t ColourCommandsAsSigned(uint32_t colour) { return colour == kColourCommandsNone ? -1 : colour; }

// Wider than IsTextObjectKind: graphs and OMR fields count as text here too. ApplyBorderColor uses
// it to narrow its targets, and the Item Color button uses it without the data boxes.
bool ColourCommandsTextKind(int kind)
{
    return IsTextObjectKind(kind) || IsGraphKind(kind) || IsOmrFieldKind(kind);
}

// The text kinds that keep the border colour button lit; a data box takes
// no border colour.
bool ColourCommandsBorderTextKind(int kind) { return !IsDataBoxKind(kind) && ColourCommandsTextKind(kind); }

// A data box keeps no line of its own.
bool ColourCommandsOutlineKind(int kind)
{
    // The range test depends on the order of the kind constants: a new kind placed between
    // KindLine and KindPath would count as outlined at once.
    return (kind >= KindLine && kind <= KindPath) || IsPictureKind(kind) || IsOmrFieldKind(kind);
}

// The colour slot whose 5th percentage a family shows for one object.
std::optional<int> ColourCommandsFamilySlot(ViewSelectionFormat::ColourFamily family, int kind, const CObject* object)
{
    // An empty result covers a null object, a kind without a behaviour and an object with no slot
    // for the role. Callers skip such an object rather than read it as 0%.
    const FormObjectBehaviour* behaviour = object ? BehaviourOfKind(kind) : nullptr;
    if (!behaviour)
        return std::nullopt;
    using F = ViewSelectionFormat::ColourFamily;
    const ColourRole role = family == F::Border ? ColourRole::Border
        : family == F::Fill                     ? ColourRole::Fill
                                                : ColourRole::Text;
    return behaviour->RoleColourSlot(*object, role);
}

// The colour dialog started on the selection's colour of `which` (0 text,
// 1 border, 2 fill); true on OK, the preference "Uncoated Color" then
// taking the dialog's switch.
bool ColourCommandsAsk(CDravikView& view, CDravikDoc& doc, int which, CFOColorDialog& dialog)
{
    // Without a workspace the dialog keeps its own uncoated setting, and nothing is written back
    // after OK.
    Workspace* workspace = GetWorkspace();
    if (workspace)
        dialog.m_Uncoated = (workspace->m_Preferences.OptionWords[1] & kColourCommandsUncoated) != 0;
    bool cmyk = false;
    int tint = 0;
    // This call fills `cmyk` and `tint` as well as returning the colour, so it must run before
    // both are copied to the dialog. For a group, the first member alone supplies the starting
    // colour.
    const uint32_t start = view.selectionFormat.GetSelectionColorForDialog(doc, which, cmyk, &tint);
    dialog.m_CmykMode = cmyk;
    dialog.m_FifthColorPercent = tint;
    // Whether `start` is an RGB or a CMYK value depends on `cmyk`, so the dialog's mode is set
    // before the colour is handed over.
    dialog.SetCurrentColor(start, CFOColorDialog::kFormAsMode);
    if (dialog.DoModal() != IDOK)
        return false;
    if (workspace) {
        uint32_t& word = workspace->m_Preferences.OptionWords[1];
        // Only bit 20 changes and the other options in the word survive: 0x00000001 becomes
        // 0x00100001 when the switch is on, and goes back to 0x00000001 when it is off.
        word = dialog.m_Uncoated ? word | kColourCommandsUncoated : word & ~kColourCommandsUncoated;
    }
    return true;
}

}  // namespace

void ViewSelectionFormat::ApplyBorderColor(uint32_t colour)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Taken before any slot is touched, so that undo holds the old colours.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    // With a text in the selection only the data boxes take a border colour.
    bool textual = false;
    // One text kind anywhere in the group sets `textual` for the whole call. ColourTargetAccepts
    // then demands a kind that passes both the text and the border test, so a plain shape that
    // would take the colour by itself is passed over when a text is selected with it.
    if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            textual = textual || ColourCommandsTextKind(member.kind);
    } else {
        textual = view_.selectedObject && ColourCommandsTextKind(view_.selectedKind);
    }
    // The colour is RGB: with the CMYK flag false, ApplyColourToObject uses the first value and
    // ignores kNoCmykValue. The stored 5th percentage goes along as the tint.
    ApplyColourToSelection(*doc, colour, kNoCmykValue, textual, true, false, borderFifthPercent, false);
    view_.rendering.InvalidateSelection();
}

void ViewSelectionFormat::ApplyFillColor(uint32_t colour)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    // The last argument marks this as a fill. It limits the targets to kinds that accept one, and
    // it keeps the colour out of the in-place text editor, which takes any colour that is not a
    // fill.
    ApplyColourToSelection(*doc, colour, kNoCmykValue, false, false, false, fillFifthPercent, true);
    view_.rendering.InvalidateSelection();
}

void ViewSelectionFormat::OnItemColour()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const int64_t colour = ColourCommandsAsSigned(frame->GetRibbonColorButtonColor(ID_BORDER_COLOR));
    // The comparison is with the colour of the previous press, not with the colour of the selected
    // objects. Pressing twice on 255 applies 255 first, then sets the button and the border to 0.
    if (colour == lastBorderColour) {
        // Pressed again with the same colour: the border goes back to black.
        lastBorderColour = -1;
        frame->SetRibbonColorButtonColor(ID_BORDER_COLOR, 0);
        // ApplyBorderColor takes the undo snapshot and repaints, so neither is done here.
        ApplyBorderColor(0);
        return;
    }
    lastBorderColour = colour;
    if (colour != -1)
        ApplyBorderColor(static_cast<uint32_t>(colour));
}

void ViewSelectionFormat::OnFillColour()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const int64_t colour = ColourCommandsAsSigned(frame->GetRibbonColorButtonColor(ID_COLORFILL));
    if (colour == lastFillColour) {
        // Pressed again with the same colour: the fill goes.
        lastFillColour = -1;
        frame->SetRibbonColorButtonColor(ID_COLORFILL, 0);
        // Removing a fill is a different operation from colouring it with 0, so it goes through
        // its own command instead of ApplyFillColor.
        view_.RouteCommand(ID_REMOVE_FILL);
        return;
    }
    lastFillColour = colour;
    if (colour != -1)
        ApplyFillColor(static_cast<uint32_t>(colour));
}

// Shared end of the head entries and the fixed percentages. It combines the colour on the family's
// ribbon button with the stored 5th percentage, so a caller that changes the percentage must store
// it first.
void ViewSelectionFormat::ApplyFamilyColour(ColourFamily family)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    const uint32_t colour = frame->GetRibbonColorButtonColor(ColourCommandsButton(family));
    // Leaving before the snapshot keeps a button without a colour from adding an undo step that
    // changes nothing.
    if (colour == kColourCommandsNone)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    switch (family) {
    case ColourFamily::Border:
        ApplyColourToSelection(*doc, colour, kNoCmykValue, false, true, false, borderFifthPercent, false);
        break;
    case ColourFamily::Fill:
        ApplyColourToSelection(*doc, colour, kNoCmykValue, false, false, false, fillFifthPercent, true);
        break;
    case ColourFamily::Text:
        // With the text, border and fill flags all false, ApplyColourToSelection does not filter
        // by kind. ChooseFamilyColour differs here: it passes the text flag and so reaches text
        // kinds only.
        ApplyColourToSelection(*doc, colour, kNoCmykValue, false, false, false, textFifthPercent, false);
        break;
    }
    view_.rendering.InvalidateSelection();
}

// Both percentages are written together, so an entry of one submenu clears the choice made in the
// other: picking 50% for the 6th stores 0 and 50.
void ViewSelectionFormat::SetFamilyPercents(ColourFamily family, int fifth, int sixth)
{
    switch (family) {
    case ColourFamily::Border:
        borderFifthPercent = fifth;
        borderSixthPercent = sixth;
        break;
    case ColourFamily::Fill:
        fillFifthPercent = fifth;
        fillSixthPercent = sixth;
        break;
    case ColourFamily::Text:
        textFifthPercent = fifth;
        textSixthPercent = sixth;
        break;
    }
    // A 6th percentage reaches no slot of the objects: the head applies the
    // colour with the 5th percentage (0 for a 6th entry).
    ApplyFamilyColour(family);
}

// Reads the percentage from the colour table through the selected objects' slots. The value stored
// for the family is the fallback when there is no document or no object has a slot for it.
int ViewSelectionFormat::GetFamilyColorPercent(ColourFamily family)
{
    const int current = family == ColourFamily::Border ? borderFifthPercent
        : family == ColourFamily::Fill                 ? fillFifthPercent
                                                        : textFifthPercent;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return current;
    if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        std::optional<int> first;
        // The first member with a slot decides the answer, and a later one that differs does not
        // change it: tints of 25, 25 and 50 give 25.
        for (const s_FormGroupElements& member : doc->GroupMembers[0]) {
            const std::optional<int> slot = ColourCommandsFamilySlot(family, member.kind, member.object);
            if (!slot)
                continue;
            const int percent = GetDocColorTint(*doc, *slot);
            if (!first)
                first = percent;
            else if (percent != *first)
                break;
        }
        return first.value_or(current);
    }
    if (const std::optional<int> slot = ColourCommandsFamilySlot(family, view_.selectedKind, view_.selectedObject))
        return GetDocColorTint(*doc, *slot);
    return current;
}

void ViewSelectionFormat::ChooseFamilyColour(ColourFamily family, bool sixth)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // A named local, so the pause lasts until the function returns. It spans the modal dialog and
    // ends on the cancel path too.
    const DeferredTimerPause pause(GetMainFrame());
    CFOColorDialog dialog(GetMainFrame());
    // These are the codes GetSelectionColorForDialog expects. Only 2 makes it ask a shape for its
    // fill colour.
    const int which = family == ColourFamily::Border ? 1 : family == ColourFamily::Fill ? 2 : 0;
    if (!ColourCommandsAsk(view_, *doc, which, dialog))
        return;
    // Taken only after OK, so a cancelled dialog leaves no undo step.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    int& fifth = family == ColourFamily::Border ? borderFifthPercent
        : family == ColourFamily::Fill          ? fillFifthPercent
                                                 : textFifthPercent;
    // Both percentages are held by reference so that a single assignment can clear the opposite
    // one: a 6th entry clears the 5th, and a 5th entry clears the 6th.
    int& sixthPercent = family == ColourFamily::Border ? borderSixthPercent
        : family == ColourFamily::Fill                 ? fillSixthPercent
                                                        : textSixthPercent;
    (sixth ? fifth : sixthPercent) = 0;
    // Both forms of the colour are passed, and m_CmykMode decides which one ApplyColourToObject
    // stores. The tint is the one set in the dialog, not the family's stored percentage.
    ApplyColourToSelection(*doc, dialog.m_Color, dialog.m_CmykColor, family == ColourFamily::Text,
                           family == ColourFamily::Border, dialog.m_CmykMode, dialog.m_FifthColorPercent,
                           family == ColourFamily::Fill);
}

void ViewShapeCommands::ChooseDialogColour(CDravikDoc& doc, bool fill)
{
    const Workspace* workspace = GetWorkspace();
    // The plain dialog needs a workspace whose CMYK selector bit is off. With no workspace at all,
    // the CMYK-capable dialog below is used.
    if (workspace && (workspace->m_Preferences.OptionWords[1] & kColourCommandsCmykSelector) == 0) {
        bool cmyk = false;
        int tint = 0;
        const uint32_t start = view_.selectionFormat.GetSelectionColorForDialog(doc, fill ? 2 : 1, cmyk, &tint);
        CMainFrame* frame = GetMainFrame();
        // This dialog works in RGB, so a CMYK starting colour is converted first. The profile is
        // optional: null is passed when the frame or its application is missing.
        CPersistentColorDialog dialog(cmyk ? CmykToRgb(start) : start, CC_RGBINIT | CC_FULLOPEN, &view_,
                                      frame && frame->App() ? &frame->App()->Profile() : nullptr);
        if (dialog.DoModal() != IDOK)
            return;
        // The choice is stored as RGB with a tint of 0, so a percentage the object's colour had
        // before is not carried over.
        view_.selectionFormat.ApplyColourToSelection(doc, dialog.GetColor(), ViewSelectionFormat::kNoCmykValue, false, !fill, false, 0, fill);
        view_.rendering.InvalidateSelection();
        return;
    }
    CFOColorDialog dialog(GetMainFrame());
    if (!ColourCommandsAsk(view_, doc, fill ? 2 : 1, dialog))
        return;
    view_.selectionFormat.ApplyColourToSelection(doc, dialog.m_Color, dialog.m_CmykColor, false, !fill, dialog.m_CmykMode,
                           dialog.m_FifthColorPercent, fill);
    view_.rendering.InvalidateSelection();
}

// The 5th and 6th heads of a family act alike, since ApplyFamilyColour reads only the 5th
// percentage. Other ids are ignored.
void ViewSelectionFormat::OnColourFamilyHead(UINT id)
{
    if (id == ID_BORDER_COLOR_5TH || id == ID_BORDER_COLOR_6TH)
        ApplyFamilyColour(ColourFamily::Border);
    else if (id == ID_COLORFILL_5TH || id == ID_COLORFILL_6TH)
        ApplyFamilyColour(ColourFamily::Fill);
    else if (id == ID_TEXT_COLOR_5TH || id == ID_TEXT_COLOR_6TH)
        ApplyFamilyColour(ColourFamily::Text);
}

void ViewSelectionFormat::OnColourPercentEntry(UINT id)
{
    const ColourCommandsRange* range = ColourCommandsRangeOf(id);
    // The dialog entry is found by the same lookup, but its id has no place in the percentage
    // table. Without this test the subtraction below could index outside the array.
    if (!range || id == range->other)
        return;
    // Only fills are held back while the workspace is busy; border and text percentages still go
    // through.
    if (range->family == ColourFamily::Fill) {
        const Workspace* workspace = GetWorkspace();
        if (workspace && workspace->m_Busy)
            return;
    }
    // The entry three ids after the 0% one gives index 3, which is 75.
    const int percent = kColourCommandsPercents[id - range->first];
    if (range->sixth)
        SetFamilyPercents(range->family, 0, percent);
    else
        SetFamilyPercents(range->family, percent, 0);
}

void ViewSelectionFormat::OnColourOtherEntry(UINT id)
{
    // Fixed percentages find a row too, so the comparison with `other` keeps them from opening the
    // dialog.
    if (const ColourCommandsRange* range = ColourCommandsRangeOf(id); range && id == range->other)
        ChooseFamilyColour(range->family, range->sixth);
}

void ViewSelectionFormat::OnUpdateColourPercentEntry(CCmdUI& cmdUI)
{
    const ColourCommandsRange* range = ColourCommandsRangeOf(cmdUI.m_nID);
    if (!range || cmdUI.m_nID == range->other)
        return;
    if (range->family == ColourFamily::Fill) {
        const Workspace* workspace = GetWorkspace();
        // Returning here leaves the entry's check mark as it was, neither set nor cleared.
        if (workspace && workspace->m_Busy)
            return;
    }
    const int percent = kColourCommandsPercents[cmdUI.m_nID - range->first];
    // The check follows the colour of the selected objects where they have one, so it can move
    // when the selection changes without any command being run.
    cmdUI.SetCheck(GetFamilyColorPercent(range->family) == percent ? 1 : 0);
}

void ViewSelectionFormat::OnUpdateColourPercentMenu(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const bool group = doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    // Any selection is enough, whatever its kinds; the kinds are sorted out when the colour is
    // applied.
    cmdUI.Enable(group || view_.selectedObject != nullptr);
}

// Two answers: the return value says whether the selection can hold a fill at all, and `filled`
// whether it has one. OnUpdateFillColour uses the first to enable the button and the second to
// check it.
bool ViewSelectionFormat::GetSelectionFillState(bool& filled)
{
    filled = false;
    // A data box keeps no fill of its own.
    const auto fillable = [](int kind, const CObject* object, bool& on) {
        const FormObjectBehaviour* behaviour = object ? BehaviourOfKind(kind) : nullptr;
        return behaviour && behaviour->FillState(*object, on);
    };
    CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        bool any = false;
        const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
        // Runs from the last member to the first, and `filled` keeps the state of the last one
        // examined. The scan ends at an unfilled member or at a fill with a tint of 0. For
        // example, a 50% fill at the end with an unfilled box before it gives false.
        for (int i = members.GetSize() - 1; i >= 0; --i) {
            bool on = false;
            if (!fillable(members[i].kind, members[i].object, on))
                continue;
            any = true;
            filled = on;
            const std::optional<int> slot =
                ColourCommandsFamilySlot(ColourFamily::Fill, members[i].kind, members[i].object);
            if (!on || (slot && GetDocColorTint(*doc, *slot) == 0))
                break;
        }
        // True once one member able to hold a fill was met, even if that member is unfilled.
        return any;
    }
    return fillable(view_.selectedKind, view_.selectedObject, filled);
}

void ViewSelectionFormat::OnUpdateItemColour(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || doc->ColourSettings.colorMode == kColorModeMonochrome || view_.multiUpPlacementMode) {
        cmdUI.Enable(false);
        return;
    }
    bool textual = false;
    bool outlined = false;
    bool visibleBorder = false;
    const bool group = view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    if (group) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0]) {
            textual = textual || ColourCommandsBorderTextKind(member.kind);
            outlined = outlined || ColourCommandsOutlineKind(member.kind);
        }
        int hairline = 0, normal = 0, thick = 0;
        CountBorderThicknesses(hairline, normal, thick);
        // Any counted thickness means that at least one member of the group shows a border.
        visibleBorder = hairline + normal + thick > 0;
    } else if (view_.selectedObject) {
        textual = ColourCommandsBorderTextKind(view_.selectedKind);
        outlined = ColourCommandsOutlineKind(view_.selectedKind);
        // An object can show a border in two ways, by the width of its line or by single border
        // sides, so either one counts.
        visibleBorder = GetObjectLineWidth(view_.selectedKind, view_.selectedObject) > 0
            || HasBorderSides(view_.selectedKind, view_.selectedObject);
    }
    const bool nothing = !group && (!view_.selectedObject || !view_.HasSelectedKind());
    // Text kinds enable the button even without a visible border, while outlined kinds need one.
    // In a group the two conditions may be met by different members. With nothing selected the
    // button stays enabled.
    cmdUI.Enable(textual || nothing || (visibleBorder && outlined));
    // The check shows the border colour toggle kept by the shape commands, not the colour of the
    // selection.
    cmdUI.SetCheck(view_.shapeCommands.borderColourToggle ? 1 : 0);
}

void ViewSelectionFormat::OnUpdateFillColour(CCmdUI& cmdUI)
{
    const Workspace* workspace = GetWorkspace();
    // The button keeps its present state while the workspace is busy.
    if (workspace && workspace->m_Busy)
        return;
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || doc->ColourSettings.colorMode == kColorModeMonochrome) {
        cmdUI.Enable(false);
        return;
    }
    bool filled = false;
    const bool fillable = GetSelectionFillState(filled);
    const bool group = view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    const bool nothing = !group && (!view_.selectedObject || !view_.HasSelectedKind());
    cmdUI.Enable(nothing || fillable);
    cmdUI.SetCheck(filled ? 1 : 0);
}

void ViewSelectionFormat::OnUpdateTextColourFamily(CCmdUI& cmdUI)
{
    bool barcode = false;
    // The barcode flag is filled in by the call on the left, so it must stay first in the
    // condition. Barcode text counts as text there and is excluded separately.
    cmdUI.Enable(view_.textFormatting.SelectionCarriesText(&barcode) && !barcode && !view_.editingInPlace);
}

void ViewSelectionFormat::OnUpdateBorderStyleMenu(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (view_.textFormatting.SelectionIsBarcodeText() || !doc) {
        cmdUI.Enable(false);
        return;
    }
    const bool group = view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty();
    const bool outlined = view_.selectedObject
        && ((view_.selectedKind >= KindLine && view_.selectedKind <= KindPath) || IsPictureKind(view_.selectedKind));
    // A group enables the menu whatever its members are. Only a single object is tested by kind,
    // and OMR fields are not among the kinds accepted here.
    cmdUI.Enable(outlined || group);
}

void ViewSelectionFormat::OnUpdateBorderThicknessMenu(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (view_.textFormatting.SelectionIsBarcodeText() || !doc || view_.multiUpPlacementMode) {
        cmdUI.Enable(false);
        return;
    }
    bool outlined = false;
    if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        // Unlike the border style menu, a group is searched here: it needs at least one outlined
        // member, and OMR fields count as outlined.
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            outlined = outlined || ColourCommandsOutlineKind(member.kind);
    } else {
        outlined = view_.selectedObject && ColourCommandsOutlineKind(view_.selectedKind);
    }
    cmdUI.Enable(outlined);
}
