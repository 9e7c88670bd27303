/*
 * Splits a condition such as "Total>=5" into field name, operator and value in a single pass over
 * the text. A small state machine moves from the name to the operator signs or the word "CN", and
 * then to the value, which runs to the end of the text. Text without an operator ends up in the
 * name.
 */
#include "conditions/ParseFieldCondition.h"

namespace {

bool ParseFieldConditionIsOperator(char16_t c) { return c == u'!' || c == u'<' || c == u'=' || c == u'>'; }

}  // namespace

FieldCondition ParseFieldCondition(std::u16string_view text)
{
    enum class State { Name, AfterBlank, Operator, Value };
    FieldCondition out;
    State state = State::Name;
    bool ignorePending = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (state) {
        case State::Name:
            if (c == u' ') {
                state = State::AfterBlank;
            } else if (ParseFieldConditionIsOperator(c)) {
                out.op.push_back(c);
                state = State::Operator;
            } else {
                out.name.push_back(c);
            }
            break;
        case State::AfterBlank:
            if (c == u'C' || c == u'c') {
                if (i + 1 >= text.size())
                    return out;  // the text ends after "C"
                const char16_t next = text[++i];
                if (next == u'N' || next == u'n') {
                    out.op = u"CN";
                    ++i;  // the character after "CN" is skipped
                    state = State::Value;
                    // "[value]" after "CN ": contains, ignoring case.
                    if (i + 1 < text.size() && text[i + 1] == u'[') {
                        ++i;
                        ignorePending = true;
                    }
                } else {
                    // This is not "CN", so the held-back blank and both units go to the name: "Net
                    // Cost>5" gives "Net Cost".
                    out.name.push_back(u' ');
                    out.name.push_back(c);
                    out.name.push_back(next);
                    state = State::Name;
                }
            } else {
                out.name.push_back(u' ');
                out.name.push_back(c);
                state = State::Name;
            }
            break;
        case State::Operator:
            if (ParseFieldConditionIsOperator(c)) {
                // Adjacent signs are gathered into one operator, so ">=" arrives as two units.
                out.op.push_back(c);
            } else if (c == u'[') {
                out.value.clear();
                // The bracket itself is dropped; ignoreCase waits until the closing "]" is met.
                ignorePending = true;
                state = State::Value;
            } else {
                out.value.push_back(c);
                state = State::Value;
            }
            break;
        case State::Value:
            // Only the first "]" after an opening bracket is dropped; any other one belongs to the
            // value.
            if (ignorePending && c == u']') {
                out.ignoreCase = true;
                ignorePending = false;
            } else {
                out.value.push_back(c);
            }
            break;
        }
    }
    return out;
}
