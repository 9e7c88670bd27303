#include "platform/fonts/TextShaper.h"

#include <gtest/gtest.h>

#include <hb-subset.h>
#include <hb.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontResolver.h"

namespace platform {
namespace {

// The installed file of a family, and its cmap read by FreeType (not by the
// shaper) as the reference for the glyphs of characters alone.
std::shared_ptr<const FontFace> InstalledFace(std::u16string_view family) {
  auto face = SystemFontResolver().Face(family);
  if (face && face->Family() != std::string(family.begin(), family.end())) return nullptr;
  return face;
}

std::shared_ptr<const TextShaper> ShaperOf(const std::shared_ptr<const FontFace>& face) {
  return face ? TextShaper::Open(face->Path(), face->FaceIndex()) : nullptr;
}

std::vector<uint32_t> Clusters(const std::vector<ShapedGlyph>& glyphs) {
  std::vector<uint32_t> clusters;
  for (const ShapedGlyph& g : glyphs) clusters.push_back(g.first);
  return clusters;
}

TEST(TextShaper, OnlyScriptsSetRightToLeftOrShapedNeedIt) {
  EXPECT_FALSE(NeedsShaping(U"Ada Lovelace"));
  EXPECT_FALSE(NeedsShaping(U"Grüße, Νικόλαος, Иван, 张伟"));
  EXPECT_TRUE(NeedsShaping(U"Ada محمد"));
  EXPECT_TRUE(NeedsShaping(U"דוד"));
  EXPECT_TRUE(NeedsShaping(U"देवनागरी"));
  EXPECT_TRUE(NeedsShaping(U"\uFEEB"));  // an Arabic presentation form
}

TEST(TextShaper, ArabicJoinsAndReadsRightToLeft) {
  const auto face = InstalledFace(u"DejaVu Sans");
  const auto shaper = ShaperOf(face);
  ASSERT_TRUE(shaper) << "DejaVu Sans (fonts-dejavu-core) is not installed";
  const std::u32string name = U"محمد";
  const std::vector<ShapedGlyph> glyphs = shaper->Shape(name);
  ASSERT_EQ(glyphs.size(), 4u);
  // Left to right as printed: the last letter first.
  EXPECT_EQ(Clusters(glyphs), (std::vector<uint32_t>{3, 2, 1, 0}));
  // Every letter of the word is joined to a neighbour: none prints in the
  // form it has alone, and together they are narrower than those forms.
  int joined = 0;
  int alone = 0;
  for (const ShapedGlyph& g : glyphs) {
    EXPECT_NE(g.glyph, face->GlyphIndex(name[g.first])) << "letter " << g.first;
    EXPECT_TRUE(g.rightToLeft);
    joined += g.advance;
    alone += face->Advance(face->GlyphIndex(name[g.first]));
  }
  EXPECT_LT(joined, alone);
}

TEST(TextShaper, MixedTextRunsInVisualOrder) {
  const auto face = InstalledFace(u"DejaVu Sans");
  const auto shaper = ShaperOf(face);
  ASSERT_TRUE(shaper);
  struct Case {
    std::u32string text;
    std::vector<uint32_t> clusters;  // of the glyphs, left to right
  };
  const Case cases[] = {
      // Hebrew alone: its letters from the right.
      {U"דוד", {2, 1, 0}},
      // Latin first: the Hebrew word stands after it, turned round.
      {U"ab אב", {0, 1, 2, 4, 3}},
      // Hebrew first: the paragraph reads from the right, the number keeps
      // its digits left to right.
      {U"אב 12", {3, 4, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<ShapedGlyph> glyphs = shaper->Shape(c.text);
    EXPECT_EQ(Clusters(glyphs), c.clusters);
    for (const ShapedGlyph& g : glyphs) EXPECT_EQ(g.glyph, face->GlyphIndex(c.text[g.first]));
  }
  // A bracket of right-to-left text shows its mirror.
  const std::vector<ShapedGlyph> bracketed = shaper->Shape(U"(אב)");
  ASSERT_EQ(bracketed.size(), 4u);
  EXPECT_EQ(bracketed.front().first, 3u);
  EXPECT_EQ(bracketed.front().glyph, face->GlyphIndex(U'('));
}

TEST(TextShaper, DevanagariVowelSignGoesBeforeItsConsonant) {
  const auto face = InstalledFace(u"Lohit Devanagari");
  const auto shaper = ShaperOf(face);
  ASSERT_TRUE(shaper) << "Lohit Devanagari (fonts-lohit-deva) is not installed";
  // KA with the vowel sign I: the sign prints first, one cluster with KA.
  const std::vector<ShapedGlyph> glyphs = shaper->Shape(U"\u0915\u093F");
  ASSERT_GE(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].glyph, face->GlyphIndex(U'\u0915'));
  EXPECT_NE(glyphs[0].glyph, face->GlyphIndex(U'\u0915'));
  EXPECT_EQ(glyphs[0].first, 0u);
  EXPECT_EQ(glyphs[0].end, 2u);
  EXPECT_TRUE(shaper->SetsText(U"देवनागरी"));
}

// A face holds the letters of a script but not its rules: the Devanagari
// face without its substitution table.
std::filesystem::path FaceWithoutRules(const std::string& path, const std::filesystem::path& out) {
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_set_add(hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG), HB_TAG('G', 'S', 'U', 'B'));
  hb_set_invert(hb_subset_input_unicode_set(input));  // every character
  hb_face_t* subset = hb_subset_or_fail(face, input);
  hb_blob_t* bytes = subset != nullptr ? hb_face_reference_blob(subset) : hb_blob_get_empty();
  unsigned length = 0;
  const char* data = hb_blob_get_data(bytes, &length);
  std::ofstream(out, std::ios::binary).write(data, length);
  hb_blob_destroy(bytes);
  hb_face_destroy(subset);
  hb_subset_input_destroy(input);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return out;
}

TEST(TextShaper, AFaceSetsTextOnlyWithItsLettersAndTheirRules) {
  const auto dejavu = ShaperOf(InstalledFace(u"DejaVu Sans"));
  const auto lohit = InstalledFace(u"Lohit Devanagari");
  ASSERT_TRUE(dejavu && lohit);
  EXPECT_TRUE(dejavu->SetsText(U"Ada Lovelace"));
  EXPECT_TRUE(dejavu->SetsText(U"محمد عبد الله"));
  EXPECT_TRUE(dejavu->SetsText(U"דוד בן גוריון"));
  EXPECT_FALSE(dejavu->SetsText(U"देवनागरी"));  // no Devanagari letters

  const std::filesystem::path file = FaceWithoutRules(
      lohit->Path(), std::filesystem::temp_directory_path() / ("torvanis-norules-" + std::to_string(::getpid()) + ".ttf"));
  const auto bare = TextShaper::Open(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(bare);
  EXPECT_NE(bare->NominalGlyph(U'\u0915'), 0u);
  EXPECT_FALSE(bare->SetsText(U"देवनागरी"));
  EXPECT_TRUE(bare->SetsText(U"Ada"));
}

TEST(TextShaper, AFileThatIsNoFontOpensNothing) {
  EXPECT_FALSE(TextShaper::Open("/nonexistent/font.ttf"));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("torvanis-notafont-" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(file, std::ios::binary) << "not a font";
  EXPECT_FALSE(TextShaper::Open(file.string()));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform
