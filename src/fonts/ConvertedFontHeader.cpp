// FontConversion::ComputeConvertedFontHeader: the header values of the
// snapshot slot that the writers of converted fonts take.

#include <algorithm>

#include "fonts/FontConversion.h"

namespace {

struct HeaderCodes {
    int underline, hyphen, x, h;
};
// The field h holds the capital H in both tables (0x48 in ASCII, 0xC8 in EBCDIC), not the small
// letter.
constexpr HeaderCodes kHeaderAscii{0x5F, 0x2D, 0x78, 0x48};
constexpr HeaderCodes kHeaderEbcdic{0x6D, 0x60, 0xA7, 0xC8};

bool HeaderKindIs(uint8_t kind, std::initializer_list<uint8_t> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A distance of other parity than the thickness moves one toward 1.
int16_t HeaderEvenWithThickness(int distance, int thickness)
{
    // Thickness 3 turns distance 4 into 3 and leaves 5 alone; distance 0 with thickness 3 becomes
    // 1, because stepping down would make it negative.
    if ((distance & 1) != (thickness & 1))
        distance = distance == 0 ? 1 : distance - 1;
    return static_cast<int16_t>(distance);
}

}  // namespace

void FontConversion::ComputeConvertedFontHeader()
{
    FontConversionSlot& header = slots[kSlotSnapshot];
    const uint8_t kind = header.kind;
    const HeaderCodes codes = codeSet == 1 ? kHeaderEbcdic : kHeaderAscii;
    // The slot that holds a code's glyph, or null when it is not defined.
    const auto holder = [&](int code) -> const FontConversionSlot* {
        const size_t c = static_cast<size_t>(code);
        // The loaded slot is asked first, so it wins when both slots define the code. A mask bit
        // alone is not enough: the glyph must also exist and have a positive advance.
        for (const int s : {kSlotLoaded, kSlotSecondFont})
            if ((charFontMask[c] & (1u << s)) && slots[s].advances[c] > 0 && slots[s].glyphs[c])
                return &slots[static_cast<size_t>(s)];
        return nullptr;
    };
    // When this is false the measured fields keep what the slot already held; the font type and
    // the defaults at the end are still worked out.
    const bool readByCode = !(options.optionWord & kConversionGlyphIndex) && !(kind >= 12 && kind <= 16)
                            && header.logoText.empty();
    if (readByCode) {
        if (!HeaderKindIs(kind, {3, 4, 5, 7, 8, 9, 11})) {
            const size_t c = static_cast<size_t>(codes.underline);
            int thickness, distance;
            if (const FontConversionSlot* s = holder(codes.underline)) {
                // The baseline caps the thickness, but the cap never drops below 3: cell height 5
                // with baseline 2 gives 3.
                thickness = std::min<int>(s->cellHeights[c], s->baseline < 4 ? 3 : s->baseline);
                // Cell bottom -8 and height 3 put the top edge at -5, so the distance is 5. A cell
                // reaching the baseline or above gives 0.
                distance = std::max(0, -(s->cellY[c] + s->cellHeights[c]));
            } else {
                // Without a glyph the cell stands in: cell height 50 and baseline 40 give
                // thickness 5 and distance 35.
                thickness = header.cellHeight / 10;
                distance = std::clamp(header.baseline - thickness, 0, 255);
            }
            header.underlineThickness = static_cast<int16_t>(thickness);
            header.underlineDistance = HeaderEvenWithThickness(distance, thickness);
        }
        if (!HeaderKindIs(kind, {3, 4, 7})) {
            const size_t c = static_cast<size_t>(codes.hyphen);
            int thickness, position;
            if (const FontConversionSlot* s = holder(codes.hyphen)) {
                thickness = std::min<int>(s->cellHeights[c], s->baseline < 10 ? 9 : s->baseline);
                position = std::max<int>(0, s->cellY[c]);
            } else {
                thickness = header.cellHeight / 10;
                position = header.cellHeight / 2;
            }
            header.hyphenThickness = static_cast<int16_t>(thickness);
            header.hyphenPosition = HeaderEvenWithThickness(position, thickness);
        }
        const size_t x = static_cast<size_t>(codes.x), h = static_cast<size_t>(codes.h);
        const FontConversionSlot* xSlot = holder(codes.x);
        // An x height that is already set is kept; otherwise a cell 20 high gives 80.
        if (xSlot && header.xHeight == 0)
            header.xHeight = static_cast<int16_t>(xSlot->cellHeights[x] * 4);
        if (!HeaderKindIs(kind, {3, 4, 5, 7})) {
            // Half of the x's top edge, rounded up: height 21 at cellY 0 gives 11. An H whose top
            // edge is at 30 then gives hValue 19.
            header.xCentre = xSlot ? static_cast<int16_t>((xSlot->cellHeights[x] + xSlot->cellY[x] + 1) / 2) : 0;
            const FontConversionSlot* hSlot = holder(codes.h);
            header.hValue = hSlot && header.xCentre != 0
                                ? static_cast<int16_t>(hSlot->cellY[h] + hSlot->cellHeights[h] - header.xCentre)
                                : 0;
        }
    }
    // Only an unset type is derived. A font whose codes all lie within 32 to 127 matches neither
    // branch and stays 0.
    if (header.fontType == 0 && !HeaderKindIs(kind, {5, 8, 9})) {
        if (header.firstCode < 32) {
            header.fontType = 2;
        } else if (header.lastCode >= 128) {
            bool controlGlyphs = false;
            // One drawable glyph in 128 to 159 is enough for type 2. This looks at the header
            // slot's own glyphs, not at those holder finds.
            for (size_t c = 128; c < 160; ++c)
                controlGlyphs = controlGlyphs || (header.glyphs[c] && header.advances[c] >= 1);
            header.fontType = controlGlyphs ? 2 : 1;
        }
    }
    // Zero counts as unset in this field and the three below, so values already present survive.
    if (header.symbolSet == 0)
        header.symbolSet = options.defaultSymbolSet;
    if (header.style == 0)
        header.style = options.defaultStyle;
    if (header.typeface == 0)
        header.typeface = options.defaultTypeface;
    if (header.strokeWeight == 0)
        header.strokeWeight = options.defaultStrokeWeight;
}
