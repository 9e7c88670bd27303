#pragma once

// The conditional elements of lines, boxes, circles, paths and graphs as
// the object records keep them: one notation text per top-level node,
// copied deeply and compared as trees.

#include <cstdint>

#include "model/cfe_condition.h"
#include "platform/archive/OCArray.h"

class CArchive;
struct OrvexDoc_struct;

// Writes `count` nodes (the caller has written the 16-bit count).
void WriteConditionElementArray(CArchive& archive, OrvexDoc_struct* doc, const OCArray<cfe_condition>& elements,
                                int count);
// Reads `count` texts; each is trimmed on the right and parsed. A text that
// does not parse has been reported by the parser and is skipped.
void ReadConditionElementArray(CArchive& archive, OrvexDoc_struct* doc, OCArray<cfe_condition>& elements, int count);

// Appends a deep copy of every source node.
void CloneConditionElements(OCArray<cfe_condition>& destination, const OCArray<cfe_condition>& source);
// Structural: the same notation for every node, never addresses.
bool CompareConditionElements(const OCArray<cfe_condition>& a, const OCArray<cfe_condition>& b);
