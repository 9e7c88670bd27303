#pragma once

// Objects that would be written to a PDF twice: an object equal to one
// already in an object set is dropped, and a horizontal or vertical line
// that overlaps a collinear line of the same look is merged into it.

#include <cstdint>

#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormLine;
struct OrvexDoc_struct;
struct s_FormArrayElements;

// How a new line's running interval [b, c] meets a candidate's [l, m];
// touching intervals overlap.
enum class LineOverlap { NewCoversOld, OldCoversNew, AtOldEnd, AtOldStart, Apart };
struct LineSpan {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const LineSpan&) const = default;
};
LineOverlap ClassifyLineOverlap(LineSpan running, LineSpan old);
// The running interval after meeting a candidate.
LineSpan RunningSpanAfter(LineOverlap overlap, LineSpan running, LineSpan old);

// Merges a horizontal or vertical line without repeats into the collinear
// lines of `order` of the same style, width, colour and cross coordinate;
// true when any of them took it in.
bool MergeLineIntoOrder(OrvexDoc_struct& doc, const CFormLine& line, OCArray<s_FormArrayElements>& order);

// False, with `order` unchanged, when the entry duplicates an entry of the
// order or (with `mergeLines`) was merged into one of its lines; the caller
// then deletes the object. Otherwise inserts it at its place.
bool AddIfNotDuplicate(CDravikDoc& doc, const s_FormArrayElements& entry, OCArray<s_FormArrayElements>& order,
                       bool mergeLines);

// Deletes every object of the array, last entry first; the entries stay.
void DeleteArrayObjects(OCArray<s_FormArrayElements>& order);
