/*
 * Checks the family list made from the system resolver: known families must be there with the
 * right kind, style, pitch and character set, and neighbours in the list may not share a family
 * name.
 */
#include "platform/fonts/InstalledFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Returns a pointer into the list, valid only while the vector lives and is unchanged, or null
// when no face has this name.
const InstalledFontFamily* Find(const std::vector<InstalledFontFamily>& list, const CString& face) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.face == face; });
  return it == list.end() ? nullptr : &*it;
}

TEST(InstalledFonts, ListsEachFamilyOnceWithItsKind) {
  const auto families = ListInstalledFamilies(SystemFontResolver());
  ASSERT_FALSE(families.empty());
  const InstalledFontFamily* sans = Find(families, u"Liberation Sans");
  ASSERT_TRUE(sans);
  EXPECT_EQ(sans->fontType, kTrueTypeFontType);
  EXPECT_EQ(sans->format, FontFormat::TrueType);
  EXPECT_EQ(sans->style, u"Regular");
  EXPECT_EQ(sans->fullName, u"Liberation Sans");
  EXPECT_FALSE(sans->fixedPitch);
  EXPECT_EQ(sans->charset, kAnsiCharset);

  const InstalledFontFamily* mono = Find(families, u"Liberation Mono");
  ASSERT_TRUE(mono);
  EXPECT_TRUE(mono->fixedPitch);
  // The two low bits hold the pitch and the higher ones the family, so the family is masked off
  // first.
  EXPECT_EQ(mono->pitchAndFamily & 3, kFixedPitch);

  // The URW faces come as OpenType and Type 1 files: one family, the OpenType face.
  const InstalledFontFamily* nimbus = Find(families, u"Nimbus Sans");
  ASSERT_TRUE(nimbus);
  EXPECT_EQ(nimbus->format, FontFormat::OpenTypeCff);

  for (size_t i = 1; i < families.size(); ++i) {
    EXPECT_NE(families[i - 1].file.family, families[i].file.family);
  }
}

}  // namespace
}  // namespace platform
