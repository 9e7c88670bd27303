#pragma once

// A logo's text as a font record keeps it: two leading bytes, then the
// logo's attributes (its colour words among them), then the text itself.

#include <cstddef>

inline constexpr size_t kLogoAttributeBytes = 72;
