#pragma once

// Where a line of delimited data ends, found on the file's own units: the
// bytes of a code page or of UTF-8, or the 16-bit units of a Unicode
// file's working copy. CR, LF, the delimiter, the quotes and the blank are
// the same units there as in the converted text, so nothing is converted
// to find a line: the record index walks the file at the speed of memory,
// and a record reader converts only the line it keeps.
//
// A line ends at CR (an LF right after it belongs to the line end) or at
// LF outside quotes (FieldQuotes); an LF inside quotes stays in the line
// and is read as a blank. With a fixed record length the line ends after
// that many units and CR and LF are ordinary.

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/FieldQuotes.h"

class LineEndFinder {
public:
    // `delimiterByte`: the byte that stands for the delimiter in 8-bit data
    // (-1 when none does); `delimiter` itself in 16-bit data.
    LineEndFinder(char16_t delimiter, int delimiterByte, bool qualifier, bool trim, int64_t fixedLength);

    enum class End { None, CarriageReturn, LineFeed, Length };
    struct Walked {
        size_t used = 0;        // units taken, the unit that ended the line included
        End end = End::None;    // None: the units ran out inside the line
    };

    // Walks one line on from where the last walk stopped; the next walk
    // after a line end begins a new line.
    Walked Walk(const unsigned char* units, size_t count);
    Walked Walk(const char16_t* units, size_t count);

private:
    template <class Unit>
    Walked WalkUnits(const Unit* units, size_t count);
    void StartLine();
    template <class Unit>
    void TakeUnit(Unit u);
    // Takes a run of units outside quotes that holds no quote and no line end.
    template <class Unit>
    void TakeUnquotedRun(const Unit* units, size_t count, Unit delimiterUnit);

    char16_t delimiter_;
    int delimiterByte_;
    bool qualifier_;
    bool trim_;
    int64_t fixedLength_;
    int64_t taken_ = 0;  // units of a fixed-length line so far
    bool lineEnded_ = false;
    FieldQuotes quotes_;
};
