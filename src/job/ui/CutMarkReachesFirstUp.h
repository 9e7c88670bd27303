#pragma once

// Whether the cut-mark strip a cutter background form prints reaches the
// first up on the sheet.

#include <cstdint>
#include <string_view>

struct OrvexDoc_struct;

// 0 for an empty name; 1 when the name gives no usable distance, or when
// the leading margin (top with long edge feed, else left) is below the
// cut-mark distance plus 170,000; else 0.
int CutMarkReachesFirstUp(OrvexDoc_struct& doc, std::u16string_view background, uint32_t templateType,
                          int32_t marginTop, int32_t marginLeft, bool longEdgeFeed);
