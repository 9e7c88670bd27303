/*
 * Checks typed number texts character by character and reads one kind of number from them.
 * ValidateNumberText first asks NumberEndBeforeUnitSuffix where the number stops, then scans only
 * up to there, reporting problems as it meets them. IsValidNumberText runs the same scan on a
 * copy. ParseSixteenths has its own scan, without signs or suffixes, and keeps its reported state
 * in the caller's reader.
 */
#include "core/NumberTextChecks.h"

#include <algorithm>

#include "core/UnitSuffixes.h"
#include "core/NumberReports.h"
#include "units/value_unit.h"
#include "core/LocaleSwitches.h"

namespace {

constexpr size_t kSuffixChars = 4;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

size_t NumberEndBeforeUnitSuffix(std::u16string_view text)
{
    const char16_t decimal = DecimalCharacter();
    size_t end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    // Walks back from the last non-blank character over at most four characters, stopping at a
    // blank, digit or decimal character. What lies between is the candidate suffix, and it counts
    // only if UnitCodeOfSuffix knows it.
    size_t start = end;
    while (start > 0 && end - start < kSuffixChars) {
        const char16_t c = text[start - 1];
        if (c == u' ' || c == decimal || IsDigit(c))
            break;
        --start;
    }
    if (start == end || UnitCodeOfSuffix(text.substr(start, end - start)) == UnitDefault)
        return text.size();
    return start;
}

// Blanks around the number are allowed, and an empty or blank text passes.
bool ValidateNumberText(CString& text, bool refuseNegative)
{
    const char16_t decimal = DecimalCharacter();
    const size_t end = NumberEndBeforeUnitSuffix(text);
    size_t i = 0;
    while (i < end && text[i] == u' ')
        ++i;
    CString taken;
    bool signRefused = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-' && refuseNegative) {
            ReportNumberMustBeNonNegative(text);
            signRefused = true;
        } else {
            taken += text[i];
        }
        ++i;
    }
    bool decimalSeen = false;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (c == decimal) {
            if (decimalSeen)
                ReportInvalidNumber(taken);
            decimalSeen = true;
        } else if (!IsDigit(c)) {
            break;
        }
        taken += c;
    }
    while (i < end && text[i] == u' ')
        ++i;
    const bool whole = i == end;
    // Only a refused sign changes the caller's text: "-12" becomes "12".
    if (signRefused)
        text = taken;
    return whole;
}

// The copy takes the reference parameter; a second decimal character is still reported from here.
bool IsValidNumberText(std::u16string_view text)
{
    CString copy(text);
    return ValidateNumberText(copy, false);
}

int ParseSixteenths(SixteenthsReader& reader, std::u16string_view text)
{
    const char16_t decimal = DecimalCharacter();
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // The value is kept in hundredths, so "1.5" becomes 150 and the result is 4 x 150 / 25 = 24
    // sixteenths.
    int64_t hundredths = 0;
    bool bad = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        hundredths = std::min<int64_t>(hundredths * 10 + (text[i] - u'0'), 1'000'000'000);
    hundredths *= 100;
    if (i < text.size() && text[i] == decimal) {
        ++i;
        // The first decimal digit counts ten hundredths and the second one, so ".5" gives 50. A
        // third digit is left unread and makes the text bad.
        int scale = 10;
        for (int digits = 0; digits < 2 && i < text.size() && IsDigit(text[i]); ++digits, ++i, scale /= 10)
            hundredths += (text[i] - u'0') * scale;
    }
    if (i < text.size())
        bad = true;
    if (bad && !reader.reported) {
        ReportInvalidNumber(text);
        reader.reported = true;
    }
    return static_cast<int>(4 * hundredths / 25);
}

// The half is rounded down: with b = 9 and c = 20 it is 4, which a = 3 reaches.
bool HalfOfSmallerReached(int a, int b, int c)
{
    return a + 1 >= std::min(b, c) / 2;
}
