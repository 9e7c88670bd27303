/*
 * Recognises condition operators in their various spellings and builds the display line of a
 * condition. OperatorCodeOf walks a table that pairs each short code with its predicate, and both
 * formatters use it to bring the operator to its short form. FormatConditionText takes its choices
 * from flag bits and FormatConditionParts from separate members, with operands built the same way
 * by Operand. FormatConditionLine then rewrites the start of the text for joined conditions.
 */
#include "core/ConditionOperators.h"

#include <array>
#include <initializer_list>

#include "core/TextQuoting.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

bool IsOneOf(std::u16string_view text, std::initializer_list<std::u16string_view> spellings)
{
    // The comparison is exact, so case and spacing have to match a listed spelling.
    for (const std::u16string_view spelling : spellings)
        if (text == spelling)
            return true;
    return false;
}

// The third spelling of a job-end row, from the string table (at most 15 characters).
bool IsTableText(std::u16string_view text, uint32_t id)
{
    // A longer table text matches only by its first 15 characters, and an empty one matches
    // nothing, not even empty input.
    const CString loaded = platform::LoadString(id).substr(0, 15);
    return !loaded.empty() && text == loaded;
}

struct OperatorRow {
    std::u16string_view code;
    bool (*accepts)(std::u16string_view);
};

// Each code is also a spelling its own predicate accepts, so a short code maps to itself, just as
// "Less Than/Equals" maps to "<=". A new row has to keep this.
constexpr std::array<OperatorRow, 11> kOperators{{
    {u"=", IsEqualOperator}, {u"!=", IsNotEqualOperator}, {u"<", IsLessThanOperator},
    {u"<=", IsLessOrEqualOperator}, {u">", IsGreaterThanOperator}, {u">=", IsGreaterOrEqualOperator},
    {u"CN", IsContainsOperator}, {u"CH", IsChangedOperator}, {u"OV", IsPageOverflowOperator},
    {u"EJ", IsEndJobOperator}, {u"ES", IsEndSetOperator},
}};

// Builds from the inside out: the field Total becomes $$Total., then [$$Total.] with brackets.
// Quoting comes last, so it is applied to the finished operand, brackets included.
CString Operand(const CString& text, bool field, bool bracket, bool quote)
{
    CString operand = field ? platform::Format(u"$$%s.", text) : text;
    if (bracket)
        operand = platform::Format(u"[%s]", operand);
    return QuoteTextIfNeeded(operand, field, quote);
}

}  // namespace

bool IsEqualOperator(std::u16string_view t) { return IsOneOf(t, {u"=", u"Equal", u"Equals"}); }
bool IsNotEqualOperator(std::u16string_view t) { return IsOneOf(t, {u"!=", u"Not Equal", u"Not Equals"}); }
bool IsLessThanOperator(std::u16string_view t) { return IsOneOf(t, {u"<", u"Less Than"}); }
bool IsLessOrEqualOperator(std::u16string_view t)
{
    return IsOneOf(t, {u"<=", u"Less Than/Equal", u"Less Than/Equals"});
}
bool IsGreaterThanOperator(std::u16string_view t) { return IsOneOf(t, {u">", u"Greater Than"}); }
bool IsGreaterOrEqualOperator(std::u16string_view t)
{
    return IsOneOf(t, {u">=", u"Greater Than/Equal", u"Greater Than/Equals"});
}
bool IsContainsOperator(std::u16string_view t) { return IsOneOf(t, {u"CN", u"Contains"}); }
bool IsChangedOperator(std::u16string_view t) { return IsOneOf(t, {u"CH", u"Changed"}); }
bool IsPageOverflowOperator(std::u16string_view t) { return IsOneOf(t, {u"OV", u"Page Overflow"}); }
bool IsEndJobOperator(std::u16string_view t) { return IsOneOf(t, {u"EJ", u"End Job"}) || IsTableText(t, 25454); }
bool IsEndSetOperator(std::u16string_view t) { return IsOneOf(t, {u"ES", u"End Set"}) || IsTableText(t, 25455); }
bool IsChangedText(std::u16string_view t) { return t == u"Changed"; }

CString OperatorCodeOf(std::u16string_view text)
{
    for (const OperatorRow& row : kOperators)
        if (row.accepts(text))
            return CString(row.code);
    return {};
}

bool IsTrueText(std::u16string_view text)
{
    // Case matters: "False" and empty text both count as true.
    return text != u"false";
}

CString FormatConditionText(bool following, const ConditionHead& record)
{
    const uint32_t f = record.flags;
    // Flags of 0x84, for example, select the "Not " prefix and write the left operand as a field
    // reference.
    const std::u16string_view prefix = (f & 0x80) ? u"Not " : u"";
    const bool quote = (f & 1) != 0;
    const CString left = Operand(record.left, (f & 4) != 0, false, quote);
    const CString right = Operand(record.right, (f & 8) != 0, (f & 2) != 0, quote);
    const CString op = OperatorCodeOf(record.op);
    // Joined records start with plain "If" even when they follow another, because
    // FormatConditionLine replaces exactly those two characters. From "Else If" it would leave
    // "And Ifse If".
    if (!following || (f & 0x30))
        return platform::Format(u"If %s%s %s %s", prefix, left, op, right);
    return platform::Format(u"Else If %s%s %s %s", prefix, left, op, right);
}

ConditionLine FormatConditionLine(bool following, const ConditionHead& record)
{
    ConditionLine line;
    line.text = record.left.empty() ? CString(u"Else") : FormatConditionText(following, record);
    // The And bit is tested first and wins if both bits are set. "If A = 1" becomes "And If A =
    // 1".
    if (record.flags & 0x10) {
        line.text.replace(0, 2, u"And If");
        line.kind = line.kind2 = 3;
    } else if (record.flags & 0x20) {
        line.text.replace(0, 2, u"Or If");
        line.kind = line.kind2 = 2;
    }
    return line;
}

CString FormatConditionParts(const std::function<bool(const CString&)>& namesField, bool following,
                             const ConditionParts& parts)
{
    // Either operand being empty gives "Else" here, whereas FormatConditionLine looks only at the
    // left one.
    if (parts.left.empty() || parts.right.empty())
        return u"Else";
    const bool leftField = namesField(parts.left);
    const bool rightField = namesField(parts.right);
    const CString left = Operand(parts.left, leftField, false, parts.quote);
    const CString right = Operand(parts.right, rightField, parts.bracket, parts.quote);
    const std::u16string_view prefix = parts.negated ? u"Not " : u"";
    const CString op = OperatorCodeOf(parts.op);
    // A joined condition also begins with "If" here, and this function adds no "And" or "Or"
    // itself.
    if (!following || parts.isIf || parts.isJoined)
        return platform::Format(u"If %s%s %s %s", prefix, left, op, right);
    return platform::Format(u"Else If %s%s %s %s", prefix, left, op, right);
}
