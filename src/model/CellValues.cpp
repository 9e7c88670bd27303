/*
 * Snaps a measured value to whole cells of a given rate, and reads up to three comma-separated
 * numbers that end in a bracket.
 */
#include "model/CellValues.h"

#include "model/MeasurementValues.h"
#include "units/Length.h"

namespace {

long ReadDigits(std::string_view text, size_t& i)
{
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    return value;
}

}  // namespace

void SnapValueToCells(OrvexDoc_struct& doc, value_unit& value, int rate)
{
    if (rate < 1)
        return;
    const int64_t cell = Length::kMilliDotsPerInch / rate;
    const int64_t tenth = cell / 10;
    if (tenth == 0)
        return;  // rates beyond 30,000 have no cell to snap to
    const int64_t q = static_cast<int64_t>(ResolveValueUnit(doc, value)) * 100 / tenth;
    if (q % 1000 == 0)
        return;
    // Here q is in thousandths of a cell, and halves round away from zero: with cell 30000, 47000
    // gives q 1566, so 2 cells or 60000.
    const int64_t cells = q >= 0 ? (q + 500) / 1000 : (q - 500) / 1000;
    value = value_unit::Resolved(static_cast<int32_t>(cell * cells), value.Unit());
}

BracketNumbers ParseBracketNumbers(std::string_view text)
{
    BracketNumbers result;
    size_t i = 0;
    result.a = ReadDigits(text, i);
    if (i < text.size() && text[i] == ',') {
        ++i;
        result.b = ReadDigits(text, i);
        if (i < text.size() && text[i] == ',') {
            ++i;
            result.c = ReadDigits(text, i);
        }
    }
    // For "12,5]" end is 5, just past the bracket; 0 means no closing bracket followed.
    result.end = i < text.size() && text[i] == ']' ? i + 1 : 0;
    return result;
}
