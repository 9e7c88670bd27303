#pragma once

// Bounded copies into and out of the fixed-width text fields of records
// (char16_t[N] for text, char[N] for raw 8-bit bytes).
//
// CopyToField cuts the text to N-1 units (at an embedded NUL at the latest),
// always terminates and zero-fills the rest, so that a record's bytes depend
// only on its values. FieldText reads up to the first NUL or the whole field
// when none is there, as in a field read from a damaged file.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

namespace fixed_field_detail {

template <class Char>
std::size_t CopiedLength(std::basic_string_view<Char> text, std::size_t capacity)
{
    const std::size_t untilNul = std::min(text.find(Char{}), text.size());
    return std::min(untilNul, capacity);
}

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace fixed_field_detail

template <std::size_t N>
void CopyToField(char16_t (&field)[N], std::u16string_view text)
{
    static_assert(N > 0, "a field holds at least its terminator");
    std::size_t length = fixed_field_detail::CopiedLength(text, N - 1);
    // Never keep half of a surrogate pair that the cut divided.
    if (length < text.size() && length > 0 && fixed_field_detail::IsHighSurrogate(text[length - 1]))
        --length;
    std::fill(std::copy_n(text.data(), length, field), field + N, u'\0');
}

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text)
{
    static_assert(N > 0, "a field holds at least its terminator");
    const std::size_t length = fixed_field_detail::CopiedLength(text, N - 1);
    std::fill(std::copy_n(text.data(), length, field), field + N, '\0');
}

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    return std::u16string(field, std::find(field, field + N, u'\0'));
}

template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, std::find(field, field + N, '\0'));
}

}  // namespace platform
