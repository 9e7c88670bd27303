// Taking an undo snapshot: the page's objects as detached clones, its
// tables, and the view's selection state, in a ring slot or the redo record.

#include "view/UndoFontSlots.h"
#include "view/UndoSnapshot.h"

#include <chrono>
#include <new>

#include "job/JobEditingUtilities.h"
#include "data/JobWindowState.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "model/FormObjectBehaviour.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Snapshots taken this close to the previous one fold into it.
constexpr uint32_t kUndoSnapshotMergeMs = 1000;

// The clone of a kind the ring's object arrays hold. The clone of a
// picture holds no picture: the snapshot keeps it apart, shared.
std::unique_ptr<CObject> UndoSnapshotCloneOf(CDravikDoc& doc, int kind, const CObject& source)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->IsFreeObject())
        return nullptr;
    return behaviour->Clone(doc, source);
}

// Decides whether a saved picture can stand in for another. Each field compared here must match,
// because a shared picture replaces a fresh copy and a differing field would come back with the
// older picture's value.
bool UndoSnapshotSameHolder(const CImageSuper& a, const CImageSuper& b)
{
    return a.kind == b.kind && a.fileName == b.fileName && a.xResolution == b.xResolution &&
           a.yResolution == b.yResolution && a.colourPlaneState == b.colourPlaneState &&
           a.conversion == b.conversion && a.fileFormat == b.fileFormat && a.pageCount == b.pageCount &&
           a.stateByte == b.stateByte && a.inkColour == b.inkColour && a.verticalFlipState == b.verticalFlipState &&
           a.transparentSource == b.transparentSource && a.bitmap.SameAs(b.bitmap);
}

// The pictures a new snapshot may share: those of the newest snapshot, of
// the slot about to be refilled and of the redo record.
std::vector<std::shared_ptr<const CImageSuper>> UndoSnapshotPictureCandidates(const CDravikDoc& doc, int level)
{
    std::vector<std::shared_ptr<const CImageSuper>> candidates;
    const auto add = [&candidates](const SnapshotEntry& record) {
        for (const auto* list : {&record.pictures, &record.keptPictures})
            for (const auto& picture : *list)
                if (picture)
                    candidates.push_back(picture);
    };
    // Level 0 has its predecessor in the last slot, since the ring wraps.
    const int previous = level == 0 ? kUndoRingSlots - 1 : level - 1;
    add(doc.Snapshots[previous]);
    add(doc.Snapshots[level]);
    add(doc.Redo);
    return candidates;
}

}  // namespace

bool CloneObjectDetached(CDravikDoc& doc, int kind, s_FormArrayElements& entry, const CObject* source)
{
    // The entry is reset first, so a failed clone leaves a null object with its kind set.
    entry = {nullptr, kind};
    if (!source)
        return false;
    try {
        // The entry holds a raw pointer, so ownership of the clone passes to whoever keeps the
        // entry.
        entry.object = UndoSnapshotCloneOf(doc, kind, *source).release();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"undo copy");
    }
    return entry.object != nullptr;
}

std::unique_ptr<CObject> CloneKeptObject(CDravikDoc& doc, int kind, const CObject& source)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    // The reverse of the test in UndoSnapshotCloneOf: free objects are refused here because they
    // go into the ring's object arrays.
    if (!behaviour || behaviour->IsFreeObject())
        return nullptr;
    try {
        return behaviour->Clone(doc, source);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"undo copy");
        return nullptr;
    }
}

// Zero-based place of the object among those of its kind. The -1 for an unknown kind makes
// RestoreUndoSnapshot skip that group member.
int16_t GetObjectOrdinal(const CDravikDoc& doc, int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->OrdinalIn(doc, object) : -1;
}

// Looks for an equal picture among the candidates before copying, so an unchanged picture is held
// once by several snapshots. Null means there is no picture to keep or the copy failed; the
// snapshot is still taken.
std::shared_ptr<const CImageSuper> ShareSnapshotPicture(
    CDravikDoc& doc, const CImageSuper* holder, const std::vector<std::shared_ptr<const CImageSuper>>& candidates)
{
    if (!holder || holder->IsEmpty())
        return nullptr;
    for (const auto& candidate : candidates)
        if (UndoSnapshotSameHolder(*candidate, *holder))
            return candidate;
    try {
        auto copy = std::make_shared<CImageSuper>(&doc);
        if (!copy->CopyImage(holder))
            return nullptr;
        return copy;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"undo picture");
        return nullptr;
    }
}

uint32_t ViewUndo::UndoClockNow() const
{
    if (undoClock)
        return undoClock();
    using namespace std::chrono;
    // The cast drops the high bits, so the value wraps after about 49.7 days; callers may only use
    // differences of two readings.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ViewUndo::SaveUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo)
{
    // The redo save of Undo never folds into the previous step: Redo would
    // otherwise have nothing to go back to.
    return TakeUndoSnapshot(doc, push, freeRedo, intoRedo, !intoRedo);
}

// Fills the ring slot at UndoLevel, or the redo record. The result is true only when a slot was
// filled and the level moved on; a fold, a failure and a save without push all give false.
bool ViewUndo::TakeUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo, bool mayMerge)
{
    const int level = doc.UndoLevel;
    if (!intoRedo && (level < 0 || level >= kUndoRingSlots))
        return false;
    const uint32_t now = UndoClockNow();
    if (mayMerge && level >= 0 && level < kUndoRingSlots) {
        SnapshotEntry& newest = doc.Snapshots[level == 0 ? kUndoRingSlots - 1 : level - 1];
        // Unsigned subtraction survives the clock's wrap: a stamp of 4294967000 and a reading of
        // 200 give 496 ms, which folds. Renewing the stamp makes the window slide: edits at 0, 800
        // and 1600 ms all share the first snapshot, and one at 2700 ms takes a new slot.
        if (newest.inUse && now - newest.timeStamp <= kUndoSnapshotMergeMs) {
            newest.timeStamp = now;
            return false;
        }
    }
    // Gathered before any slot is freed or pushed down, as the shared pointers keep the pictures
    // alive for reuse. A redo save skips the range check on the level, so it passes 0 as a valid
    // index; a missed match just costs a copy.
    const auto candidates = UndoSnapshotPictureCandidates(doc, intoRedo ? 0 : level);
    // Undo keeps the redo steps before it; an edit ends them all.
    if (intoRedo)
        doc.PushRedoDown();
    if (freeRedo && !intoRedo)
        doc.FreeRedoSlot();
    Workspace* workspace = GetWorkspace();
    if (!intoRedo)
        doc.FreeUndoSlot(level);
    // Undo saves without push. Redo looks at this flag first, so it must be cleared for the next
    // Redo to take the page record and not the job tree.
    if (!push && workspace)
        workspace->m_JobWindow.jobLevelRedo = false;
    SnapshotEntry& record = intoRedo ? doc.Redo : doc.Snapshots[level];
    OCArray<s_FormArrayElements>& objects = intoRedo ? doc.RedoObjects : doc.UndoObjects[level];

    record.selectedObject = nullptr;
    record.selectedKind = view_.selectedKind;
    record.toolMode = view_.toolMode;
    record.editMode = view_.editMode;
    record.currentDiagonal = view_.mouseTracking.currentDiagonal;
    record.currentQuadrants = view_.mouseTracking.currentQuadrants;
    record.currentCorners = view_.mouseTracking.currentCorners;
    record.modified = doc.IsModified() ? 1 : 0;
    record.defaultColours = (doc.DocumentFlags & CDravikDoc::kDefaultColorsAdded) ? 1 : 0;
    // A failure here returns before inUse is set and before the level moves.
    try {
        record.colours.emplace() = doc.Colours;
        record.multiUp.emplace() = doc.PageSetup;
        record.fonts.emplace() = doc.FontTable;
        record.fontNames = SaveUndoFontNames(doc);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"undo snapshot");
        return false;
    }
    record.groupRect = doc.GroupRect;
    record.groupMembers.RemoveAll();
    // Members are saved as kind and ordinal because restoring deletes the page's objects and their
    // pointers with them. Ordinal 2 of a kind becomes the third object restored of that kind.
    for (const s_FormGroupElements& member : doc.GroupMembers[0])
        record.groupMembers.Add({member.kind, GetObjectOrdinal(doc, member.kind, member.object)});
    record.grids.RemoveAll();
    for (int i = 0; i < doc.GridCount && i < kMaxFormGrids; ++i)
        record.grids.Add(doc.GridTable[i]);
    record.currentGrid = doc.CurrentGridNumber;

    // The page in list order: the free objects (lines, boxes, circles,
    // paths, texts, images, data boxes) in the ring's object array, then the
    // others (logos, graphs, OMR fields) apart.
    objects.RemoveAll();
    record.pictures.clear();
    record.keptObjects.clear();
    record.keptPictures.clear();
    for (const auto& kind : doc.ObjectLists.Lists()) {
        if (!kind.behaviour.IsFreeObject())
            continue;
        for (const CObject* object : kind.list.AnyObjects()) {
            s_FormArrayElements entry;
            CloneObjectDetached(doc, kind.behaviour.Kind(), entry, object);
            // Added even when the clone failed, so that entry i and picture i stay a pair; the
            // restore skips a null object.
            objects.Add(entry);
            record.pictures.push_back(ShareSnapshotPicture(doc, kind.behaviour.ShownPicture(*object), candidates));
            // The record points at the clone, and the restore recognises the selection by
            // comparing each clone with this pointer.
            if (object == view_.selectedObject && entry.object)
                record.selectedObject = entry.object;
        }
    }
    for (const auto& kind : doc.ObjectLists.Lists()) {
        if (kind.behaviour.IsFreeObject())
            continue;
        for (const CObject* object : kind.list.AnyObjects()) {
            std::unique_ptr<CObject> clone = CloneKeptObject(doc, kind.behaviour.Kind(), *object);
            // A failed clone is skipped before either list grows, which keeps keptObjects and
            // keptPictures in step.
            if (!clone)
                continue;
            // Taken before the move below empties the pointer; the clone's address does not change
            // when its ownership moves.
            if (object == view_.selectedObject)
                record.selectedObject = clone.get();
            record.keptPictures.push_back(ShareSnapshotPicture(doc, kind.behaviour.ShownPicture(*object), candidates));
            record.keptObjects.push_back({kind.behaviour.Kind(), std::move(clone)});
        }
    }

    record.inUse = 1;  // the redo record is filled, or the ring slot
    // Undo's save ends here: the level stays put, because OnEditUndo steps it back itself after
    // the restore.
    if (!push)
        return false;
    record.timeStamp = now;
    // From the last slot the level returns to 0, so a full ring overwrites its oldest snapshot
    // next.
    doc.UndoLevel = static_cast<int16_t>((level + 1) % kUndoRingSlots);
    if (workspace) {
        JobWindowState& jobs = workspace->m_JobWindow;
        // The job ring advances with each page step. The zero mark tells Undo that this step
        // belongs to the page, so it goes on to the page's snapshots instead of restoring the job
        // tree.
        jobs.snapshotMarks[static_cast<size_t>(jobs.ringIndex)] = 0;
        jobs.ringIndex = (jobs.ringIndex + 1) % kJobSnapshotRing;
    }
    return true;
}
