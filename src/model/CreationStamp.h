#pragma once

// When a document was made: the version word, the time, the application's
// date pair (twice) and the local date pair of the moment.

#include <cstdint>
#include <ctime>

struct CreationStamp {
    int32_t version = 0;
    int32_t spare[2] = {};
    int64_t time = 0;
    int32_t appDate[2] = {};
    int32_t appDateCopy[2] = {};
    int32_t localDate[2] = {};     // year, day of the year (1-366)
    int32_t tail[2] = {};
};

struct LocalDatePair {
    int32_t year = 0;
    int32_t dayOfYear = 0;          // 1-366
};

// The local date of `time` as the document's date pairs hold it.
LocalDatePair LocalDateOf(std::time_t time);
