#include "platform/fonts/FontResolver.h"
#include "TestPaths.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// The file one whole fontconfig search finds for a character, taken only
// when it has the character.
std::optional<std::string> FullSearchForCharacter(char32_t c, int weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<std::string> file;
  FcCharSet* has = nullptr;
  FcChar8* path = nullptr;
  int index = 0;
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, static_cast<FcChar32>(c)) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    file = std::string(reinterpret_cast<const char*>(path)) + "#" + std::to_string(index);
  }
  if (match) FcPatternDestroy(match);
  return file;
}

// Start-up measures every code of every installed family, so the search for
// a character a face lacks is shortened; it must find what a whole search finds.
TEST(FontResolver, FindsTheFaceForACharacterAsAWholeSearchDoes) {
  const FontResolver& resolver = SystemFontResolver();
  std::vector<char32_t> characters;
  for (char32_t c = 0x20; c < 0x250; ++c) characters.push_back(c);
  for (const char32_t c : {0x391u, 0x416u, 0x5D0u, 0x2022u, 0x20ACu, 0x2190u, 0x25A0u, 0x2713u, 0x4E2Du, 0xFFFDu,
                           0x1F600u, 0x10FFFDu})
    characters.push_back(c);
  struct Style {
    int weight;
    bool italic;
  };
  for (const Style style : {Style{400, false}, Style{700, true}, Style{300, false}}) {
    for (const char32_t c : characters) {
      const std::optional<FontFile> found = resolver.ResolveCharacter(c, style.weight, style.italic);
      const std::optional<std::string> file =
          found ? std::optional(found->path + "#" + std::to_string(found->faceIndex)) : std::nullopt;
      EXPECT_EQ(file, FullSearchForCharacter(c, style.weight, style.italic))
          << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << " weight " << style.weight
          << (style.italic ? " italic" : "");
    }
  }
}

TEST(FontResolver, AddsFontFilesAndRefusesOthers) {
  FontResolver resolver;
  EXPECT_FALSE(resolver.AddFontFile(testpaths::TestDataDir() + "/no-such-font.ttf"));
  EXPECT_FALSE(resolver.AddFontFile("/etc/hostname"));
  EXPECT_TRUE(resolver.AddFontFile("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"));
  EXPECT_EQ(resolver.Resolve(u"Courier New", 700)->style, "Bold");
}

// The key of a configuration that finds the same files stays; a font file
// put in a font folder, or one made known to the run, changes it.
TEST(FontResolver, ConfigurationKeyChangesWithTheInstalledFiles) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("torvanis-font-key-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string before = FontResolver(folder.string()).ConfigurationKey();
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(FontResolver(folder.string()).ConfigurationKey(), before);

  fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf", folder / "Added.ttf");
  FontResolver added(folder.string());
  const std::string after = added.ConfigurationKey();
  EXPECT_NE(after, before);
  fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", folder / "Later.ttf");
  EXPECT_TRUE(added.AddFontFile((folder / "Later.ttf").string()));
  EXPECT_NE(added.ConfigurationKey(), after);
  fs::remove_all(folder);
}

// A name no installed family bears (nor its twin) is never found exactly:
// ResolveInstalled, which skips the search for it, answers as Resolve does.
TEST(FontResolver, ResolvesInstalledNamesAsTheFullSearchDoes) {
  const FontResolver& resolver = SystemFontResolver();
  std::vector<std::string> names = {"", "Arial", "arial", "ARIAL", "Times New Roman", "TimesNewRoman", "Times-Roman",
                                    "Helvetica", "Courier", "Symbol", "ZapfDingbats", "Wingdings",
                                    "LiberationSans16B-L", "LiberationSans", "Arial Bold", "HelveticaBold",
                                    "NoSuchFamily", "sans-serif", "monospace", "SI_NeueModern"};
  for (const FontFile& file : resolver.ListFiles()) {
    names.push_back(file.family);
    names.push_back(file.family + " " + file.style);
  }
  const auto text = [](const std::optional<FontFile>& file) {
    return file ? file->path + "#" + std::to_string(file->faceIndex) + " " + file->family : std::string("none");
  };
  for (const std::string& name : names) {
    const auto full = resolver.Resolve(std::string_view(name));
    EXPECT_EQ(text(resolver.ResolveInstalled(std::string_view(name))), text(full && full->exact ? full : std::nullopt))
        << name;
    EXPECT_EQ(resolver.IsInstalled(name), full && full->exact) << name;
  }
}

}  // namespace
}  // namespace platform
