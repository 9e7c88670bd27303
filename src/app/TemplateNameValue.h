#pragma once

// The measurement at the end of a cutter template form's name (the
// cut-mark distance of VUVLetterTemplate_L_125.dtd and its kin), read
// with the rules of the cutter family the name belongs to.

#include <cstdint>
#include <string_view>

struct OrvexDoc_struct;

// Internal units; `found` tells whether a number was read. 0 for a file
// that is not a design file, -1 for a name without a number.
int32_t ParseTemplateNameValue(std::u16string_view path, OrvexDoc_struct& doc, bool metric, uint32_t cutterKind,
                               bool& found);

// PreSet numbers of the metric sheets: 200-319 and 440-552.
bool IsMetricTemplateNumber(int32_t number);
