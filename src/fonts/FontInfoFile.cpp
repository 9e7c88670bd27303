/*
 * Reads the keyword lines that describe a converted font or logo and fills one record from them.
 * Each line passes through three steps: SplitLine cuts it into keyword and value and notes whether
 * the value is a number, FindKey turns the keyword into a key, and ApplyLine converts the value
 * and stores it. A line that fails a step is reported and reading goes on, so one bad line costs
 * only its own setting. When a keyword occurs twice, the later line is applied over the earlier
 * one.
 */
#include "fonts/FontInfoFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/SymbolSets.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace {

enum class InfoKey { Copyright, Dpi, Identifier, LogoText, PointSize, Properties, Rotation, Stroke, Style,
                     Substitute, Symbol, Type, Typeface };

struct KeyRow {
    std::u16string_view keyword;
    InfoKey key;
};
// Sorted, searched by bisection.
constexpr KeyRow kKeys[] = {
    {u"COPYRIGHT", InfoKey::Copyright}, {u"DPI", InfoKey::Dpi},         {u"IDENTIFIER", InfoKey::Identifier},
    {u"LOGOTEXT", InfoKey::LogoText},   {u"POINTSIZE", InfoKey::PointSize}, {u"PROPERTIES", InfoKey::Properties},
    {u"ROTATION", InfoKey::Rotation},   {u"STROKE", InfoKey::Stroke},   {u"STYLE", InfoKey::Style},
    {u"SUBSTITUTE", InfoKey::Substitute}, {u"SYMBOL", InfoKey::Symbol}, {u"TYPE", InfoKey::Type},
    {u"TYPEFACE", InfoKey::Typeface}};

// The position of a text is the resolution code put in the record, so the order is part of the
// data: "600" gives 2. The whole value must match, so "300.0" is not found.
constexpr std::u16string_view kResolutions[] = {u"240", u"300", u"600", u"1200"};
// The position of a word is its bit number in the rotation mask: LANDSCAPE, at position 1, sets
// the value 2.
constexpr std::u16string_view kRotations[] = {u"PORTRAIT", u"LANDSCAPE", u"INV-PORTRAIT", u"INV-LANDSCAPE"};

constexpr size_t kKeywordChars = 14;
constexpr size_t kValueChars = 509;
// Counts characters of the value as written, quotes and escapes included, not the bytes they
// produce.
constexpr size_t kLogoValueChars = 224;

bool IsAsciiAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// These signs may stand inside a keyword but not begin it, since SplitLine asks for a letter or
// digit first.
bool IsKeywordChar(char16_t c) { return IsAsciiAlnum(c) || std::u16string_view(u"._$#%&-@").find(c) != std::u16string_view::npos; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsInfoFileBlank(char16_t c) { return c == u' ' || c == u'\t'; }

struct InfoLine {
    CString keyword;     // upper case, at most 14 characters
    CString value;
    // Set for a leading digit or minus followed by nothing but digits, blanks and at most one
    // point; a lone "-" also qualifies.
    bool numeric = false;
    // Set only together with numeric, when the value has its one point.
    bool decimals = false;
};

// Keyword, '=' or a blank, value. Nothing when the keyword cannot be read.
std::optional<InfoLine> SplitLine(std::u16string_view line)
{
    size_t i = 0;
    while (i < line.size() && IsInfoFileBlank(line[i]))
        ++i;
    // A line such as "=5" ends here, because there is no keyword to look up.
    if (i >= line.size() || !IsAsciiAlnum(line[i]))
        return std::nullopt;
    InfoLine out;
    const size_t start = i;
    while (i < line.size() && IsKeywordChar(line[i]))
        ++i;
    // The loop above passes the entire keyword while only 14 characters are kept, so the tail of
    // an overlong keyword does not slip into the value.
    out.keyword = platform::ToUpper(line.substr(start, std::min(i - start, kKeywordChars)));
    while (i < line.size() && IsInfoFileBlank(line[i]))
        ++i;
    // Only one '=' is taken: "STYLE==4" leaves "=4" as the value, which is then not numeric. With
    // no '=' the blanks already skipped serve as the separator.
    if (i < line.size() && line[i] == u'=')
        ++i;
    while (i < line.size() && IsInfoFileBlank(line[i]))
        ++i;
    // When nothing follows the keyword, i equals the line's size, which substr accepts, and the
    // value is empty.
    out.value = CString(line.substr(i, kValueChars));
    while (!out.value.empty() && IsInfoFileBlank(out.value.back()))
        out.value.pop_back();
    const std::u16string_view v = out.value;
    if (!v.empty() && (IsDigit(v[0]) || v[0] == u'-')) {
        int points = 0;
        // The count of points is captured by reference so that it lasts over the characters:
        // "10.75" ends with one point and is numeric with decimals, while "1.2.3" fails at its
        // second point.
        out.numeric = std::all_of(v.begin() + 1, v.end(), [&points](char16_t c) {
            points += c == u'.';
            return IsDigit(c) || IsInfoFileBlank(c) || (c == u'.' && points <= 1);
        });
        out.decimals = out.numeric && points == 1;
    }
    return out;
}

// Whole points and up to two decimals as tenths; nothing for a non-digit
// before the decimal point.
std::optional<uint16_t> PointSizeTenths(std::u16string_view v)
{
    // The sign is dropped, so "-12" gives the same size as "12".
    if (!v.empty() && v[0] == u'-')
        v.remove_prefix(1);
    const size_t point = v.find(u'.');
    const std::u16string_view whole = v.substr(0, point);
    if (!std::all_of(whole.begin(), whole.end(), IsDigit))
        return std::nullopt;
    // Works in hundredths first and cuts to tenths at the end: "10.75" gives 1000, then 70 and 5
    // are added to make 1075, and the result is 107. The last digit is cut off, not rounded.
    int hundredths = TextToInt(whole) * 100;
    if (point != std::u16string_view::npos) {
        const std::u16string_view fraction = v.substr(point + 1);
        int scale = 10;
        // Stops after two decimals or at the first character that is not a digit, so trailing
        // characters in the fraction are ignored, not refused.
        for (size_t k = 0; k < fraction.size() && k < 2 && IsDigit(fraction[k]); ++k, scale /= 10)
            hundredths += (fraction[k] - u'0') * scale;
    }
    return static_cast<uint16_t>(hundredths / 10);
}

// Words are parted by blanks or commas in any mix and compared in upper case. "portrait,
// inv-portrait" sets bits 0 and 2 and gives 5. An empty value gives a mask of 0, which is a
// result, not a failure.
std::optional<int16_t> RotationMask(std::u16string_view v)
{
    int16_t mask = 0;
    size_t i = 0;
    while (i < v.size()) {
        while (i < v.size() && (IsInfoFileBlank(v[i]) || v[i] == u','))
            ++i;
        const size_t start = i;
        while (i < v.size() && !IsInfoFileBlank(v[i]) && v[i] != u',')
            ++i;
        // Reached when only separators were left at the end of the value.
        if (start == i)
            break;
        const CString word = platform::ToUpper(v.substr(start, i - start));
        const auto it = std::find(std::begin(kRotations), std::end(kRotations), word);
        // One unknown word discards the whole value; ApplyLine then leaves the record's earlier
        // mask as it was.
        if (it == std::end(kRotations))
            return std::nullopt;
        mask = static_cast<int16_t>(mask | (1 << (it - std::begin(kRotations))));
    }
    return mask;
}

int HexDigit(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    // Tells a character that is no hexadecimal digit from the digit 0.
    return -1;
}

// Quoted strings: a doubled opening quote, "!!" and "!XX" inside; each
// string is stored with a 0 byte after it.
void ReadLogoText(std::u16string_view v, font_info_record& out)
{
    v = v.substr(0, kLogoValueChars);
    size_t n = 0;
    // Bytes beyond the record's array are dropped without an error, the closing 0 bytes among
    // them, so n never passes the array's size.
    const auto put = [&out, &n](int byte) {
        if (n < sizeof out.logoText)
            out.logoText[n++] = static_cast<uint8_t>(byte);
    };
    size_t i = 0;
    while (i < v.size()) {
        const char16_t quote = v[i++];
        // Everything outside quotes is passed over, so commas and bracket tags between the strings
        // store nothing.
        if (quote != u'\'' && quote != u'"')
            continue;
        while (i < v.size()) {
            const char16_t c = v[i++];
            if (c == quote) {
                // Only the quote that opened the string needs doubling: 'it''s' stores one
                // apostrophe, while a double quote inside stands for itself.
                if (i < v.size() && v[i] == quote) {
                    put(quote);
                    ++i;
                    continue;
                }
                break;
            }
            if (c == u'!' && i < v.size()) {
                if (v[i] == u'!') {
                    put(u'!');
                    ++i;
                    continue;
                }
                const int high = HexDigit(v[i]);
                // "!41" gives 4 * 16 + 1 = 65, the byte of "A". Without two hexadecimal digits the
                // code falls through and the exclamation mark is stored as an ordinary character.
                const int low = i + 1 < v.size() ? HexDigit(v[i + 1]) : -1;
                if (high >= 0 && low >= 0) {
                    put(high * 16 + low);
                    i += 2;
                    continue;
                }
            }
            const std::string ansi = platform::Utf16ToAnsi(std::u16string_view(&c, 1));
            put(ansi.empty() ? '?' : static_cast<unsigned char>(ansi[0]));
        }
        // Also written when the value ends before the closing quote, so a cut-off string is still
        // terminated. 'AB' 'C' fills five bytes: two letters, 0, one letter, 0.
        put(0);
    }
    out.logoTextLength = static_cast<uint16_t>(n);
}

// A false result makes the caller report the line by its number. It does not promise an unchanged
// record, since a resolution that is not listed still sets the code.
bool ApplyLine(OrvexDoc_struct& doc, const InfoLine& line, InfoKey key, font_info_record& out)
{
    // A value with a decimal point passes as numeric, but its whole number is taken as 0; only the
    // point size reads the decimals.
    const int number = line.numeric && !line.decimals ? TextToInt(line.value) : 0;
    const bool wantsNumber = key == InfoKey::Identifier || key == InfoKey::Stroke || key == InfoKey::Style
                          || key == InfoKey::Substitute || key == InfoKey::Type || key == InfoKey::Typeface;
    if (wantsNumber && !line.numeric)
        return false;
    switch (key) {
    case InfoKey::Copyright: {
        const std::string ansi = platform::Utf16ToAnsi(line.value).substr(0, kFontInfoCopyrightBytes - 1);
        std::fill(std::begin(out.copyright), std::end(out.copyright), '\0');
        std::copy(ansi.begin(), ansi.end(), out.copyright);
        return true;
    }
    case InfoKey::Dpi: {
        const auto it = std::find(std::begin(kResolutions), std::end(kResolutions), line.value);
        // An unlisted value falls back to code 1, the position of "300", and the line is reported
        // as well.
        out.resolutionCode = static_cast<uint8_t>(it == std::end(kResolutions) ? 1 : it - std::begin(kResolutions));
        return it != std::end(kResolutions);
    }
    case InfoKey::Identifier: out.identifier = static_cast<uint16_t>(number); return true;
    case InfoKey::LogoText: ReadLogoText(line.value, out); return true;
    case InfoKey::PointSize: {
        const std::optional<uint16_t> tenths = line.numeric ? PointSizeTenths(line.value) : std::nullopt;
        if (tenths)
            out.pointSize = *tenths;
        return tenths.has_value();
    }
    case InfoKey::Properties: {
        const std::u16string_view v = line.value;
        const std::u16string_view first = v.substr(0, std::min(v.find_first_of(u" \t,"), v.size()));
        // Only the first word of the value counts. Any other word keeps the flag as it stands, so
        // a later PROPERTIES line cannot clear it.
        out.micr = platform::ToUpper(first) == u"MICR" ? 1 : out.micr;
        return true;
    }
    case InfoKey::Rotation: {
        const std::optional<int16_t> mask = RotationMask(line.value);
        if (mask)
            out.rotations = *mask;
        return mask.has_value();
    }
    case InfoKey::Stroke: out.stroke = static_cast<int8_t>(number); return true;
    case InfoKey::Style: out.style = static_cast<uint16_t>(number); return true;
    case InfoKey::Substitute: out.substitute = static_cast<uint8_t>(number); return true;
    case InfoKey::Symbol:
        // A plain number is refused. "8U" is not numeric because of its letter and goes on to
        // ParseSymbolSet.
        if (line.numeric)
            return false;
        out.symbolSet = ParseSymbolSet(doc, line.value);
        return true;
    case InfoKey::Type: out.type = static_cast<uint8_t>(number); return true;
    case InfoKey::Typeface: out.typeface = static_cast<uint16_t>(number); return true;
    }
    return true;
}

// The keyword must match exactly and already be in upper case. The longest keyword in the table
// has ten characters, so one that was cut to 14 can never match by accident. The row returned
// lives in the constant table and needs no release.
const KeyRow* FindKey(std::u16string_view keyword)
{
    const auto it = std::lower_bound(std::begin(kKeys), std::end(kKeys), keyword,
                                     [](const KeyRow& row, std::u16string_view k) { return row.keyword < k; });
    return it != std::end(kKeys) && it->keyword == keyword ? it : nullptr;
}

}  // namespace

bool ReadFontInfoFile(OrvexDoc_struct& doc, std::u16string_view fontFile, font_info_record& out)
{
    CString path(fontFile);
    ForceFileExtension(path, u".AUX", nullptr, 0);
    // Cleared before the file is opened, so a missing file also leaves the caller with an empty
    // record.
    out = font_info_record{};
    // The read returns no reason for a failure, so errno is set to 0 first; otherwise a value left
    // by an earlier call could be reported for this file.
    errno = 0;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        if (errno != 0 && errno != ENOENT)
            ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno)));
        return false;
    }
    const std::u16string text = platform::AnsiToUtf16(*bytes);
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(u'\n', start);
        // A last line without a line feed runs to the end of the text; start then lies one past
        // the end and the loop stops.
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string_view line(text.data() + start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number reported agrees with
        // the line seen in an editor.
        ++lineNumber;
        // Takes off the carriage return of files with CR LF line ends, which would otherwise
        // become the last character of the value.
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        const size_t first = line.find_first_not_of(u" \t");
        if (first == std::u16string_view::npos || line[first] == u';')
            continue;
        const std::optional<InfoLine> parsed = SplitLine(line);
        if (!parsed) {
            // Quotes at most 20 characters from the first one that is not a blank.
            ReportError(doc, 14034, path, CString(line.substr(first, 20)));
            continue;
        }
        const KeyRow* row = FindKey(parsed->keyword);
        if (row == nullptr) {
            ReportError(doc, 14033, path, parsed->keyword, parsed->value);
            continue;
        }
        if (!ApplyLine(doc, *parsed, row->key, out))
            ReportError(doc, 14032, lineNumber, path);
    }
    return true;
}
