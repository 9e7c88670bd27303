#pragma once

// Detached clones of form objects, object ordinals and the pictures the
// undo ring's snapshots share.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/OrvexDoc_struct.h"

class CDravikDoc;
class CImageSuper;
class CObject;

// Fills `entry` with a clone of `source` that lies in no list of the
// document (numbers and all fields copied, no numbers taken from the
// document); kinds 0 to 5 and 7. Any other kind gives {none, kind}. False
// when no clone was made.
bool CloneObjectDetached(CDravikDoc& doc, int kind, s_FormArrayElements& entry, const CObject* source);

// The same for a logo, graph or OMR field; null for other kinds.
std::unique_ptr<CObject> CloneKeptObject(CDravikDoc& doc, int kind, const CObject& source);

// Position of the object in the document's list of its kind (0 first), or -1.
int16_t GetObjectOrdinal(const CDravikDoc& doc, int kind, const CObject* object);

// A picture of the holder for a snapshot: one of `candidates` when it holds
// the same picture (so snapshots share it), else a new copy. Null for an
// empty holder or when memory runs out.
std::shared_ptr<const CImageSuper> ShareSnapshotPicture(
    CDravikDoc& doc, const CImageSuper* holder, const std::vector<std::shared_ptr<const CImageSuper>>& candidates);
