#pragma once

// Where a form's OMR tracks lie and which of their positions print a mark.

#include <array>
#include <cstdint>

// The tracks' layout and what each position prints. Lengths are internal
// units (thousandths of a dot) unless named in dots. The page renderer fills
// in the page's orientation and sizes before it draws.
// The design file keeps no layout of its own: a form starts with the
// reset's layout and no marks, and only the preferences' pitch is taken.
struct OmrTrackMarkLayout {
    uint8_t perInch[2] = {6, 6};   // of portrait and landscape pages; 0 counts as 6
    uint8_t sides[2] = {1, 1};     // across from the near side; along from the start
    uint8_t narrowPitch = 0;       // 40 edge positions 59 dots apart instead of 48 at 50
    int32_t offsets[4] = {};       // of the 5, 6 and 8 per inch tracks, then the side offset
    int32_t markLength = 0;        // dots: the length of a pitch mark
    bool landscape = false;
    int32_t pageWidth = 0;         // the virtual page
    int32_t pageHeight = 0;
    int32_t paperAlong = 0;        // the paper along the pitch tracks
    std::array<uint8_t, 48> edgeMarks{};
    std::array<std::array<uint8_t, 112>, 3> pitchMarks{};  // 5, 6 and 8 per inch
};
