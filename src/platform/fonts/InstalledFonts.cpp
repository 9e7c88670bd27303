/*
 * Boils the resolver's list of font files down to one entry per family and describes each. Files
 * are grouped by family name with ASCII case ignored, and the file with the lowest rank wins its
 * group. The winners are then opened through the same resolver for their pitch and symbol
 * measures. The map's key order also gives the result its order.
 */
#include "platform/fonts/InstalledFonts.h"

#include <algorithm>
#include <map>

#include "platform/text/Utf.h"

namespace platform {
namespace {

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Lower is better: the face that stands for its family.
int StyleRank(const FontFile& file) {
  const std::string style = Lower(file.style);
  int rank = 0;
  // Style outweighs format: a regular face in another format ranks 1, a bold TrueType face 4. A
  // rank of 4 or more thus means a style other than the plain one.
  if (style != "regular" && style != "roman" && style != "book" && style != "normal") rank += 4;
  if (file.format != FontFormat::TrueType && file.format != FontFormat::OpenTypeCff) rank += 1;
  return rank;
}

int FontTypeOf(FontFormat format) {
  return format == FontFormat::TrueType || format == FontFormat::OpenTypeCff ? kTrueTypeFontType : 0;
}

}  // namespace

std::vector<InstalledFontFamily> ListInstalledFamilies(const FontResolver& resolver) {
  std::map<std::string, FontFile> best;  // by family, ignoring case
  for (FontFile& file : resolver.ListFiles()) {
    if (file.family.empty()) continue;
    const std::string key = Lower(file.family);
    auto it = best.find(key);
    if (it == best.end()) {
      best.emplace(key, std::move(file));
    } else if (StyleRank(file) < StyleRank(it->second)) {
      // On equal ranks the file listed first stays.
      it->second = std::move(file);
    }
  }

  std::vector<InstalledFontFamily> families;
  families.reserve(best.size());
  for (auto& [key, file] : best) {
    InstalledFontFamily family;
    family.face = Utf8ToUtf16(file.family);
    family.style = Utf8ToUtf16(file.style);
    family.fullName = family.face;
    if (!file.style.empty() && StyleRank(file) >= 4) family.fullName += u" " + family.style;
    family.format = file.format;
    family.fontType = FontTypeOf(file.format);
    // A file that cannot be opened still yields an entry, with variable pitch and the ANSI
    // character set.
    if (const auto face = resolver.OpenFace(file)) {
      family.fixedPitch = face->Metrics().fixedPitch;
      family.charset = face->Metrics().symbol ? kSymbolCharset : kAnsiCharset;
    }
    family.pitchAndFamily = family.fixedPitch ? kFixedPitch : kVariablePitch;
    family.file = std::move(file);
    families.push_back(std::move(family));
  }
  return families;
}

}  // namespace platform
