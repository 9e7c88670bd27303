/*
 * Tests which styles a font family offers, judged by the family and style names in a table of
 * faces. FindFontFamilyStyles reports the styles that are present, while CheckFontStyles sets
 * flags for those that are missing, so the two read in opposite senses.
 */
#include <gtest/gtest.h>

#include "core/FindFontFamilyStyles.h"

namespace {

platform::FontFile Face(const char* family, const char* style)
{
    platform::FontFile file;
    file.family = family;
    file.style = style;
    return file;
}

TEST(FontFamilyStyles, EveryFaceOfTheFamilyCounts)
{
    const std::vector<platform::FontFile> table{
        Face("Sans", "Regular"), Face("Serif", "Bold Italic"), Face("Sans", "Oblique"),
        Face("Mono", "Regular"), Face("Mono", "SemiBold"), Face("Slab", "Regular")};
    // Names match without regard to case. Oblique counts as italic and SemiBold as bold, and the
    // styles add up over a family's faces: Sans is italic through its second face.
    const struct {
        const char16_t* name;
        bool italic;
        bool bold;
    } cases[] = {{u"sans", true, false}, {u"Serif", true, true}, {u"Mono", false, true}, {u"Slab", false, false}};
    for (const auto& c : cases) {
        FontFamilyStyles styles;
        ASSERT_TRUE(FindFontFamilyStyles(c.name, table, styles)) << std::u16string(c.name).size();
        EXPECT_EQ(styles.italic, c.italic);
        EXPECT_EQ(styles.bold, c.bold);
    }
    // An unknown family leaves what the caller had.
    FontFamilyStyles kept{true, true};
    EXPECT_FALSE(FindFontFamilyStyles(u"Script", table, kept));
    EXPECT_TRUE(kept.italic);
    EXPECT_TRUE(kept.bold);
}

TEST(FontFamilyStyles, OnlyAStyleRequestAsksWhichStylesTheFamilyLacks)
{
    const std::vector<platform::FontFile> table{Face("Sans", "Regular"), Face("Sans", "Bold")};
    // Both flags start opposite to the right answer, as Sans here has a bold face and no italic
    // one. A call that wrongly touches them therefore shows.
    bool noItalic = false;
    bool noBold = true;
    CheckFontStyles(u"Sans", 0x04, table, noItalic, noBold);
    EXPECT_FALSE(noItalic);
    EXPECT_TRUE(noBold) << "another kind leaves the flags";
    CheckFontStyles(u"Sans", kFamilyStyleRequest | 0x04, table, noItalic, noBold);
    EXPECT_TRUE(noItalic);
    EXPECT_FALSE(noBold);
    CheckFontStyles(u"Serif", kFamilyStyleRequest, table, noItalic, noBold);
    EXPECT_TRUE(noItalic) << "an unknown family leaves the flags";
    EXPECT_FALSE(noBold);
}

}  // namespace
