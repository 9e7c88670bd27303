/*
 * Classifies single UTF-16 units by their Unicode general category, which HarfBuzz's built-in
 * tables supply. Characters outside the Basic Multilingual Plane arrive as two surrogates, and
 * each half is refused.
 */
#include "platform/spell/WordCharacters.h"

#include <hb.h>

namespace platform {
namespace {

hb_unicode_general_category_t WordCharacterCategory(char16_t ch) {
  // A lone half of a surrogate pair is neither letter nor digit.
  if (ch >= 0xD800 && ch <= 0xDFFF) return HB_UNICODE_GENERAL_CATEGORY_SURROGATE;
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), ch);
}

}  // namespace

bool IsLetterOrDigit(char16_t ch) {
  switch (WordCharacterCategory(ch)) {
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
    // Numbers are more than digits: '5', the Roman numeral U+2167 and the fraction U+00BD fall in
    // these three categories.
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER: return true;
    default: return IsLetter(ch);
  }
}

bool IsLetter(char16_t ch) {
  switch (WordCharacterCategory(ch)) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: return true;
    // Combining marks end here, so an accent stored as its own unit, such as U+0301, is not a
    // letter.
    default: return false;
  }
}

}  // namespace platform
