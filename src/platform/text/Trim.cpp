/*
 * Finds the outermost characters that are not in the given set and copies what lies between them
 * into a new string. Text that is empty or made up of the set alone gives an empty string.
 */
#include "platform/text/Trim.h"

namespace platform {

std::u16string TrimLeft(std::u16string_view text, std::u16string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    return first == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(first));
}

std::u16string TrimRight(std::u16string_view text, std::u16string_view characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    return last == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(0, last + 1));
}

std::u16string Trim(std::u16string_view text, std::u16string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::u16string_view::npos)
        return {};
    // Cannot be npos, since first was found: for "  ab " first is 2, last is 3 and the length 2.
    const std::size_t last = text.find_last_not_of(characters);
    return std::u16string(text.substr(first, last - first + 1));
}

}  // namespace platform
