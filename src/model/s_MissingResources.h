#pragma once

// One font, logo, image or data file that a form names but a load could not
// find; the document gathers them and the missing-resources pass offers them.

#include <cstdint>

// Kinds of missing resources.
inline constexpr int32_t kMissingFont = 1;
inline constexpr int32_t kMissingLogo = 2;
inline constexpr int32_t kMissingImage = 4;    // images and logos
inline constexpr int32_t kMissingDataFile = 64;

struct s_MissingResources {
    char16_t name[262] = {};
    int32_t kind = 0;
    int32_t imageKind = 0;
};
static_assert(sizeof(s_MissingResources) == 532);
