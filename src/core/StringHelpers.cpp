/*
 * Small text helpers for copying with limits, trimming, removing characters, changing case and
 * matching, plus one for file buffering. The bounded copies, appends and case conversions go
 * through UpToTerminator, so they treat an embedded null character as the end of the text, as C
 * strings do. Limits count UTF-16 code units, and the case helpers change only the letters A to Z.
 */
#include "core/StringHelpers.h"

#include <algorithm>
#include <new>

#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"

namespace {

constexpr size_t kLargeFileBuffer = 16384;

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

char16_t UpperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Without a null character find gives npos, and substr then returns the whole text.
std::u16string_view UpToTerminator(std::u16string_view text)
{
    return text.substr(0, text.find(u'\0'));
}

template <class Text>
void EraseCharacters(Text& text, std::u16string_view characters)
{
    std::erase_if(text, [characters](auto c) { return characters.find(static_cast<char16_t>(c)) != std::u16string_view::npos; });
}

// The text is cut at its terminator first and at `count` second, so a count larger than the text
// does no harm.
CString CopyMapped(std::u16string_view text, size_t count, char16_t (*map)(char16_t))
{
    CString copy(UpToTerminator(text).substr(0, count));
    std::transform(copy.begin(), copy.end(), copy.begin(), map);
    return copy;
}

}  // namespace

CString CopyBounded(std::u16string_view text, size_t count)
{
    return CString(UpToTerminator(text).substr(0, count));
}

// `count` limits the whole buffer, not the part added: "abcd" with "xyz" and a count of 6 becomes
// "abcdxy".
void AppendBounded(CString& buffer, std::u16string_view text, size_t count)
{
    if (buffer.size() >= count)
        return;
    buffer += UpToTerminator(text).substr(0, count - buffer.size());
}

CString JoinStrings(size_t size, std::initializer_list<std::u16string_view> texts)
{
    // `size` includes room for a terminator, as for a C buffer: with size 5, "ab", "cd" and "ef"
    // join to "abcd". Size 0 is tested apart because 0 - 1 would wrap to a huge limit.
    const size_t limit = size == 0 ? 0 : size - 1;
    CString joined;
    for (const std::u16string_view text : texts)
        AppendBounded(joined, text, limit);
    return joined;
}

void TrimTrailingBlanks(CString& text)
{
    // For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    text.erase(text.find_last_not_of(u' ') + 1);
}

void TrimTrailingBlanksNarrow(std::string& text)
{
    text.erase(text.find_last_not_of(' ') + 1);
}

CString CopyTrimTrailingBlanks(std::u16string_view text, size_t count)
{
    // A count of 0 means no limit here, unlike in CopyBounded, where it gives an empty text.
    CString copy = CopyBounded(text, count == 0 ? text.size() : count);
    TrimTrailingBlanks(copy);
    return copy;
}

void TrimBlanks(CString& text)
{
    text = platform::Trim(text, u" ");
}

void TrimBlanksNarrow(std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    // An all-blank text has no first character to start from, and substr would throw on npos.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

CString& TrimCString(CString& text)
{
    text = platform::Trim(text);
    return text;
}

CString CopyLowerAsciiUnbounded(std::u16string_view text)
{
    return CopyLowerAscii(text, text.size());
}

CString CopyLowerAscii(std::u16string_view text, size_t count)
{
    return CopyMapped(text, count, LowerAscii);
}

CString CopyUpperAsciiUnbounded(std::u16string_view text)
{
    return CopyUpperAscii(text, text.size());
}

CString CopyUpperAscii(std::u16string_view text, size_t count)
{
    return CopyMapped(text, count, UpperAscii);
}

void RemoveCommasAndTabs(CString& text)
{
    EraseCharacters(text, u",\t");
}

// Removes tabs as well, and blanks inside the text, not just at its ends.
void RemoveBlanksAndCommas(CString& text)
{
    EraseCharacters(text, u" \t,");
}

CString RemoveTabsAndCommas(std::u16string_view text)
{
    // The limit applies before the removal, so tabs and commas count towards the 262 characters.
    CString copy = CopyBounded(text, 262);
    EraseCharacters(copy, u"\t,");
    return copy;
}

CString CopyWithoutBlanksAndCommas(std::u16string_view text, size_t count)
{
    // Here the removal comes first and the limit second: "a, b, c" with a count of 2 gives "ab".
    CString copy = CopyBounded(text, text.size());
    EraseCharacters(copy, u" \t,");
    if (copy.size() > count)
        copy.resize(count);
    return copy;
}

// Returns how many were removed.
int RemoveQuestionMarks(CString& text)
{
    return static_cast<int>(std::erase(text, u'?'));
}

// With both texts empty the flags decide, and flagA overrules flagB.
bool EitherTextNonEmpty(bool flagA, std::u16string_view first, std::u16string_view second, bool flagB)
{
    if (!first.empty() || !second.empty())
        return true;
    return !flagA && flagB;
}

bool IsNoneText(std::u16string_view text, bool emptyIsValue)
{
    if (text.empty())
        return !emptyIsValue;
    return platform::EqualsNoCase(text, u"<None>") || platform::EqualsNoCase(text, u"None");
}

// Expects the extension in capitals and without its dot; "tif" is not recognised.
bool IsTiffExtension(std::u16string_view extension)
{
    return extension == u"TIF" || extension == u"TIFF";
}

bool IsJpegExtension(std::u16string_view extension)
{
    return extension == u"JPG" || extension == u"JPEG";
}

CString CharDisplayText(char16_t c)
{
    // Anything outside printable ASCII is shown by its code, so a line feed gives "\10" and U+00E9
    // gives "\233".
    if (c >= 0x20 && c < 0x7F)
        return CString(1, c);
    return platform::Format(u"\\%u", static_cast<unsigned>(c));
}

// '*' stands for any run of characters, even none, and '?' for exactly one; ASCII case is ignored.
// Only the last '*' is remembered, since letting an earlier one take more characters could not
// help.
bool MatchWildcard(std::u16string_view pattern, std::u16string_view text)
{
    size_t p = 0;
    size_t t = 0;
    size_t starPattern = std::u16string_view::npos;  // pattern position after the last '*'
    size_t starText = 0;                             // text position it was met at
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = ++p;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || LowerAscii(pattern[p]) == LowerAscii(text[t]))) {
            ++p;
            ++t;
        } else if (starPattern != std::u16string_view::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // With "a*b" and "axbb" it takes "x" and then "xb" before the final "b" fits the end.
            p = starPattern;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match nothing and may be skipped.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool MapLegacyCutterTemplateName(CString& name)
{
    if (!platform::StartsWithNoCase(name, u"VoruVod") || name.find(u"Template") == CString::npos)
        return false;
    // 7 is the length of the prefix just tested, so "VoruVodTemplate1" becomes "VUVTemplate1". The
    // prefix is matched without regard to case, "Template" exactly.
    name.replace(0, 7, u"VUV");
    return true;
}

// Languages 25 to 42 qualify for any kind, 7 and 8 only with kind 7.
bool IsExtendedOutputLanguage(int language, int kind)
{
    return (language >= 25 && language <= 42) || ((language == 7 || language == 8) && kind == 7);
}

bool AlwaysFalse()
{
    return false;
}

// The stream uses this memory until it is closed, so the caller must keep the returned buffer
// alive that long. The call must come before any reading or writing on the stream, as setvbuf
// requires. A null result means that no buffer was installed.
std::unique_ptr<char[]> SetLargeFileBuffer(std::FILE* stream)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLargeFileBuffer]);
    if (!buffer || std::setvbuf(stream, buffer.get(), _IOFBF, kLargeFileBuffer) != 0)
        return nullptr;
    return buffer;
}
