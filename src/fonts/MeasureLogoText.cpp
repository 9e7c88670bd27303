/*
 * Works out the width and height of a logo text by walking its bytes once, adding up glyph
 * advances and counting finished lines. MeasureLogoText runs the walk for the snapshot slot and,
 * for a two-font logo, again for the second font's slot. Both walks take their advances from the
 * same conversion, which stays unchanged.
 */
#include "fonts/MeasureLogoText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "fonts/FontConversion.h"
#include "model/CellValues.h"

namespace {

bool LogoTagStarts(std::string_view text, size_t at)
{
    return at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ',' || text[at] == ']');
}

// How many numbers the tag's list holds: one more than its separators.
int LogoTagNumbers(std::string_view list)
{
    int numbers = 1;
    for (const char c : list) {
        if (c == ',')
            ++numbers;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
    }
    return std::min(numbers, 3);
}

// The glyph index counts from 1, so index 5 reads advances[4]. A code that gives 0 here adds no
// width, yet the walk still counts it as a character of the line.
int LogoCharAdvance(const FontConversion& conversion, unsigned char code)
{
    const int slot = conversion.SlotOfCode(code);
    if (slot < 0)
        return 0;
    const int index = conversion.charGlyphIndex[static_cast<size_t>(slot)][code];
    if (index <= 0)
        return 0;
    if (!conversion.HasGlyph(code, slot, index) && conversion.charFontMask[code] == 0)
        return 0;
    return conversion.slots[static_cast<size_t>(slot)].advances[static_cast<size_t>(index - 1)];
}

LogoTextExtent MeasureLogoLines(const FontConversion& conversion, std::string_view text, int lineHeight)
{
    int widest = 0;
    int line = 0;
    int ended = 0;
    bool open = false;  // the line holds a character
    const auto endLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++ended;
        open = false;
    };
    // Both "AB\nC" and "[10,20]AB[30,40]C" make two lines: the first tag finds no open line, the
    // second closes the one holding AB.
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0 || c == '\n') {
            endLine();
            ++i;
        } else if (c == '[' && LogoTagStarts(text, i + 1)) {
            // A position tag moves the pen: it starts a new line unless it
            // opens one, or when it names a font.
            const std::string_view list = text.substr(i + 1);
            const BracketNumbers numbers = ParseBracketNumbers(list);
            if (open || LogoTagNumbers(list) > 2)
                endLine();
            // The parser's end counts from behind the '['; an end of 0 drops the rest of the text.
            i = numbers.end != 0 ? i + 1 + numbers.end : text.size();
        } else {
            line += LogoCharAdvance(conversion, c);
            open = true;
            ++i;
        }
    }
    // A last line without a line end still counts; an empty text gives 0 by 0.
    if (open)
        endLine();
    return {widest, lineHeight * ended};
}

}  // namespace

LogoTextExtent MeasureLogoText(const FontConversion& conversion)
{
    const FontConversionSlot& snapshot = conversion.slots[kSlotSnapshot];
    LogoTextExtent extent = MeasureLogoLines(conversion, snapshot.logoText, snapshot.cellHeight);
    if (conversion.twoFontLogo) {
        const FontConversionSlot& second = conversion.slots[kSlotSecondFont];
        const int lineHeight = second.cellHeight != 0 ? second.cellHeight : snapshot.cellHeight;
        const LogoTextExtent other = MeasureLogoLines(conversion, second.logoText, lineHeight);
        extent.width = std::max(extent.width, other.width);
        extent.height = std::max(extent.height, other.height);
    }
    return extent;
}
