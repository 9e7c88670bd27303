#pragma once

// What the commands that change every member of the group selection share:
// plain values, the previous state of a line, box or circle held in the
// document's working copy while its bounds are recomputed, and the bounds
// of a member recomputed by its kind.

#include <cstdint>
#include <memory>
#include <optional>

#include "model/CFormPath.h"
#include "units/value_unit.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormPath;
class CObject;
struct s_FormGroupElements;

// A resolved value of the unit the value had.
void SetPlainValue(value_unit& value, int32_t internal);

// Holds a copy of an object's present state in the document's working copy
// of its kind for as long as it lives, and gives the slot back after; the
// bounds routines of lines, boxes and circles read the old state there.
template <typename Object>
class PreviousStateScope {
public:
    PreviousStateScope(std::unique_ptr<Object>& slot, const Object& object)
        : slot_(slot), saved_(std::move(slot))
    {
        slot_ = std::make_unique<Object>(object);
    }
    ~PreviousStateScope() { slot_ = std::move(saved_); }
    PreviousStateScope(const PreviousStateScope&) = delete;
    PreviousStateScope& operator=(const PreviousStateScope&) = delete;

private:
    std::unique_ptr<Object>& slot_;
    std::unique_ptr<Object> saved_;
};

// Whether Keep Only counts the member as conditional: its condition flag set
// and its condition list not empty.
bool IsConditionalMember(CObject* object, int kind);

// The member's bounds from its values, by its kind's bounds routines.
void RecomputeMemberBounds(CDravikDoc& doc, CObject* object, int kind);
