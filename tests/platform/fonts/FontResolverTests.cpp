#include "platform/fonts/FontResolver.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct TwinCase {
  const char* face;
  const char* family;
};

class FontTwins : public ::testing::TestWithParam<TwinCase> {};

TEST_P(FontTwins, ResolvesWindowsAndPostScriptFacesToTheirTwins) {
  const FontResolver& resolver = SystemFontResolver();
  const auto file = resolver.Resolve(std::string_view(GetParam().face));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->family, GetParam().family);
  EXPECT_TRUE(file->exact);
  EXPECT_FALSE(file->path.empty());
  EXPECT_TRUE(resolver.IsInstalled(GetParam().face));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontTwins,
    ::testing::Values(TwinCase{"Arial", "Liberation Sans"}, TwinCase{"arial", "Liberation Sans"},
                      TwinCase{"Times New Roman", "Liberation Serif"},
                      TwinCase{"TimesNewRoman", "Liberation Serif"},
                      TwinCase{"Courier New", "Liberation Mono"}, TwinCase{"Helvetica", "Nimbus Sans"},
                      TwinCase{"Times", "Nimbus Roman"}, TwinCase{"Courier", "Nimbus Mono PS"},
                      TwinCase{"Symbol", "Standard Symbols PS"}, TwinCase{"ZapfDingbats", "D050000L"},
                      TwinCase{"Liberation Sans", "Liberation Sans"}));

TEST(FontResolver, PicksTheStyleForWeightAndSlant) {
  const FontResolver& resolver = SystemFontResolver();
  EXPECT_EQ(resolver.Resolve(u"Arial", 700, true)->style, "Bold Italic");
  EXPECT_EQ(resolver.Resolve(u"Arial", 700, false)->style, "Bold");
  EXPECT_EQ(resolver.Resolve(u"Arial", 400, true)->style, "Italic");
  EXPECT_EQ(resolver.Resolve(u"Arial", 0, false)->style, "Regular");
  EXPECT_EQ(resolver.Resolve(u"Arial", 300, false)->style, "Regular");
}

TEST(FontResolver, FallsBackForUnknownFacesAndSaysSo) {
  const FontResolver& resolver = SystemFontResolver();
  for (const char* face : {"No Such Face At All", "WASP 128 L", ""}) {
    const auto file = resolver.Resolve(std::string_view(face));
    ASSERT_TRUE(file) << face;
    EXPECT_FALSE(file->exact) << face;
    EXPECT_FALSE(file->path.empty()) << face;
    EXPECT_FALSE(resolver.IsInstalled(face)) << face;
  }
}

TEST(FontResolver, OneFaceResolvesToOneFileEverywhere) {
  const FontResolver own;
  const auto a = own.Resolve(u"Arial");
  const auto b = SystemFontResolver().Resolve(std::string_view("Arial"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->path, b->path);
  EXPECT_NE(a->path.find("LiberationSans-Regular"), std::string::npos);
  // The opened face is shared, not reopened.
  EXPECT_EQ(own.Face(u"Arial").get(), own.OpenFace(*a).get());
  EXPECT_EQ(own.Face(u"Arial")->Family(), "Liberation Sans");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(FontResolver, AddsFontFilesAndRefusesOthers) {
  FontResolver resolver;
  EXPECT_FALSE(resolver.AddFontFile(testpaths::TestDataDir() + "/no-such-font.ttf"));
  EXPECT_FALSE(resolver.AddFontFile("/etc/hostname"));
  EXPECT_TRUE(resolver.AddFontFile("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"));
  EXPECT_EQ(resolver.Resolve(u"Courier New", 700)->style, "Bold");
}

}  // namespace
}  // namespace platform
