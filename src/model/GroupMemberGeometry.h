#pragma once

// What the group alignment and same-size commands do to one member, by its
// kind: where it lies along an axis, its move along it, its size and its
// resize to another member's size. The kinds' behaviours answer through
// these (CFormLineKind.cpp and the other kinds' sources).

#include <cstdint>
#include <memory>
#include <optional>

#include "model/FormObjectBehaviour.h"

class CFormBox;
class CFormCircle;
class CFormDataBox;
class CFormImage;
class CFormLine;
class CFormPath;
class CFormText;
struct value_unit;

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

// Texts and data boxes share their span, move and size.
AxisSpan LineSpanAlong(CDravikDoc& doc, const CFormLine& line, PositionAxis axis);
AxisSpan BoxSpanAlong(CDravikDoc& doc, const CFormBox& box, PositionAxis axis);
AxisSpan CircleSpanAlong(CDravikDoc& doc, const CFormCircle& circle, PositionAxis axis);
std::optional<AxisSpan> PathSpanAlong(CDravikDoc& doc, const CFormPath& path, PositionAxis axis);
AxisSpan TextSpanAlong(const CFormText& text, PositionAxis axis);
AxisSpan ImageSpanAlong(CDravikDoc& doc, const CFormImage& image, PositionAxis axis);

void AlignLineBy(CDravikDoc& doc, CFormLine& line, PositionAxis axis, int32_t by, bool byFarEnd,
                 const EditedFollower& follow);
void AlignBoxBy(CDravikDoc& doc, CFormBox& box, PositionAxis axis, int32_t by, const EditedFollower& follow);
void AlignCircleBy(CDravikDoc& doc, CFormCircle& circle, PositionAxis axis, int32_t by, const EditedFollower& follow);
void AlignPathBy(CDravikDoc& doc, CFormPath& path, PositionAxis axis, int32_t by);
void AlignTextBy(CDravikDoc& doc, CFormText& text, int kind, PositionAxis axis, int32_t by);
void AlignImageBy(CDravikDoc& doc, CFormImage& image, PositionAxis axis, int32_t by);

GroupMemberSize LineSizeForMatch(const CFormLine& line);
GroupMemberSize BoxSizeForMatch(const CFormBox& box);
GroupMemberSize CircleSizeForMatch(const CFormCircle& circle);
GroupMemberSize PathSizeForMatch(CDravikDoc& doc, const CFormPath& path);
GroupMemberSize TextSizeForMatch(CDravikDoc& doc, const CFormText& text);
GroupMemberSize ImageSizeForMatch(const CFormImage& image);

bool MatchLineSize(CDravikDoc& doc, CFormLine& line, SizeMatch which, const GroupMemberSize& to,
                   const EditedFollower& follow);
bool MatchBoxSize(CDravikDoc& doc, CFormBox& box, SizeMatch which, const GroupMemberSize& to,
                  const GroupMemberSize& now, const EditedFollower& follow);
bool MatchCircleSize(CDravikDoc& doc, CFormCircle& circle, SizeMatch which, const GroupMemberSize& to,
                     const GroupMemberSize& now, const EditedFollower& follow);
bool MatchPathSize(CDravikDoc& doc, CFormPath& path, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now);
bool MatchDataBoxSize(CDravikDoc& doc, CFormDataBox& box, SizeMatch which, const GroupMemberSize& to,
                      const GroupMemberSize& now);
bool MatchTextSize(CDravikDoc& doc, CFormText& text, SizeMatch which, const GroupMemberSize& to,
                   const GroupMemberSize& now);
bool MatchImageSize(CDravikDoc& doc, CFormImage& image, SizeMatch which, const GroupMemberSize& to,
                    const GroupMemberSize& now);
