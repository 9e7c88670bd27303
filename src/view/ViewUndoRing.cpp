// The Undo and Redo commands of the design view and the restore of a
// snapshot: the page's objects and tables put back, the selection found
// again among the restored objects.

#include <cstring>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "job/JobChangeMark.h"
#include "job/JobEditingUtilities.h"
#include "data/JobWindowState.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "model/FormObjectBehaviour.h"
#include "view/PageFixUps.h"
#include "view/SelectionStatus.h"
#include "view/UndoFontSlots.h"
#include "view/UndoSnapshot.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kUndoRingImageNotFound = 18005;

int UndoRingPrevious(int index, int size) { return index <= 0 ? size - 1 : index - 1; }

// A fresh object of the clone's kind with the clone's content, appended to
// the document's list of the kind; null for kinds the ring does not hold.
CObject* UndoRingRecreate(CDravikDoc& doc, int kind, const CObject& clone)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? behaviour->AppendCopy(doc, clone) : nullptr;
}

// The bounds of a restored object and its entry in the geometry tables.
void UndoRingRebound(CDravikDoc& doc, int kind, CObject& object)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->RestoreBounds(doc, object);
}

// The restored object gets its own copy of the saved picture.
void UndoRingGivePicture(CDravikDoc& doc, std::unique_ptr<CImageSuper>& holder, const CImageSuper* picture)
{
    if (!picture)
        return;
    auto own = std::make_unique<CImageSuper>(&doc);
    if (own->CopyImage(picture))
        holder = std::move(own);
}

}  // namespace

void ViewUndo::RestoreUndoSnapshot(CDravikDoc& doc, OCArray<s_FormArrayElements>& objects, SnapshotEntry& record)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    if (view_.selectedObject)
        view_.selection.RedrawSelectionFeedback(dc, doc, view_.selectedObject, false);
    view_.selectedObject = nullptr;
    view_.trackedObject = nullptr;
    doc.GroupMembers[0].RemoveAll();
    doc.DeleteAllObjects(false);
    doc.Geometry.FreeLineAndOverlapTables();
    doc.Geometry.FreeBoxTable();
    doc.Geometry.FreeCircleTable();

    // The view's state; a placement or position pick in progress is over.
    view_.selectedKind = record.selectedKind;
    view_.toolMode = record.toolMode;
    view_.editMode = record.editMode == EditMode::PlacingObject || record.editMode == EditMode::PickingPosition
                         ? EditMode::Selection
                         : record.editMode;
    view_.mouseTracking.currentDiagonal = record.currentDiagonal;
    view_.mouseTracking.currentQuadrants = record.currentQuadrants;
    view_.mouseTracking.currentCorners = record.currentCorners;
    doc.SetModifiedFlag(record.modified != 0);
    if (record.defaultColours)
        doc.DocumentFlags |= CDravikDoc::kDefaultColorsAdded;
    else
        doc.DocumentFlags &= ~CDravikDoc::kDefaultColorsAdded;
    if (record.colours)
        doc.Colours = *record.colours;
    doc.GroupRect = record.groupRect;
    // Every font keeps its number; a record freed since (a compaction) is
    // loaded again by its name.
    if (record.fonts) {
        doc.FontTable = *record.fonts;
        ReviveUndoFontSlots(doc, record.fontNames);
    }

    for (auto& grid : doc.GridTable)
        grid = grid_specification{};
    doc.GridCount = static_cast<int16_t>(record.grids.GetSize());
    for (int i = 0; i < record.grids.GetSize(); ++i)
        doc.GridTable[i] = record.grids[i];
    if (doc.GridCount > 0)
        doc.SelectCurrentGrid(record.currentGrid);

    if (record.multiUp && std::memcmp(record.multiUp.get(), &doc.PageSetup, sizeof doc.PageSetup) != 0) {
        doc.PageSetup = *record.multiUp;
        doc.PageWidth = ResolveValueUnit(doc, doc.PageSetup.pageWidth);
        doc.PageHeight = ResolveValueUnit(doc, doc.PageSetup.pageHeight);
        doc.SyncPageSizeDots(&view_, GetWorkspace());
        OrientPageSize(doc);
        view_.zoomScroll.SetScrollSizesFromPage(doc);
        view_.zoomScroll.ZoomToFit();
    }

    // The objects, in the snapshot's order; every kind counts its own
    // ordinals for the group members.
    CObject* found = nullptr;
    bool refreshForRecord = false;
    // The restored objects of each kind, by ordinal, for the group members.
    std::vector<CObject*> restoredByKind[KindNone + 1];
    const auto restore = [&](int kind, const CObject* clone, const CImageSuper* picture) {
        CObject* object = clone ? UndoRingRecreate(doc, kind, *clone) : nullptr;
        if (!object)
            return;
        if (clone == record.selectedObject)
            found = object;
        if (IsPictureKind(kind)) {
            auto& image = static_cast<CFormImage&>(*object);
            UndoRingGivePicture(doc, image.imageHolder, picture);
            if (image.dataDriven || image.hasConditions)
                refreshForRecord = true;
            else if (!image.imageHolder && !image.fileName.empty())
                ReportError(doc, kUndoRingImageNotFound, image.fileName);
        } else if (IsLogoObjectKind(kind)) {
            UndoRingGivePicture(doc, static_cast<CFormLogo&>(*object).logoImage, picture);
        }
        UndoRingRebound(doc, kind, *object);
        restoredByKind[kind].push_back(object);
    };
    for (int i = 0; i < objects.GetSize(); ++i) {
        const s_FormArrayElements& entry = objects[i];
        const bool held = (entry.kind >= KindLine && entry.kind <= KindText) || IsPictureKind(entry.kind);
        if (held)
            restore(entry.kind, entry.object,
                    static_cast<size_t>(i) < record.pictures.size() ? record.pictures[static_cast<size_t>(i)].get()
                                                                     : nullptr);
    }
    for (size_t i = 0; i < record.keptObjects.size(); ++i)
        restore(record.keptObjects[i].kind, record.keptObjects[i].object.get(),
                i < record.keptPictures.size() ? record.keptPictures[i].get() : nullptr);
    // The members in their saved order: member 0 stays the group's key.
    for (const SavedGroupMember& member : record.groupMembers) {
        if (member.kind < 0 || member.kind > KindNone || member.ordinal < 0)
            continue;
        const std::vector<CObject*>& restored = restoredByKind[member.kind];
        if (static_cast<size_t>(member.ordinal) < restored.size())
            doc.GroupMembers[0].Add({restored[static_cast<size_t>(member.ordinal)], member.kind, {}});
    }
    for (CFormOMR* field : doc.ListOf<CFormOMR>().Objects())
        doc.BindOmrAttachments(*field);

    if (refreshForRecord)
        doc.RefreshPageForRecord();
    // The data boxes come back with the texts of the record they were saved
    // on; they show the record shown now.
    if (doc.DataState.dataFile && !doc.ListOf<CFormDataBox>().Objects().empty())
        doc.LoadCurrentDataRecord(false, true);
    // Sparse marks come from the set-up and the OMR fields just restored:
    // mark them again.
    if (const Workspace* workspace = GetWorkspace(); workspace && workspace->m_Preferences.SparseLineMarks) {
        doc.ResetLinePositionTables();
        doc.RebuildLinePositionTables(&view_);
    }
    if (!doc.GroupMembers[0].IsEmpty())
        view_.selection.DrawGroupSelectionFeedback(dc, doc, true, true);
    // The graphic names come back with the page; the ribbon's font faces
    // are the system's and stay.
    if (CMainFrame* frame = GetMainFrame()) {
        frame->BuildChangingFieldsDropDown(doc);
        frame->CollectDocNameList(doc);
    }

    if (found) {
        const int grid = doc.CurrentGridNumber;
        view_.selection.SelectObjectWithFeedback(dc, doc, found);
        doc.SelectCurrentGrid(grid);
    } else {
        view_.selectedKind = record.selectedObject ? KindNone : view_.selectedKind;
        view_.selectedObject = nullptr;
        view_.trackedObject = nullptr;
        ShowSelectionStatus(doc, nullptr, KindNone);
    }
    view_.selectionFormat.OnRealizeImagePalettes(0, 0);
    view_.InvalidateObjectRect(dc, nullptr);
}

namespace {

// A job-level step undone or redone changes the job's own settings: the job
// file is to be written again when it no longer holds them.
void MarkJobChangedIfItsFileDiffers(CDravikDoc& doc, const std::string& before)
{
    if (doc.Job && doc.Job->JobFileBytes() != before)
        MarkJobChanged(doc);
}

std::string JobFileBytesOf(const CDravikDoc& doc) { return doc.Job ? doc.Job->JobFileBytes() : std::string(); }

}  // namespace

void ViewUndo::OnEditUndo()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    if (view_.editingInPlace) {
        view_.inPlaceText.inPlaceEditor.Undo();
        return;
    }
    Workspace* workspace = GetWorkspace();
    if (workspace) {
        JobWindowState& jobs = workspace->m_JobWindow;
        const int d = UndoRingPrevious(jobs.ringIndex, kJobSnapshotRing);
        if (jobs.snapshotMarks[static_cast<size_t>(d)] != 0) {
            const std::string before = JobFileBytesOf(*doc);
            jobs.RestoreJobTreeState(doc, false);
            MarkJobChangedIfItsFileDiffers(*doc, before);
            jobs.jobLevelRedo = true;
            if (!view_.multiUpPlacementMode)
                view_.recordDisplay.OnDataRewind();
            jobs.ringIndex = d;
            view_.cursors.UpdateCursor();
            return;
        }
    }
    const int e = UndoRingPrevious(doc->UndoLevel, kUndoRingSlots);
    if (doc->UndoLevel >= 0 && doc->UndoLevel <= kUndoRingSlots && doc->Snapshots[e].inUse) {
        const int previousKind = view_.selectedKind;
        SaveUndoSnapshot(*doc, false, true, true);
        RestoreUndoSnapshot(*doc, doc->UndoObjects[e], doc->Snapshots[e]);
        if (!doc->DocumentPath.empty())
            doc->SetModifiedFlag(true);
        if (IsOmrFieldKind(previousKind) && !IsOmrFieldKind(view_.selectedKind) && workspace) {
            workspace->m_CurrentBold = false;
            workspace->m_CurrentItalic = false;
            workspace->m_CurrentUnderline = false;
            workspace->m_CurrentReverse = false;
            workspace->m_CurrentMirror = false;
            workspace->m_CurrentSubscript = false;
            workspace->m_CurrentSuperscript = false;
            workspace->m_CurrentFontSize = 1200;
            if (CMainFrame* frame = GetMainFrame(); frame && !workspace->m_CurrentFontName.empty())
                frame->SelectRibbonComboText(ID_SELECT_FONT, workspace->m_CurrentFontName, false);
        }
        doc->FreeUndoSlot(e);
        doc->UndoLevel = static_cast<int16_t>(e);
        if (doc->DataFile)
            doc->LoadCurrentDataRecord(false, true);
    }
    if (workspace) {
        JobWindowState& jobs = workspace->m_JobWindow;
        jobs.ringIndex = UndoRingPrevious(jobs.ringIndex, kJobSnapshotRing);
    }
    view_.cursors.UpdateCursor();
}

void ViewUndo::OnEditRedo()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || view_.editingInPlace)
        return;
    Workspace* workspace = GetWorkspace();
    if (workspace && workspace->m_JobWindow.jobLevelRedo && workspace->JobOpen) {
        JobWindowState& jobs = workspace->m_JobWindow;
        const std::string before = JobFileBytesOf(*doc);
        jobs.SaveJobTreeState(doc, true, false);
        jobs.RestoreJobTreeState(doc, true);
        MarkJobChangedIfItsFileDiffers(*doc, before);
        jobs.jobLevelRedo = false;
        view_.cursors.UpdateCursor();
        return;
    }
    if (doc->Redo.inUse) {
        // The step Redo leaves must be undoable on its own, so it never
        // folds into the snapshot before it.
        TakeUndoSnapshot(*doc, true, false, false, false);
        RestoreUndoSnapshot(*doc, doc->RedoObjects, doc->Redo);
        if (!doc->DocumentPath.empty())
            doc->SetModifiedFlag(true);
        doc->PopRedoUp();
    }
    view_.cursors.UpdateCursor();
}

void ViewUndo::OnUpdateEditUndo(CCmdUI& cmdUI)
{
    if (view_.editingInPlace) {
        cmdUI.Enable(view_.inPlaceText.inPlaceEditor.IsCommandEnabled(platform::kRichCommandUndo));
        return;
    }
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (const Workspace* workspace = GetWorkspace()) {
        const JobWindowState& jobs = workspace->m_JobWindow;
        if (jobs.snapshotMarks[static_cast<size_t>(UndoRingPrevious(jobs.ringIndex, kJobSnapshotRing))] != 0) {
            cmdUI.Enable(true);
            return;
        }
    }
    if (!doc || doc->UndoLevel < 0 || doc->UndoLevel > kUndoRingSlots)
        return;
    cmdUI.Enable(doc->Snapshots[UndoRingPrevious(doc->UndoLevel, kUndoRingSlots)].inUse != 0);
}

void ViewUndo::OnUpdateEditRedo(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(!view_.editingInPlace && doc && doc->Redo.inUse);
}
