/*
 * Turns a ProfileData into the settings file's text and back. Writing goes section by section,
 * with names passing through Escape and values through FormatValue, which puts a type tag before
 * them. Reading strips a byte order mark, cuts the bytes into lines and hands each to a Reader,
 * which remembers the section in force and stores the entries that parse. A helper that cannot
 * parse its text returns nullopt, and the Reader drops that line and carries on, so one damaged
 * line does not lose the rest.
 */
#include "platform/profile/ProfileText.h"

#include <algorithm>
#include <limits>

#include "platform/text/Numbers.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes a fixed number of digits, highest first, zeros included: 0x0A with 2 digits gives "0A"
// through shifts 4 and 0. Unescape and ParseBytes count digits and look for no end mark, so the
// width must not vary.
void AppendHex(CString& out, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

std::optional<unsigned> HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return std::nullopt;
}

// Empty input gives 0, not nullopt, so the caller has to check the length, as Unescape does.
std::optional<unsigned> ParseHex(std::u16string_view digits)
{
    unsigned value = 0;
    for (const char16_t c : digits) {
        const auto digit = HexValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return value;
}

// A bare bracket or '=' would make ParseName refuse the name when it is read back, and a blank at
// an edge would be lost to TrimBlanks.
bool NeedsNameEscape(char16_t c, bool atEdge)
{
    return c == u'=' || c == u'[' || c == u']' || (atEdge && c == u' ');
}

CString Escape(std::u16string_view text, bool isName)
{
    CString out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool atEdge = i == 0 || i + 1 == text.size();
        if (c == u'\\') {
            out += u"\\\\";
        } else if (c == u'\r') {
            out += u"\\r";
        } else if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\t') {
            out += u"\\t";
        } else if (c < 0x20 || c == 0x7F || (isName && NeedsNameEscape(c, atEdge))) {
            // Whatever gets here is below 0x80, so two digits hold it. The name " a=b" becomes
            // \x20a\x3Db.
            out += u"\\x";
            AppendHex(out, c, 2);
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The index moves past the second half too, which would otherwise be met alone and
            // escaped.
            out += c;
            out += text[++i];
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out += u"\\u";
            AppendHex(out, c, 4);
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<CString> Unescape(std::u16string_view text)
{
    CString out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case u'\\': out += u'\\'; break;
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'x':
        case u'u': {
            const size_t digits = text[i] == u'x' ? 2 : 4;
            const auto value = ParseHex(text.substr(i + 1, digits));
            // The last digit sits at i + digits. For "\x4" the size is 3 and i is 1, so 1 + 2 >= 3
            // refuses it, although ParseHex took the single digit.
            if (!value || i + digits >= text.size())
                return std::nullopt;
            out += static_cast<char16_t>(*value);
            i += digits;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::u16string_view TrimBlanks(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<CString> ParseName(std::u16string_view text)
{
    const std::u16string_view trimmed = TrimBlanks(text);
    // This test and the trimming come before unescaping, so \x3D may become '=' and \x20 may stand
    // at an edge, while the bare characters may not.
    if (trimmed.find_first_of(u"[]=") != std::u16string_view::npos)
        return std::nullopt;
    return Unescape(trimmed);
}

std::optional<ProfileBytes> ParseBytes(std::u16string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    ProfileBytes bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const auto value = ParseHex(hex.substr(i, 2));
        if (!value)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    return bytes;
}

std::optional<CString> ParseQuoted(std::u16string_view text)
{
    // Below two characters a lone quote would count as both the opening and the closing one.
    // Quotes in between need no escape, as just the first and last characters are looked at.
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return std::nullopt;
    return Unescape(text.substr(1, text.size() - 2));
}

std::optional<ProfileValue> ParseValue(std::u16string_view text)
{
    if (text.size() < 2 || text[1] != u':')
        return std::nullopt;
    const std::u16string_view body = text.substr(2);
    switch (text[0]) {
    case u'i':
        if (const auto number = ParseProfileInt(body))
            return ProfileValue(*number);
        return std::nullopt;
    case u's':
        if (auto string = ParseQuoted(body))
            return ProfileValue(std::move(*string));
        return std::nullopt;
    case u'b':
        if (auto bytes = ParseBytes(body))
            return ProfileValue(std::move(*bytes));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The tags must match those in ParseValue. A type added to ProfileValue needs its own branch here,
// because std::get throws when the value is not bytes.
CString FormatValue(const ProfileValue& value)
{
    if (const auto* number = std::get_if<int32_t>(&value))
        return u"i:" + FormatInteger(*number);
    if (const auto* string = std::get_if<CString>(&value))
        return u"s:\"" + Escape(*string, false) + u"\"";
    CString out = u"b:";
    for (const uint8_t byte : std::get<ProfileBytes>(value))
        AppendHex(out, byte, 2);
    return out;
}

// Reads line by line; `section` is empty while no valid header is in force.
class Reader {
public:
    void Line(std::u16string_view line)
    {
        line = TrimBlanks(line);
        if (line.empty())
            return;
        if (line.front() == u'[' && line.back() == u']') {
            // A bad header also ends the section before it; otherwise the entries that follow
            // would be filed under the wrong section.
            section_ = ParseName(line.substr(1, line.size() - 2));
            if (section_)
                data_.AddSection(*section_);
            return;
        }
        // The first '=' ends the name, since Escape leaves none bare in a name. Later ones belong
        // to the value, as in Path=s:"a=b".
        const size_t equals = line.find(u'=');
        if (!section_ || equals == std::u16string_view::npos)
            return;
        const auto name = ParseName(line.substr(0, equals));
        auto value = ParseValue(TrimBlanks(line.substr(equals + 1)));
        if (name && value)
            data_.Set(*section_, *name, std::move(*value));
    }

    ProfileData Take() { return std::move(data_); }

private:
    ProfileData data_;
    std::optional<CString> section_;
};

}  // namespace

std::optional<int32_t> ParseProfileInt(std::u16string_view text)
{
    const auto value = ParseInteger(text);
    // The range is checked before the cast narrows the number: 2147483648 gives nullopt and not a
    // negative value.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

ProfileData ParseProfileText(std::string_view utf8)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());
    Reader reader;
    size_t start = 0;
    while (start < utf8.size()) {
        // Without a final LF, find gives npos and the minimum makes the rest of the text the last
        // line.
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string_view line = utf8.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Lines can be cut before decoding because in UTF-8 the byte 0x0A occurs only as LF
        // itself.
        reader.Line(Utf8ToUtf16(line));
        start = end + 1;
    }
    return reader.Take();
}

std::string FormatProfileText(const ProfileData& data)
{
    CString text;
    for (const ProfileSection& section : data.Sections()) {
        if (!text.empty())
            text += u'\n';
        text += u"[" + Escape(section.name, true) + u"]\n";
        for (const ProfileEntry& entry : section.entries)
            text += Escape(entry.name, true) + u"=" + FormatValue(entry.value) + u"\n";
    }
    return Utf16ToUtf8(text);
}

}  // namespace platform
