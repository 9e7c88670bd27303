/*
 * Checks scaled text widths, cell metrics and glyph outlines of installed faces. Widths are
 * compared with a separate FreeType reading of the font file, metrics with figures worked out from
 * the design units of Liberation Sans. Most sizes are 50 pixels per em, where the rounding can be
 * followed by hand.
 */
#include "platform/fonts/ScaledFont.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "platform/fonts/FontResolver.h"

namespace platform {
namespace {

// Width of a text read from the font file with FreeType's own scaling, as an
// independent reference for the resolver and the scaled metrics.
double ReferenceWidth(const std::string& path, double points, int dpi, const char* text) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
  // FreeType takes the size in 64ths of a point: 12 points are 768, which at 300 dpi make 12 * 300
  // / 72 = 50 pixels per em.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points * 64), dpi, dpi);
  double width = 0;
  for (const char* p = text; *p; ++p) {
    FT_Load_Char(face, static_cast<unsigned char>(*p), FT_LOAD_NO_HINTING);
    // The linear advance is in 16.16 fixed point and not rounded to whole pixels, so the sum
    // gathers no rounding error per letter.
    width += face->glyph->linearHoriAdvance / 65536.0;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return width;
}

TEST(ScaledFont, HelloInArial12PointAt300DpiMeasuresAsTheLiberationFile) {
  const auto face = SystemFontResolver().Face(u"Arial");
  ASSERT_TRUE(face);
  const ScaledFont font(face, 12.0 * 300 / 72);
  const double reference =
      ReferenceWidth("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 12, 300, "Hello");
  EXPECT_NEAR(font.TextAdvance(u"Hello"), reference, 1.0);
  EXPECT_GT(reference, 100);  // sanity: about 2.3 em of 50 px
}

TEST(ScaledFont, MetricsFollowTheWindowsCell) {
  const auto face = SystemFontResolver().Face(u"Arial");
  ASSERT_TRUE(face);
  // Liberation Sans: cell 1854 + 434 of 2048 units, line gap 67.
  const TextMetrics m = ScaledFont(face, 50).Metrics();
  // At 50 pixels per em, 1854 * 50 / 2048 = 45.3 gives 45 and 434 * 50 / 2048 = 10.6 gives 11. The
  // height is their sum, 56, the internal leading is 56 - 50 = 6, and the line gap of 1.6 gives 2.
  EXPECT_EQ(m.ascent, 45);
  EXPECT_EQ(m.descent, 11);
  EXPECT_EQ(m.height, 56);
  EXPECT_EQ(m.internalLeading, 6);
  EXPECT_EQ(m.externalLeading, 2);
  EXPECT_EQ(m.weight, 400);
  EXPECT_FALSE(m.italic);
  EXPECT_FALSE(m.fixedPitch);
  EXPECT_GT(m.averageCharWidth, 15);
  EXPECT_LT(m.averageCharWidth, 30);
}

TEST(ScaledFont, HeightSignSelectsEmOrCell) {
  const auto face = SystemFontResolver().Face(u"Arial");
  ASSERT_TRUE(face);
  // A negative height is the em size itself and needs no font metrics.
  EXPECT_DOUBLE_EQ(ScaledFont::PixelsPerEmForHeight(*face, -50), 50);
  // A positive height is the whole cell: it comes back as the font's height.
  const double ppem = ScaledFont::PixelsPerEmForHeight(*face, 56);
  // 56 * 2048 / (1854 + 434) is about 50.13, hence the tolerance.
  EXPECT_NEAR(ppem, 50, 0.2);
  EXPECT_EQ(ScaledFont(face, ppem).Metrics().height, 56);
  EXPECT_GT(ScaledFont::PixelsPerEmForHeight(*face, 0), 0);
}

TEST(ScaledFont, FixedPitchFacesGiveEqualAdvancesAndBoldIsWider) {
  const FontResolver& resolver = SystemFontResolver();
  const ScaledFont mono(resolver.Face(u"Courier New"), 40);
  EXPECT_TRUE(mono.Metrics().fixedPitch);
  // A narrow and a wide letter, which differ clearly in a proportional face.
  EXPECT_DOUBLE_EQ(mono.CharAdvance(U'i'), mono.CharAdvance(U'W'));
  const ScaledFont regular(resolver.Face(u"Arial"), 40);
  const ScaledFont bold(resolver.Face(u"Arial", 700), 40);
  EXPECT_EQ(bold.Metrics().weight, 700);
  EXPECT_GT(bold.TextAdvance(u"Hello"), regular.TextAdvance(u"Hello"));
}

TEST(ScaledFont, OutlinesAreClosedContoursInFontUnits) {
  const auto face = SystemFontResolver().Face(u"Arial");
  ASSERT_TRUE(face);
  const auto outline = face->Outline(face->GlyphIndex(U'O'));
  ASSERT_FALSE(outline.empty());
  EXPECT_EQ(outline.front().kind, OutlineElement::Kind::MoveTo);
  EXPECT_EQ(outline.back().kind, OutlineElement::Kind::Close);
  int contours = 0;
  // Each contour opens with one MoveTo, so counting these counts the rings.
  for (const auto& e : outline) contours += e.kind == OutlineElement::Kind::MoveTo;
  EXPECT_EQ(contours, 2);  // outer and inner ring of the O
  EXPECT_TRUE(face->Outline(face->GlyphIndex(U' ')).empty());
}

}  // namespace
}  // namespace platform
