// Cut, Copy and Paste of the design view through the main frame's object
// clipboard.

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/ViewClipboard.h"
#include "model/DataFileFormat.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr uint32_t kViewClipboardLockedNotDeleted = 15713;
constexpr uint32_t kViewClipboardDataField = 18004;
constexpr uint32_t kViewClipboardConditionalImage = 18058;
constexpr uint32_t kViewClipboardConditionalItem = 18148;
constexpr uint32_t kViewClipboardDamaged = 64200;
// ObjectClipboardIsSound tests this same number as a literal, so the two must stay equal. It marks
// a group and is not used as an index into the clipboard's slots.
constexpr int kViewClipboardGroupKind = 13;
constexpr uint32_t kViewClipboardInBox = 1;  // an image placed in a box

// A data file, XML or a no-data source while the form is not in no-data mode.
bool ViewClipboardHasDataSource(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return (!data.dataFileName.empty() || GroupsFieldNames(data) || data.noDataMode) && !doc.IsNoDataMode();
}

// The message that refuses the object on a form without data; 0 when it
// may be pasted. A data box is let through (it becomes a text).
uint32_t ViewClipboardRefusal(int kind, const CObject& object)
{
    // A graph is refused whether or not it has conditions, with the same message a data box gives
    // when it is turned into a text.
    if (IsGraphKind(kind))
        return kViewClipboardDataField;
    // An OMR field keeps no condition: it is let through.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->KeepsConditions(object))
        return 0;
    return IsPictureKind(kind) ? kViewClipboardConditionalImage : kViewClipboardConditionalItem;
}

// The data box becomes a text showing what it showed.
std::unique_ptr<CObject> ViewClipboardDataBoxAsText(const CObject& object)
{
    const auto& box = static_cast<const CFormDataBox&>(object);
    auto text = std::make_unique<CFormText>();
    // Only the text part of the box is handed over, so what the data box adds to a text is left
    // behind.
    text->AssignFrom(static_cast<const CFormText&>(box));
    return text;
}

// Texts, data boxes and images come loose from the box or circle they were
// tied to.
void ViewClipboardDetach(int kind, CObject& object)
{
    // Only the link is reset here; the object's position is not touched. An image with another
    // placement than in a box keeps it.
    if (IsTextObjectKind(kind))
        static_cast<CFormText&>(object).frameKind = kAttachNone;
    else if (IsPictureKind(kind) && static_cast<CFormImage&>(object).placement == kViewClipboardInBox)
        static_cast<CFormImage&>(object).placement = kAttachNone;
}

}  // namespace

bool ViewClipboardCommands::CanCutOrCopy() const
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    // A group needs no selected object, but counts only in selection mode. Otherwise there must be
    // an object together with a selected kind or a chosen tool.
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty())
        return true;
    return view_.selectedObject && (view_.HasSelectedKind() || view_.ToolChosen());
}

void ViewClipboardCommands::OnUpdateEditCut(CCmdUI& cmdUI)
{
    if (view_.editingInPlace) {
        cmdUI.Enable(view_.inPlaceText.inPlaceEditor.IsCommandEnabled(platform::kRichCommandCopy));
        cmdUI.SetCheck(view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandCopy) ? 1 : 0);
        return;
    }
    cmdUI.Enable(CanCutOrCopy());
}

void ViewClipboardCommands::OnUpdateEditPaste(CCmdUI& cmdUI)
{
    const CMainFrame* frame = GetMainFrame();
    if (view_.editingInPlace) {
        cmdUI.Enable(view_.inPlaceText.inPlaceEditor.IsCommandEnabled(platform::kRichCommandPaste));
        cmdUI.SetCheck(view_.inPlaceText.inPlaceEditor.IsCommandChecked(platform::kRichCommandPaste) ? 1 : 0);
        return;
    }
    cmdUI.Enable(frame && ObjectClipboardHasContent(frame->m_ObjectClipboard));
}

void ViewClipboardCommands::CutOrCopySelection(bool cut)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    // Put back at the end of a copy, so that copying alone does not leave the form marked as
    // changed.
    const bool wasModified = doc->IsModified();
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    if (view_.editingInPlace) {
        cut ? view_.inPlaceText.inPlaceEditor.Cut() : view_.inPlaceText.inPlaceEditor.Copy();
        return;
    }
    const int kind = view_.HasSelectedKind() ? view_.selectedKind : view_.toolMode;
    // This check stands before the clipboard is cleared: with nothing to take, the earlier
    // contents survive.
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    if (kind == KindNone && members.IsEmpty())
        return;
    ObjectClipboard& clip = frame->m_ObjectClipboard;
    ClearClipboard(clip);
    clip.cutFlag = cut ? 1 : 0;
    clip.sourceView = &view_;
    clip.orientation = static_cast<int32_t>(doc->PageSetup.Orientation());
    int locked = 0;
    if (members.IsEmpty()) {
        // Fonts and colours are collected while the selected object still exists, since a cut
        // deletes it further down. Pasting needs both lists, because the copy keeps the font and
        // colour numbers of this form.
        CollectClipboardFonts(*doc, clip, kind, view_.selectedObject);
        clip.kind = kind;
        CollectClipboardColors(*doc, clip);
        // The kind becomes an array index next, hence the range check. Leaving here keeps the
        // clipboard object null and the group empty, so ObjectClipboardHasContent reports nothing
        // to paste although the kind is set.
        if (!view_.selectedObject || kind < 0 || kind >= ObjectClipboard::kSlotCount)
            return;
        clip.slots[kind] = CloneClipboardObject(*doc, kind, *view_.selectedObject);
        if (!clip.slots[kind])
            return;
        // Loosens the copy only; the object on the form keeps its tie to a box or circle.
        ViewClipboardDetach(kind, *clip.slots[kind]);
        // The slot owns the copy and this pointer merely refers to it.
        clip.object = clip.slots[kind].get();
        // Deleting comes last, after the copy was made: if cloning failed, the method has already
        // returned and the object is still on the form. A nonzero result leads to the message
        // about locked objects below.
        if (cut)
            locked = view_.editFinish.DeleteObjectOfKind(*doc, view_.selectedObject, kind, true, 1, true);
    } else {
        // One font list serves the whole group; a number used by several members is entered once.
        for (int i = 0; i < members.GetSize(); ++i)
            CollectClipboardFonts(*doc, clip, members[i].kind, members[i].object);
        clip.kind = kViewClipboardGroupKind;
        CollectClipboardColors(*doc, clip);
        for (int i = 0; i < members.GetSize(); ++i) {
            const s_FormGroupElements& member = members[i];
            if (!member.object)
                continue;
            ObjectClipboardEntry entry;
            entry.object = CloneClipboardObject(*doc, member.kind, *member.object);
            // A member that cannot be copied is passed over, and the others still reach the
            // clipboard.
            if (!entry.object)
                continue;
            ViewClipboardDetach(member.kind, *entry.object);
            entry.kind = member.kind;
            entry.rect = {member.marker[0], member.marker[1], member.marker[2], member.marker[3]};
            clip.group.push_back(std::move(entry));
        }
        // Bounds are stored relative to the grid origin: with a left edge at 340 dots and the
        // origin at 40, 300 is kept.
        clip.groupBounds[0] = doc->GroupRect.left - doc->GridOriginDotsX;
        clip.groupBounds[1] = doc->GroupRect.top - doc->GridOriginDotsY;
        clip.groupBounds[2] = doc->GroupRect.right - doc->GridOriginDotsX;
        clip.groupBounds[3] = doc->GroupRect.bottom - doc->GridOriginDotsY;
        // A group is recognised by its entries, so the single object stays null.
        clip.object = nullptr;
        if (cut)
            locked = view_.editFinish.DeleteGroupObjects(*doc);
    }
    if (!cut)
        doc->SetModifiedFlag(wasModified);
    if (locked)
        ReportError(*doc, kViewClipboardLockedNotDeleted);
}

void ViewClipboardCommands::OnEditPaste()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    if (view_.editingInPlace) {
        view_.inPlaceText.inPlaceEditor.Paste();
        return;
    }
    ObjectClipboard& clip = frame->m_ObjectClipboard;
    const bool hasData = ViewClipboardHasDataSource(*doc);
    // Shared by the exits that need the current record read again; on a form without a data source
    // it does nothing.
    const auto reload = [&] {
        if (hasData)
            doc->LoadCurrentDataRecord(false, true);
    };
    if (!ObjectClipboardHasContent(clip)) {
        reload();
        return;
    }
    // A clipboard whose objects are missing or not what they are filed as
    // would paste garbage: nothing is pasted and the user is told.
    if (!ObjectClipboardIsSound(clip)) {
        ReportError(*doc, kViewClipboardDamaged);
        return;
    }
    std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty())
        view_.selection.ClearGroupSelection(*dc, *doc, true);
    else if (view_.selectedObject)
        view_.selection.RedrawSelectionFeedback(*dc, *doc, view_.selectedObject, false);

    // Groups take their own path because their entries lie outside the slots that the code below
    // indexes by kind.
    if (!clip.group.empty()) {
        PasteGroup(*dc, *doc, *frame);
        view_.selection.DrawGroupSelectionFeedback(*dc, *doc, true, true);
        reload();
        return;
    }
    int kind = clip.kind;
    if (!hasData) {
        // The clipboard's own copy: after a paste `clip.object` is the pasted
        // object, which the user may have deleted since.
        if (const uint32_t refusal = ViewClipboardRefusal(kind, *clip.slots[kind])) {
            ReportError(*doc, refusal);
            return;
        }
        // A data box is reported but still pasted, as a text. The clipboard itself is converted
        // here, so later pastes find a text too, even on a form with data. PasteGroup converts
        // only its working copy.
        if (IsDataBoxKind(kind)) {
            ReportError(*doc, kViewClipboardDataField);
            clip.slots[KindText] = ViewClipboardDataBoxAsText(*clip.slots[KindDataBox]);
            clip.slots[KindDataBox].reset();
            kind = clip.kind = KindText;
            clip.object = clip.slots[KindText].get();
        }
    }
    // The clipboard's copy stays as it is: mapping works on a backup.
    std::unique_ptr<CObject> backup = CloneClipboardObject(*doc, kind, *clip.slots[kind]);
    // Without a backup the slot could not be restored after the mapping, so nothing is pasted.
    if (!backup)
        return;
    // Rewrites the colour slots of the clipboard's own copy to this form's numbers. The backup,
    // which still has the source form's numbers, must replace it on every way out; otherwise the
    // next paste would look up numbers already mapped.
    MapClipboardObjectColors(*doc, clip, kind, clip.slots[kind].get());
    CObject* pasted = CreateObjectOfKind(*doc, kind);
    if (!pasted) {
        clip.slots[kind] = std::move(backup);
        clip.object = clip.slots[kind].get();
        return;
    }
    FillPastedObjectFromClipboard(*doc, kind, *pasted, *clip.slots[kind]);
    // Only a copy pasted into the view it came from is shifted by a grid cell, so that it does not
    // cover its source. A cut object returns to its old place, and the cleared flag makes later
    // pastes count as copies. With cells of 10 by 10, an object cut at 100,100 is pasted there
    // first and at 110,110 the next time.
    const bool offset = !clip.cutFlag && clip.sourceView == &view_;
    if (clip.cutFlag)
        clip.cutFlag = 0;
    else if (offset)
        OffsetPastedObject(*doc, pasted, kind);
    // Must follow the fill, which brings in the source form's font numbers; these are looked up in
    // the clipboard's list and replaced by this form's numbers. Mapping the pasted object leaves
    // the clipboard's copy alone.
    MapClipboardObjectFonts(*doc, clip, kind, pasted);
    // A text's frame is measured from its place: the offset one, not the copy's.
    if (offset)
        RecomputeMemberBounds(*doc, pasted, kind);
    ViewClipboardDetach(kind, *pasted);
    // No object is tied to the copy: objects keep no anchor number to clear.
    if (IsLogoObjectKind(kind))
        static_cast<CFormLogo*>(pasted)->BindLogoFont(*doc, &view_, false);
    RECT rect{};
    view_.editFinish.NormalizeEditedObject(*dc, *doc, pasted, rect, kind, false);
    clip.slots[kind] = std::move(backup);
    // The pasted object belongs to the form and may be deleted at any time, so this pointer must
    // not be followed later. It only keeps the clipboard counted as filled; the next paste reads
    // the slot.
    clip.object = pasted;
    view_.mouseTracking.SelectHitObject(*dc, *doc, ViewHit::OnObject(pasted, kind));
    reload();
}

// Every entry is cloned and only the clone is converted and mapped, so the clipboard's group can
// be pasted again without the backup that a single object needs.
void ViewClipboardCommands::PasteGroup(CDC& dc, CDravikDoc& doc, CMainFrame& frame)
{
    ObjectClipboard& clip = frame.m_ObjectClipboard;
    OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    // The form's group list is refilled with the pasted objects, which makes them the new selected
    // group that the caller then draws.
    members.RemoveAll();
    const bool otherView = clip.sourceView != &view_;
    const bool hasData = ViewClipboardHasDataSource(doc);
    bool told = false;
    bool refreshForRecord = false;
    // Only the first message is shown, even when members are refused for different reasons. If a
    // group holds a graph followed by a conditional image, the data field message appears and the
    // second refusal stays silent.
    const auto tell = [&](uint32_t id) {
        if (!told)
            ReportError(doc, id);
        told = true;
    };
    for (ObjectClipboardEntry& entry : clip.group) {
        int kind = entry.kind;
        std::unique_ptr<CObject> copy = CloneClipboardObject(doc, kind, *entry.object);
        if (!copy)
            continue;
        if (!hasData) {
            if (const uint32_t refusal = ViewClipboardRefusal(kind, *copy)) {
                tell(refusal);
                // Skips this member alone; the rest of the group is still pasted.
                continue;
            }
            if (IsDataBoxKind(kind)) {
                tell(kViewClipboardDataField);
                copy = ViewClipboardDataBoxAsText(*copy);
                kind = KindText;
            }
        }
        // Colours are mapped on the clone before the fill and fonts on the pasted object after it,
        // the same order as for a single object.
        MapClipboardObjectColors(doc, clip, kind, copy.get());
        CObject* pasted = CreateObjectOfKind(doc, kind);
        if (!pasted)
            continue;
        members.Add({pasted, kind, {}});
        if (IsPictureKind(kind)) {
            const auto* image = static_cast<const CFormImage*>(pasted);
            refreshForRecord = refreshForRecord || image->dataDriven || image->hasConditions;
        }
        FillPastedObjectFromClipboard(doc, kind, *pasted, *copy);
        ViewClipboardDetach(kind, *pasted);
        const bool offset = !clip.cutFlag && !otherView;
        // Members all move by the same grid cell, so the group keeps its layout.
        if (offset)
            OffsetPastedObject(doc, pasted, kind);
        MapClipboardObjectFonts(doc, clip, kind, pasted);
        if (IsLogoObjectKind(kind))
            static_cast<CFormLogo*>(pasted)->BindLogoFont(doc, &view_, false);
        if (offset)
            RecomputeMemberBounds(doc, pasted, kind);
        RECT rect{};
        view_.editFinish.NormalizeEditedObject(dc, doc, pasted, rect, kind, false);
    }
    // The entries remain the clipboard's content; a leftover single object is dropped, so nothing
    // but the group can be pasted from now on.
    for (auto& slot : clip.slots)
        slot.reset();
    clip.object = nullptr;
    // A data-driven image shows the current record's picture.
    if (refreshForRecord)
        doc.RefreshPageForRecord();
    view_.selectionFormat.OnRealizeImagePalettes(0, 0);
}

// The commands this part takes, added to the view's message map.
void ViewClipboardCommands::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Cut and Paste also get update handlers, which set their enabled state; Copy is added here
    // with its command only.
    map.Command(ID_EDIT_CUT, &CDravikView::clipboard, &ViewClipboardCommands::OnEditCut)
        .Command(ID_EDIT_COPY, &CDravikView::clipboard, &ViewClipboardCommands::OnEditCopy)
        .Command(ID_EDIT_PASTE, &CDravikView::clipboard, &ViewClipboardCommands::OnEditPaste)
        .Update(ID_EDIT_CUT, &CDravikView::clipboard, &ViewClipboardCommands::OnUpdateEditCut)
        .Update(ID_EDIT_PASTE, &CDravikView::clipboard, &ViewClipboardCommands::OnUpdateEditPaste);
}
