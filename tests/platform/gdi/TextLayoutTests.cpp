/*
 * Checks mnemonic stripping, tab expansion and line breaking, with a measure of one unit per
 * character, so box widths read as character counts.
 */
#include "platform/gdi/TextLayout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

double OnePerChar(std::u16string_view s) { return static_cast<double>(s.size()); }

TEST(TextLayout, PrefixesMarkMnemonicsAndDoubleAmpersandStaysOne) {
  EXPECT_EQ(StripPrefixes(u"&Open"), u"Open");
  EXPECT_EQ(StripPrefixes(u"Save && Close"), u"Save & Close");
  EXPECT_EQ(StripPrefixes(u"Trailing&"), u"Trailing");
  // The tab fills up to column 8, so one letter is followed by seven blanks.
  EXPECT_EQ(ExpandTabs(u"a\tb"), u"a       b");
}

TEST(TextLayout, BreaksAtLineEndsAndBlanksToFit) {
  EXPECT_EQ(BreakLines(u"one\r\ntwo\nthree\rfour", 100, false, false, OnePerChar),
            (std::vector<CString>{u"one", u"two", u"three", u"four"}));
  EXPECT_EQ(BreakLines(u"one\r\ntwo", 100, true, true, OnePerChar), (std::vector<CString>{u"onetwo"}));
  // "aaa bbb" is exactly 7 wide and still fits; the blank at the break goes to neither line.
  EXPECT_EQ(BreakLines(u"aaa bbb ccc dd", 7, true, false, OnePerChar),
            (std::vector<CString>{u"aaa bbb", u"ccc dd"}));
  // A word wider than the box stands alone and whole.
  EXPECT_EQ(BreakLines(u"a verylongword b", 5, true, false, OnePerChar),
            (std::vector<CString>{u"a", u"verylongword", u"b"}));
  EXPECT_EQ(BreakLines(u"", 5, true, false, OnePerChar), (std::vector<CString>{u""}));
}

}  // namespace
}  // namespace platform
