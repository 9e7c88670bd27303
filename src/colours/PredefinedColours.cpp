/*
 * Reads named colours from list files in the program folder and finds the entry that equals a
 * given colour. Text is cut into lines, each line becomes one entry or is dropped, and the entries
 * keep their file order. Components stay fractions in the table and are turned into bytes only for
 * comparison, so entries and colours match at byte precision.
 */
#include "colours/PredefinedColours.h"

#include <cctype>

#include "model/ProjectFolders.h"
#include "platform/files/FileContents.h"
#include "platform/text/Utf.h"

namespace {

// Counted in UTF-8 bytes, before the name is converted.
constexpr size_t kColourNameLimit = 127;

bool IsColourListBlank(char c) { return c == ' ' || c == '\t'; }
bool IsColourListDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits, an optional '.' and fraction digits; no digits count as 0.
float ReadColourListNumber(std::string_view line, size_t& at)
{
    // "0.25" is read as 0 + 2 x 0.1 + 5 x 0.01. When no number starts here, at does not move,
    // which the caller uses to notice it.
    double value = 0;
    while (at < line.size() && IsColourListDigit(line[at]))
        value = value * 10 + (line[at++] - '0');
    if (at < line.size() && line[at] == '.') {
        ++at;
        double scale = 0.1;
        for (; at < line.size() && IsColourListDigit(line[at]); ++at, scale /= 10)
            value += (line[at] - '0') * scale;
    }
    return static_cast<float>(value);
}

// Accepts "/Name [c m y k]" or "(Name) [r g b]", with blanks allowed before the name, before the
// bracket and between the numbers. A line of another shape gives no entry.
std::optional<VPL_color_table> ParseColourLine(std::string_view line)
{
    size_t at = 0;
    while (at < line.size() && IsColourListBlank(line[at]))
        ++at;
    if (at >= line.size())
        return std::nullopt;
    std::string_view name;
    if (line[at] == '/') {
        const size_t start = at;
        while (at < line.size() && !IsColourListBlank(line[at]))
            ++at;
        // The slash stays part of the name, whereas the parentheses of the other form are left
        // out.
        name = line.substr(start, at - start);
    } else if (line[at] == '(') {
        const size_t close = line.find(')', at + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        name = line.substr(at + 1, close - at - 1);
        at = close + 1;
    } else {
        return std::nullopt;  // '%' comments and anything else
    }
    while (at < line.size() && IsColourListBlank(line[at]))
        ++at;
    if (at >= line.size() || line[at] != '[')
        return std::nullopt;
    ++at;
    VPL_color_table entry;
    size_t count = 0;
    // Reading stops at four numbers, at "]" or at the end of the line, so a fifth number is
    // ignored and a missing "]" is accepted.
    while (count < 4) {
        while (at < line.size() && IsColourListBlank(line[at]))
            ++at;
        if (at >= line.size() || line[at] == ']')
            break;
        const size_t before = at;
        entry.values[count++] = ReadColourListNumber(line, at);
        // Without this step the loop would use up its components on the same character.
        if (at == before)
            ++at;  // a character that is no number: passed over as a component of 0
    }
    if (count != 3 && count != 4)
        return std::nullopt;
    // The number of components alone decides the colour form.
    entry.rgb = count == 3 ? 1 : 0;
    entry.name = platform::Utf8ToUtf16(name.substr(0, kColourNameLimit));
    return entry;
}

}  // namespace

std::vector<VPL_color_table> ParseColourList(std::string_view text)
{
    std::vector<VPL_color_table> list;
    size_t start = 0;
    while (start < text.size()) {
        // In text with CR LF endings the empty piece between the two characters is parsed as a
        // line of its own and dropped.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (std::optional<VPL_color_table> entry = ParseColourLine(text.substr(start, end - start)))
            list.push_back(std::move(*entry));
        start = end + 1;
    }
    return list;
}

bool ReadColourList(std::u16string_view fileName, std::vector<VPL_color_table>& list)
{
    list.clear();
    if (const std::optional<std::string> bytes = platform::ReadFileBytes(MakeFullPathInProgramFileFolder(fileName)))
        list = ParseColourList(*bytes);
    list.shrink_to_fit();
    return list.empty();
}

PredefinedColourLists ReadPredefinedColourLists()
{
    PredefinedColourLists lists;
    ReadColourList(kCoatedColoursFile, lists.coated);
    ReadColourList(kUncoatedColoursFile, lists.uncoated);
    return lists;
}

uint8_t ColourListByte(float value)
{
    // 0.5 gives 128.0 and so 128. 1.0 gives 255.5, which the upper limit turns into 255, and
    // negative values become 0.
    const double scaled = static_cast<double>(value) * 255.0 + 0.5;
    if (scaled <= 0)
        return 0;
    return scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}

std::optional<size_t> FindMatchingColour(const std::vector<VPL_color_table>& list, uint32_t rgb,
                                         const std::array<uint8_t, 4>& cmyk)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const VPL_color_table& e = list[i];
        const auto b = [&](size_t k) { return ColourListByte(e.values[k]); };
        // Red is the lowest byte of the RGB value: bytes 255, 128, 0 compare equal to 0x0080FF.
        const bool match = e.rgb ? (b(0) | (b(1) << 8) | (b(2) << 16)) == static_cast<int>(rgb)
                                 : b(0) == cmyk[0] && b(1) == cmyk[1] && b(2) == cmyk[2] && b(3) == cmyk[3];
        if (match)
            return i;
    }
    return std::nullopt;
}
