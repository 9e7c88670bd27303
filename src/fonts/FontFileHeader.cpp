/*
 * Tells the kind of a printer font file from its first 128 bytes and decodes the names such files
 * carry. ClassifyFontFileHeader tries the label block, then the "ii", escape and PostScript marks,
 * and treats whatever remains as a plain Halvek header. For a label block it also unpacks two
 * radix-40 words into a six-character name. PointSizeFromFontName works separately, on a name and
 * a cell height.
 */
#include "fonts/FontFileHeader.h"

namespace {

constexpr size_t kFontHeaderBytes = 128;
// The longest mark has 16 characters, so a start at 111 still ends inside the 128 bytes.
constexpr size_t kLastPostScriptStart = 111;

bool IsHeaderUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsHeaderDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHalvekLabelPair(unsigned char b4, unsigned char b5)
{
    // The pairs ending in 0x4C are the ones ClassifyFontFileHeader reports as logos.
    constexpr unsigned char kPairs[][2] = {{0xC4, 0x27}, {0xD4, 0x27}, {0x27, 0x4C}, {0x3C, 0x4C}, {0x1B, 0x4C}};
    for (const auto& pair : kPairs)
        if (b4 == pair[0] && b5 == pair[1])
            return true;
    return false;
}

// Reads a little-endian word without a bounds check; the caller must make sure both bytes exist.
uint16_t HeaderWord(std::string_view b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

bool IsPostScriptHeader(std::string_view header)
{
    header = header.substr(0, kFontHeaderBytes);
    for (size_t at = 0; at <= kLastPostScriptStart && at < header.size(); ++at) {
        const std::string_view rest = header.substr(at);
        for (std::string_view mark : {"%!PS-Adobe", "%%!PS-Adobe", "%%BeginResource:", "9 dict"})
            if (rest.starts_with(mark))
                return true;
    }
    return false;
}

FontFileHeaderClass ClassifyFontFileHeader(std::string_view bytes)
{
    FontFileHeaderClass result;
    // This check is what makes the fixed positions below, up to 127, valid to read.
    if (bytes.size() < kFontHeaderBytes)
        return result;
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Tested first because the block begins with the encoded name, whose bytes could happen to
    // match one of the later marks.
    if (byte(127) == '*' && IsHalvekLabelPair(byte(4), byte(5))) {
        result.kind = FontFileHeaderKind::HalvekWithLabel;
        result.labelName = DecodeLabelName(HeaderWord(bytes, 0)) + DecodeLabelName(HeaderWord(bytes, 2));
        result.logo = byte(5) == 0x4C;
    } else if (bytes[0] == 'i' && bytes[1] == 'i') {
        result.kind = FontFileHeaderKind::LoadedElsewhere;
    } else if (byte(0) == 0x1B && (((bytes[1] == '(' || bytes[1] == ')') && bytes[2] == 's')
                                   || (bytes[1] == '*' && bytes[2] == 'c'))) {
        result.kind = FontFileHeaderKind::PclSoftFont;
    } else if (IsPostScriptHeader(bytes)) {
        result.kind = FontFileHeaderKind::PostScript;
    } else {
        result.kind = FontFileHeaderKind::Halvek;
    }
    return result;
}

std::string DecodeLabelName(uint16_t word)
{
    std::string text(3, ' ');
    // The last character is the lowest digit, so the text is filled from the right: 1683 leaves 3,
    // 2 and 1 in turn and gives "ABC".
    for (int i = 2; i >= 0; --i) {
        const int digit = word % 40;
        word = static_cast<uint16_t>(word / 40);
        char c = ' ';
        if (digit >= 1 && digit <= 26)
            c = static_cast<char>('A' + digit - 1);
        else if (digit == 27)
            c = '$';
        else if (digit == 28)
            c = '.';
        else if (digit >= 30)
            c = static_cast<char>('0' + digit - 30);
        text[static_cast<size_t>(i)] = c;
    }
    return text;
}

int PointSizeFromFontName(std::string_view name, int cellHeight)
{
    if (name.size() < 6 || !IsHeaderUpper(name[0]) || name[1] == '\0')
        return 0;
    int size = 0;
    // With 'B' in fifth place one character holds the size: '1' to '9' as they stand, '0' for 10,
    // 'A' for 11, 'B' for 12 and so on. Otherwise the fourth and fifth characters are two decimal
    // digits.
    if (name[4] == 'B') {
        if (!(IsHeaderDigit(name[2]) || IsHeaderUpper(name[2])) || !IsHeaderUpper(name[5]))
            return 0;
        if (IsHeaderDigit(name[3]))
            size = name[3] == '0' ? 10 : name[3] - '0';
        else if (IsHeaderUpper(name[3]))
            size = name[3] - 'A' + 11;
        else
            return 0;
    } else {
        if (name[2] == '\0' || !IsHeaderDigit(name[3]) || !IsHeaderDigit(name[4]) || !IsHeaderUpper(name[5]))
            return 0;
        size = (name[3] - '0') * 10 + (name[4] - '0');
    }
    const int hundredths = size * 100;
    // A cell height of 50 accepts 700 to 1200, so size 12 gives 1200 while size 13 gives 0.
    return hundredths >= cellHeight * 24 - 500 && hundredths <= cellHeight * 24 ? hundredths : 0;
}
