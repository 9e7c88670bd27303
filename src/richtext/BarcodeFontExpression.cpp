/*
 * Joins run texts up to a length limit and, for a nonzero kind, sets them into that kind's
 * font-call pattern.
 */
#include "richtext/BarcodeFontExpression.h"

#include <array>

namespace {

constexpr size_t kBarcodeFontExpressionLimit = 1014;

constexpr std::array<const char16_t*, 12> kBarcodeFontPatterns = {
    u"2OF5('%s',0)",    u"CODE39('%s',0)", u"CODE128('%s',0)", u"CODE128('%s',1)",
    u"EAN8('%s')",      u"EAN13('%s')",    u"EAN128('%s')",    u"POSTNET('%s')",
    u"UPCA('%s')",      u"2OF5('%s',1)",   u"CODE39('%s',1)",  u"2OF7('%s')",
};

}  // namespace

CString BarcodeFontExpression(int kind, const OCArray<text_data_record>& runs, CString buffer)
{
    if (kind < 0 || kind > static_cast<int>(kBarcodeFontPatterns.size()))
        return buffer;
    CString joined;
    for (const text_data_record& run : runs)
        if (joined.size() + run.text.size() < kBarcodeFontExpressionLimit)
            joined += run.text;
    // Kind 0 needs no pattern, so it leaves before the table lookup.
    if (kind == 0)
        return joined;
    // Kinds count from 1 and the table from 0: kind 2 with "AB" takes entry 1 and gives
    // CODE39('AB',0).
    CString expression(kBarcodeFontPatterns[static_cast<size_t>(kind - 1)]);
    expression.replace(expression.find(u"%s"), 2, joined);
    return expression;
}
