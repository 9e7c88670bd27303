#pragma once

#include <cstdint>

#include "model/OrvexDoc_struct.h"

// The column a text placed by a click is typed into, in dots: 9 inches, or
// 6.5 on a page turned a quarter. It is no frame of the user's, so a stored
// text in it takes the size of its words.
inline int16_t ClickPlacedColumnWidth(const OrvexDoc_struct& doc)
{
    constexpr int16_t kUpright = 2700;
    constexpr int16_t kTurned = 1950;
    const uint32_t turn = doc.PageSetup.Orientation();
    return (turn == 1 || turn == 3) ? kTurned : kUpright;
}
