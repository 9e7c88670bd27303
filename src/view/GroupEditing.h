#pragma once

// What the commands that change every member of the group selection share:
// plain values and the previous state of a line, box or circle held in the
// document's working copy (GroupMemberGeometry.h), and the bounds of a
// member recomputed by its kind.

#include <cstdint>
#include <memory>
#include <optional>

#include "model/CFormPath.h"
#include "model/GroupMemberGeometry.h"
#include "units/value_unit.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormPath;
class CObject;
struct s_FormGroupElements;

// Whether Keep Only counts the member as conditional: its condition flag set
// and its condition list not empty.
bool IsConditionalMember(CObject* object, int kind);

// The member's bounds from its values, by its kind's bounds routines.
void RecomputeMemberBounds(CDravikDoc& doc, CObject* object, int kind);
