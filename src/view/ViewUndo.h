#pragma once

// Undo and redo of the design view: the snapshot ring, its commands and
// clock, the scratch copies taken at a press, and the copies of objects and
// group members.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/OrvexDoc_struct.h"
#include "platform/archive/OCArray.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CObject;

template <class T>
class MessageMapOf;

class ViewUndo {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewUndo(CDravikView& view) : view_(view) {}
    ViewUndo(const ViewUndo&) = delete;
    ViewUndo& operator=(const ViewUndo&) = delete;

    // Every editing command calls it with (doc, true, true, false) before
    // it changes anything; true when a ring slot was filled.
    bool SaveUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo);
    // The selection into the document's scratch object of its kind.
    void SaveDragStartCopy(CDravikDoc& doc);
    // The snapshot behind SaveUndoSnapshot; `mayMerge` lets a ring snapshot
    // within a second of the previous one fold into it.
    bool TakeUndoSnapshot(CDravikDoc& doc, bool push, bool freeRedo, bool intoRedo, bool mayMerge);
    // Puts the page back to a snapshot: its objects, tables and the view's
    // state; the selection is the restored copy of the selected object, or
    // none.
    void RestoreUndoSnapshot(CDravikDoc& doc, OCArray<s_FormArrayElements>& objects, SnapshotEntry& record);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI& cmdUI);
    void OnUpdateEditRedo(CCmdUI& cmdUI);
    // Milliseconds the ring stamps its snapshots with: the steady clock
    // unless a test sets its own.
    std::function<uint32_t()> undoClock;
    uint32_t UndoClockNow() const;
    // A copy of the kind's scratch object added to the form; null when
    // there is none or it cannot be made.
    CObject* DuplicateScratchObject(CDravikDoc& doc, int kind);
    // The object takes back the state its scratch copy kept at the press.
    void RestoreFromScratchCopy(CDravikDoc& doc, int kind, CObject* object);
    // A new object of the form that copies `source` (lines, boxes, circles,
    // paths, data boxes, texts and images; null for the other kinds or when
    // it cannot be made). Only an image with `modify` marks the form.
    static CObject* CopyObjectOfKind(CDravikDoc& doc, int kind, const CObject& source, bool modify);
    // The copy drag of a group: every member gets a copy where it stands,
    // set loose from its box or circle; true when a copy was set loose.
    bool DuplicateGroupMembers(CDravikDoc& doc);
    // Copies of the members, the marked texts, data boxes and images first
    // (IsFirstPassCopyMember), then the others in order; logos, graphs and
    // OMR marks get none. Each copy is paired with its member's kind.
    static std::vector<s_FormArrayElements> CopyGroupMembers(CDravikDoc& doc,
                                                             const OCArray<s_FormGroupElements>& members);

private:
    CDravikView& view_;
};
