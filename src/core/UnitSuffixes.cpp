/*
 * Turns unit codes into suffix texts, and typed measurements into digits and a unit.
 * LexMeasurementText reads sign, whole part, decimals and suffix in one pass from left to right
 * and leaves the suffix to UnitCodeOfSuffix. UnitSuffixOf and UnitCodeOfSuffix both depend on the
 * row order of one table, the first through row numbers, the second through row ranges that are
 * matched differently.
 */
#include "core/UnitSuffixes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/LocaleSwitches.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "units/value_unit.h"

namespace {

struct UnitSuffixRow {
    std::u16string_view suffix;
    uint32_t unit;
};

// Rows 1 to 6 are matched by two characters and rows 7 to 13 by their own length, so a new row
// must go into the right range, and the row numbers in kSuffixRowOfUnit must follow any shift.
constexpr std::array<UnitSuffixRow, 14> kUnitSuffixes{{
    {u"\"", 0}, {u"in", 0}, {u"cm", 1}, {u"mm", 1}, {u"dt", 2}, {u"gr", 3}, {u"pt", 6},
    {u"dot", 2}, {u"cpi", 4}, {u"lpi", 5}, {u"xdt", 7}, {u"xdot", 7}, {u"dots", 2}, {u" ", 3},
}};

// Row of the suffix table for unit codes 0-11.
constexpr std::array<int, 12> kSuffixRowOfUnit{0, 2, 4, 7, 8, 9, 10, 11, 1, 2, 5, 12};

constexpr std::array<std::u16string_view, 8> kShortSuffixes{
    u"\"", u"cm", u" dt", u"", u" cpi", u" lpi", u" pt", u" xdt"};

bool IsUnitTextSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsUnitTextDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

CString UnitNameText(uint32_t unit)
{
    switch (unit) {
    case 0: return platform::ToLower(platform::LoadString(25321));
    case 1: return u"mm";
    case 2: return platform::ToLower(platform::LoadString(25323));
    default: return {};
    }
}

CString ShortUnitSuffix(uint32_t unit, bool millimetres)
{
    if (unit == UnitCentimetre && millimetres)
        return u"mm";
    if (unit < kShortSuffixes.size())
        return CString(kShortSuffixes[unit]);
    return {};
}

void AppendShortUnitSuffix(CString& text, uint32_t unit, bool millimetres)
{
    text += ShortUnitSuffix(unit, millimetres);
}

void AppendShortUnitSuffixToBuffer(CString& text, uint32_t unit)
{
    AppendShortUnitSuffix(text, unit, true);
    if (text.size() > 33)
        text.resize(33);
}

CString UnitSuffixOf(uint32_t unit)
{
    // Row 3 is "mm", which no entry of kSuffixRowOfUnit points to; the flagged code is therefore
    // answered before the lookup.
    if (unit == (UnitCentimetre | kUnitMillimetreFlag))
        return CString(kUnitSuffixes[3].suffix);
    if (unit < kSuffixRowOfUnit.size())
        return CString(kUnitSuffixes[static_cast<size_t>(kSuffixRowOfUnit[unit])].suffix);
    return {};
}

uint32_t UnitCodeOfSuffix(std::u16string_view text)
{
    if (!text.empty() && text[0] == u'"')
        return 0;
    // Only the first two characters are compared, so "inch" gives unit 0 just as "in" does.
    for (size_t row = 1; row <= 6; ++row)
        if (text.substr(0, 2) == kUnitSuffixes[row].suffix)
            return kUnitSuffixes[row].unit;
    // "dots" begins with the "dot" of row 7 but is longer, so it passes on to row 12, which gives
    // the same unit 2.
    for (size_t row = 7; row <= 13; ++row) {
        const std::u16string_view suffix = kUnitSuffixes[row].suffix;
        if (text.substr(0, suffix.size()) != suffix)
            continue;
        // Three-character suffixes and the blank must end the text.
        if (suffix.size() == 4 || text.size() == suffix.size())
            return kUnitSuffixes[row].unit;
    }
    return UnitDefault;
}

LexedMeasurement LexMeasurementText(std::u16string_view text, uint32_t defaultUnit)
{
    LexedMeasurement lexed;
    lexed.unit = defaultUnit;
    size_t i = 0;
    while (i < text.size() && IsUnitTextSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        lexed.negative = text[i++] == u'-';
    // With the cap at a twentieth of the range, the next multiplication by ten plus a digit cannot
    // overflow; further digits leave the value at the cap.
    constexpr int64_t kWholeCap = INT64_MAX / 20;
    for (; i < text.size(); ++i) {
        if (IsUnitTextDigit(text[i]))
            lexed.whole = std::min(kWholeCap, lexed.whole * 10 + (text[i] - u'0'));
        else if (text[i] != ThousandsCharacter())
            break;
    }
    if (i < text.size() && text[i] == DecimalCharacter()) {
        int digits = 0;
        for (++i; i < text.size(); ++i) {
            if (IsUnitTextDigit(text[i])) {
                // Digits after the fourth are read but dropped without rounding: 1.23456 gives
                // 2345.
                if (digits < 4) {
                    lexed.tenThousandths = lexed.tenThousandths * 10 + (text[i] - u'0');
                    ++digits;
                }
            } else if (text[i] != ThousandsCharacter()) {
                break;
            }
        }
        // Brings fewer than four digits up to ten-thousandths: ".5" is read as 5 and becomes 5000.
        for (; digits > 0 && digits < 4; ++digits)
            lexed.tenThousandths *= 10;
    }
    while (i < text.size() && IsUnitTextSpace(text[i]))
        ++i;
    if (i < text.size()) {
        // The blanks before the suffix are already skipped, so the table's " " row cannot match
        // from here; an unknown suffix keeps the caller's unit.
        const uint32_t unit = UnitCodeOfSuffix(text.substr(i));
        if (unit != UnitDefault)
            lexed.unit = unit;
    }
    return lexed;
}
