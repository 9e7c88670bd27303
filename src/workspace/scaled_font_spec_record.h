#pragma once

// An entry of the workspace's scaled font table: the name of a scalable
// face the printer offers. Kept whole in OCArray<scaled_font_spec_record>,
// sorted by name.

#include <string_view>

inline constexpr int kScaledFontNameChars = 100;

struct scaled_font_spec_record {
    char16_t name[kScaledFontNameChars] = {};

    std::u16string_view Name() const
    {
        return {name, std::char_traits<char16_t>::length(name)};
    }
};
static_assert(sizeof(scaled_font_spec_record) == 2 * kScaledFontNameChars);
