#pragma once

// Times of an output run: the time limit of splitting by time, and elapsed
// times in words ("1 hour(s) 5 minute(s) 3 second(s)").

#include <cstdint>

#include "platform/text/CString.h"

// Whether the time since `start` (seconds) has passed the limit; whole days
// are not counted, and exactly the limit is not reached. `now` is the
// current time in the same seconds.
bool TimeLimitReached(int32_t hours, double minutes, int64_t start, int64_t now);

// Appends the duration in words; no time at all reads as 1 second.
void FormatDuration(int64_t seconds, CString& text);

// The clock readings of a run's elapsed time.
struct RunTiming {
    int64_t start = 0;   // seconds
    int64_t added = 0;   // time carried over from before a restart
    int64_t paused = 0;  // time spent waiting
    bool prefix = false; // "Time elapsed: " before the duration
};

// When the elapsed time differs from `lastShown`, `text` becomes its wording
// and `lastShown` the new value, which is returned; otherwise 0 and the text
// is left alone.
int64_t FormatElapsedTime(const RunTiming& timing, int64_t now, int64_t& lastShown, CString& text);
