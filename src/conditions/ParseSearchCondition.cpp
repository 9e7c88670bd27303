#include "conditions/ParseSearchCondition.h"

namespace {

bool IsOperatorChar(char16_t c) { return c == u'!' || c == u'<' || c == u'=' || c == u'>'; }

}  // namespace

// Blanks around the operator are allowed here, as the engine's stored
// comparisons have them; the Edit Variables panel reads its own texts with
// ParseFieldCondition, which takes a blank into the name.
SearchCondition ParseSearchCondition(std::u16string_view text)
{
    SearchCondition result;
    size_t i = 0;
    while (i < text.size() && text[i] != u' ' && !IsOperatorChar(text[i]))
        ++i;
    result.name = CString(text.substr(0, i));
    while (i < text.size() && text[i] == u' ')
        ++i;
    const size_t opStart = i;
    if (i < text.size() && IsOperatorChar(text[i])) {
        while (i < text.size() && IsOperatorChar(text[i]))
            ++i;
    } else {
        while (i < text.size() && text[i] != u' ')
            ++i;
    }
    result.op = CString(text.substr(opStart, i - opStart));
    while (i < text.size() && text[i] == u' ')
        ++i;
    std::u16string_view value = text.substr(i);
    if (value.size() >= 2 && value.front() == u'[' && value.back() == u']') {
        result.bracketed = true;
        value = value.substr(1, value.size() - 2);
    }
    result.value = CString(value);
    return result;
}
