/*
 * Checks font resolution against the installed fonts and against fontconfig's own searches. The
 * first tests ask resolvers for faces, styles and characters; the later ones give them a private
 * font folder and an answers file, both under a temporary folder named by process id. There the
 * order matters: a resolver is asked, KeepAnswers writes what it learned, and a later resolver
 * over the same folder and file must repeat the answers without reading fontconfig. The expected
 * names and paths need the Liberation and URW fonts to be installed.
 */
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/KeptFontAnswers.h"
#include "TestPaths.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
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
  // A twin counts as exact although its family name differs from the face asked for, and
  // IsInstalled must agree with that.
  EXPECT_TRUE(file->exact);
  EXPECT_FALSE(file->path.empty());
  EXPECT_TRUE(resolver.IsInstalled(GetParam().face));
}

// The pairs cover a change of case, names with and without spaces, and a family that is its own
// answer.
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
  // Weight 0 must not be taken as the thinnest face: it ends at Regular, as does 300, for which
  // Liberation Sans has no lighter file.
  EXPECT_EQ(resolver.Resolve(u"Arial", 0, false)->style, "Regular");
  EXPECT_EQ(resolver.Resolve(u"Arial", 300, false)->style, "Regular");
}

TEST(FontResolver, FallsBackForUnknownFacesAndSaysSo) {
  const FontResolver& resolver = SystemFontResolver();
  // An unknown or empty name still yields a usable file, so a caller learns of the substitution
  // only from exact being false.
  for (const char* face : {"No Such Face At All", "WASP 128 L", ""}) {
    const auto file = resolver.Resolve(std::string_view(face));
    ASSERT_TRUE(file) << face;
    EXPECT_FALSE(file->exact) << face;
    EXPECT_FALSE(file->path.empty()) << face;
    EXPECT_FALSE(resolver.IsInstalled(face)) << face;
  }
}

TEST(FontResolver, OneFaceResolvesToOneFileEverywhere) {
  // Two separate resolvers, one asked in UTF-16 and one in narrow text, have to agree on the path.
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
  // The pattern holds its own reference to the set, so the local one can go at once.
  FcCharSetDestroy(wanted);
  // Fontconfig has a weight scale of its own: OpenType 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
  // rules first and the defaults for what is still unset after them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<std::string> file;
  FcCharSet* has = nullptr;
  FcChar8* path = nullptr;
  int index = 0;
  // FcFontMatch returns the nearest font even when that font lacks the character, so its character
  // set is checked before the file is taken.
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, static_cast<FcChar32>(c)) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The path belongs to match, so it is copied before match is destroyed. The index tells apart
    // the faces of one collection file: face 1 of a.ttc gives "a.ttc#1".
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
  // This range gives 560 codes, the control codes from 0x7F to 0x9F among them; with the 12 below,
  // each style is tried on 572 codes.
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
      // Written in the same path#index form as FullSearchForCharacter gives. An empty optional
      // equals only another empty one, so a character that no search finds must be missing on both
      // sides.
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
  // A text file rather than a font, so the refusal has to come from its content and not from its
  // name or absence.
  EXPECT_FALSE(resolver.AddFontFile("/etc/hostname"));
  EXPECT_TRUE(resolver.AddFontFile("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"));
  EXPECT_EQ(resolver.Resolve(u"Courier New", 700)->style, "Bold");
}

// The key of a configuration that finds the same files stays; a font file
// put in a font folder, or one made known to the run, changes it.
TEST(FontResolver, ConfigurationKeyChangesWithTheInstalledFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder; the
  // removal that follows clears what an earlier run with the same id left.
  const fs::path folder = fs::temp_directory_path() / ("torvanis-font-key-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string before = FontResolver(folder.string()).ConfigurationKey();
  EXPECT_FALSE(before.empty());
  // A second resolver over the unchanged folder must give the same key, so the key may not depend
  // on the object or the moment.
  EXPECT_EQ(FontResolver(folder.string()).ConfigurationKey(), before);

  fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf", folder / "Added.ttf");
  // Built after the copy, so it finds Added.ttf by reading the folder, without AddFontFile.
  FontResolver added(folder.string());
  const std::string after = added.ConfigurationKey();
  EXPECT_NE(after, before);
  // Copied when the resolver already exists. Its key must differ after AddFontFile, so a key
  // worked out earlier by the same object may not be handed out again.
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
  // Adds every installed family, alone and with its style, such as "Liberation Sans Bold", so the
  // comparison also covers names that may or may not count as exact.
  for (const FontFile& file : resolver.ListFiles()) {
    names.push_back(file.family);
    names.push_back(file.family + " " + file.style);
  }
  const auto text = [](const std::optional<FontFile>& file) {
    return file ? file->path + "#" + std::to_string(file->faceIndex) + " " + file->family : std::string("none");
  };
  for (const std::string& name : names) {
    const auto full = resolver.Resolve(std::string_view(name));
    // An inexact answer of Resolve counts as none here: for a name without a family or twin,
    // Resolve gives a substitute and ResolveInstalled must give nothing.
    EXPECT_EQ(text(resolver.ResolveInstalled(std::string_view(name))), text(full && full->exact ? full : std::nullopt))
        << name;
    EXPECT_EQ(resolver.IsInstalled(name), full && full->exact) << name;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the kept answers and an added font folder.
class KeptFontAnswersTest : public ::testing::Test {
 protected:
  // Only the font folder is made. The cache folder is left out, so KeepAnswers has to create it
  // before it can write the file.
  KeptFontAnswersTest() {
    fs::remove_all(root_);
    fs::create_directories(fonts_);
  }
  ~KeptFontAnswersTest() override {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // What a resolver answers to the questions a run asks, as one text.
  static std::string Answers(const FontResolver& resolver) {
    // Holds the style and the exact mark too, so two resolvers that pick the same file but
    // describe it differently do not compare equal.
    const auto text = [](const std::optional<FontFile>& file) {
      return file ? file->path + "#" + std::to_string(file->faceIndex) + " " + file->family + " " + file->style +
                        (file->exact ? " exact" : "")
                  : std::string("none");
    };
    std::string out;
    for (const char* face : {"Arial", "Times New Roman", "No Such Face", ""})
      out += text(resolver.Resolve(std::string_view(face), 700, true)) + "\n";
    // Courier New is asked here only through ResolveInstalled. Resolving it at weight 700 must
    // stay out of these questions, because the warm test uses it as one the kept answers lack.
    for (const char* face : {"Courier New", "LiberationSans16B-L"})
      out += text(resolver.ResolveInstalled(std::string_view(face))) + "\n";
    for (const char32_t c : {U'A', U'\u0416', U'\u20AC', U'\U0010FFFD'})
      out += text(resolver.ResolveCharacter(c, 400, false)) + "\n";
    out += std::to_string(resolver.ListFiles().size()) + "\n" + resolver.ConfigurationKey();
    return out;
  }

  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Fills the answers file for the present state of the folder and returns the text to compare
  // with. The questions come before KeepAnswers, which can keep only what the resolver has been
  // asked by then.
  std::string Cold() {
    FontResolver cold(fonts_.string(), answers_.string());
    const std::string answers = Answers(cold);
    cold.KeepAnswers();
    return answers;
  }

  // Members are initialised in the order of declaration, so root_ must stay ahead of the two paths
  // built from it.
  const fs::path root_ = fs::temp_directory_path() / ("torvanis-font-answers-" + std::to_string(::getpid()));
  const fs::path fonts_ = root_ / "fonts";
  const fs::path answers_ = root_ / "cache" / "font-answers.cache";
};

TEST_F(KeptFontAnswersTest, AWarmResolverAnswersAsAColdOneWithoutFontconfig) {
  const std::string cold = Cold();
  ASSERT_TRUE(fs::exists(answers_));
  FontResolver warm(fonts_.string(), answers_.string());
  EXPECT_EQ(Answers(warm), cold);
  // Has to stand between the repeated questions and the new one below, since a question without a
  // kept answer makes this true.
  EXPECT_FALSE(warm.ReadsFontconfig());
  EXPECT_NE(warm.StampsHeld(), 0u);
  EXPECT_EQ(warm.StampsHeld(), ReadKeptFontAnswers(Bytes(answers_))->stampsDigest);
  const auto written = fs::last_write_time(answers_);
  warm.KeepAnswers();  // learned nothing: the file stays
  EXPECT_EQ(fs::last_write_time(answers_), written);

  // A question the answers lack reads fontconfig, and is kept with them.
  const auto bold = warm.Resolve(std::string_view("Courier New"), 700);
  EXPECT_TRUE(warm.ReadsFontconfig());
  // A resolver without an answers file serves as the reference for the newly learned answer.
  EXPECT_EQ(bold, FontResolver(fonts_.string()).Resolve(std::string_view("Courier New"), 700));
  warm.KeepAnswers();
  FontResolver again(fonts_.string(), answers_.string());
  EXPECT_EQ(again.Resolve(std::string_view("Courier New"), 700), bold);
  EXPECT_EQ(Answers(again), cold);
  EXPECT_FALSE(again.ReadsFontconfig());
}

// A font folder changed, a font added to it, or the languages asked for
// otherwise: the kept answers are not taken, and the new ones are kept.
TEST_F(KeptFontAnswersTest, AChangedStampMakesTheResolverReadFontconfigAgain) {
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  };
  // Moving the folder's time back an hour makes a clear difference even where file times are
  // coarse, and shows that an older time counts as a change as much as a newer one. FC_LANG sets
  // the languages fontconfig asks for by default.
  const Change changes[] = {
      {"folder touched", [&] { fs::last_write_time(fonts_, fs::last_write_time(fonts_) - std::chrono::hours(1)); },
       [] {}},
      {"font added",
       [&] { fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf", fonts_ / "Added.ttf"); },
       [] {}},
      {"languages", [] { ::setenv("FC_LANG", "de", 1); }, [] { ::unsetenv("FC_LANG"); }},
  };
  for (const Change& change : changes) {
    // Each round first keeps answers for the state it starts from. The changes to the folder are
    // not undone, so the languages round still has Added.ttf in it.
    Cold();
    change.make();
    FontResolver changed(fonts_.string(), answers_.string());
    const std::string answers = Answers(changed);
    EXPECT_TRUE(changed.ReadsFontconfig()) << change.what;
    // Zero means that no kept answers were taken.
    EXPECT_EQ(changed.StampsHeld(), 0u) << change.what;
    EXPECT_EQ(answers, Answers(FontResolver(fonts_.string()))) << change.what;
    changed.KeepAnswers();
    FontResolver warm(fonts_.string(), answers_.string());
    EXPECT_EQ(Answers(warm), answers) << change.what;
    EXPECT_FALSE(warm.ReadsFontconfig()) << change.what;
    // Comes after the warm resolver, which must see the same state as the one that kept the
    // answers. Without it FC_LANG would stay set for the tests that follow.
    change.undo();
  }
}

TEST_F(KeptFontAnswersTest, ADamagedFileIsIgnoredAndWrittenAgain) {
  const std::string cold = Cold();
  const std::string kept = Bytes(answers_);
  const std::function<std::string(std::string)> damages[] = {
      [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); },
      [](std::string bytes) {
        // One flipped bit leaves the length as it was, so the damage shows only in the content.
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
        return bytes;
      },
      [](std::string bytes) {
        bytes[8] = 2;  // another version
        return bytes;
      },
      [](std::string) { return std::string(); },
      [](std::string) { return std::string(100, 'x'); },
  };
  for (size_t i = 0; i < std::size(damages); ++i) {
    // The temporary stream closes at the end of the statement, so the resolver below reads a
    // complete file. Each damage starts from the good bytes, not from the round before.
    std::ofstream(answers_, std::ios::binary | std::ios::trunc) << damages[i](kept);
    FontResolver damaged(fonts_.string(), answers_.string());
    EXPECT_EQ(Answers(damaged), cold) << i;
    EXPECT_TRUE(damaged.ReadsFontconfig()) << i;
    damaged.KeepAnswers();
    // The comparison is byte for byte, so the same answers must always be written in the same
    // order and without anything that varies by run.
    EXPECT_EQ(Bytes(answers_), kept) << i;
  }
}

// The program and the PDF module keep theirs in one file: another
// object's answers under the same stamps stay when one build writes its
// own, and those of an earlier build of the same object go.
TEST_F(KeptFontAnswersTest, AnotherObjectsAnswersStayAndAnEarlierBuildsGo) {
  Cold();
  auto kept = ReadKeptFontAnswers(Bytes(answers_));
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->byBuild.size(), 1u);
  KeptFontAnswers other;
  other.object = "/elsewhere/libtorvanis-pdf.so";
  // The key is the face in lower case, the weight and the italic flag. The path is made up, so it
  // is easy to recognise if it ever comes back as an answer.
  other.faces[{"arial", 400, false}] = FontFile{"/elsewhere/Arial.ttf", 0, "Arial", "Regular", FontFormat::TrueType, true};
  kept->byBuild["another object"] = other;
  KeptFontAnswers earlier = other;
  earlier.object = kept->byBuild.begin()->second.object;
  ASSERT_FALSE(earlier.object.empty());
  kept->byBuild["an earlier build"] = earlier;
  std::ofstream(answers_, std::ios::binary | std::ios::trunc) << KeptFontAnswersBytes(*kept);

  FontResolver warm(fonts_.string(), answers_.string());
  // Both added entries would answer Arial with the made-up path; only answers kept for the running
  // build may be used. Cold asked for Arial as bold italic, so this question is new and gives
  // KeepAnswers something to write.
  EXPECT_NE(warm.Resolve(std::string_view("Arial"))->path, "/elsewhere/Arial.ttf");
  warm.KeepAnswers();
  const auto after = ReadKeptFontAnswers(Bytes(answers_));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->byBuild.at("another object"), other);
  EXPECT_EQ(after->byBuild.count("an earlier build"), 0u);
  // What remains is the running build's entry and the other object's.
  EXPECT_EQ(after->byBuild.size(), 2u);
}

}  // namespace
}  // namespace platform
