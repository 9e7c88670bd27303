// The document's object lists: creation with numbering, removal, the OMR
// attachments, whole-list operations and the undo slots' objects.

#include <memory>
#include <new>

#include "workspace/Workspace.h"
#include "model/FormObjectBehaviour.h"
#include "model/CompactDocumentColors.h"
#include "model/CompactDocumentFonts.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/OmrCellGrids.h"
#include "model/DocumentServices.h"
#include "model/GeometryObjects.h"
#include "model/ScopedGrid.h"

namespace {

constexpr uint32_t kOutputRunFlag = 1u << 16;  // resource-set option word, set on an output run's copy
// Undo slots run from 0 to 63. FreeUndoSlot refuses any other number, and DeleteAllObjects walks
// the whole range from the top down.
constexpr int kUndoSlots = 64;

// The undo ring keeps a clone of a free object; entries of other kinds
// hold none of their own.
bool UndoEntryOwnsObject(int32_t kind)
{
    // A kind without a behaviour counts as not owned, so its pointer is dropped and never deleted.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour && behaviour->IsFreeObject();
}

// Decides ownership for the list in GroupMembers[1]: FreeSelectionCopies deletes entries of these
// kinds and merely forgets the others.
bool IsDragCopyKind(int32_t kind)
{
    return TiedObjectsFollowEditsOfKind(kind) || IsOmrFieldKind(kind);
}

// An object leaves its owner through here: its class empties its lists first.
void DeleteFormObject(const FormObjectBehaviour& behaviour, std::unique_ptr<CObject> object)
{
    // The behaviour has to be the one for the object's own class. The object itself dies when the
    // parameter goes out of scope, after its lists are emptied; a null pointer passes through
    // harmlessly.
    if (object)
        behaviour.FreeBeforeDelete(*object);
}

// Picks the behaviour from the list slot of T, so the static type alone decides which clean-up
// runs. The Remove methods pass it straight what the typed list hands back.
template <typename T>
void DeleteFormObject(std::unique_ptr<T> object)
{
    if (object)
        DeleteFormObject(*BehavioursInListOrder()[ListSlotOf<T>()], std::move(object));
}

// Ownership is not stored in the entry but derived from its kind, so an entry's kind must stay
// true to its object until this has run.
void DeleteOwnedEntries(OCArray<s_FormArrayElements>& entries)
{
    for (int i = entries.GetSize() - 1; i >= 0; --i) {
        s_FormArrayElements& entry = entries[i];
        if (entry.object && UndoEntryOwnsObject(entry.kind))  // the slot owns its clones
            DeleteFormObject(*BehaviourOfKind(entry.kind), std::unique_ptr<CObject>(entry.object));
        entry.object = nullptr;
    }
    entries.RemoveAll();
}

}  // namespace

void CDravikDoc::ReportObjectOutOfMemory(const char16_t* label)
{
    ReportOutOfMemory(label);
}

CFormLine* CDravikDoc::AddNewLine(int flag) { return AddNewObject<CFormLine>(flag, true, u"line"); }
CFormBox* CDravikDoc::AddNewBox(int flag) { return AddNewObject<CFormBox>(flag, true, u"box"); }
CFormCircle* CDravikDoc::AddNewCircle(int flag) { return AddNewObject<CFormCircle>(flag, true, u"circle"); }
CFormPath* CDravikDoc::AddNewPath(int flag) { return AddNewObject<CFormPath>(flag, true, u"path"); }
CFormText* CDravikDoc::AddNewText(int flag) { return AddNewObject<CFormText>(flag, true, u"text"); }
CFormLogo* CDravikDoc::AddNewLogo(int flag) { return AddNewObject<CFormLogo>(flag, true, u"logo"); }
CFormImage* CDravikDoc::AddNewImage(int flag) { return AddNewObject<CFormImage>(flag, true, u"image"); }

CFormDataBox* CDravikDoc::AddNewDataBox(int flag)
{
    return AddNewObject<CFormDataBox>(flag, true, u"data-box");
}

CFormDDGraph* CDravikDoc::AddNewDDGraph(int flag)
{
    return AddNewObject<CFormDDGraph>(flag, false, u"DDGraph");
}

CFormOMR* CDravikDoc::AddNewOmrField(int flag)
{
    // The flag is not passed on but handled below, so the document is marked modified only after
    // the field has its grid, font and ordinal.
    CFormOMR* field = AddNewObject<CFormOMR>(0, true, u"OMR field");
    if (!field)
        return nullptr;
    field->TakeCellGridAndFont(*this);
    // Ordinals are spaced by 6 because the objects attached to a field carry tags counted from its
    // ordinal. A field with ordinal 12 uses tags 12 to 16 in BindOmrAttachments, and the next
    // field starts at 18.
    field->ordinal = NextOmrOrdinal;
    NextOmrOrdinal = static_cast<uint16_t>(NextOmrOrdinal + 6);
    if (flag)
        SetModifiedFlag(true);
    EnableOmrFields();
    return field;
}

// Runs its set-up once per document: as soon as HasOmrFields is set, later calls return at once.
// On an output run's copy the flag is still set, but no cell grid is ensured and OmrGridSetUp
// keeps its value.
void CDravikDoc::EnableOmrFields()
{
    if (HasOmrFields)
        return;
    HasOmrFields = 1;
    // The track marks start without per-line flags: the document keeps none.
    if (!(Settings.options & kOutputRunFlag)) {
        EnsureCellGrid(*this, OmrCharsPerInch, OmrLinesPerInch);
        OmrGridSetUp = 1;
    }
}

// Creates the group on first use and keeps ownership. The result is null when memory runs out, so
// callers have to test it.
CFormGroup* CDravikDoc::GetFormGroup()
{
    if (Group)
        return Group.get();
    try {
        Group = std::make_unique<CFormGroup>();
    } catch (const std::bad_alloc&) {
        Group.reset();
        ReportOutOfMemory(u"group");
    }
    return Group.get();
}

// Compacts the font and colour tables after an object has gone. Without a view nothing is
// compacted, and a negative fontKind leaves the fonts alone.
void CDravikDoc::AfterRemoval(int fontKind, bool colours)
{
    CView* view = GetFirstView();
    if (!view)
        return;
    if (fontKind >= 0)
        CompactDocumentFonts(view, *this, fontKind);
    if (colours)
        CompactDocumentColors(*this);
}

// Must run while the object still exists, since the view receives a reference to it. It also takes
// the object out of the selection, which would otherwise keep a dangling pointer.
void CDravikDoc::BeforeRemoval(const CObject& object)
{
    OCArray<s_FormGroupElements>& members = GroupMembers[0];
    // Runs backwards so that RemoveAt does not shift entries still to be checked; duplicates go
    // too.
    for (int i = members.GetSize() - 1; i >= 0; --i)
        if (members[i].object == &object)
            members.RemoveAt(i);
    if (CView* view = GetFirstView())
        view->OnObjectRemoved(object);
}

void CDravikDoc::BeforeRemovingAll()
{
    // The group's members are among the objects that go.
    GroupMembers[0].RemoveAll();
    GroupRect = {};
    CView* view = GetFirstView();
    if (!view)
        return;
    // The lists have to be still filled here, as the view is told of each object before any is
    // detached.
    for (const auto& kind : ObjectLists.Lists())
        for (const CObject* object : kind.list.AnyObjects())
            view->OnObjectRemoved(*object);
}

void CDravikDoc::RemoveLine(CFormLine* line, int flag)
{
    // The pointer is looked up before it is dereferenced, so a line that is not in this document's
    // list is ignored.
    if (!ListOf<CFormLine>().Contains(line))
        return;
    // The grid scope is built from the line's own grid number and lasts until the block closes, so
    // it covers the EnterLineObject call. This comes before the removal because the call needs the
    // living line.
    if (flag && !line->hasConditions) {
        const ScopedGrid grid(*this, line->gridNumber);
        EnterLineObject(*this, *line, -1, true);
    }
    // OMR fields hold plain pointers to their line, which have to be cleared before the line is
    // deleted.
    if (!ListOf<CFormOMR>().IsEmpty())
        DetachLineFromOmrFields(line);
    BeforeRemoval(*line);
    // Remove hands over ownership and the line is deleted within this statement; the pointer must
    // not be used afterwards.
    DeleteFormObject(ListOf<CFormLine>().Remove(line));
    SetModifiedFlag(true);
    AfterRemoval(-1, true);
}

void CDravikDoc::RemoveBox(CFormBox* box, int flag)
{
    if (!ListOf<CFormBox>().Contains(box))
        return;
    if (flag && !box->hasConditions) {
        const ScopedGrid grid(*this, box->gridNumber);
        EnterBoxObject(*this, *box, -1, true);
    }
    if (!ListOf<CFormOMR>().IsEmpty())
        DetachBoxFromOmrFields(box);
    BeforeRemoval(*box);
    DeleteFormObject(ListOf<CFormBox>().Remove(box));
    SetModifiedFlag(true);
    AfterRemoval(-1, true);
}

void CDravikDoc::RemoveCircle(CFormCircle* circle)
{
    if (!ListOf<CFormCircle>().Contains(circle))
        return;
    // There is no flag as for lines and boxes: the conditions alone decide whether the circle is
    // entered.
    if (!circle->hasConditions) {
        const ScopedGrid grid(*this, circle->gridNumber);
        EnterCircleObject(*this, *circle, -1, true);
    }
    BeforeRemoval(*circle);
    DeleteFormObject(ListOf<CFormCircle>().Remove(circle));
    SetModifiedFlag(true);
    AfterRemoval(-1, true);
}

void CDravikDoc::RemovePath(CFormPath* path)
{
    if (!ListOf<CFormPath>().Contains(path))
        return;
    BeforeRemoval(*path);
    DeleteFormObject(ListOf<CFormPath>().Remove(path));
    SetModifiedFlag(true);
    AfterRemoval(-1, true);
}

// Here the flag governs only the modified mark; the text is removed either way.
void CDravikDoc::RemoveText(CFormText* text, int flag)
{
    if (!text || !ListOf<CFormText>().Contains(text))
        return;
    if (!ListOf<CFormOMR>().IsEmpty())
        DetachTextFromOmrFields(text);
    BeforeRemoval(*text);
    DeleteFormObject(ListOf<CFormText>().Remove(text));
    if (flag)
        SetModifiedFlag(true);
    // Texts, logos and data boxes pass their kind so that the fonts are compacted as well; lines,
    // boxes, circles and paths pass -1.
    AfterRemoval(KindText, true);
}

void CDravikDoc::RemoveLogo(CFormLogo* logo)
{
    if (!ListOf<CFormLogo>().Contains(logo))
        return;
    BeforeRemoval(*logo);
    DeleteFormObject(ListOf<CFormLogo>().Remove(logo));
    SetModifiedFlag(true);
    AfterRemoval(KindLogo, true);
}

void CDravikDoc::RemoveImage(CFormImage* image)
{
    if (!ListOf<CFormImage>().Contains(image))
        return;
    BeforeRemoval(*image);
    DeleteFormObject(ListOf<CFormImage>().Remove(image));
    SetModifiedFlag(true);
}

void CDravikDoc::RemoveDataBox(CFormDataBox* dataBox)
{
    if (!ListOf<CFormDataBox>().Contains(dataBox))
        return;
    // Its merged runs go with it: no other box will ask for them.
    WindowMerged().Forget(*dataBox);
    BeforeRemoval(*dataBox);
    DeleteFormObject(ListOf<CFormDataBox>().Remove(dataBox));
    SetModifiedFlag(true);
    AfterRemoval(KindDataBox, true);
}

void CDravikDoc::DetachLineFromOmrFields(const CFormLine* line)
{
    // The loop does not stop at a match, since several fields may hold the same line.
    for (CFormOMR* field : ListOf<CFormOMR>().Objects())
        if (field->attachedLine == line)
            field->attachedLine = nullptr;
}

void CDravikDoc::DetachBoxFromOmrFields(const CFormBox* box)
{
    for (CFormOMR* field : ListOf<CFormOMR>().Objects()) {
        if (field->attachedBoxes[0] == box)
            field->attachedBoxes[0] = nullptr;
        else if (field->attachedBoxes[1] == box)
            field->attachedBoxes[1] = nullptr;
    }
}

void CDravikDoc::DetachTextFromOmrFields(const CFormText* text)
{
    for (CFormOMR* field : ListOf<CFormOMR>().Objects()) {
        if (field->attachedText == text) {
            field->attachedText = nullptr;
            continue;
        }
        // Entries of a longer list are nulled in place, not removed.
        bool matched = false;
        for (CFormText*& entry : field->attachedTexts) {
            if (entry == text) {
                entry = nullptr;
                matched = true;
            }
        }
        // Only a list of one entry is emptied and its flag cleared. Removing A from {A, B} leaves
        // {null, B}, so readers of the list must expect null entries.
        if (matched && field->attachedTexts.size() == 1) {
            field->attachedTexts.clear();
            field->hasAttachedTexts = 0;
        }
    }
}

// Finds a field's objects again by tag. For ordinal 12 the line has tag 12, the two boxes 13 and
// 14, the single text 15 and the listed texts 16.
void CDravikDoc::BindOmrAttachments(CFormOMR& field)
{
    const uint16_t a = field.ordinal;
    for (CFormLine* line : ListOf<CFormLine>().Objects()) {
        if (line->omrTag == a) {
            field.attachedLine = line;
            break;
        }
    }
    for (CFormBox* box : ListOf<CFormBox>().Objects()) {
        // A box is taken only if the field has that side and the slot is still free, so the first
        // match in list order wins.
        if (box->omrTag == a + 1 && field.firstSide && !field.attachedBoxes[0])
            field.attachedBoxes[0] = box;
        else if (box->omrTag == a + 2 && field.secondSide && !field.attachedBoxes[1])
            field.attachedBoxes[1] = box;
    }
    for (CFormText* text : ListOf<CFormText>().Objects()) {
        if (text->omrTag == a + 3) {
            // With no break here, the last text with this tag wins, unlike the line above. A text
            // without runs leaves texts[1] as it was.
            field.attachedText = text;
            if (!text->runs.IsEmpty())
                field.texts[1] = text->runs[0].text;
        } else if (text->omrTag == a + 4) {
            // The list is not cleared first, so binding the same field twice would append its
            // texts again.
            field.attachedTexts.push_back(text);
        }
    }
}

// Without withUndo the undo slots, redo steps and selection copies survive; the working objects
// are cleared in both cases.
void CDravikDoc::DeleteAllObjects(bool withUndo)
{
    BeforeRemovingAll();
    // In list order, each list from its head.
    for (const auto& kind : ObjectLists.Lists())
        for (std::unique_ptr<CObject>& object : kind.list.DetachAllObjects())
            DeleteFormObject(kind.behaviour, std::move(object));
    WindowMerged().Clear();
    if (withUndo) {
        for (int n = kUndoSlots - 1; n >= 0; --n)
            FreeUndoSlot(n);
        FreeRedoSlot();
        FreeSelectionCopies();
    }
    Working.Clear();
}

// Passes ownership of the listed objects, then the working ones, to the caller. Nothing is deleted
// and FreeBeforeDelete is not called; undo and redo stay untouched.
CDravikDoc::DetachedObjects CDravikDoc::DetachAllObjects()
{
    BeforeRemovingAll();
    DetachedObjects detached;
    const auto take = [&detached](std::vector<std::unique_ptr<CObject>> objects) {
        for (auto& object : objects)
            detached.objects.push_back(std::move(object));
    };
    for (const auto& kind : ObjectLists.Lists())
        take(kind.list.DetachAllObjects());
    take(Working.DetachAll());
    return detached;
}

void CDravikDoc::FreeUndoSlot(int n)
{
    if (n < 0 || n >= kUndoSlots)
        return;
    DeleteOwnedEntries(UndoObjects[n]);
    Snapshots[n].inUse = 0;
    Snapshots[n].selectedObject = nullptr;
    Snapshots[n].keptObjects.clear();
    Snapshots[n].pictures.clear();
    Snapshots[n].keptPictures.clear();
}

namespace {

// Takes record and list by reference so that it serves both the current redo step and the deeper
// ones.
void FreeRedoRecord(SnapshotEntry& record, OCArray<s_FormArrayElements>& objects)
{
    DeleteOwnedEntries(objects);
    record.inUse = 0;
    record.selectedObject = nullptr;
    record.keptObjects.clear();
    record.pictures.clear();
    record.keptPictures.clear();
}

}  // namespace

void CDravikDoc::FreeRedoSlot()
{
    FreeRedoRecord(Redo, RedoObjects);
    // Each step's clones are deleted through its entries before the vector is cleared, because the
    // entries hold plain pointers.
    for (RedoStep& step : DeeperRedo)
        FreeRedoRecord(step.record, step.objects);
    DeeperRedo.clear();
}

// Makes room for a new redo step by moving the current one to the back of DeeperRedo. A record not
// in use is not stacked.
void CDravikDoc::PushRedoDown()
{
    if (!Redo.inUse)
        return;
    DeeperRedo.push_back({std::move(Redo), std::move(RedoObjects)});
    Redo = SnapshotEntry{};
    // The clones now belong to the stacked step, so the list is only emptied; deleting its entries
    // here would be wrong.
    RedoObjects.RemoveAll();
}

// Discards the current step and brings back the one pushed last: after pushing A and then B, the
// first call restores B and the second A. With nothing stacked, Redo stays empty.
void CDravikDoc::PopRedoUp()
{
    FreeRedoRecord(Redo, RedoObjects);
    if (DeeperRedo.empty())
        return;
    Redo = std::move(DeeperRedo.back().record);
    RedoObjects = std::move(DeeperRedo.back().objects);
    DeeperRedo.pop_back();
}

void CDravikDoc::FreeSelectionCopies()
{
    OCArray<s_FormGroupElements>& copies = GroupMembers[1];
    for (s_FormGroupElements& entry : copies) {
        if (entry.object && IsDragCopyKind(entry.kind))
            delete entry.object;  // the drag copies belong to this list
        entry.object = nullptr;
    }
    copies.RemoveAll();
}

// Returns an index into the selection, or -1 if the object is not selected.
int CDravikDoc::FindInSelection(const CObject* object) const
{
    const OCArray<s_FormGroupElements>& selection = GroupMembers[0];
    for (int i = selection.GetSize() - 1; i >= 0; --i)
        if (selection[i].object == object)
            return i;
    return -1;
}

// Writes the link into the object's own block and returns false, changing nothing, for kinds that
// are not free objects. Offsets run from the reference to the anchor: anchor (500, 300) with
// reference (450, 320) gives (50, -20).
bool CDravikDoc::RecordAttachment(int kind, CObject* object, const attachment_block& link, int32_t referenceX,
                                  int32_t referenceY)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->IsFreeObject())
        return false;
    attachment_block* block = behaviour->AttachmentBlock(*object);
    const POINT anchor = AnchorPointOf(*this, *behaviour, *object);
    const int32_t x = anchor.x, y = anchor.y;
    block->kind = link.kind;
    block->anchorX = x;
    block->anchorY = y;
    block->offsetX = x - referenceX;
    block->offsetY = y - referenceY;
    block->link1 = link.link1;
    block->link2 = link.link2;
    return true;
}
