/*
 * Reads the PDF font map from text into rows and finds the PDF name for a family, style and
 * weight. ReadPdfFontMap fetches the bytes and hands them to ParsePdfFontMap, which cuts each line
 * into four fields in a fixed order: PDF name, family, style, weight. LookupPdfFontMap then
 * searches the rows in file order, so the order of lines matters.
 */
#include "fonts/PdfFontMap.h"

#include <algorithm>

#include "fonts/FontTableFiles.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kPdfMapNameLimit = 71;
constexpr size_t kPdfMapFamilyLimit = 2;

std::string_view TrimPdfMapBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The next ','-separated field, unquoted; `rest` moves past its ','.
std::string_view NextPdfMapField(std::string_view& rest)
{
    // A quoted field may hold commas, and what stands between its closing quote and the next comma
    // is dropped: 'Arial, Bold' x, HE,1,10 gives Arial, Bold and leaves HE,1,10. Without a closing
    // quote the field takes the rest of the line.
    rest = TrimPdfMapBlanks(rest);
    std::string_view field;
    if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
        const size_t close = rest.find(rest.front(), 1);
        field = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        const size_t comma = rest.find(',');
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        return field;
    }
    const size_t comma = rest.find(',');
    field = TrimPdfMapBlanks(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

// Reads digits up to the first other character: "10x" gives 10, an empty field or a negative
// number 0. The value is held at 65535 after each digit, so a long number cannot wrap round.
uint16_t PdfMapNumber(std::string_view field)
{
    bool negative = false;
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    uint32_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(c - '0'), 0xFFFF);
    }
    return static_cast<uint16_t>(negative ? 0 : value);
}

}  // namespace

std::vector<PdfFontMapRow> ParsePdfFontMap(std::string_view text)
{
    std::vector<PdfFontMapRow> map;
    for (std::string_view line : SplitFontTableLines(text)) {
        line = TrimPdfMapBlanks(line);
        if (line.empty() || line.front() == '%')
            continue;
        std::string_view rest = line;
        PdfFontMapRow row;
        row.pdfName = platform::Utf8ToUtf16(NextPdfMapField(rest));
        row.sourceName = platform::Utf8ToUtf16(NextPdfMapField(rest));
        row.style = PdfMapNumber(NextPdfMapField(rest));
        row.weight = PdfMapNumber(NextPdfMapField(rest));
        // A row needs both names; missing numbers are read as 0 and do not drop it.
        if (row.pdfName.empty() || row.sourceName.empty())
            continue;
        if (row.pdfName.size() > kPdfMapNameLimit)
            row.pdfName.resize(kPdfMapNameLimit);
        if (row.sourceName.size() > kPdfMapFamilyLimit)
            row.sourceName.resize(kPdfMapFamilyLimit);
        map.push_back(std::move(row));
    }
    return map;
}

bool ReadPdfFontMap(OrvexDoc_struct& doc, std::u16string_view fileName, std::vector<PdfFontMapRow>& map)
{
    // Cleared first, so that no rows of an earlier read remain when the file gives no bytes.
    map.clear();
    bool missing = false;
    if (const std::optional<std::string> bytes = ReadFontTableFile(doc, ResolveUserFolderFile(fileName), missing))
        map = ParsePdfFontMap(*bytes);
    return true;
}

std::optional<CString> LookupPdfFontMap(const std::vector<PdfFontMapRow>& map, std::u16string_view sourceName,
                                        uint16_t style, uint16_t weight)
{
    // Of several rows with the same key, the earliest in the file wins.
    for (const PdfFontMapRow& row : map)
        if (row.sourceName == sourceName && row.style == style && row.weight == weight)
            return row.pdfName;
    return std::nullopt;
}
