#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The family installed on Linux that stands in for a face the program names
// (Windows faces -> their metric twins, PostScript base faces -> URW base 35).
// Matching ignores case, blanks and hyphens ("TimesNewRoman", "Times-Roman"
// style spellings find the same row). nullopt when the face has no twin.
std::optional<std::string_view> SubstituteFamily(std::string_view face);

}  // namespace platform
