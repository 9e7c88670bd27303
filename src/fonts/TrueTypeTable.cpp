/*
 * Converts the TrueType table between its text file and a vector of rows, and finds a face in it.
 * Reading splits the text into lines, skips blank and % lines and parses the others singly;
 * writing puts out a fixed header and then each row with trailing defaults left off. Quoting on
 * output mirrors what the row reader accepts. No step sorts the rows, so the order in the file is
 * the one the bisection has to rely on.
 */
#include "fonts/TrueTypeTable.h"

#include <algorithm>
#include <array>

#include "model/NumberedMessages.h"
#include "fonts/FontTableFiles.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kTrueTypeFaceLimit = 71;

// Each of these begins with %, so the parser passes over them when the file is read back.
constexpr std::string_view kTrueTypeTableHeader[] = {
    "%Parameters: Name[,[Embeddable=1][,[CodePage#][,[No-Archive=1][,[Subsettable=1][,[ANSI=0]]]]]]",
    "% TrueType names MUST BE in ascending order in this table",
    "% Embeddable may be either 0 for false or 1 for true; defaults to true",
    "% No-Archive may be either 0 for false (archives TrueType font) or 1 for true; defaults to false",
    "% Subsettable may be either 0 for false (no subsetting of TrueType font) or 1 for true; defaults to true",
    "% ANSI may be either 1 for true (8-bit ANSI TrueType font) or 0 for false; defaults to false",
};

bool IsTrueTypeDigit(char c) { return c >= '0' && c <= '9'; }

// The face name at the start of a row; `rest` is left after it, on the ','
// that follows, or empty when nothing more may be read.
std::string_view ReadTrueTypeFaceName(std::string_view& rest)
{
    // The row must not be empty, which the caller has checked. A quoted name ends at the next
    // quote of the same kind, so it may hold commas and the other kind of quote.
    if (rest.front() == '\'' || rest.front() == '"') {
        const size_t close = rest.find(rest.front(), 1);
        // Without a closing quote the name takes the rest of the line, and the fields keep their
        // defaults.
        const std::string_view name = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        // Text between the closing quote and the comma, as in 'Arial'x,0, discards the fields but
        // keeps the name.
        if (!rest.empty() && rest.front() != ',')
            rest = {};
        return name;
    }
    const size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma);
    return name;
}

std::optional<TrueTypeTableRow> ParseTrueTypeRow(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty() || line.front() == '%')
        return std::nullopt;
    TrueTypeTableRow row;
    std::string_view rest = line;
    row.faceName = platform::Utf8ToUtf16(ReadTrueTypeFaceName(rest));
    if (row.faceName.size() > kTrueTypeFaceLimit) {
        // Not between the halves of a surrogate pair.
        const bool splitsPair = row.faceName[kTrueTypeFaceLimit - 1] >= 0xD800 && row.faceName[kTrueTypeFaceLimit - 1] < 0xDC00;
        row.faceName.resize(splitsPair ? kTrueTypeFaceLimit - 1 : kTrueTypeFaceLimit);
    }
    // Embeddable, code page, no-archive, subsettable, ANSI: runs of digits
    // after a ','; anything else ends the row, the fields read so far stand.
    for (int field = 0; field < 5 && !rest.empty() && rest.front() == ','; ++field) {
        // Arial,0,1252,,0 sets embeddable to 0 and the code page to 1252, leaves no-archive at its
        // default because its place is empty, and sets subsettable to 0. A blank after a comma
        // ends the row.
        rest.remove_prefix(1);
        size_t digits = 0;
        while (digits < rest.size() && IsTrueTypeDigit(rest[digits]))
            ++digits;
        if (digits > 0) {
            // The cap is applied after each digit, so a long run of digits cannot overflow the
            // 64-bit value, and the result fits the 32-bit code page.
            uint64_t value = 0;
            for (size_t i = 0; i < digits; ++i)
                value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(rest[i] - '0'), 0xFFFFFFFFu);
            const uint8_t flag = value != 0 ? 1 : 0;
            switch (field) {
            case 0: row.embeddable = flag; break;
            case 1: row.codePage = static_cast<uint32_t>(value); break;
            case 2: row.noArchive = flag; break;
            case 3: row.subsettable = flag; break;
            default: row.ansi = flag; break;
            }
        }
        rest.remove_prefix(digits);
    }
    return row;
}

// A name that would not read back as it stands is quoted: one holding a
// ',', an empty one, or one that begins like a comment, a quote or a blank.
CString QuotedTrueTypeFaceName(const CString& name)
{
    const bool plain = !name.empty() && name.find(u',') == CString::npos && name.front() != u'%'
        && name.front() != u'\'' && name.front() != u'"' && name.front() != u' ' && name.front() != u'\t';
    if (plain)
        return name;
    // The reader stops at the first matching quote, so a name that holds a double quote is put in
    // single ones: 5"x,y is written as '5"x,y'.
    const char16_t quote = name.find(u'"') == CString::npos ? u'"' : u'\'';
    return quote + name + quote;
}

}  // namespace

std::vector<TrueTypeTableRow> ParseTrueTypeTable(std::string_view text)
{
    std::vector<TrueTypeTableRow> table;
    for (std::string_view line : SplitFontTableLines(text))
        if (std::optional<TrueTypeTableRow> row = ParseTrueTypeRow(line))
            table.push_back(std::move(*row));
    return table;
}

CString FormatTrueTypeTableRow(const TrueTypeTableRow& row)
{
    // The no-archive, subsettable and ANSI digits, cut after the last that
    // differs from its default.
    const std::array<uint8_t, 3> flags{row.noArchive, row.subsettable, row.ansi};
    constexpr std::array<uint8_t, 3> defaults{0, 1, 0};
    // With subsettable 0 as the one change, kept becomes 2 and the tail is ",0,0"; with defaults
    // throughout it stays 0 and the tail is empty.
    size_t kept = 0;
    for (size_t i = 0; i < flags.size(); ++i)
        if ((flags[i] != 0) != (defaults[i] != 0))
            kept = i + 1;
    CString tail;
    for (size_t i = 0; i < kept; ++i)
        tail += flags[i] != 0 ? u",1" : u",0";

    CString line = QuotedTrueTypeFaceName(row.faceName);
    const char16_t embeddable = row.embeddable != 0 ? u'1' : u'0';
    // Fields are told apart by place, so a tail without a code page needs an empty place before
    // it: ansi 1 alone gives Arial,1,,0,1,1. Embeddable 0 alone gives Arial,0, and a row of
    // defaults is the bare name.
    if (row.codePage != 0)
        line += platform::Format(u",%c,%u", embeddable, row.codePage);
    else if (!tail.empty())
        line += CString(u",") + embeddable + u',';
    else if (row.embeddable == 0)
        line += u",0";
    return line + tail;
}

std::string FormatTrueTypeTable(const std::vector<TrueTypeTableRow>& table)
{
    std::string text;
    for (std::string_view line : kTrueTypeTableHeader) {
        text += line;
        text += "\r\n";
    }
    for (const TrueTypeTableRow& row : table) {
        text += platform::Utf16ToUtf8(FormatTrueTypeTableRow(row));
        text += "\r\n";
    }
    return text;
}

bool ReadTrueTypeTable(OrvexDoc_struct& doc, std::u16string_view fileName, std::vector<TrueTypeTableRow>& table)
{
    // Emptied before anything can fail, so rows from an earlier read do not outlive an error.
    table.clear();
    const CString path = ResolveUserFolderFile(fileName);
    bool missing = false;
    const std::optional<std::string> bytes = ReadFontTableFile(doc, path, missing);
    // Tested ahead of the bytes, because a file that is not there counts as an empty table and not
    // as a failure.
    if (missing) {
        ReportWarning(doc, 61199, path);
        return true;
    }
    if (!bytes)
        return false;
    table = ParseTrueTypeTable(*bytes);
    return true;
}

bool WriteTrueTypeTable(OrvexDoc_struct& doc, std::u16string_view fileName, const std::vector<TrueTypeTableRow>& table)
{
    return WriteFontTableFile(doc, ResolveUserFolderFile(fileName), FormatTrueTypeTable(table));
}

int FindTrueTypeTableEntry(const std::vector<TrueTypeTableRow>& table, std::u16string_view faceName)
{
    if (faceName.empty())
        return -1;
    // Case counts in this order: Zapf comes before arial. The bisection stops at the first row not
    // below the name, which is the first of several equal ones but may also be a larger neighbour,
    // hence the equality test after it.
    const auto found = std::lower_bound(table.begin(), table.end(), faceName,
                                        [](const TrueTypeTableRow& row, std::u16string_view name) {
                                            return std::u16string_view(row.faceName) < name;
                                        });
    if (found == table.end() || found->faceName != faceName)
        return -1;
    return static_cast<int>(found - table.begin());
}
