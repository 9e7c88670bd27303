#pragma once

// Condition operators in their short codes ("=", "CN", "EJ", ...) and long
// spellings, and the one-line display text of a condition.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/text/CString.h"

bool IsEqualOperator(std::u16string_view text);
bool IsNotEqualOperator(std::u16string_view text);
bool IsLessThanOperator(std::u16string_view text);
bool IsLessOrEqualOperator(std::u16string_view text);
bool IsGreaterThanOperator(std::u16string_view text);
bool IsGreaterOrEqualOperator(std::u16string_view text);
bool IsContainsOperator(std::u16string_view text);
bool IsChangedOperator(std::u16string_view text);
bool IsPageOverflowOperator(std::u16string_view text);
bool IsEndJobOperator(std::u16string_view text);
bool IsEndSetOperator(std::u16string_view text);
// Only the long spelling "Changed".
bool IsChangedText(std::u16string_view text);

// The short code of the operator; empty when no row accepts the text.
CString OperatorCodeOf(std::u16string_view text);
// False only for "false".
bool IsTrueText(std::u16string_view text);

// The head of a condition record as the display line reads it.
struct ConditionHead {
    CString left;
    CString op;
    CString right;
    uint32_t flags = 0;  // b0 quote, b1 bracket right, b2 left field, b3 right field, b4 And If, b5 Or If, b7 Not
};

CString FormatConditionText(bool following, const ConditionHead& record);

struct ConditionLine {
    CString text;
    int kind = 0;   // 3 And If, 2 Or If, else 0
    int kind2 = 0;
};
ConditionLine FormatConditionLine(bool following, const ConditionHead& record);

// The same line from separate texts; an operand that names a field of
// `fields` is written as its reference.
struct ConditionParts {
    CString left;
    CString op;
    CString right;
    bool negated = false;
    bool isIf = false;
    bool isJoined = false;
    bool quote = false;
    bool bracket = false;  // the right operand in brackets
};
// `namesField` tells whether an operand names a data field (the caller knows
// the field table and how its names are narrowed).
CString FormatConditionParts(const std::function<bool(const CString&)>& namesField, bool following,
                             const ConditionParts& parts);
