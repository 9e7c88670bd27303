/*
 * Walks a format text conversion by conversion, pairs each one with the next argument kind and
 * reports the first mismatch, all while compiling. FormatString's constructor turns its argument
 * types into kinds through CheckFormatFor, and CheckFormatArguments does the walk with
 * ParseFormatSpec. A result other than Ok makes the constructor call a function that is not
 * constexpr, which stops the build. A format that compiles therefore agrees with its arguments in
 * count, order and kind.
 */
#pragma once

// A format literal checked at compile time against the types of its
// arguments, in the manner of std::format_string.

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/text/FormatArg.h"
#include "platform/text/FormatSpec.h"

namespace platform {

enum class FormatCheck {
    Ok,
    MalformedConversion,
    ArgumentDoesNotFit,
    TooFewArguments,
    TooManyArguments,
};

namespace format_detail {

// One bit per kind, so that a set of accepted kinds is a single mask; this needs enumerator values
// below 32.
constexpr std::uint32_t KindBit(FormatArgKind kind) { return 1u << static_cast<unsigned>(kind); }

constexpr std::uint32_t kIntegerKinds = KindBit(FormatArgKind::SignedInteger) | KindBit(FormatArgKind::UnsignedInteger);

// Which argument kinds each conversion takes; '*' takes an integer.
struct ConversionFit {
    ConversionClass conversionClass;
    std::uint32_t kinds;
};

inline constexpr std::array<ConversionFit, 4> kConversionFits{{
    {ConversionClass::Integer, kIntegerKinds | KindBit(FormatArgKind::Character)},
    {ConversionClass::Character, kIntegerKinds | KindBit(FormatArgKind::Character)},
    {ConversionClass::Floating, KindBit(FormatArgKind::Double)},
    {ConversionClass::Text, KindBit(FormatArgKind::Utf16Text) | KindBit(FormatArgKind::EightBitText)},
}};

// An empty kind fits nothing. Percent has no row and would give false, so the caller skips it
// before asking.
constexpr bool Fits(ConversionClass conversionClass, std::optional<FormatArgKind> kind)
{
    if (!kind)
        return false;
    for (const auto& fit : kConversionFits)
        if (fit.conversionClass == conversionClass)
            return (fit.kinds & KindBit(*kind)) != 0;
    return false;
}

// Never constexpr: calling one during constant evaluation stops the compile
// with its name in the message.
inline void FormatHasMalformedConversion() {}
inline void FormatArgumentDoesNotFitConversion() {}
inline void FormatHasTooFewArguments() {}
inline void FormatHasTooManyArguments() {}

}  // namespace format_detail

// Checks every conversion of `format` against the argument kinds in order.
constexpr FormatCheck CheckFormatArguments(std::u16string_view format, std::span<const std::optional<FormatArgKind>> kinds)
{
    using namespace format_detail;
    std::size_t next = 0;
    // Consumes the next argument. The count is tested before kinds[next] is read, and next moves
    // on even when the kind does not fit.
    const auto take = [&](ConversionClass conversionClass) {
        if (next >= kinds.size())
            return FormatCheck::TooFewArguments;
        return Fits(conversionClass, kinds[next++]) ? FormatCheck::Ok : FormatCheck::ArgumentDoesNotFit;
    };
    for (std::size_t pos = 0; pos < format.size(); ++pos) {
        if (format[pos] != u'%')
            continue;
        const auto spec = ParseFormatSpec(format.substr(pos));
        if (!spec)
            return FormatCheck::MalformedConversion;
        // The loop's own ++pos adds the last step: for "%5d" at 0 the length is 3, so pos becomes
        // 2 and then 3. Without the -1, a '%' right behind the conversion would be missed.
        pos += spec->length - 1;
        if (spec->conversionClass == ConversionClass::Percent)
            continue;
        // Width, precision, then value, the order in which printf takes them: "%*.*f" needs
        // integer, integer, double.
        if (spec->widthFromArgument)
            if (const auto result = take(ConversionClass::Integer); result != FormatCheck::Ok)
                return result;
        if (spec->precisionFromArgument)
            if (const auto result = take(ConversionClass::Integer); result != FormatCheck::Ok)
                return result;
        if (const auto result = take(spec->conversionClass); result != FormatCheck::Ok)
            return result;
    }
    // Arguments left over are an error too: "%d" with two of them ends with next at 1.
    return next == kinds.size() ? FormatCheck::Ok : FormatCheck::TooManyArguments;
}

template <class... Args>
constexpr FormatCheck CheckFormatFor(std::u16string_view format)
{
    // Decay turns a string literal's array type into a pointer and drops const and references
    // before the kind is looked up.
    const std::array<std::optional<FormatArgKind>, sizeof...(Args)> kinds{FormatArgKindOf<std::decay_t<Args>>()...};
    return CheckFormatArguments(format, kinds);
}

template <class... Args>
class FormatString {
public:
    template <class S>
        requires std::convertible_to<const S&, std::u16string_view>
    consteval FormatString(const S& text)  // NOLINT: implicit, so that a literal is the argument
        : text_(text)
    {
        using namespace format_detail;
        switch (CheckFormatFor<Args...>(text_)) {
        case FormatCheck::Ok: break;
        case FormatCheck::MalformedConversion: FormatHasMalformedConversion(); break;
        case FormatCheck::ArgumentDoesNotFit: FormatArgumentDoesNotFitConversion(); break;
        case FormatCheck::TooFewArguments: FormatHasTooFewArguments(); break;
        case FormatCheck::TooManyArguments: FormatHasTooManyArguments(); break;
        }
    }

    constexpr std::u16string_view get() const { return text_; }

private:
    // A view, not a copy: the characters must outlive this object, as those of a literal do.
    std::u16string_view text_;
};

}  // namespace platform
