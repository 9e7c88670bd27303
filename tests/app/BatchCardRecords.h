#pragma once

// Pieces of the small cards the batch tests write as design files.

#include <cstdint>
#include <string>
#include <utility>

#include "units/value_unit.h"
#include "model/text_data_record.h"

namespace batchcard {

inline constexpr int32_t kWidthDots = 1050;
inline constexpr int32_t kHeightDots = 600;

inline value_unit Dots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// One line of text in document font `font`.
inline text_data_record Run(std::u16string text, int font)
{
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = static_cast<int16_t>(font);
    run.text = std::move(text);
    run.length = static_cast<uint16_t>(run.text.size());
    return run;
}

}  // namespace batchcard
