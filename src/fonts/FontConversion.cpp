/*
 * Keeps the tables that say which font slot draws each of the 256 character codes, and joins or
 * splits logo texts that use two fonts. EnterCode and SplitLogoText fill the code mask and glyph
 * index tables, which the lookup methods read back. Glyph indexes are stored plus one, so that 0
 * can mean undefined. UpdateDefinedCodeRange writes into the snapshot slot, so slot 0 must have
 * been copied there first.
 */
#include "fonts/FontConversion.h"

#include <cctype>

namespace {

bool IsTagDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

void AppendLogoByte(std::string& text, char c)
{
    if (text.size() < kSlotLogoTextBytes)
        text += c;
}

// Moves the code's definition from slot 0 to slot 1.
void MoveCodeToSecondFont(FontConversion& conversion, uint8_t code)
{
    FontConversionSlot& from = conversion.slots[kSlotLoaded];
    FontConversionSlot& to = conversion.slots[kSlotSecondFont];
    conversion.charGlyphIndex[kSlotSecondFont][code] = static_cast<uint16_t>(code + 1);
    to.advances[code] = from.advances[code];
    to.glyphs[code] = std::move(from.glyphs[code]);
    from.advances[code] = 0;
    from.glyphs[code].reset();
    // Assigned, not or-ed as in EnterCode: slot 0 gives the code up, and SlotOfCode answers slot 1
    // only for a mask of exactly 2.
    conversion.charFontMask[code] = 2;
}

}  // namespace

void FontConversion::Reset()
{
    // Must come first, since it also wipes the resolution codes set below. The options are not
    // touched.
    slots = {};
    slots[kSlotLoaded].resolutionCode = 1;
    slots[kSlotSecondFont].resolutionCode = 1;
    slots[kSlotSnapshot].resolutionCode = 0;
    codeSet = 0;
    translateTitle.clear();
    charFontMask = {};
    charGlyphIndex = {};
    translatedCodes = {};
    logoText.clear();
    twoFontLogo = false;
    logoInkNames = {};
    characterNames = {};
    namesPresent = false;
    fontInfoPresent = false;
    fontInfo = {};
}

void FontConversion::BuildLogoText()
{
    logoText = slots[kSlotLoaded].logoText;
    if (twoFontLogo)
        logoText += "[,,2]" + slots[kSlotSecondFont].logoText;
    if (logoText.size() > kSlotLogoTextBytes)
        logoText.resize(kSlotLogoTextBytes);
}

// Bits accumulate: a code entered for slot 0 and then for slot 1 has mask 3. Code 65 gets index
// 66.
void FontConversion::EnterCode(int slot, int code)
{
    const size_t c = static_cast<size_t>(code) & 0xFF;
    charFontMask[c] = static_cast<uint8_t>(charFontMask[c] | (1u << slot));
    charGlyphIndex[static_cast<size_t>(slot)][c] = static_cast<uint16_t>(c + 1);
}

// The text must not be a view of slot 0's own logo text, which is cleared before reading starts.
void FontConversion::SplitLogoText(std::string_view text)
{
    int output = kSlotLoaded;
    slots[kSlotLoaded].logoText.clear();
    size_t i = 0;
    while (i < text.size()) {
        const bool tag = text[i] == '[' && i + 1 < text.size() && (IsTagDigit(text[i + 1]) || text[i + 1] == ',');
        if (!tag) {
            const uint8_t code = static_cast<uint8_t>(text[i]);
            AppendLogoByte(slots[static_cast<size_t>(output)].logoText, text[i]);
            if (twoFontLogo && output == kSlotSecondFont)
                MoveCodeToSecondFont(*this, code);
            ++i;
            continue;
        }
        size_t at = i + 1;
        const auto skipDigits = [&] {
            while (at < text.size() && IsTagDigit(text[at]))
                ++at;
        };
        skipDigits();
        if (at < text.size() && text[at] == ',') {
            ++at;
            skipDigits();
            // The digit right after the second comma picks the slot: "[,,2]" passes two empty
            // numbers and finds '2', hence slot 1. A tag without a third number leaves the current
            // slot as it is.
            if (at < text.size() && text[at] == ',' && at + 1 < text.size()) {
                const char font = text[at + 1];
                if (IsTagDigit(font) && font < '2') {
                    output = kSlotLoaded;
                } else if (IsTagDigit(font)) {
                    if (!twoFontLogo) {
                        // Slot 1 starts with slot 0's metrics but no glyphs; those follow as the
                        // codes after the tag are met.
                        FontConversionSlot second = slots[kSlotLoaded];
                        second.glyphs = {};
                        second.logoText.clear();
                        slots[kSlotSecondFont] = std::move(second);
                        twoFontLogo = true;
                    }
                    slots[kSlotSecondFont].logo = slots[kSlotSecondFont].logo ? slots[kSlotSecondFont].logo : 1;
                    output = kSlotSecondFont;
                }
            }
        }
        while (at < text.size() && text[at] != ']')
            ++at;
        i = at < text.size() ? at + 1 : at;
    }
    // The loader rebuilds the frame's logo colour list from the two ink
    // names of a logo split here (it holds the document).
}

int FontConversion::SlotOfCode(int code) const
{
    const uint8_t mask = charFontMask[static_cast<size_t>(code) & 0xFF];
    if (mask == 0)
        return -1;
    // Mask 3 gives slot 0, so the first font wins when both define the code.
    return mask == 2 ? kSlotSecondFont : kSlotLoaded;
}

int FontConversion::GlyphIndexOfCode(int code) const
{
    if (!UsesGlyphIndex())
        return code;
    const int slot = SlotOfCode(code);
    if (slot < 0)
        return -1;
    return charGlyphIndex[static_cast<size_t>(slot)][static_cast<size_t>(code) & 0xFF];
}

bool FontConversion::IsSourceCodeWanted(int code) const
{
    if (!UsesGlyphIndex())
        return code != 0;
    const auto index = static_cast<uint16_t>(code + 1);
    // Only the slot that draws position i is consulted; the mask test keeps SlotOfCode from
    // answering -1.
    for (size_t i = 0; i < 256; ++i)
        if (charFontMask[i] != 0 && charGlyphIndex[SlotOfCode(static_cast<int>(i)) == kSlotSecondFont][i] == index)
            return true;
    return false;
}

bool FontConversion::HasGlyph(int code, int slot, int glyphIndex, bool* defined) const
{
    const size_t c = static_cast<size_t>(code) & 0xFF;
    // The code selects the mask bit, the glyph index the advance and bitmap. When this fails, the
    // short-circuit below keeps a bad slot number from indexing the array.
    const bool inSlot = slot >= 0 && slot < 2 && (charFontMask[c] & (1u << slot)) != 0 && glyphIndex > 0 &&
                        glyphIndex <= 256;
    const size_t g = static_cast<size_t>(glyphIndex - 1) & 0xFF;
    const bool drawn = inSlot && slots[static_cast<size_t>(slot)].advances[g] > 0;
    if (defined)
        *defined = drawn;
    return drawn && slots[static_cast<size_t>(slot)].glyphs[g].has_value();
}

// The two ends use different tests: a code 200 that is defined but has no bitmap can be the last
// code, never the first. An end for which no code qualifies keeps its former value.
void FontConversion::UpdateDefinedCodeRange()
{
    FontConversionSlot& snapshot = slots[kSlotSnapshot];
    for (int code = 0; code < 256; ++code) {
        const int slot = SlotOfCode(code);
        const int index = slot < 0 ? 0 : charGlyphIndex[static_cast<size_t>(slot)][static_cast<size_t>(code)];
        if (slot >= 0 && index > 0 && slots[static_cast<size_t>(slot)].glyphs[static_cast<size_t>(index - 1)]) {
            snapshot.firstCode = static_cast<int16_t>(code);
            break;
        }
    }
    for (int code = 255; code >= 0; --code) {
        if (charFontMask[static_cast<size_t>(code)] != 0) {
            snapshot.lastCode = static_cast<int16_t>(code);
            break;
        }
    }
}
