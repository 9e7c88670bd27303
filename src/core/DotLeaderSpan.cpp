/*
 * Rounds the start up and the end down to the leader's grid, so that only whole copies are
 * counted.
 */
#include "core/DotLeaderSpan.h"

DotLeaderSpan LeaderSpan(int32_t widthDots, int32_t fromDots, int32_t toDots)
{
    DotLeaderSpan span;
    if (widthDots <= 0 || fromDots > toDots)
        return span;
    // Width 10 from 23 to 58 gives start 30, end 50 and 2 copies; from 21 to 28 the start 30
    // passes the end 20, hence 0.
    span.start = widthDots * ((fromDots + widthDots - 1) / widthDots);
    span.end = widthDots * (toDots / widthDots);
    span.copies = span.end > span.start ? (span.end - span.start) / widthDots : 0;
    return span;
}
