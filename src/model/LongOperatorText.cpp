/*
 * Turns an accepted spelling of a condition operator into its long form by walking one table of
 * test functions. LongOperatorTextOf and IsKnownOperatorText share that table, so a new row serves
 * both.
 */
#include "model/LongOperatorText.h"

#include "core/ConditionOperators.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"

namespace {

struct LongSpelling {
    bool (*test)(std::u16string_view);
    std::u16string_view text;
    uint32_t stringId;  // a string-table text instead of `text` when not 0
};

// Tested in this order; "Contains" first.
constexpr LongSpelling kLongSpellings[] = {
    {IsContainsOperator, u"Contains", 0},
    {IsEqualOperator, u"Equal", 0},
    {IsNotEqualOperator, u"Not Equal", 0},
    {IsLessThanOperator, u"Less Than", 0},
    {IsLessOrEqualOperator, u"Less Than/Equal", 0},
    {IsGreaterThanOperator, u"Greater Than", 0},
    {IsGreaterOrEqualOperator, u"Greater Than/Equal", 0},
    {IsChangedOperator, u"Changed", 0},
    {IsPageOverflowOperator, u"Page Overflow", 0},
    {IsEndJobOperator, u"", 25454},
    {IsEndSetOperator, u"", 25455},
};

}  // namespace

CString LongOperatorTextOf(std::u16string_view text)
{
    // The first row whose test accepts the text wins, so row order matters wherever two tests
    // accept the same spelling.
    for (const LongSpelling& row : kLongSpellings) {
        // Texts with a string number are loaded at the time of the lookup, which lets the table
        // itself stay constant.
        if (row.test(text))
            return row.stringId != 0 ? platform::LoadString(row.stringId) : CString(row.text);
    }
    return CString(text);
}

bool IsKnownOperatorText(std::u16string_view text)
{
    for (const LongSpelling& row : kLongSpellings)
        if (row.test(text))
            return true;
    return false;
}

void ToLongOperatorText(char16_t (&op)[20])
{
    platform::CopyToField(op, LongOperatorTextOf(platform::FieldText(op)));
}
