#pragma once

// Parsers of the text notation of condition trees (see
// ConditionNotationWriter.h): each turns one string into one top-level node
// with its whole subtree. Each zero-fills the node first, gives false at once
// for a null document, and after a malformed text reports 18029 "Condition
// defined incorrectly" (an image the document lacks: 18095 "Condition
// information not accurate") and gives false, leaving in the node what was
// read before the error. An operator the program does not know and a font
// number past 16 bits are malformed. Text after the end of the top level is
// not read.

#include <functional>
#include <memory>
#include <string_view>

#include "model/cfe_condition.h"
#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "model/var_condition.h"

struct OrvexDoc_struct;

// Nesting deeper than this is refused as malformed: the text comes from files.
inline constexpr int kMaxConditionDepth = 64;

// A new tree holding one top-level node (empty after an error; null only for
// a null document). `plus` tells that the string began with "+": a further
// top-level node of the previous tree.
bool ParseVarConditions(OrvexDoc_struct* doc, std::u16string_view text, std::unique_ptr<VarConditionTree>& tree,
                        bool& plus);
bool ParseVarConditionText(OrvexDoc_struct* doc, std::u16string_view text, var_condition& node);
// Font numbers read are marked as used in the document.
bool ParseFormatConditionText(OrvexDoc_struct* doc, std::u16string_view text, rcd_condition_tree& node);
// Image indexes name entries of the document's rule image lists.
bool ParseImageConditionText(OrvexDoc_struct* doc, std::u16string_view text, image_condition& node);
bool ParseElementConditionText(OrvexDoc_struct* doc, std::u16string_view text, cfe_condition& node);

// The runs of entry `index` of the document's table of data-box texts; null
// past its end.
using TextRunsLookup = std::function<const OCArray<text_data_record>*(uint32_t index)>;
// A text node takes a copy of the runs its index names; an index past the
// table gives a node without runs and no report. Only malformed text is
// reported.
bool ParseTextConditionText(OrvexDoc_struct* doc, std::u16string_view text, text_condition& node,
                            const TextRunsLookup& runsAt);

// The names the object records use for the same parsers.
inline bool ParseRcdCondition(OrvexDoc_struct* doc, std::u16string_view text, rcd_condition_tree& node)
{
    return ParseFormatConditionText(doc, text, node);
}
inline bool ParseImageCondition(OrvexDoc_struct* doc, std::u16string_view text, image_condition& node)
{
    return ParseImageConditionText(doc, text, node);
}
inline bool ParseCfeCondition(OrvexDoc_struct* doc, std::u16string_view text, cfe_condition& node)
{
    return ParseElementConditionText(doc, text, node);
}
