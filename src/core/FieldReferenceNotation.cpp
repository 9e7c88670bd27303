/*
 * Recognises both written forms of a field reference by length and delimiters alone, one template
 * serving wide and narrow text.
 */
#include "core/FieldReferenceNotation.h"

namespace {

constexpr int kMinNotationReference = 4;
constexpr int kMaxNotationReference = 130;
constexpr size_t kMaxNotationName = 127;

template <class View>
int NotationReferenceLength(View text)
{
    const int n = static_cast<int>(text.size());
    // The length test comes first, so the indexing after it never reaches outside a short or empty
    // text.
    if (n < kMinNotationReference || n > kMaxNotationReference || text[0] != '$' || text[1] != '$' ||
        text[n - 1] != '.')
        return -1;
    return n;
}

}  // namespace

int FieldReferenceLength(std::u16string_view text) { return NotationReferenceLength(text); }

int FieldReferenceLengthA(std::string_view text) { return NotationReferenceLength(text); }

bool ParseFieldReference(std::u16string_view text, CString& name)
{
    const int n = static_cast<int>(text.size());
    if (FieldReferenceLength(text) > 0) {
        // Three characters are notation: "$$abc." has 6, so 3 are taken from index 2.
        name = text.substr(2, text.size() - 3);
        return true;
    }
    // Four delimiters around a name of 1 to 127 characters give the range 5 to 131.
    if (n >= 5 && n <= 131 && text[0] == u'[' && text[1] == u'*' && text[n - 2] == u'*' && text[n - 1] == u']') {
        name = text.substr(2, text.size() - 4);
        return true;
    }
    name = text.substr(0, kMaxNotationName);
    return false;
}
