#include "platform/fonts/TextShaper.h"

#include <fribidi.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Blocks of the scripts set right to left or shaped: Hebrew to the Arabic
// extensions; the Indic scripts to Sinhala; Thai, Lao, Tibetan, Myanmar;
// the Philippine scripts, Khmer, Mongolian and their neighbours; Balinese to
// Sundanese; Vedic extensions; the Indic extensions of the BMP; Hebrew and
// Arabic presentation forms; then the historic right-to-left and Brahmic
// blocks and the Adlam area above them.
constexpr std::array<std::pair<char32_t, char32_t>, 14> kTextShaperBlocks{{
    {0x0590, 0x08FF},
    {0x0900, 0x0DFF},
    {0x0E00, 0x0FFF},
    {0x1000, 0x109F},
    {0x1700, 0x18AF},
    {0x1900, 0x1AFF},
    {0x1B00, 0x1C4F},
    {0x1CD0, 0x1CFF},
    {0xA800, 0xABFF},
    {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFF},
    {0x10800, 0x10FFF},
    {0x11000, 0x11FFF},
    {0x1E800, 0x1EFFF},
}};

// Scripts whose letters take other forms, or other places, by their
// neighbours: without the face's rules for them the text prints wrongly.
constexpr std::array<hb_script_t, 22> kTextShaperFormingScripts{{
    HB_SCRIPT_ARABIC,    HB_SCRIPT_SYRIAC,    HB_SCRIPT_NKO,       HB_SCRIPT_MANDAIC,
    HB_SCRIPT_MONGOLIAN, HB_SCRIPT_DEVANAGARI, HB_SCRIPT_BENGALI,  HB_SCRIPT_GURMUKHI,
    HB_SCRIPT_GUJARATI,  HB_SCRIPT_ORIYA,     HB_SCRIPT_TAMIL,     HB_SCRIPT_TELUGU,
    HB_SCRIPT_KANNADA,   HB_SCRIPT_MALAYALAM, HB_SCRIPT_SINHALA,   HB_SCRIPT_MYANMAR,
    HB_SCRIPT_KHMER,     HB_SCRIPT_TIBETAN,   HB_SCRIPT_BALINESE,  HB_SCRIPT_JAVANESE,
    HB_SCRIPT_ADLAM,     HB_SCRIPT_NEW_TAI_LUE,
}};

bool TextShaperBorrowsScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// A stretch of the text of one embedding level and one script.
struct TextShaperRun {
  uint32_t start = 0;
  uint32_t end = 0;
  int level = 0;
  hb_script_t script = HB_SCRIPT_UNKNOWN;
};

std::vector<FriBidiLevel> TextShaperLevels(std::u32string_view text) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  const auto* characters = reinterpret_cast<const FriBidiChar*>(text.data());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(characters, length, types.data());
  fribidi_get_bracket_types(characters, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // the first strong character's
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
  return levels;
}

std::vector<TextShaperRun> TextShaperRuns(std::u32string_view text, const std::vector<FriBidiLevel>& levels) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<TextShaperRun> runs;
  for (uint32_t i = 0; i < text.size(); ++i) {
    const hb_script_t script = hb_unicode_script(unicode, text[i]);
    if (!runs.empty() && runs.back().level == static_cast<int>(levels[i])) {
      TextShaperRun& run = runs.back();
      if (TextShaperBorrowsScript(script) || script == run.script || TextShaperBorrowsScript(run.script)) {
        if (TextShaperBorrowsScript(run.script)) run.script = script;
        run.end = i + 1;
        continue;
      }
    }
    runs.push_back({i, i + 1, static_cast<int>(levels[i]), script});
  }
  return runs;
}

// The runs from left to right: each stretch at a level or above is turned
// round, from the highest level down to the lowest odd one.
void TextShaperReorder(std::vector<TextShaperRun>& runs) {
  int highest = 0;
  int lowestOdd = std::numeric_limits<int>::max();
  for (const TextShaperRun& run : runs) {
    highest = std::max(highest, run.level);
    if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < runs.size() && runs[end].level >= level) ++end;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
}

void TextShaperAppend(hb_font_t* font, std::u32string_view text, const TextShaperRun& run,
                      std::vector<ShapedGlyph>& glyphs) {
  hb_buffer_t* buffer = hb_buffer_create();
  // The whole text is the context: joining looks past the run's ends.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      run.start, static_cast<int>(run.end - run.start));
  const bool rightToLeft = run.level % 2 == 1;
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Right to left, each mark keeps a cluster of its own: a glyph then stands
  // for its characters alone, in the order they read.
  if (rightToLeft) hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  if (!TextShaperBorrowsScript(run.script)) hb_buffer_set_script(buffer, run.script);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // A cluster stands for the characters up to the next cluster's start.
  std::vector<uint32_t> starts;
  for (unsigned i = 0; i < count; ++i) starts.push_back(infos[i].cluster);
  std::sort(starts.begin(), starts.end());
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    glyph.glyph = infos[i].codepoint;
    glyph.advance = positions[i].x_advance;
    glyph.xOffset = positions[i].x_offset;
    glyph.yOffset = positions[i].y_offset;
    glyph.first = infos[i].cluster;
    const auto next = std::upper_bound(starts.begin(), starts.end(), glyph.first);
    glyph.end = next == starts.end() ? run.end : *next;
    glyph.rightToLeft = rightToLeft;
    glyphs.push_back(glyph);
  }
  hb_buffer_destroy(buffer);
}

}  // namespace

bool NeedsShaping(std::u32string_view text) {
  for (const char32_t c : text) {
    if (c < kTextShaperBlocks.front().first) continue;
    for (const auto& [first, last] : kTextShaperBlocks)
      if (c >= first && c <= last) return true;
  }
  return false;
}

char32_t MirroredCharacter(char32_t c) {
  return hb_unicode_mirroring(hb_unicode_funcs_get_default(), c);
}

std::u32string ToCodePoints(std::u16string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    points.push_back(c);
  }
  return points;
}

std::shared_ptr<const TextShaper> TextShaper::Open(const std::string& path, int faceIndex) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (blob == nullptr) return nullptr;
  const bool inFile = faceIndex >= 0 && static_cast<unsigned>(faceIndex) < hb_face_count(blob);
  hb_face_t* face = inFile ? hb_face_create(blob, static_cast<unsigned>(faceIndex)) : nullptr;
  hb_blob_destroy(blob);
  if (face == nullptr) return nullptr;
  const unsigned unitsPerEm = hb_face_get_upem(face);
  if (hb_face_get_glyph_count(face) == 0 || unitsPerEm == 0) {
    hb_face_destroy(face);
    return nullptr;
  }
  hb_font_t* font = hb_font_create(face);
  hb_face_destroy(face);
  hb_font_make_immutable(font);
  return std::shared_ptr<const TextShaper>(new TextShaper(font, static_cast<int>(unitsPerEm)));
}

TextShaper::TextShaper(hb_font_t* font, int unitsPerEm) : font_(font), unitsPerEm_(unitsPerEm) {}

TextShaper::~TextShaper() { hb_font_destroy(font_); }

std::vector<ShapedGlyph> TextShaper::Shape(std::u32string_view text) const {
  std::vector<ShapedGlyph> glyphs;
  if (text.empty()) return glyphs;
  std::vector<TextShaperRun> runs = TextShaperRuns(text, TextShaperLevels(text));
  TextShaperReorder(runs);
  for (const TextShaperRun& run : runs) TextShaperAppend(font_, text, run, glyphs);
  return glyphs;
}

unsigned TextShaper::NominalGlyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, c, &glyph) ? glyph : 0;
}

int TextShaper::Advance(unsigned glyph) const { return hb_font_get_glyph_h_advance(font_, glyph); }

bool TextShaper::SetsText(std::u32string_view text) const {
  hb_face_t* face = hb_font_get_face(font_);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> checked;
  for (const char32_t c : text) {
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) continue;
    const hb_script_t script = hb_unicode_script(unicode, c);
    // Joiners and marks of no script of their own need no glyph.
    if (hb_unicode_general_category(unicode, c) != HB_UNICODE_GENERAL_CATEGORY_FORMAT && NominalGlyph(c) == 0)
      return false;
    if (std::find(kTextShaperFormingScripts.begin(), kTextShaperFormingScripts.end(), script) ==
            kTextShaperFormingScripts.end() ||
        std::find(checked.begin(), checked.end(), script) != checked.end())
      continue;
    checked.push_back(script);
    std::array<hb_tag_t, HB_OT_MAX_TAGS_PER_SCRIPT> tags{};
    unsigned count = tags.size();
    hb_ot_tags_from_script_and_language(script, HB_LANGUAGE_INVALID, &count, tags.data(), nullptr, nullptr);
    unsigned index = 0;
    hb_tag_t chosen = 0;
    if (!hb_ot_layout_table_select_script(face, HB_OT_TAG_GSUB, count, tags.data(), &index, &chosen))
      return false;
  }
  return true;
}

}  // namespace platform
