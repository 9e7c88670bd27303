#pragma once

// printf-style formatting of UTF-16 text.
//
//   Format(u"%-8s|%5.2f", name, value)       literal, checked when compiled
//   FormatRuntime(LoadedText(id), count)     format text known only at run time
//
// Conversions: %s (UTF-16 or 8-bit text, the latter through the ANSI code
// page), %d %i %u %x %X %o %c %f %e %E %g %G %%, flags "-+ 0#", width and
// precision (also '*'), size prefixes h l ll I64 (the argument's own type
// decides the value). Numbers always use '.' as decimal character.
//
// At run time a conversion whose argument is missing prints nothing, text
// given to a number prints 0, a number given to %s prints its decimal text,
// and a malformed conversion prints as it stands.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/FormatArg.h"
#include "platform/text/FormatString.h"

namespace platform {

std::u16string FormatV(std::u16string_view format, std::span<const FormatArg> args);

template <class... Args>
std::u16string Format(FormatString<std::type_identity_t<Args>...> format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatV(format.get(), list);
}

template <class... Args>
std::u16string FormatRuntime(std::u16string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatV(format, list);
}

}  // namespace platform
