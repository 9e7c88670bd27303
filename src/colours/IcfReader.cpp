/*
 * Reads the text of an ink catalogue one statement at a time. Next skips blanks and comments, then
 * returns either a PALETTE heading, whose name it keeps in the reader, or an ink definition:
 * quoted names followed by keyword = value items up to a semicolon. The reading methods share the
 * position and the line number, and move on through Get, which keeps the two in step. Scrambled
 * HCMYK numbers are turned into plain ones as they are read.
 */
#include "colours/IcfReader.h"

#include <array>
#include <cctype>

namespace {

constexpr int kIcfMaxName = 32;
constexpr char kIcfEndOfFile = 0x1A;

// The HCMYK substitution: stored numbers map through this table (a
// permutation of the bytes) and then take their component's addend.
constexpr std::array<uint8_t, 256> MakeHcmykTable()
{
    std::array<uint8_t, 256> table{};
    // 167 is odd, so no two bytes map to the same result and the mapping can be undone.
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 167 + 91) & 0xFF);
    return table;
}
constexpr std::array<uint8_t, 256> kHcmykTable = MakeHcmykTable();
constexpr uint8_t kHcmykAddends[4] = {0x3B, 0x71, 0xA5, 0x1D};

bool IsIcfLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIcfDigit(int c) { return c >= '0' && c <= '9'; }
bool IsIcfQuote(int c) { return c == '"' || c == '\''; }

// Anything else gives -1, including the -1 Peek returns at the end, and that ends the digit loop
// in ReadHexList.
int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Each half must be all 0x00 or all 0xFF, but the two halves may differ.
bool IsUniformPattern(const uint8_t (&pattern)[16])
{
    for (int half = 0; half < 2; ++half) {
        const uint8_t first = pattern[half * 8];
        if (first != 0x00 && first != 0xFF)
            return false;
        for (int i = 1; i < 8; ++i) {
            if (pattern[half * 8 + i] != first)
                return false;
        }
    }
    return true;
}

}  // namespace

// Only the low byte of the stored number counts. For component 0, stored 0 maps to 91, and adding
// 0x3B gives 150.
uint16_t UnscrambleHcmyk(int component, uint16_t stored)
{
    return static_cast<uint16_t>((kHcmykTable[stored & 0xFF] + kHcmykAddends[component & 3]) % 256);
}

// Tries every byte until one unscrambles to the value. The mapping is one to one, so a match is
// always found: for component 0, 150 gives back 0. Only the low byte of the value is used.
uint16_t ScrambleHcmyk(int component, uint16_t value)
{
    for (int s = 0; s < 256; ++s) {
        if (UnscrambleHcmyk(component, static_cast<uint16_t>(s)) == (value & 0xFF))
            return static_cast<uint16_t>(s);
    }
    return 0;
}

// The line must be the one that belongs to the offset, or later line numbers will be wrong.
void IcfReader::SeekTo(size_t offset, int line)
{
    pos_ = offset;
    line_ = line;
}

// The end mark stops the reading even when more text follows it.
bool IcfReader::AtEnd() const { return pos_ >= text_.size() || text_[pos_] == kIcfEndOfFile; }

// The cast keeps bytes from 0x80 up positive, so none of them can look like the -1 for the end.
int IcfReader::Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }

int IcfReader::Get()
{
    if (AtEnd())
        return -1;
    const int c = static_cast<unsigned char>(text_[pos_++]);
    // CR LF counts as one line, at the LF; a CR on its own counts as a line too.
    if (c == '\n' || (c == '\r' && Peek() != '\n'))
        ++line_;
    return c;
}

// Returns false only for a slash that does not open a comment, and that slash has then been
// consumed. A comment left open runs to the end of the text and is accepted.
bool IcfReader::SkipBlanksAndComments()
{
    for (;;) {
        const int c = Peek();
        if (c == ' ' || c == '\t' || c == '\n' || (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')) {
            Get();
            continue;
        }
        if (c != '/')
            return true;
        Get();
        if (Peek() != '*')
            return false;
        Get();
        int previous = 0;
        for (int d = Get(); d != -1; d = Get()) {
            if (previous == '*' && d == '/')
                break;
            previous = d;
        }
    }
}

// The caller must have seen a quote. The name ends at the same kind of quote, and a doubled one
// stands for itself: 'O''K' gives O'K. A line end also closes the name and is left unread. Outer
// blanks are dropped before the name is cut to its maximum length.
std::string IcfReader::ReadQuotedName()
{
    const int quote = Get();
    std::string name;
    for (int c = Peek(); c != -1 && c != '\n' && c != '\r'; c = Peek()) {
        Get();
        if (c == quote) {
            if (Peek() != quote)
                break;
            Get();
        }
        if (name.empty() && (c == ' ' || c == '\t'))
            continue;
        name.push_back(static_cast<char>(c));
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    if (name.size() > kIcfMaxName)
        name.resize(kIcfMaxName);
    return name;
}

std::string IcfReader::ReadWord()
{
    std::string word;
    for (int c = Peek(); IsIcfLetter(c) || IsIcfDigit(c); c = Peek()) {
        Get();
        // A long word is read to its end but stored only up to the limit, so its tail is not taken
        // for another word.
        if (word.size() < kIcfMaxName)
            word.push_back(static_cast<char>(std::toupper(c)));
    }
    return word;
}

IcfStatement IcfReader::Next(ink_definition& definition)
{
    if (!SkipBlanksAndComments())
        return IcfStatement::Error;
    const int c = Peek();
    if (c == -1)
        return IcfStatement::End;
    if (IsIcfQuote(c))
        return ReadDefinition(definition);
    if (!IsIcfLetter(c) || ReadWord() != "PALETTE")
        return IcfStatement::Error;
    // Cleared first, so a heading without an equals sign does not keep the previous palette's
    // name.
    paletteName.clear();
    paletteNamed = false;
    if (!SkipBlanksAndComments())
        return IcfStatement::Error;
    if (Peek() == '=') {
        Get();
        if (!SkipBlanksAndComments() || !IsIcfQuote(Peek()))
            return IcfStatement::Error;
        paletteName = ReadQuotedName();
        paletteNamed = true;
    }
    return IcfStatement::Palette;
}

IcfStatement IcfReader::ReadDefinition(ink_definition& definition)
{
    definition = ink_definition{};
    while (IsIcfQuote(Peek())) {
        std::string name = ReadQuotedName();
        // Names beyond the limit are read and dropped, so they do not upset the items that follow.
        if (definition.nameCount < kInkNamesPerDefinition)
            definition.names[static_cast<size_t>(definition.nameCount++)] = std::move(name);
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r' || Peek() == ',')
            Get();
    }
    for (;;) {
        if (!SkipBlanksAndComments())
            return IcfStatement::Error;
        const int c = Peek();
        // The last definition may end with the text instead of a semicolon.
        if (c == -1)
            return IcfStatement::Definition;
        if (c == ';') {
            Get();
            if (definition.flags & kInkPattern && IsUniformPattern(definition.pattern))
                definition.flags |= kInkUniformPattern;
            return IcfStatement::Definition;
        }
        if (!ReadItem(definition))
            return IcfStatement::Error;
    }
}

// Reads one keyword = value item. The keyword is upper-cased by ReadWord, so its case in the text
// does not matter; an unknown keyword fails the whole statement.
bool IcfReader::ReadItem(ink_definition& definition)
{
    if (!IsIcfLetter(Peek()) && !IsIcfDigit(Peek()))
        return false;
    const std::string keyword = ReadWord();
    if (!SkipBlanksAndComments() || Peek() != '=')
        return false;
    Get();
    if (!SkipBlanksAndComments())
        return false;
    if (keyword == "CMYK") {
        definition.flags |= kInkCmyk;
        return ReadIntegerList(definition.cmyk, 4);
    }
    if (keyword == "HCMYK") {
        definition.flags |= kInkHcmyk;
        if (!ReadIntegerList(definition.hcmyk, 4))
            return false;
        for (int i = 0; i < 4; ++i)
            definition.hcmyk[i] = UnscrambleHcmyk(i, definition.hcmyk[i]);
        return true;
    }
    if (keyword == "YES") {
        definition.flags |= kInkYes;
        return ReadIntegerList(definition.yes, 4);
    }
    if (keyword == "RGB") {
        definition.flags |= kInkRgb;
        return ReadDecimalList(definition.rgb, 3);
    }
    if (keyword == "PCLRGB") {
        definition.flags |= kInkPclRgb;
        return ReadIntegerList(definition.pclrgb, 3);
    }
    if (keyword == "HRGB") {
        definition.flags |= kInkHrgb;
        return ReadIntegerList(definition.hrgb, 4);
    }
    if (keyword == "GRAY") {
        definition.flags |= kInkGray;
        return ReadDecimal(definition.gray);
    }
    if (keyword == "PATTERN") {
        definition.flags |= kInkPattern;
        uint8_t first[8] = {};
        uint8_t second[8] = {};
        if (!ReadHexList(first))
            return false;
        // The second group of eight is optional. If no brace follows, the position and line go
        // back to here, so whatever was looked at is read again as the next item, and the second
        // half of the pattern stays 0.
        const size_t mark = pos_;
        const int line = line_;
        SkipBlanksAndComments();
        if (Peek() == ',') {
            Get();
            SkipBlanksAndComments();
        }
        if (Peek() == '{') {
            if (!ReadHexList(second))
                return false;
        } else {
            SeekTo(mark, line);
        }
        for (int i = 0; i < 8; ++i) {
            definition.pattern[i] = first[i];
            definition.pattern[8 + i] = second[i];
        }
        return true;
    }
    return false;
}

// After a bad list, reading resumes past its closing brace, or at the end of the text when there
// is none.
void IcfReader::SkipPastBrace()
{
    for (int c = Get(); c != -1 && c != '}'; c = Get()) {
    }
}

// Fewer values than asked for are accepted and the rest keep what they held, while more fail: with
// a count of 4, a fifth number stands where the closing brace must be.
bool IcfReader::ReadIntegerList(uint16_t* values, int count)
{
    if (Peek() != '{')
        return false;
    Get();
    for (int i = 0; i < count; ++i) {
        while (Peek() == ' ' || Peek() == '\t')
            Get();
        uint32_t value = 0;
        while (IsIcfDigit(Peek()))
            value = value * 10 + static_cast<uint32_t>(Get() - '0');
        // A missing number reads as 0, and only the low 16 bits are kept, so 65536 becomes 0.
        values[i] = static_cast<uint16_t>(value);
        if (i + 1 < count && (Peek() == ',' || Peek() == ' '))
            Get();
        else
            break;
    }
    SkipBlanksAndComments();
    if (Peek() != '}') {
        SkipPastBrace();
        return false;
    }
    Get();
    return true;
}

bool IcfReader::ReadDecimal(fixed_number& value)
{
    value = {};
    const bool negative = Peek() == '-';
    if (negative)
        Get();
    if (!IsIcfDigit(Peek()) && Peek() != '.')
        return false;
    uint32_t whole = 0;
    while (IsIcfDigit(Peek()))
        whole = whole * 10 + static_cast<uint32_t>(Get() - '0');
    uint32_t fraction = 0;
    int digits = 0;
    if (Peek() == '.') {
        Get();
        while (IsIcfDigit(Peek())) {
            const int d = Get() - '0';
            // Digits after the sixth are read but dropped without rounding.
            if (digits < 6) {
                fraction = fraction * 10 + static_cast<uint32_t>(d);
                ++digits;
            }
        }
    }
    for (; digits < 6; ++digits)
        fraction *= 10;
    // Bit 0 is the sign, with the whole part above it and the fraction in millionths: -1.5 gives
    // word 3 and fraction 500000. That leaves 15 bits for the whole part.
    value.word = static_cast<uint16_t>((whole << 1) | (negative ? 1 : 0));
    value.fraction = fraction;
    return true;
}

bool IcfReader::ReadDecimalList(fixed_number* values, int count)
{
    if (Peek() != '{')
        return false;
    Get();
    for (int i = 0; i < count; ++i) {
        while (Peek() == ' ' || Peek() == '\t')
            Get();
        // Unlike in ReadIntegerList, a missing number is an error here.
        if (!ReadDecimal(values[i])) {
            SkipPastBrace();
            return false;
        }
        if (i + 1 < count && (Peek() == ',' || Peek() == ' '))
            Get();
        else
            break;
    }
    SkipBlanksAndComments();
    if (Peek() != '}') {
        SkipPastBrace();
        return false;
    }
    Get();
    return true;
}

bool IcfReader::ReadHexList(uint8_t* values)
{
    if (Peek() != '{')
        return false;
    Get();
    for (int i = 0; i < 8; ++i) {
        while (Peek() == ' ' || Peek() == '\t')
            Get();
        unsigned value = 0;
        for (int digit = HexDigitValue(Peek()); digit >= 0; digit = HexDigitValue(Peek())) {
            Get();
            // Digits shift in from the right and the cast keeps the last two, so 1FF gives FF.
            value = (value << 4) | static_cast<unsigned>(digit);
        }
        values[i] = static_cast<uint8_t>(value);
        if (i + 1 < 8 && (Peek() == ',' || Peek() == ' '))
            Get();
        else
            break;
    }
    SkipBlanksAndComments();
    if (Peek() != '}') {
        SkipPastBrace();
        return false;
    }
    Get();
    return true;
}
