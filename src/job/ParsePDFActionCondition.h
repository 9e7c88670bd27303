#pragma once

// The parser of one job-condition text (a condition tree whose actions are
// taken after a PDF is made): the condition notation with job-action items
// "(kind,fields...)". Texts in action items may be quoted; a backslash
// before a quote stands for the quote, before anything else it is kept.

#include <string_view>

#include "model/PDFAction_condition.h"

struct OrvexDoc_struct;

// Clears `node` and parses `text` into it; true without a document (the
// node stays empty). A malformed text reports 18029 "Condition defined
// incorrectly" and gives false. The fifth and sixth print settings are read
// in dots and kept in internal units.
bool ParsePDFActionCondition(OrvexDoc_struct* doc, std::u16string_view text, PDFAction_condition& node);
