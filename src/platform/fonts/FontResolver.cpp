#include "platform/fonts/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <shared_mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files/FileContents.h"
#include "platform/fonts/FontConfigurationKey.h"
#include "platform/fonts/FontSubstitutes.h"
#include "platform/fonts/KeptFontAnswers.h"
#include "platform/fonts/SystemFontConfiguration.h"
#include "platform/runtime/LeakCheckPause.h"
#include "platform/runtime/LoadedObjectIdentity.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

FontFormat FormatOfPattern(FcPattern* pattern) {
  const std::string format = PatternString(pattern, FC_FONTFORMAT);
  if (format == "TrueType") return FontFormat::TrueType;
  if (format == "CFF") return FontFormat::OpenTypeCff;
  if (format == "Type 1") return FontFormat::Type1;
  return FontFormat::Other;
}

FontFile FileOfPattern(FcPattern* pattern) {
  FontFile file;
  file.path = PatternString(pattern, FC_FILE);
  int index = 0;
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) file.faceIndex = index;
  file.family = PatternString(pattern, FC_FAMILY);
  file.style = PatternString(pattern, FC_STYLE);
  file.format = FormatOfPattern(pattern);
  return file;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

struct FontResolver::Impl {
  // Read on first need (Config).
  FcConfig* config = nullptr;
  std::string extraFontDir;
  bool readsSystemConfiguration = false;
  mutable std::once_flag configRead;
  mutable std::atomic<bool> configTaken{false};
  // The stamps of the configuration read, when answers are kept.
  mutable std::optional<FontConfigurationStamps> configStamps;

  // Answers kept between runs: the file, this build's identity, the stamps
  // the answers loaded from it hold for; `learned` when a search added one.
  std::string answersFile;
  std::string build;
  std::optional<FontConfigurationStamps> keptStamps;
  std::uint64_t keptStampsDigest = 0;
  mutable bool learned = false;
  mutable bool keepable = true;
  mutable std::optional<std::vector<FontFile>> listedFiles;

  mutable std::mutex mutex;
  // A face's search runs outside `mutex`, so that several threads search at
  // once; a font file added changes the configuration under them and waits.
  mutable std::shared_mutex configChange;
  // Counts the font files added: a search begun before one is not kept.
  mutable unsigned filesAdded = 0;
  mutable std::map<std::tuple<std::string, int, bool>, std::optional<FontFile>> resolved;
  mutable std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> faces;
  mutable std::map<std::tuple<char32_t, int, bool>, std::optional<FontFile>> characters;
  // The character sets of the installed faces, listed on first need. A
  // character's search depends on it only through which faces have it, so
  // characters that the same faces have share one search (start-up measures
  // every code of every installed family), and one that no face has (the
  // C1 controls) needs none.
  mutable FcFontSet* characterSets = nullptr;
  // Every name of every installed family (lower case), listed on first need.
  mutable std::optional<std::set<std::string>> familyNames;
  // The configuration's key, described once for the files it found.
  mutable std::optional<std::string> configurationKey;
  mutable std::map<std::tuple<std::vector<bool>, int, bool>, std::optional<FontFile>> byFacesWithCharacter;
  // The substituted pattern of a character's search without the character:
  // the configuration's rules, most of a search's cost, run once a weight
  // and slant instead of once a character (no rule tests the character set).
  mutable std::map<std::pair<int, bool>, PatternPtr> characterPatterns;

  ~Impl() {
    if (characterSets) FcFontSetDestroy(characterSets);
    if (config) FcConfigDestroy(config);
  }

  FcConfig* Config() const {
    std::call_once(configRead, [this] { const_cast<Impl*>(this)->ReadConfig(); });
    return config;
  }

  void ReadConfig() {
    // fontconfig loses a few blocks of its own while it reads its
    // configuration.
    const LeakCheckPause fontconfigReadsItsConfiguration;
    if (extraFontDir.empty()) {
      // The process's configuration, read once by whoever asks first: the
      // program and the PDF module it loads share it instead of each reading
      // the system's configuration and font caches.
      if (readsSystemConfiguration) LoadSystemFontConfiguration();
      config = FcConfigReference(nullptr);
    } else {
      config = FcInitLoadConfigAndFonts();
      if (config) FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(extraFontDir.c_str()));
    }
    if (config && !answersFile.empty() && !keptStamps) {
      std::vector<std::string> added;
      if (!extraFontDir.empty()) added.push_back(extraFontDir);
      configStamps = StampFontConfiguration(config, added);
    }
    configTaken.store(true, std::memory_order_release);
  }

  // Takes this build's answers from the file when its stamps still hold.
  void LoadKeptAnswers(std::uint64_t stampsHeld) {
    build = LoadedObjectIdentity(reinterpret_cast<const void*>(&SystemFontResolver)).value_or("");
    if (build.empty()) {
      answersFile.clear();
      return;
    }
    const auto bytes = ReadFileBytes(Utf8ToUtf16(answersFile));
    if (!bytes) return;
    auto kept = ReadKeptFontAnswers(*bytes);
    if (!kept) return;
    if ((stampsHeld == 0 || kept->stampsDigest != stampsHeld) && !FontConfigurationStampsHold(kept->stamps)) return;
    keptStamps = std::move(kept->stamps);
    keptStampsDigest = kept->stampsDigest;
    const auto mine = kept->byBuild.find(build);
    if (mine == kept->byBuild.end()) return;
    KeptFontAnswers& answers = mine->second;
    resolved = std::move(answers.faces);
    characters = std::move(answers.characters);
    familyNames = std::move(answers.familyNames);
    listedFiles = std::move(answers.files);
    if (!answers.configurationKey.empty()) configurationKey = std::move(answers.configurationKey);
  }

  // What this run knows, as kept.
  KeptFontAnswers Answers() const {
    KeptFontAnswers answers;
    answers.configurationKey = configurationKey.value_or("");
    answers.faces = resolved;
    answers.characters = characters;
    answers.familyNames = familyNames;
    answers.files = listedFiles;
    return answers;
  }

  // One flag an installed face: whether it has the character.
  std::vector<bool> FacesWith(char32_t c) const {
    if (!characterSets) characterSets = ListCharacterSets();
    std::vector<bool> faces(characterSets ? static_cast<size_t>(characterSets->nfont) : 0);
    for (size_t i = 0; i < faces.size(); ++i) {
      FcCharSet* has = nullptr;
      faces[i] = FcPatternGetCharSet(characterSets->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch && has &&
                 FcCharSetHasChar(has, static_cast<FcChar32>(c));
    }
    return faces;
  }

  const std::set<std::string>& FamilyNames() const {
    if (familyNames) return *familyNames;
    familyNames.emplace();
    learned = true;
    FcConfig* const config = Config();
    if (!config) return *familyNames;
    PatternPtr pattern(FcPatternCreate());
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config, pattern.get(), objects);
    FcObjectSetDestroy(objects);
    if (!set) return *familyNames;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
        familyNames->insert(Lower(reinterpret_cast<const char*>(name)));
    }
    FcFontSetDestroy(set);
    return *familyNames;
  }

  FcPattern* CharacterPattern(int weight, bool italic) const {
    PatternPtr& slot = characterPatterns[{weight, italic}];
    if (!slot) {
      slot.reset(FcPatternCreate());
      FcPatternAddInteger(slot.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
      FcPatternAddInteger(slot.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcPatternAddBool(slot.get(), FC_SCALABLE, FcTrue);
      FcConfigSubstitute(config, slot.get(), FcMatchPattern);
      FcDefaultSubstitute(slot.get());
    }
    return slot.get();
  }

  FcFontSet* ListCharacterSets() const {
    PatternPtr pattern(FcPatternCreate());
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(config, pattern.get(), objects);
    FcObjectSetDestroy(objects);
    return set;
  }

  // The best file of one family; exact when fontconfig kept that family.
  std::optional<FontFile> Match(const std::string& family, int weight, bool italic) const {
    std::shared_lock reading(configChange);
    FcConfig* const config = Config();
    if (!config) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return std::nullopt;
    FontFile file = FileOfPattern(match.get());
    if (file.path.empty()) return std::nullopt;
    // A family may carry several names (localised ones): any counts.
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) file.exact = true;
    }
    return file;
  }
};

FontResolver::FontResolver(const std::string& extraFontDir, const std::string& answersFile)
    : impl_(std::make_unique<Impl>()) {
  impl_->extraFontDir = extraFontDir;
  impl_->answersFile = answersFile;
  if (!answersFile.empty()) impl_->LoadKeptAnswers(0);
}

FontResolver::FontResolver(const std::string& extraFontDir, const std::string& answersFile,
                           bool readsSystemConfiguration, std::uint64_t stampsHeld)
    : impl_(std::make_unique<Impl>()) {
  impl_->extraFontDir = extraFontDir;
  impl_->answersFile = answersFile;
  impl_->readsSystemConfiguration = readsSystemConfiguration;
  if (!answersFile.empty()) impl_->LoadKeptAnswers(stampsHeld);
}

FontResolver::~FontResolver() = default;

std::optional<FontFile> FontResolver::ResolveCharacter(char32_t c, int weight, bool italic) const {
  if (weight <= 0) weight = 400;
  const auto key = std::make_tuple(c, weight, italic);
  {
    std::lock_guard lock(impl_->mutex);
    if (const auto it = impl_->characters.find(key); it != impl_->characters.end()) return it->second;
  }
  if (!impl_->Config()) return std::nullopt;
  std::optional<FontFile> file;
  std::vector<bool> faces;
  PatternPtr pattern;
  unsigned filesAdded = 0;
  {
    std::lock_guard lock(impl_->mutex);
    if (const auto it = impl_->characters.find(key); it != impl_->characters.end()) return it->second;
    faces = impl_->FacesWith(c);
    if (std::find(faces.begin(), faces.end(), true) == faces.end()) {
      impl_->characters.emplace(key, file);
      impl_->learned = true;
      return file;
    }
    const auto shared = impl_->byFacesWithCharacter.find(std::make_tuple(faces, weight, italic));
    if (shared != impl_->byFacesWithCharacter.end()) {
      impl_->characters.emplace(key, shared->second);
      impl_->learned = true;
      return shared->second;
    }
    pattern.reset(FcPatternDuplicate(impl_->CharacterPattern(weight, italic)));
    filesAdded = impl_->filesAdded;
  }
  // The search runs outside the lock, as a face's does.
  std::shared_lock reading(impl_->configChange);
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcResult result = FcResultNoMatch;
  // The best match may still lack the character (nothing installed has
  // it): only a face whose character set holds it is taken.
  if (PatternPtr match(FcFontMatch(impl_->config, pattern.get(), &result)); match) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) == FcResultMatch && has &&
        FcCharSetHasChar(has, static_cast<FcChar32>(c))) {
      file = FileOfPattern(match.get());
      if (file->path.empty()) file.reset();
    }
  }
  reading.unlock();
  std::lock_guard lock(impl_->mutex);
  if (filesAdded == impl_->filesAdded) {
    impl_->characters.emplace(key, file);
    impl_->byFacesWithCharacter.emplace(std::make_tuple(std::move(faces), weight, italic), file);
    impl_->learned = true;
  }
  return file;
}

std::shared_ptr<const FontFace> FontResolver::FaceForCharacter(char32_t c, int weight, bool italic) const {
  const auto file = ResolveCharacter(c, weight, italic);
  return file ? OpenFace(*file) : nullptr;
}

std::optional<FontFile> FontResolver::Resolve(std::string_view face, int weight, bool italic) const {
  if (weight <= 0) weight = 400;
  const auto key = std::make_tuple(Lower(face), weight, italic);
  unsigned filesAdded = 0;
  {
    std::lock_guard lock(impl_->mutex);
    if (const auto it = impl_->resolved.find(key); it != impl_->resolved.end()) return it->second;
    filesAdded = impl_->filesAdded;
  }
  if (!impl_->Config()) return std::nullopt;

  // Two threads may search for one face at once: both find the same file.
  std::optional<FontFile> file;
  // An installed face of that very name wins over its twin.
  if (!face.empty()) file = impl_->Match(std::string(face), weight, italic);
  if (!file || !file->exact) {
    if (const auto twin = SubstituteFamily(face)) {
      if (auto twinFile = impl_->Match(std::string(*twin), weight, italic); twinFile && twinFile->exact)
        file = twinFile;
    }
  }
  if (!file) file = impl_->Match("sans-serif", weight, italic);
  std::lock_guard lock(impl_->mutex);
  if (filesAdded == impl_->filesAdded) {
    impl_->resolved.emplace(key, file);
    impl_->learned = true;
  }
  return file;
}

std::optional<FontFile> FontResolver::Resolve(std::u16string_view face, int weight, bool italic) const {
  return Resolve(std::string_view(Utf16ToUtf8(face)), weight, italic);
}

bool FontResolver::IsInstalled(std::string_view face) const { return ResolveInstalled(face).has_value(); }

std::optional<FontFile> FontResolver::ResolveInstalled(std::string_view face) const {
  {
    std::lock_guard lock(impl_->mutex);
    const std::set<std::string>& families = impl_->FamilyNames();
    const auto twin = SubstituteFamily(face);
    if (!families.contains(Lower(face)) && !(twin && families.contains(Lower(*twin)))) return std::nullopt;
  }
  auto file = Resolve(face);
  if (!file || !file->exact) return std::nullopt;
  return file;
}

std::optional<FontFile> FontResolver::ResolveInstalled(std::u16string_view face) const {
  return ResolveInstalled(std::string_view(Utf16ToUtf8(face)));
}

std::shared_ptr<const FontFace> FontResolver::OpenFace(const FontFile& file) const {
  const std::pair<std::string, int> key{file.path, file.faceIndex};
  {
    std::lock_guard lock(impl_->mutex);
    if (const auto it = impl_->faces.find(key); it != impl_->faces.end() && it->second) return it->second;
  }
  // Opened outside the lock; a face two threads open at once is kept once.
  std::shared_ptr<const FontFace> opened = FontFace::Open(file.path, file.faceIndex);
  std::lock_guard lock(impl_->mutex);
  auto& slot = impl_->faces[key];
  if (!slot) slot = std::move(opened);
  return slot;
}

std::shared_ptr<const FontFace> FontResolver::Face(std::u16string_view face, int weight, bool italic) const {
  const auto file = Resolve(face, weight, italic);
  return file ? OpenFace(*file) : nullptr;
}

std::vector<FontFile> FontResolver::ListFiles() const {
  std::vector<FontFile> files;
  std::lock_guard lock(impl_->mutex);
  if (impl_->listedFiles) return *impl_->listedFiles;
  if (!impl_->Config()) return files;
  PatternPtr pattern(FcPatternCreate());
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_SCALABLE, nullptr);
  FcFontSet* set = FcFontList(impl_->config, pattern.get(), objects);
  FcObjectSetDestroy(objects);
  if (!set) return files;
  for (int i = 0; i < set->nfont; ++i) {
    FcBool scalable = FcFalse;
    FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable);
    if (!scalable) continue;
    FontFile file = FileOfPattern(set->fonts[i]);
    file.exact = true;
    files.push_back(std::move(file));
  }
  FcFontSetDestroy(set);
  impl_->listedFiles = files;
  impl_->learned = true;
  return files;
}

std::string FontResolver::ConfigurationKey() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->configurationKey) return *impl_->configurationKey;
  if (!impl_->Config()) return {};
  impl_->configurationKey = DescribeFontConfiguration(impl_->config);
  impl_->learned = true;
  return *impl_->configurationKey;
}

bool FontResolver::AddFontFile(const std::string& path) {
  if (!impl_->Config() || !FontFace::Open(path)) return false;
  std::lock_guard lock(impl_->mutex);
  std::unique_lock changing(impl_->configChange);
  if (!FcConfigAppFontAddFile(impl_->config, reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
  ++impl_->filesAdded;
  impl_->keepable = false;
  impl_->listedFiles.reset();
  impl_->resolved.clear();
  impl_->characters.clear();
  impl_->byFacesWithCharacter.clear();
  impl_->familyNames.reset();
  impl_->configurationKey.reset();
  if (impl_->characterSets) FcFontSetDestroy(std::exchange(impl_->characterSets, nullptr));
  return true;
}

void FontResolver::KeepAnswers() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->answersFile.empty() || !impl_->keepable || !impl_->learned) return;
  const FontConfigurationStamps* stamps = nullptr;
  if (impl_->keptStamps)
    stamps = &*impl_->keptStamps;
  else if (impl_->configTaken.load(std::memory_order_acquire) && impl_->configStamps)
    stamps = &*impl_->configStamps;
  if (!stamps) return;
  const std::u16string file = Utf8ToUtf16(impl_->answersFile);
  // Another build's answers under the same stamps stay; this build's are
  // added to those another run of it kept meanwhile.
  KeptFontAnswersFile kept;
  if (const auto bytes = ReadFileBytes(file)) {
    if (auto earlier = ReadKeptFontAnswers(*bytes); earlier && earlier->stamps == *stamps) kept = std::move(*earlier);
  }
  kept.stamps = *stamps;
  // An earlier build of this program or module is gone: its answers go.
  const std::string object =
      LoadedObjectFile(reinterpret_cast<const void*>(&SystemFontResolver)).value_or("");
  std::erase_if(kept.byBuild, [&](const auto& section) {
    return section.second.object == object && section.first != impl_->build;
  });
  KeptFontAnswers& mine = kept.byBuild[impl_->build];
  mine.object = object;
  KeptFontAnswers now = impl_->Answers();
  for (auto& [key, answer] : now.faces) mine.faces.insert_or_assign(key, std::move(answer));
  for (auto& [key, answer] : now.characters) mine.characters.insert_or_assign(key, std::move(answer));
  if (now.familyNames) mine.familyNames = std::move(now.familyNames);
  if (now.files) mine.files = std::move(now.files);
  if (!now.configurationKey.empty()) mine.configurationKey = std::move(now.configurationKey);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(impl_->answersFile).parent_path(), error);
  if (WriteFileAtomically(file, KeptFontAnswersBytes(kept))) impl_->learned = false;
}

bool FontResolver::ReadsFontconfig() const { return impl_->configTaken.load(std::memory_order_acquire); }

std::uint64_t FontResolver::StampsHeld() const { return impl_->keptStampsDigest; }

namespace {

SystemFontSetup& SystemSetup() {
  static SystemFontSetup setup;
  return setup;
}

}  // namespace

void SetUpSystemFontResolver(const SystemFontSetup& setup) { SystemSetup() = setup; }

const std::string& SystemFontAnswersFile() { return SystemSetup().answersFile; }

FontResolver& SystemFontResolver() {
  // Never destroyed: closing every face it opened is work at the program's
  // end that no one waits for (a few milliseconds of each headless run).
  static FontResolver& resolver = []() -> FontResolver& {
    const SystemFontSetup& setup = SystemSetup();
    auto* made = new FontResolver({}, setup.answersFile, setup.readsSystemConfiguration, setup.stampsHeld);
    // In the PDF module, as it is unloaded.
    if (!setup.answersFile.empty()) std::atexit([] { SystemFontResolver().KeepAnswers(); });
    return *made;
  }();
  return resolver;
}

}  // namespace platform
