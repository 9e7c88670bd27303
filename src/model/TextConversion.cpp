/*
 * Converts text by three routes and cuts the result to a caller's field size. The plain converters
 * pass whole strings to the platform. The sized ones share Limit, so each leaves room for the
 * terminator in the same way. The two document routines pick a route from one switch, and the code
 * page route cuts after converting, when the byte count is known.
 */
#include "model/TextConversion.h"

#include <algorithm>

#include "model/OrvexDoc_struct.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace {

// Size 0 must give 0 here, since 0 - 1 would wrap to the largest size_t and lift the limit
// altogether.
size_t Limit(size_t size)
{
    return size == 0 ? 0 : size - 1;
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::string ToASCII(std::u16string_view text)
{
    return platform::Utf16ToAnsi(text);
}

CString ToUNICODE(std::string_view text)
{
    return platform::Utf8ToUtf16(text);
}

std::string NarrowFromWideTruncating(std::u16string_view text, size_t size)
{
    const size_t count = std::min(text.size(), Limit(size));
    std::string narrow(count, '\0');
    for (size_t i = 0; i < count; ++i)
        narrow[i] = static_cast<char>(text[i] & 0xFF);
    return narrow;
}

CString WideFromNarrowWidening(std::string_view text, size_t size)
{
    const size_t count = std::min(text.size(), Limit(size));
    CString wide(count, u'\0');
    // Going through unsigned char keeps byte 0xE9 at 0x00E9; a signed char would extend it to
    // 0xFFE9.
    for (size_t i = 0; i < count; ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

CString WideFromUtf8(std::string_view text, size_t size)
{
    CString wide = platform::Utf8ToUtf16(text);
    const size_t limit = Limit(size);
    if (wide.size() > limit) {
        wide.resize(limit);
        // A high surrogate left at the end has lost its low half to the cut.
        if (!wide.empty() && IsHighSurrogate(wide.back()))
            wide.pop_back();
    }
    return wide;
}

std::string NarrowFromWideForDocument(const OrvexDoc_struct& doc, std::u16string_view text, size_t size)
{
    if (!doc.TextCodePageSwitch)
        return NarrowFromWideTruncating(text, size);
    std::string narrow = platform::Utf16ToAnsi(text);
    if (narrow.size() > Limit(size))
        narrow.resize(Limit(size));
    return narrow;
}

CString WideFromNarrowForDocument(const OrvexDoc_struct& doc, std::string_view text, size_t size)
{
    return doc.TextCodePageSwitch ? WideFromUtf8(text, size) : WideFromNarrowWidening(text, size);
}

bool HasNonByteCharacters(size_t first, size_t last, std::u16string_view text)
{
    for (size_t i = first; i <= last && i < text.size(); ++i)
        if (text[i] > 0xFF)
            return true;
    return false;
}
