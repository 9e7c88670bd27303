#pragma once

// Face name -> font file, for every drawing backend and for PDF output, so
// that one text measures the same on screen, on paper and in PDF.
// This header stays free of Qt, FreeType and fontconfig types.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/FontFace.h"

namespace platform {

class FontResolver;
FontResolver& SystemFontResolver();

struct FontFile {
  std::string path;        // UTF-8 file name
  int faceIndex = 0;       // face inside a collection file
  std::string family;      // family of the file found
  std::string style;       // "Regular", "Bold Italic", ...
  FontFormat format = FontFormat::Other;
  // True when the file is of the face asked for or of its standard twin;
  // false when fontconfig fell back to some other family.
  bool exact = false;
  bool operator==(const FontFile&) const = default;
};

class FontResolver {
 public:
  // Over the system's fontconfig configuration; extraFontDir (optional)
  // adds a folder of font files, as tests do. With an answersFile, the
  // answers kept there answer while the stamps of the configuration they
  // came from still hold, and fontconfig is read only for a question they
  // lack (KeepAnswers writes them). fontconfig is read on first need.
  explicit FontResolver(const std::string& extraFontDir = {}, const std::string& answersFile = {});
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // weight 100..900 (0 counts as 400). UTF-8 or UTF-16 face names.
  // nullopt only when not a single font is installed.
  std::optional<FontFile> Resolve(std::string_view face, int weight = 400, bool italic = false) const;
  std::optional<FontFile> Resolve(std::u16string_view face, int weight = 400, bool italic = false) const;

  // True when the face, or its standard twin, is installed.
  bool IsInstalled(std::string_view face) const;
  // Resolve's file when it is of the face or its twin (exact), else nullopt.
  // A name that no installed family bears, nor its twin's, needs no search:
  // a search finds an installed face, whose families tell whether it is exact.
  std::optional<FontFile> ResolveInstalled(std::u16string_view face) const;
  std::optional<FontFile> ResolveInstalled(std::string_view face) const;

  // The opened face of a file, shared and kept for the resolver's lifetime.
  std::shared_ptr<const FontFace> OpenFace(const FontFile& file) const;
  // Resolve and open in one step; nullptr when nothing can be opened.
  std::shared_ptr<const FontFace> Face(std::u16string_view face, int weight = 400, bool italic = false) const;

  // The face that shows a character a face lacks: an installed file with a
  // glyph for it, nearest the weight and slant asked for; nullptr when no
  // installed face has one. The screen and PDF output both take it, so
  // that such a text shows and prints alike.
  std::shared_ptr<const FontFace> FaceForCharacter(char32_t c, int weight = 400, bool italic = false) const;
  std::optional<FontFile> ResolveCharacter(char32_t c, int weight = 400, bool italic = false) const;

  // Every installed font file (one entry per face of a family and style).
  std::vector<FontFile> ListFiles() const;

  // What the searches and the faces' measures depend on (the libraries'
  // builds, the configuration and every installed file, with their sizes
  // and times, taken once and again after a file is added): equal keys,
  // equal results. Empty without a configuration.
  std::string ConfigurationKey() const;

  // Makes a font file known for the rest of the run (a font just installed);
  // earlier resolutions are forgotten so that the new face can win. False
  // when the file is not a font.
  bool AddFontFile(const std::string& path);

  // Writes this run's answers to the answers file, beside those of other
  // builds there under the same stamps, when it learned any. Not after a
  // font file was added: the stamps no longer tell that configuration.
  void KeepAnswers() const;

  // True once the resolver took fontconfig's configuration.
  bool ReadsFontconfig() const;

  // The digest of the kept stamps this resolver found to hold as it was
  // made (KeptFontAnswersFile::stampsDigest); 0 when none held.
  std::uint64_t StampsHeld() const;

 private:
  friend FontResolver& SystemFontResolver();
  FontResolver(const std::string& extraFontDir, const std::string& answersFile, bool readsSystemConfiguration,
               std::uint64_t stampsHeld);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The resolver of the running program, made on first use. Drawing backends
// and the PDF output share it so that faces resolve the same everywhere.
FontResolver& SystemFontResolver();

struct SystemFontSetup {
  // Where the process's resolver keeps its answers between runs (written
  // as the process ends, or as the PDF module is unloaded); empty: nowhere.
  std::string answersFile;
  // Reads the system's configuration itself on first need
  // (LoadSystemFontConfiguration) instead of fontconfig's own start: only
  // where nothing else may have begun to use fontconfig.
  bool readsSystemConfiguration = false;
  // The digest of stamps this process found to hold a moment ago (the
  // program's, handed to the PDF module): kept answers under them are taken
  // without checking every stamp again.
  std::uint64_t stampsHeld = 0;
};

// Before the first use of SystemFontResolver; later calls change nothing.
void SetUpSystemFontResolver(const SystemFontSetup& setup);
const std::string& SystemFontAnswersFile();

}  // namespace platform
