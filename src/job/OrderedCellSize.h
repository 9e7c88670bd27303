#pragma once

// The document's cell (its virtual page) with its sides in the order an
// orientation asks for.

#include <cstdint>

struct OrvexDoc_struct;

// The switch value that stands for bit 0 of the document's page flags.
inline constexpr int kOrderedCellFromDocument = 4;

// The document's resolved page width and height: with the switch on the
// smaller comes first, with it off the larger.
void GetOrderedCellSize(OrvexDoc_struct& doc, int32_t& first, int32_t& second, int orientationSwitch);
