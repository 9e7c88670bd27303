/*
 * Expands a printf-style format into UTF-16. FormatV copies plain text, has each conversion parsed
 * and passes it to AppendConversion, which takes arguments from one shared ArgumentCursor: first
 * those for '*', then the value. The value goes to the writer for its conversion class, which
 * first coerces an argument of another kind, so a mismatch gives a defined result instead of
 * misread memory. Integers, characters and text are laid out here and padded by AppendField, while
 * floating-point numbers are written by snprintf under a temporary C locale.
 */
#include "platform/text/Format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale.h>

#include "platform/text/CodePage.h"

namespace platform {
namespace {

class ArgumentCursor {
public:
    explicit ArgumentCursor(std::span<const FormatArg> args) : args_(args) {}

    // Nothing once the arguments are used up.
    const FormatArg* Next() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

private:
    std::span<const FormatArg> args_;
    std::size_t next_ = 0;
};

// The C locale for the calling thread while it lives, so that the C library
// writes '.' as decimal character whatever the process locale is.
class ScopedCNumericLocale {
public:
    // Only LC_NUMERIC is set to "C". If newlocale fails, the thread's locale is left alone and the
    // destructor has nothing to undo.
    ScopedCNumericLocale() : locale_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~ScopedCNumericLocale()
    {
        if (locale_) {
            // The previous locale goes back first, because a locale must not be freed while the
            // thread still uses it.
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

// Casting a double outside the target range is undefined, so such values are clamped. NaN is
// tested first because it fails both comparisons. The upper literal rounds to 2^63 as a double,
// hence >= rather than >.
std::int64_t TruncatedToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

bool IsTextKind(FormatArgKind kind) { return kind == FormatArgKind::Utf16Text || kind == FormatArgKind::EightBitText; }

struct SignedMagnitude {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

SignedMagnitude FromSigned(std::int64_t value)
{
    const bool negative = value < 0;
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude 2^63 has no signed
    // counterpart.
    return {negative, negative ? 0 - bits : bits};
}

// The value %d sees: an unsigned argument keeps its value, text counts as 0.
SignedMagnitude SignedValueOf(const FormatArg& arg)
{
    switch (arg.kind()) {
    case FormatArgKind::UnsignedInteger: return {false, arg.unsignedValue()};
    case FormatArgKind::Double: return FromSigned(TruncatedToInt64(arg.real()));
    case FormatArgKind::Utf16Text:
    case FormatArgKind::EightBitText: return {};
    default: return FromSigned(arg.signedValue());
    }
}

// The value %u and %x see: a negative argument as the unsigned of its width.
std::uint64_t UnsignedValueOf(const FormatArg& arg)
{
    // A negative real wraps around to 64 bits: -1.5 is cut to -1 and becomes 2^64 - 1.
    if (arg.kind() == FormatArgKind::Double)
        return static_cast<std::uint64_t>(TruncatedToInt64(arg.real()));
    return IsTextKind(arg.kind()) ? 0 : arg.unsignedValue();
}

double DoubleValueOf(const FormatArg& arg)
{
    switch (arg.kind()) {
    case FormatArgKind::Double: return arg.real();
    case FormatArgKind::UnsignedInteger: return static_cast<double>(arg.unsignedValue());
    case FormatArgKind::Utf16Text:
    case FormatArgKind::EightBitText: return 0;
    default: return static_cast<double>(arg.signedValue());
    }
}

// An argument for '*': an int, as printf reads it.
int IntValueOf(const FormatArg& arg)
{
    const SignedMagnitude value = SignedValueOf(arg);
    // Values beyond int are clamped. The negative side reaches one further, so magnitude 2^31
    // still gives INT_MIN, and a magnitude of 5 wraps to 2^64 - 5, which narrows to -5.
    if (value.negative)
        return value.magnitude > static_cast<std::uint64_t>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(0 - value.magnitude);
    return value.magnitude > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value.magnitude);
}

void AppendAscii(std::u16string& out, std::string_view ascii)
{
    for (const char c : ascii)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
}

std::u16string DecimalText(const FormatArg& arg)
{
    // Large enough for a 64-bit integer and for the shortest round-trip form of a double, which
    // takes at most 24 characters; to_chars ignores the locale.
    char buffer[32];
    std::to_chars_result result{};
    switch (arg.kind()) {
    case FormatArgKind::Double: result = std::to_chars(std::begin(buffer), std::end(buffer), arg.real()); break;
    case FormatArgKind::UnsignedInteger: result = std::to_chars(std::begin(buffer), std::end(buffer), arg.unsignedValue()); break;
    default: result = std::to_chars(std::begin(buffer), std::end(buffer), arg.signedValue()); break;
    }
    std::u16string text;
    AppendAscii(text, std::string_view(buffer, result.ptr));
    return text;
}

// Pads `body` with spaces to the field width.
void AppendField(std::u16string& out, std::u16string_view body, const FormatSpec& spec)
{
    const std::size_t width = static_cast<std::size_t>(spec.width);
    // The comparison comes before the subtraction, which would wrap around for a body longer than
    // the field. Such a body is written whole.
    const std::size_t fill = width > body.size() ? width - body.size() : 0;
    if (!spec.leftAlign)
        out.append(fill, u' ');
    out += body;
    if (spec.leftAlign)
        out.append(fill, u' ');
}

std::string Digits(std::uint64_t value, char16_t conversion)
{
    const int base = conversion == u'o' ? 8 : (conversion == u'x' || conversion == u'X') ? 16 : 10;
    // The longest case is a 64-bit value in octal, 22 digits.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value, base);
    std::string digits(buffer, result.ptr);
    if (conversion == u'X')
        for (char& c : digits)
            c = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    return digits;
}

// Builds the number in printf's order: precision zeros, octal mark, sign or base prefix, then
// zeros up to the width. With -42, "%06d" gives "-00042" and "%.4d" gives "-0042".
void AppendInteger(std::u16string& out, const FormatSpec& spec, const FormatArg& arg)
{
    const bool isSigned = spec.conversion == u'd' || spec.conversion == u'i';
    const SignedMagnitude value = isSigned ? SignedValueOf(arg) : SignedMagnitude{false, UnsignedValueOf(arg)};

    std::string digits = Digits(value.magnitude, spec.conversion);
    if (spec.precision) {
        // An explicit precision of 0 prints no digits for the value 0, though sign and padding
        // still apply.
        if (*spec.precision == 0 && value.magnitude == 0)
            digits.clear();
        else if (digits.size() < static_cast<std::size_t>(*spec.precision))
            digits.insert(0, static_cast<std::size_t>(*spec.precision) - digits.size(), '0');
    }
    // This runs after the precision step, so a leading zero added there is not doubled, and
    // "%#.0o" of 0 still prints "0".
    if (spec.alternate && spec.conversion == u'o' && (digits.empty() || digits.front() != '0'))
        digits.insert(0, 1, '0');

    std::string prefix;
    if (isSigned && value.negative)
        prefix = "-";
    else if (isSigned && spec.showSign)
        prefix = "+";
    else if (isSigned && spec.spaceSign)
        prefix = " ";
    else if (spec.alternate && value.magnitude != 0 && (spec.conversion == u'x' || spec.conversion == u'X'))
        prefix = spec.conversion == u'x' ? "0x" : "0X";

    const std::size_t width = static_cast<std::size_t>(spec.width);
    // The zeros go between prefix and digits, so the prefix counts towards the width. Left
    // alignment or a given precision turns zero padding off, and AppendField then fills with
    // spaces.
    if (spec.zeroPad && !spec.leftAlign && !spec.precision && prefix.size() + digits.size() < width)
        digits.insert(0, width - prefix.size() - digits.size(), '0');

    std::u16string body;
    AppendAscii(body, prefix);
    AppendAscii(body, digits);
    AppendField(out, body, spec);
}

// The C library writes the number; this builds its narrow conversion.
std::string NarrowFloatingSpec(const FormatSpec& spec)
{
    // Width and precision are already resolved from '*' here. Size prefixes are left out, since
    // the value passed is always a double.
    std::string narrow = "%";
    if (spec.leftAlign) narrow += '-';
    if (spec.showSign) narrow += '+';
    if (spec.spaceSign) narrow += ' ';
    if (spec.zeroPad) narrow += '0';
    if (spec.alternate) narrow += '#';
    if (spec.width > 0)
        narrow += std::to_string(spec.width);
    if (spec.precision)
        narrow += '.' + std::to_string(*spec.precision);
    narrow += static_cast<char>(spec.conversion);
    return narrow;
}

void AppendFloating(std::u16string& out, const FormatSpec& spec, const FormatArg& arg)
{
    const std::string narrowSpec = NarrowFloatingSpec(spec);
    const double value = DoubleValueOf(arg);
    // Must be alive for both snprintf calls, so that the measured length and the written text
    // agree on the decimal character.
    const ScopedCNumericLocale cLocale;
    const int length = std::snprintf(nullptr, 0, narrowSpec.c_str(), value);
    if (length <= 0)
        return;
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size includes the terminator, which lands on the string's own closing NUL.
    std::snprintf(text.data(), text.size() + 1, narrowSpec.c_str(), value);
    AppendAscii(out, text);
}

void AppendCharacter(std::u16string& out, const FormatSpec& spec, const FormatArg& arg)
{
    std::u16string body;
    if (arg.kind() == FormatArgKind::Utf16Text || arg.kind() == FormatArgKind::EightBitText) {
        const std::u16string text = arg.kind() == FormatArgKind::Utf16Text ? std::u16string(arg.utf16()) : AnsiToUtf16(arg.eightBit());
        // Text given to %c prints its first UTF-16 unit, and empty text leaves only the padding.
        body = text.substr(0, 1);
    } else {
        // Only the low 16 bits of a number are kept, so 65601 (0x10041) prints "A".
        body = static_cast<char16_t>(UnsignedValueOf(arg));
    }
    AppendField(out, body, spec);
}

void AppendText(std::u16string& out, const FormatSpec& spec, const FormatArg& arg)
{
    std::u16string text;
    switch (arg.kind()) {
    case FormatArgKind::Utf16Text: text = arg.utf16(); break;
    case FormatArgKind::EightBitText: text = AnsiToUtf16(arg.eightBit()); break;
    case FormatArgKind::Character: text = static_cast<char16_t>(arg.unsignedValue()); break;
    default: text = DecimalText(arg); break;
    }
    // The cut comes after widening and after DecimalText, so precision counts UTF-16 units, not
    // bytes, and also shortens numbers printed by %s.
    if (spec.precision && text.size() > static_cast<std::size_t>(*spec.precision))
        text.resize(static_cast<std::size_t>(*spec.precision));
    AppendField(out, text, spec);
}

// Takes the '*' arguments into the spec: a negative width left-aligns, a
// negative precision counts as none.
FormatSpec ResolveStars(FormatSpec spec, ArgumentCursor& cursor)
{
    if (spec.widthFromArgument) {
        const FormatArg* arg = cursor.Next();
        const int width = arg ? IntValueOf(*arg) : 0;
        if (width < 0) {
            spec.leftAlign = true;
            // INT_MIN has no positive counterpart in int, so the nearest width is used; -8 becomes
            // left-aligned width 8.
            spec.width = width == INT_MIN ? INT_MAX : -width;
        } else {
            spec.width = width;
        }
    }
    if (spec.precisionFromArgument) {
        const FormatArg* arg = cursor.Next();
        const int precision = arg ? IntValueOf(*arg) : -1;
        spec.precision = precision < 0 ? std::nullopt : std::optional<int>(precision);
    }
    return spec;
}

void AppendConversion(std::u16string& out, const FormatSpec& parsed, ArgumentCursor& cursor)
{
    // Handled before any argument is fetched, so "%%" never shifts the arguments of later
    // conversions.
    if (parsed.conversionClass == ConversionClass::Percent) {
        out += u'%';
        return;
    }
    // Stars must be resolved before the value is fetched: "%*d" with 5 and 42 takes 5 as the width
    // and prints "   42".
    const FormatSpec spec = ResolveStars(parsed, cursor);
    const FormatArg* arg = cursor.Next();
    if (!arg)
        return;
    switch (spec.conversionClass) {
    case ConversionClass::Integer: AppendInteger(out, spec, *arg); break;
    case ConversionClass::Character: AppendCharacter(out, spec, *arg); break;
    case ConversionClass::Floating: AppendFloating(out, spec, *arg); break;
    case ConversionClass::Text: AppendText(out, spec, *arg); break;
    case ConversionClass::Percent: break;
    }
}

}  // namespace

std::u16string FormatV(std::u16string_view format, std::span<const FormatArg> args)
{
    std::u16string out;
    out.reserve(format.size());
    ArgumentCursor cursor(args);
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        // Without a further '%', find gives npos, substr clamps the count to the rest of the text,
        // and the loop ends.
        if (percent != pos) {
            out += format.substr(pos, percent - pos);
            if (percent == std::u16string_view::npos)
                break;
        }
        const auto spec = ParseFormatSpec(format.substr(percent));
        if (!spec) {
            // Only the '%' is written here. Scanning resumes right behind it, so the rest of the
            // malformed conversion comes out as plain text and no argument is used.
            out += u'%';
            pos = percent + 1;
            continue;
        }
        AppendConversion(out, *spec, cursor);
        pos = percent + spec->length;
    }
    return out;
}

}  // namespace platform
