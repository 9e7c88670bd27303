#pragma once

// The looks of lines, boxes, circles and paths chosen by their element
// conditions for the current record, and the conditional data boxes merged
// again, after the page was refreshed.

#include <optional>

#include "model/cfe_condition.h"
#include "model/ElementLook.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class ConditionEvaluator;
class MergedRecord;
class RecordFields;

// The look the first element-look node of the branch that holds gives, on
// top of the object's own look; none when the object keeps its own.
std::optional<ElementLook> ChooseConditionalLook(ConditionEvaluator& conditions, OCArray<cfe_condition>& tree,
                                                 bool fieldsByColumn, const ElementLook& own);

// Every conditional line, box, circle and path takes the look its
// conditions choose, or its own look back; then every conditional data box
// is merged again into `merged` and its reference text rebuilt. The number
// of objects whose look changed.
int RefreshConditionalElements(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc,
                               MergedRecord& merged);
