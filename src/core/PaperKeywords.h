#pragma once

// The paper keywords of the resource-set language, numbered as the paper
// codes of PaperSizes.h (16 is "Custom").

#include <string_view>

inline constexpr int kPaperKeywordCount = 24;

// Index 0-23 of the keyword (exact comparison), 24 when absent.
int PaperKeywordIndex(std::u16string_view keyword);
