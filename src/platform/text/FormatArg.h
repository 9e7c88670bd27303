#pragma once

// One argument of a printf-style format, as a small value. Texts are held as
// views: a FormatArg lives only for the formatting call it is made for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

enum class FormatArgKind : std::uint8_t {
    SignedInteger,
    UnsignedInteger,
    Double,
    Utf16Text,
    EightBitText,
    Character,
};

namespace format_detail {

template <class T>
constexpr bool kIsCharacterLike = std::is_same_v<T, char> || std::is_same_v<T, wchar_t>
        || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
constexpr bool kIsPlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !kIsCharacterLike<T>;

}  // namespace format_detail

// The kind a value of type T (already decayed) formats as, or nothing when
// the type cannot be formatted. Enumerations format as their underlying type.
template <class T>
constexpr std::optional<FormatArgKind> FormatArgKindOf()
{
    using namespace format_detail;
    if constexpr (std::is_enum_v<T>)
        return FormatArgKindOf<std::underlying_type_t<T>>();
    else if constexpr (kIsPlainInteger<T> && std::is_signed_v<T>)
        return FormatArgKind::SignedInteger;
    else if constexpr (kIsPlainInteger<T>)
        return FormatArgKind::UnsignedInteger;
    else if constexpr (std::is_floating_point_v<T>)
        return FormatArgKind::Double;
    else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char>)
        return FormatArgKind::Character;
    else if constexpr (std::is_same_v<T, const char16_t*> || std::is_same_v<T, char16_t*>
                       || std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view>)
        return FormatArgKind::Utf16Text;
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>
                       || std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
        return FormatArgKind::EightBitText;
    else
        return std::nullopt;
}

template <class T>
concept Formattable = FormatArgKindOf<std::decay_t<T>>().has_value();

// An 8-bit character through the ANSI code page.
char16_t WidenAnsiCharacter(char c);

class FormatArg {
public:
    template <Formattable T>
    FormatArg(const T& value)  // NOLINT: implicit by design, like printf's arguments
    {
        using D = std::decay_t<T>;
        constexpr FormatArgKind kind = *FormatArgKindOf<D>();
        kind_ = kind;
        if constexpr (std::is_enum_v<D>) {
            *this = FormatArg(static_cast<std::underlying_type_t<D>>(value));
        } else if constexpr (kind == FormatArgKind::SignedInteger) {
            integer_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
            byteSize_ = sizeof(D);
        } else if constexpr (kind == FormatArgKind::UnsignedInteger) {
            integer_ = static_cast<std::uint64_t>(value);
            byteSize_ = sizeof(D);
        } else if constexpr (kind == FormatArgKind::Double) {
            real_ = static_cast<double>(value);
        } else if constexpr (std::is_same_v<D, char>) {
            integer_ = WidenAnsiCharacter(value);
            byteSize_ = sizeof(char16_t);
        } else if constexpr (kind == FormatArgKind::Character) {
            integer_ = value;
            byteSize_ = sizeof(char16_t);
        } else if constexpr (std::is_pointer_v<D> && kind == FormatArgKind::Utf16Text) {
            const char16_t* text = value;
            utf16_ = text ? std::u16string_view(text) : std::u16string_view(u"(null)");
        } else if constexpr (std::is_pointer_v<D>) {
            const char* text = value;
            eightBit_ = text ? std::string_view(text) : std::string_view("(null)");
        } else if constexpr (kind == FormatArgKind::Utf16Text) {
            utf16_ = value;
        } else {
            eightBit_ = value;
        }
    }
    // A view of a temporary string would dangle.
    FormatArg(std::u16string&&) = delete;
    FormatArg(std::string&&) = delete;

    FormatArgKind kind() const { return kind_; }
    // Integers and characters: the value as the argument's own type holds it.
    std::int64_t signedValue() const;
    // Integers and characters: the bits reinterpreted as unsigned of the
    // argument's own width, as printf's %u and %x see a negative int.
    std::uint64_t unsignedValue() const;
    double real() const { return real_; }
    std::u16string_view utf16() const { return utf16_; }
    std::string_view eightBit() const { return eightBit_; }

private:
    FormatArgKind kind_ = FormatArgKind::SignedInteger;
    std::uint8_t byteSize_ = 0;
    std::uint64_t integer_ = 0;
    double real_ = 0;
    std::u16string_view utf16_;
    std::string_view eightBit_;
};

}  // namespace platform
