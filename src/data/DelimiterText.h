#pragma once

// The one reading of a typed delimiter text, shared by the import pages,
// their summary, Finish and every store of a delimiter: a single character
// stands for itself; '\' and t, n, f or r (either case) for tab, line feed,
// form feed and carriage return; '\' and one to three decimal digits for
// that code (1 to 255).

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<uint8_t> ParseDelimiterText(std::u16string_view text);
