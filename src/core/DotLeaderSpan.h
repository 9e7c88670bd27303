#pragma once

// Where a dot leader lies between the end of one column and the next stop.

#include <cstdint>

// Copies of a leader `widthDots` wide between the end of one column (`from`)
// and the start of the next (`to`), on a grid of the leader's width so that
// the leaders of different lines line up.
struct DotLeaderSpan {
    int32_t start = 0;   // dots from the line start
    int32_t end = 0;
    int32_t copies = 0;
};
DotLeaderSpan LeaderSpan(int32_t widthDots, int32_t fromDots, int32_t toDots);
