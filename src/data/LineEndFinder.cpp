#include "data/LineEndFinder.h"

#include <algorithm>

#include "data/UnitStops.h"

LineEndFinder::LineEndFinder(char16_t delimiter, int delimiterByte, bool qualifier, bool trim, int64_t fixedLength)
    : delimiter_(delimiter),
      delimiterByte_(delimiterByte),
      qualifier_(qualifier),
      trim_(trim),
      fixedLength_(fixedLength),
      quotes_(delimiter, qualifier, trim)
{
}

void LineEndFinder::StartLine()
{
    taken_ = 0;
    lineEnded_ = false;
    quotes_ = FieldQuotes(delimiter_, qualifier_, trim_);
}

LineEndFinder::Walked LineEndFinder::Walk(const unsigned char* units, size_t count)
{
    return WalkUnits(units, count);
}

LineEndFinder::Walked LineEndFinder::Walk(const char16_t* units, size_t count)
{
    return WalkUnits(units, count);
}

template <class Unit>
LineEndFinder::Walked LineEndFinder::WalkUnits(const Unit* units, size_t count)
{
    constexpr bool kBytes = sizeof(Unit) == 1;
    if (lineEnded_)
        StartLine();
    Walked walked;
    if (fixedLength_ > 0) {
        const auto wanted = static_cast<uint64_t>(fixedLength_ - taken_);
        walked.used = static_cast<size_t>(std::min<uint64_t>(wanted, count));
        taken_ += static_cast<int64_t>(walked.used);
        if (taken_ >= fixedLength_) {
            walked.end = End::Length;
            lineEnded_ = true;
        }
        return walked;
    }
    // The unit that stands for the delimiter in these units; never a match when none does.
    const Unit delimiterUnit = kBytes ? static_cast<Unit>(delimiterByte_ < 0 ? '\r' : delimiterByte_)
                                      : static_cast<Unit>(delimiter_);
    size_t i = 0;
    while (i < count) {
        // Pass over the units that change nothing.
        if (!qualifier_) {
            i += FindFirstUnitOf(units + i, count - i, Unit('\r'), Unit('\n'));
        } else if (quotes_.Awaited() != 0 && !quotes_.InQuotes()) {
            // Outside quotes only a quote at a field's start changes what
            // follows: the scan passes over the delimiters before the next
            // quote and takes up the state after the last of them.
            const size_t run = FindFirstUnitOf(units + i, count - i, Unit('\r'), Unit('\n'), Unit('"'), Unit('\''));
            // A line end outside quotes ends the line whatever the run's
            // fields were: only a quote or the buffer's end needs the state.
            const bool lineEnds = run < count - i && (units[i + run] == Unit('\r') || units[i + run] == Unit('\n'));
            if (!lineEnds)
                TakeUnquotedRun(units + i, run, delimiterUnit);
            i += run;
        } else if (const char16_t awaited = quotes_.Awaited()) {
            const Unit stop = awaited == delimiter_ ? delimiterUnit : static_cast<Unit>(awaited);
            // Inside quotes an LF changes nothing either.
            const Unit lineFeed = quotes_.InQuotes() ? Unit('\r') : Unit('\n');
            i += FindFirstUnitOf(units + i, count - i, Unit('\r'), lineFeed, stop);
        }
        if (i >= count)
            break;
        const Unit u = units[i++];
        if (u == Unit('\r')) {
            walked.end = End::CarriageReturn;
            break;
        }
        if (u == Unit('\n')) {
            if (!quotes_.InQuotes()) {
                walked.end = End::LineFeed;
                break;
            }
            quotes_.Take(u' ');
            continue;
        }
        TakeUnit(u);
    }
    walked.used = i;
    lineEnded_ = walked.end != End::None;
    return walked;
}

template <class Unit>
void LineEndFinder::TakeUnit(Unit u)
{
    if constexpr (sizeof(Unit) == 1) {
        const bool meaningful = u == '\'' || u == '"' || u == ' ';
        quotes_.Take(static_cast<int>(u) == delimiterByte_ ? delimiter_
                     : meaningful                          ? static_cast<char16_t>(u)
                                                           : u'\xFFFF');
    } else {
        quotes_.Take(u);
    }
}

template <class Unit>
void LineEndFinder::TakeUnquotedRun(const Unit* units, size_t count, Unit delimiterUnit)
{
    // Without a delimiter the run stays in the unquoted field it began in.
    size_t after = count;
    while (after > 0 && units[after - 1] != delimiterUnit)
        --after;
    if (after == 0)
        return;
    // The last field's start: only its leading blanks are still to take.
    TakeUnit(units[after - 1]);
    for (size_t j = after; j < count && quotes_.Awaited() == 0; ++j)
        TakeUnit(units[j]);
}
