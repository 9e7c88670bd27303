/*
 * Loads the characters of a Type 3 bitmap font into one slot of a font conversion. A single
 * scanner moves through the bytes, and each step starts where the last one stopped: encoding
 * names, units per em, the characters after "CharData", and last the font's name and identifier.
 * The encoding turns a character's name into its code, and the units scale its advance. The slot's
 * kind is cleared at the start and set only once the characters have been read to their end, so a
 * load that stops among them leaves it at 0, though other fields may have changed.
 */
#include "fonts/PostScriptType3Font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Encoding names and character names are both cut to this length before they are compared, so
// names alike in their first 13 characters count as one.
constexpr size_t kType3NameLimit = 13;
constexpr size_t kType3StoredNameLimit = 8;
// Taken in the array form when a "def" comes before the next "end".
constexpr int kType3DefaultUnits = 25;
constexpr uint8_t kType3SecondLayout = 6;

using Type3Names = std::array<std::string, 256>;

bool IsType3Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// From a whole part of 2147484 on, the product no longer fits in 32 bits, so it is made in 64 and
// clamped. -1.25 gives -1250.
int32_t Type3Thousandths(const PostScriptNumber& n)
{
    const int64_t value = int64_t{n.whole} * 1000 + n.thousandths;
    return static_cast<int32_t>(std::clamp<int64_t>(n.negative ? -value : value, INT32_MIN, INT32_MAX));
}

// Drops the fraction: 7.9 gives 7 and -7.9 gives -7.
int32_t Type3Whole(const PostScriptNumber& n) { return n.negative ? -n.whole : n.whole; }

// The array form: up to 256 names in order, ended by "def".
void ReadType3EncodingArray(PostScriptScanner& scan, Type3Names& names)
{
    std::string word;
    // Names past the 256th are read and dropped, so that the scan still stops just after "def",
    // where ReadType3Units goes on.
    for (size_t code = 0; scan.Token(word) && word != "def";)
        if (code < names.size())
            names[code++] = word.substr(0, kType3NameLimit);
}

// The put form: "dup <code> /<name> put", as long as a "dup" and a code
// 0 to 255 follow.
void ReadType3EncodingPuts(PostScriptScanner& scan, Type3Names& names)
{
    for (;;) {
        const size_t before = scan.Position();
        std::string dup, name, put;
        PostScriptNumber code;
        if (!scan.Token(dup) || dup != "dup" || !scan.Number(code) || code.negative || code.whole > 255) {
            // Puts back the words just tried, since they belong to what ReadType3Units reads next.
            scan.SetPosition(before);
            return;
        }
        if (!scan.Token(name) || !scan.Token(put) || put != "put")
            return;
        names[static_cast<size_t>(code.whole)] = name.substr(0, kType3NameLimit);
    }
}

// Units per em; none ends the read.
std::optional<int> ReadType3Units(PostScriptScanner& scan, bool arrayForm)
{
    std::string word;
    while (scan.Token(word)) {
        // The encoding's own "def" is already behind the scan, so this is a later one, and no
        // matrix is looked for after it.
        if (arrayForm && word == "def")
            return kType3DefaultUnits;
        if (word == "end")
            break;
    }
    // Otherwise the units are the number after "imagemaskmatrix". Zero and negative values are
    // refused, because the units become the cell height and scale the advances.
    while (scan.Token(word))
        if (word == "imagemaskmatrix") {
            PostScriptNumber units;
            if (!scan.Number(units) || Type3Whole(units) <= 0)
                return std::nullopt;
            return Type3Whole(units);
        }
    return std::nullopt;
}

// Leaves the scan just past the word; when the word is missing, everything up to the end has been
// consumed.
bool SkipToWord(PostScriptScanner& scan, std::string_view wanted)
{
    std::string word;
    while (scan.Token(word))
        if (word == wanted)
            return true;
    return false;
}

// Skips to the next line end, form feed or '/'.
void SkipToCharacterStart(PostScriptScanner& scan)
{
    const std::string_view b = scan.Bytes();
    size_t at = scan.Position();
    // Stops in front of the character it finds, so the '/' of a name is still there for the next
    // Token.
    while (at < b.size() && b[at] != '\n' && b[at] != '\f' && b[at] != '\r' && b[at] != '/')
        ++at;
    scan.SetPosition(at);
}

// The caller still answers Type 3 for Damaged, but "not a font" for BrokenGroup, which stands for
// an impossible ASCII85 group.
enum class Type3Bitmap { Read, Damaged, BrokenGroup };

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The data after '<' up to '>': hexadecimal pairs, or "<~" ASCII85 to "~>".
Type3Bitmap ReadType3Bitmap(PostScriptScanner& scan, std::vector<uint8_t>& out)
{
    const std::string_view b = scan.Bytes();
    size_t at = scan.Position();
    while (at < b.size() && b[at] != '<')
        ++at;
    if (at >= b.size())
        return Type3Bitmap::Damaged;
    ++at;
    if (at < b.size() && b[at] == '~') {
        ++at;
        uint32_t group = 0;
        int count = 0;
        for (;; ++at) {
            if (at >= b.size())
                return Type3Bitmap::Damaged;
            const char c = b[at];
            if (IsType3Blank(c))
                continue;
            if (c == '~') {
                if (count == 1)
                    return Type3Bitmap::BrokenGroup;
                if (count > 1) {
                    // A short last group of n characters holds n - 1 bytes and is filled up with
                    // the highest digit, 84. "rr" is 81 * 85 + 81 = 6966, which becomes 4278608874
                    // after three fills; its top byte is the single byte 255.
                    for (int i = count; i < 5; ++i)
                        group = group * 85 + 84;
                    for (int i = 0; i < count - 1; ++i)
                        out.push_back(static_cast<uint8_t>(group >> (24 - 8 * i)));
                }
                at = b.find('>', at);
                if (at == std::string_view::npos)
                    return Type3Bitmap::Damaged;
                scan.SetPosition(at + 1);
                return Type3Bitmap::Read;
            }
            // 'z' means four zero bytes, but only between groups; inside one it falls through to
            // the range test, which answers BrokenGroup.
            if (c == 'z' && count == 0) {
                out.insert(out.end(), 4, 0);
                continue;
            }
            if (c < '!' || c > 'u')
                return c == 'z' ? Type3Bitmap::BrokenGroup : Type3Bitmap::Damaged;
            // Five base-85 digits can reach 4437053124, more than 32 bits hold, so the sum is made
            // in 64 bits and tested before it is narrowed.
            const uint64_t next = uint64_t{group} * 85 + static_cast<uint32_t>(c - '!');
            if (next > UINT32_MAX)
                return Type3Bitmap::BrokenGroup;
            group = static_cast<uint32_t>(next);
            if (++count == 5) {
                for (int i = 0; i < 4; ++i)
                    out.push_back(static_cast<uint8_t>(group >> (24 - 8 * i)));
                group = 0;
                count = 0;
            }
        }
    }
    // -1 means that no first digit is waiting. Blanks may split a pair: "4 F" gives 4 * 16 + 15 =
    // 79.
    int high = -1;
    for (; at < b.size(); ++at) {
        const char c = b[at];
        if (c == '>') {
            scan.SetPosition(at + 1);
            return Type3Bitmap::Read;
        }
        if (IsType3Blank(c))
            continue;
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return Type3Bitmap::Damaged;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return Type3Bitmap::Damaged;
}

bool IsFixedPitchSlot(const FontConversion& conversion, const FontConversionSlot& slot, int slotNumber)
{
    // The range is inverted when no character was entered; returning here also keeps the lookup of
    // the first advance off an empty range.
    if (slot.firstCode > slot.lastCode)
        return true;
    const int16_t first = slot.advances[static_cast<size_t>(slot.firstCode)];
    for (int code = slot.firstCode; code <= slot.lastCode; ++code) {
        const auto c = static_cast<size_t>(code);
        // Codes in the range without a glyph index are passed over, so gaps do not make the pitch
        // vary. The index is looked up for slots 0 and 1 only; in a later slot no advance is
        // compared and the answer is true.
        const bool hasIndex = slotNumber < 2 && conversion.charGlyphIndex[static_cast<size_t>(slotNumber)][c] != 0;
        if (hasIndex && slot.advances[c] > 0 && slot.advances[c] != first)
            return false;
    }
    return true;
}

// The font's name from "/<name> exch definefont", past the next "end",
// and its "UniqueID".
void ReadType3Trailer(PostScriptScanner& scan, FontConversionSlot& slot, bool pastEnd)
{
    // The caller may have consumed "end" already; searching again would then run on to a later one
    // and could miss the name.
    if (!pastEnd && !SkipToWord(scan, "end"))
        return;
    std::string previous, beforeExch, word;
    while (scan.Token(word)) {
        if (word == "UniqueID") {
            PostScriptNumber id;
            if (scan.Number(id))
                slot.identifier = std::to_string(Type3Whole(id)).substr(0, 10);
        } else if (word == "definefont" && previous == "exch" && !beforeExch.empty()) {
            slot.name = beforeExch.substr(0, 49);
            break;
        }
        // In "/Body exch definefont" the word before "exch" is saved here, and "definefont" right
        // after "exch" then makes it the font's name.
        if (word == "exch")
            beforeExch = previous;
        previous = word;
    }
}

}  // namespace

int ReadPostScriptType3Characters(std::string_view bytes, const PostScriptFontHeader& header,
                                  FontConversion& conversion, int slotNumber)
{
    const bool arrayForm = header.encodingForm == PostScriptEncodingForm::Array;
    // Only an array or put encoding of a font that is not Type 1 is loaded; otherwise the header's
    // own result is passed on and the slot is not touched.
    if (header.type1 || (!arrayForm && header.encodingForm != PostScriptEncodingForm::Put))
        return header.result;
    FontConversionSlot& slot = conversion.slots[static_cast<size_t>(slotNumber)];
    slot.kind = 0;
    // The inverted range 255 to 0 means no characters. A first code of 65 makes it 65 to 65, and
    // later codes widen it.
    slot.firstCode = 255;
    slot.lastCode = 0;
    Type3Names names;
    names.fill("notdef");
    PostScriptScanner scan(bytes, header.encodingStart);
    if (arrayForm)
        ReadType3EncodingArray(scan, names);
    else
        ReadType3EncodingPuts(scan, names);
    const std::optional<int> units = ReadType3Units(scan, arrayForm);
    if (!units || !SkipToWord(scan, "CharData") || !SkipToWord(scan, "begin"))
        return kPostScriptType3;
    slot.cellHeight = static_cast<int16_t>(std::min(*units, 0x7FFF));
    // Without a baseline in the header, 28 percent of the units is used, cut to a whole number: 25
    // units give 7.
    slot.baseline = static_cast<int16_t>(header.hasBaseline ? *units - header.baseline : *units * 28 / 100);
    std::string name;
    for (;;) {
        SkipToCharacterStart(scan);
        if (!scan.Token(name))
            return kPostScriptType3;  // the end of the file inside the characters
        // Gives the lowest code that has the name. A word that is in no place of the encoding,
        // such as "end", closes the characters.
        const auto found = std::find(names.begin(), names.end(), name.substr(0, kType3NameLimit));
        if (found == names.end())
            break;
        const int code = static_cast<int>(found - names.begin());
        std::array<PostScriptNumber, 9> numbers{};
        // The first number that cannot be read stops the loop, and the remaining ones stay 0.
        for (PostScriptNumber& n : numbers)
            if (!scan.Number(n))
                break;
        std::vector<uint8_t> data;
        const Type3Bitmap read = ReadType3Bitmap(scan, data);
        if (read == Type3Bitmap::BrokenGroup)
            return kPostScriptNotAFont;
        if (read == Type3Bitmap::Damaged)
            return kPostScriptType3;
        std::string def;
        if (!scan.Token(def) || def != "def")
            return kPostScriptType3;
        // Tested only now, because the numbers and bitmap of an unwanted character must still be
        // read to reach the next one.
        if (!conversion.IsSourceCodeWanted(code))
            continue;
        const auto c = static_cast<size_t>(code);
        // Under a translate map the map has entered slot 0's codes.
        if (slotNumber < 2 && !(conversion.UsesGlyphIndex() && slotNumber == kSlotLoaded))
            conversion.EnterCode(slotNumber, code);
        slot.firstCode = static_cast<int16_t>(std::min<int>(slot.firstCode, code));
        slot.lastCode = static_cast<int16_t>(std::max<int>(slot.lastCode, code));
        // An advance of 0.5 with 25 units is 500 * 25 = 12500 thousandths, and adding 500 before
        // the division rounds it to 13. The sign is followed so that -12.5 becomes -13.
        const int64_t advance = int64_t{Type3Thousandths(numbers[0])} * *units;
        slot.advances[c] = static_cast<int16_t>(std::clamp<int64_t>((advance + (advance < 0 ? -500 : 500)) / 1000,
                                                                     INT16_MIN, INT16_MAX));
        const int width = std::clamp(Type3Whole(numbers[5]), 0, 0x7FFF);
        const int height = std::clamp(Type3Whole(numbers[6]), 0, 0x7FFF);
        slot.cellWidths[c] = static_cast<int16_t>(width);
        slot.cellHeights[c] = static_cast<int16_t>(height);
        slot.cellX[c] = static_cast<int16_t>(std::clamp(-Type3Whole(numbers[7]), -0x7FFF, 0x7FFF));
        // A height of 20 and a ninth number of 15 give 15 - 20 + 1 = -4.
        slot.cellY[c] = static_cast<int16_t>(std::clamp(Type3Whole(numbers[8]) - height + 1, -0x7FFF, 0x7FFF));
        GlyphBitmap glyph;
        glyph.layout = slot.glyphLayout[0];
        glyph.secondLayout = kType3SecondLayout;
        glyph.width = static_cast<uint16_t>(width);
        glyph.rows = static_cast<uint16_t>(height);
        const size_t size = glyph.BytesPerRow() * glyph.rows;
        // A character without dots, or one too large for the glyph buffer, keeps its advance and
        // cell measures but has no glyph.
        if (size == 0 || size > kGlyphWorkBytes) {
            slot.glyphs[c].reset();
            continue;
        }
        // The glyph buffer takes what the data gives; rows it lacks are blank.
        data.resize(size, 0);
        glyph.bits = std::move(data);
        slot.glyphs[c] = std::move(glyph);
        TrimSlotGlyph(slot, code);
    }
    slot.kind = kSlotPostScript;
    if (slotNumber < 2) {
        // Codes the encoding left out are stored as "notdef".
        for (size_t code = 0; code < names.size(); ++code)
            conversion.characterNames[static_cast<size_t>(slotNumber)][code] = names[code].substr(0, kType3StoredNameLimit);
        conversion.namesPresent = true;
    }
    ReadType3Trailer(scan, slot, name == "end");
    // Needs the final code range and advances, so it must follow the character loop.
    slot.fixedPitch = IsFixedPitchSlot(conversion, slot, slotNumber);
    // The last code's advance stands for the font, doubled when the pitch varies: 12 gives 24.
    // Without characters it is 0, which the clamp raises to 1.
    const int last = slot.lastCode >= slot.firstCode ? slot.advances[static_cast<size_t>(slot.lastCode)] : 0;
    slot.nominalWidth = static_cast<int16_t>(std::clamp(slot.fixedPitch ? last : 2 * last, 1, 0x7FFF));
    return kPostScriptType3;
}
