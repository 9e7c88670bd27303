#pragma once

// Filling data boxes for the current record: the branch of a conditional
// box's text tree that holds, and every field reference of the box's
// template runs merged into its displayed runs with the runs' attributes.

#include "model/text_condition.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

#include <cstdint>

class CFormDataBox;
class MergedRecord;
class Workspace;
class ConditionEvaluator;
class RecordFields;

// The runs of the text node of the first branch that holds, or none.
const OCArray<text_data_record>* SelectConditionalText(ConditionEvaluator& conditions, OCArray<text_condition>* tree,
                                                       bool inBlock, bool trim, bool state);

// The runs a box shows for the current record, merged from `templateRuns`
// (the runs as designed): the branch of a conditional box that holds, every
// field reference filled in. A value the caller owns; the box is only read.
// Formula and line-data boxes merge through MergeDataIntoDataBox.
OCArray<text_data_record> MergeDataBoxRuns(RecordFields& fields, ConditionEvaluator& conditions,
                                           const CFormDataBox& box, const OCArray<text_data_record>& templateRuns);

// The runs the box shows for the current record, merged from its runs as
// designed into `merged`; the box's runs stay as designed.
// restoreTemplate shows the template as typed, as does the field engine's
// field-names switch outside an output run (a conditional box then keeps
// what it shows).
void MergeDataIntoDataBox(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged,
                          CFormDataBox& box, bool restoreTemplate);

// A box made anew for the field chosen in the frame: its runs become one
// run referring to it ("$$name." or "$$name[n].") in the font and colour
// given, and it shows them until merged. A conditional box, or one asked
// to stay empty, keeps its text.
void SetDataBoxToCurrentField(const Workspace& frame, MergedRecord& merged, CFormDataBox& box, uint16_t font,
                              uint32_t colour, bool keepEmpty);
