/*
 * Builds the microtext stroke fonts from a sixteen-bit segment mask per character. SegmentEnds
 * scales the segments to a cell, and BuildStrokeFont walks each mask to write move and line
 * records, noting where every glyph starts. The three fonts are built together on the first call
 * of MicrotextStrokeFont and shared, unchanged, from then on. StrokeGlyphOffset then gives the
 * byte at which a glyph begins; its records follow in threes until one carries kStrokeLast.
 */
#include "pdf/render/StrokeFonts.h"

#include <cstddef>

namespace {

// The glyphs are drawn from sixteen segments between nine points of the
// cell: corners, edge middles and the centre.
enum StrokeSegment : uint16_t {
    // A segment's bit number is its index in the array of SegmentEnds, so the two orders must
    // change together. D2 stands before D1 on purpose: bits 0 to 7 then run clockwise round the
    // cell, each starting where the one before ended, and an outline needs a single move.
    kA1 = 1 << 0, kA2 = 1 << 1, kB = 1 << 2, kC = 1 << 3, kD2 = 1 << 4, kD1 = 1 << 5, kE = 1 << 6, kF = 1 << 7,
    kG1 = 1 << 8, kG2 = 1 << 9, kH = 1 << 10, kI = 1 << 11, kJ = 1 << 12, kK = 1 << 13, kL = 1 << 14, kM = 1 << 15,
};
constexpr uint16_t kA = kA1 | kA2, kD = kD1 | kD2, kG = kG1 | kG2;

// Segments of the characters 32-126; lower-case letters share the capitals.
constexpr uint16_t kStrokeGlyphSegments[95] = {
    0,                                  // space
    kI,                                 // !
    kF | kI,                            // "
    kB | kC | kG | kI | kL | kD,        // #
    kA | kF | kG | kC | kD | kI | kL,   // $
    kJ | kK,                            // %
    kA1 | kH | kG1 | kE | kD | kM,      // &
    kI,                                 // '
    kJ | kM,                            // (
    kH | kK,                            // )
    kG | kH | kI | kJ | kK | kL | kM,   // *
    kG | kI | kL,                       // +
    kK,                                 // ,
    kG,                                 // -
    kD1,                                // .
    kJ | kK,                            // /
    kA | kB | kC | kD | kE | kF | kJ | kK,  // 0
    kB | kC | kJ,                       // 1
    kA | kB | kG | kE | kD,             // 2
    kA | kB | kG2 | kC | kD,            // 3
    kF | kG | kB | kC,                  // 4
    kA | kF | kG | kC | kD,             // 5
    kA | kF | kG | kE | kC | kD,        // 6
    kA | kB | kC,                       // 7
    kA | kB | kC | kD | kE | kF | kG,   // 8
    kA | kB | kC | kD | kF | kG,        // 9
    kI | kL,                            // :
    kI | kK,                            // ;
    kJ | kM,                            // <
    kG | kD,                            // =
    kH | kK,                            // >
    kA | kB | kG2 | kL,                 // ?
    kA | kB | kC | kD | kE | kF | kG2 | kI,  // @
    kA | kB | kC | kE | kF | kG,        // A
    kA | kB | kC | kD | kG2 | kI | kL,  // B
    kA | kF | kE | kD,                  // C
    kA | kB | kC | kD | kI | kL,        // D
    kA | kF | kE | kD | kG1,            // E
    kA | kF | kE | kG1,                 // F
    kA | kF | kE | kD | kC | kG2,       // G
    kF | kE | kB | kC | kG,             // H
    kA | kD | kI | kL,                  // I
    kB | kC | kD | kE,                  // J
    kF | kE | kG1 | kJ | kM,            // K
    kF | kE | kD,                       // L
    kF | kE | kB | kC | kH | kJ,        // M
    kF | kE | kB | kC | kH | kM,        // N
    kA | kB | kC | kD | kE | kF,        // O
    kA | kB | kF | kE | kG,             // P
    kA | kB | kC | kD | kE | kF | kM,   // Q
    kA | kB | kF | kE | kG | kM,        // R
    kA | kF | kG | kC | kD,             // S
    kA | kI | kL,                       // T
    kF | kE | kD | kC | kB,             // U
    kF | kE | kK | kJ,                  // V
    kF | kE | kB | kC | kK | kM,        // W
    kH | kJ | kK | kM,                  // X
    kH | kJ | kL,                       // Y
    kA | kJ | kK | kD,                  // Z
    kA1 | kF | kE | kD1,                // [
    kH | kM,                            // backslash
    kA2 | kB | kC | kD2,                // ]
    kH | kJ,                            // ^
    kD,                                 // _
    kH,                                 // `
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // a-z: the capitals
    kA2 | kD2 | kI | kL | kG1,          // {
    kI | kL,                            // |
    kA1 | kD1 | kI | kL | kG2,          // }
    kG1 | kJ,                           // ~
};

struct StrokeEnds {
    uint8_t fromU, fromV, toU, toV;
};

// The segment ends in a cell of `cell` units: u across, v up.
std::array<StrokeEnds, 16> SegmentEnds(int cell)
{
    // The right edge is rounded down to an even number so that the middle column is exact. A cell
    // of 7 gives r 4, m 2, t 6 and mv 3; a cell of 9 gives 6, 3, 8 and 4. The right edge stays at
    // least two units below the cell size, which leaves a gap before the next glyph.
    const auto r = static_cast<uint8_t>(((cell - 2) / 2) * 2);
    const auto m = static_cast<uint8_t>(r / 2);
    const auto t = static_cast<uint8_t>(cell - 1);
    const uint8_t b = 1;
    const auto mv = static_cast<uint8_t>((t + b) / 2);
    return {{
        {0, t, m, t}, {m, t, r, t}, {r, t, r, mv}, {r, mv, r, b}, {r, b, m, b}, {m, b, 0, b}, {0, b, 0, mv},
        {0, mv, 0, t}, {0, mv, m, mv}, {m, mv, r, mv}, {0, t, m, mv}, {m, t, m, mv}, {r, t, m, mv},
        {m, mv, 0, b}, {m, mv, m, b}, {m, mv, r, b},
    }};
}

uint16_t SegmentsOf(int index)
{
    const int code = index + 32;
    // The zeros stored for a-z are never read: 'g' (103) becomes 103 - 97 + 65 - 32 = 39, the
    // entry of 'G'.
    if (code >= 'a' && code <= 'z')
        return kStrokeGlyphSegments[code - 'a' + 'A' - 32];
    return kStrokeGlyphSegments[index];
}

StrokeFont BuildStrokeFont(int cell)
{
    StrokeFont font;
    font.cell = cell;
    const auto ends = SegmentEnds(cell);
    for (int index = 0; index < 95; ++index) {
        // Sixteen bits are enough: even a move and a line for all sixteen segments would take 96
        // bytes a glyph, or 9120 for 95 glyphs.
        font.offsets[static_cast<size_t>(index)] = static_cast<uint16_t>(font.table.size());
        const uint16_t segments = SegmentsOf(index);
        // No segment end is -1, so the first segment of a glyph is sure to get a move and never
        // continues from the previous glyph.
        int atU = -1, atV = -1;
        for (int s = 0; s < 16; ++s) {
            if ((segments & (1u << s)) == 0)
                continue;
            const StrokeEnds& e = ends[static_cast<size_t>(s)];
            // A move is written just where the pen is elsewhere. The letter O has eight joined
            // segments and takes one move and eight lines, 27 bytes.
            if (e.fromU != atU || e.fromV != atV)
                font.table.insert(font.table.end(), {kStrokeMove, e.fromU, e.fromV});
            font.table.insert(font.table.end(), {kStrokeLine, e.toU, e.toV});
            atU = e.toU;
            atV = e.toV;
        }
        // Without this record the space, which is the first glyph, would leave the table empty and
        // the index below would wrap round.
        if (font.table.size() == font.offsets[static_cast<size_t>(index)])
            font.table.insert(font.table.end(), {kStrokeMove, 0, 0});  // the space: a single move
        // The operation byte of the last record is three from the end. The flag is added to the
        // operation, so a closing line reads 0x12 and the space's move 0x10.
        font.table[font.table.size() - 3] |= kStrokeLast;
    }
    return font;
}

}  // namespace

const StrokeFont* MicrotextStrokeFont(int font)
{
    // A local static is initialised once, even with several threads calling, and the returned
    // pointers stay valid until the program ends. The array order ties fonts 1, 2 and 3 to cells
    // of 6, 7 and 9 units.
    static const StrokeFont fonts[3] = {BuildStrokeFont(6), BuildStrokeFont(7), BuildStrokeFont(9)};
    if (font < 1 || font > 3)
        return nullptr;
    return &fonts[font - 1];
}

uint16_t StrokeGlyphOffset(const StrokeFont& font, uint8_t code)
{
    if (code < 32 || code > 126)
        code = 32;
    return font.offsets[code - 32];
}
