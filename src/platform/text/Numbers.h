#pragma once

// Integers and decimals to and from text, independent of the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An optional sign and digits, with white space allowed around them and
// nothing else; nothing when the text is not such a number or out of range.
std::optional<std::int64_t> ParseInteger(std::u16string_view text);

// An optional sign, digits and at most one decimal character (at least one
// digit), with white space allowed around them; no exponent, no grouping.
std::optional<double> ParseDecimal(std::u16string_view text, char16_t decimalCharacter = u'.');

std::u16string FormatInteger(std::int64_t value);

// Fixed notation with `decimals` places (a negative count counts as 0). A
// value that rounds to zero shows no minus sign.
std::u16string FormatDecimal(double value, int decimals, char16_t decimalCharacter = u'.');

}  // namespace platform
