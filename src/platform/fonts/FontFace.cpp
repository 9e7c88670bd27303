/*
 * Opens a font file through FreeType and answers glyph, advance and outline queries in unscaled
 * font units. Open builds the FreeType objects, sorts the character maps and fills names and
 * metrics before the face is handed out as const, so those values need no lock afterwards. The
 * later queries do change FreeType's state (the selected map, the glyph slot) and therefore take
 * the mutex in Impl. Outlines reach the caller through callbacks that gather elements in an
 * OutlineSink.
 */
#include "platform/fonts/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

// Each face has a library of its own, so two faces share no FreeType state and one mutex a face is
// enough. The maps point into `face` and are not freed separately.
struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_CharMap unicode = nullptr;
  FT_CharMap symbol = nullptr;
  FT_CharMap other = nullptr;  // custom or Adobe encodings of Type 1 faces
  mutable std::mutex mutex;

  ~Impl() {
    // The face goes before the library, because FT_Done_FreeType also destroys the faces still
    // open in it. Both checks matter when Open gives up halfway.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // The caller holds `mutex`, since selecting a map changes the face. A null map or one that
  // cannot be selected gives 0, the missing glyph, so callers can simply try the next map.
  unsigned Lookup(FT_CharMap map, FT_ULong code) const {
    if (!map || FT_Set_Charmap(face, map) != 0) return 0;
    return FT_Get_Char_Index(face, code);
  }
};

namespace {

// The path decides only for CFF data that FreeType does not report as sfnt: there a name ending in
// ".otf", in lower case, still counts as OpenType.
FontFormat FormatOf(FT_Face face, const std::string& path) {
  const char* name = FT_Get_Font_Format(face);
  if (!name) return FontFormat::Other;
  if (std::strcmp(name, "TrueType") == 0) return FontFormat::TrueType;
  if (std::strcmp(name, "CFF") == 0) {
    // A bare CFF file is rare; an sfnt wrapper makes it OpenType.
    return FT_IS_SFNT(face) || path.ends_with(".otf") ? FontFormat::OpenTypeCff : FontFormat::Other;
  }
  if (std::strcmp(name, "Type 1") == 0) return FontFormat::Type1;
  return FontFormat::Other;
}

// FreeType reports no end of contour, only the next move. `open` remembers that a contour has
// begun, so that Close can add the missing element exactly once.
struct OutlineSink {
  std::vector<OutlineElement> elements;
  bool open = false;

  // Takes at most three points, the size of the arrays in OutlineElement; the end point comes
  // last.
  void Add(OutlineElement::Kind kind, std::initializer_list<const FT_Vector*> points) {
    OutlineElement e;
    e.kind = kind;
    int i = 0;
    for (const FT_Vector* p : points) {
      e.x[i] = static_cast<float>(p->x);
      e.y[i] = static_cast<float>(p->y);
      ++i;
    }
    elements.push_back(e);
  }
  void Close() {
    if (!open) return;
    OutlineElement e;
    e.kind = OutlineElement::Kind::Close;
    elements.push_back(e);
    open = false;
  }
};

int MoveToCb(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  // Ends the previous contour before the next begins; for the first one nothing is open and this
  // adds nothing.
  sink->Close();
  sink->Add(OutlineElement::Kind::MoveTo, {to});
  sink->open = true;
  // Zero lets FreeType go on; any other value from a callback would stop the decomposition.
  return 0;
}
int LineToCb(const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->Add(OutlineElement::Kind::LineTo, {to});
  return 0;
}
int ConicToCb(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->Add(OutlineElement::Kind::QuadTo, {control, to});
  return 0;
}
int CubicToCb(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->Add(OutlineElement::Kind::CubicTo, {c1, c2, to});
  return 0;
}

}  // namespace

std::shared_ptr<const FontFace> FontFace::Open(const std::string& path, int faceIndex) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, path.c_str(), faceIndex, &impl->face) != 0) return nullptr;
  // A face with bitmaps only has no outlines or design units to measure, so it is refused. Impl's
  // destructor cleans up on this and the earlier failures.
  if (!FT_IS_SCALABLE(impl->face)) return nullptr;
  for (int i = 0; i < impl->face->num_charmaps; ++i) {
    FT_CharMap map = impl->face->charmaps[i];
    // The first map of each kind wins. One that finds its own place taken falls through to `other`
    // if that is still free.
    if (map->encoding == FT_ENCODING_UNICODE && !impl->unicode) {
      impl->unicode = map;
    } else if (map->encoding == FT_ENCODING_MS_SYMBOL && !impl->symbol) {
      impl->symbol = map;
    } else if (!impl->other) {
      impl->other = map;
    }
  }
  // The constructor is private, out of reach of std::make_shared. The pointer is to a non-const
  // face so that the two readers below can fill it.
  std::shared_ptr<FontFace> face(new FontFace(std::move(impl), path, faceIndex));
  face->ReadNames();
  face->ReadMetrics();
  return face;
}

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path, int faceIndex)
    : impl_(std::move(impl)), path_(std::move(path)), faceIndex_(faceIndex) {}

// Defined here, where Impl is complete, as the unique_ptr to it needs for deletion.
FontFace::~FontFace() = default;

void FontFace::ReadNames() {
  const FT_Face face = impl_->face;
  family_ = face->family_name ? face->family_name : "";
  style_ = face->style_name ? face->style_name : "";
  format_ = FormatOf(face, path_);
}

void FontFace::ReadMetrics() {
  const FT_Face face = impl_->face;
  FaceMetrics m;
  m.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  m.ascent = face->ascender;
  // FreeType gives the descender as negative below the baseline, while FaceMetrics wants it
  // positive: -200 becomes 200.
  m.descent = -face->descender;
  if (m.ascent == 0 && m.descent == 0) {
    m.ascent = static_cast<int>(face->bbox.yMax);
    m.descent = static_cast<int>(-face->bbox.yMin);
  }
  m.lineGap = std::max(0, face->height - (m.ascent + m.descent));
  m.maxAdvance = face->max_advance_width;
  m.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  m.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400;
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.symbol = impl_->symbol != nullptr;
  m.underlinePosition = face->underline_position;
  m.underlineThickness = face->underline_thickness;

  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks an absent OS/2 table with version 0xFFFF; faces that are not sfnt give a null
  // pointer.
  if (os2 && os2->version != 0xFFFF) {
    // The cell is the Windows ascent and descent; leading beyond it is external.
    m.ascent = os2->usWinAscent;
    m.descent = os2->usWinDescent;
    if (hhea) {
      const int hheaCell = hhea->Ascender - hhea->Descender;
      // A Windows cell taller than the hhea cell uses up part of the line gap. With a gap of 200,
      // an hhea cell of 2000 and a Windows cell of 2100, 100 remain; from 2200 on it is 0.
      m.lineGap = std::max(0, hhea->Line_Gap - ((m.ascent + m.descent) - hheaCell));
    }
    if (os2->xAvgCharWidth > 0) m.averageWidth = os2->xAvgCharWidth;
    if (os2->usWeightClass >= 100 && os2->usWeightClass <= 1000) m.weight = os2->usWeightClass;
    m.firstChar = os2->usFirstCharIndex;
    m.lastChar = os2->usLastCharIndex;
    m.strikeoutThickness = os2->yStrikeoutSize;
    // OS/2 gives the top edge of the stroke and FaceMetrics its centre: position 250 with size 50
    // gives 225.
    m.strikeoutPosition = os2->yStrikeoutPosition - os2->yStrikeoutSize / 2;
  } else {
    FT_UInt glyph = 0;
    m.firstChar = static_cast<char32_t>(FT_Get_First_Char(face, &glyph));
    FT_ULong last = m.firstChar;
    // Walks every code of the map FreeType selected on opening, as no Lookup has run yet. The
    // glyph turns 0 past the last code, and at once for an empty map, so `last` keeps the last
    // real code.
    for (FT_ULong c = m.firstChar; glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) last = c;
    m.lastChar = static_cast<char32_t>(last);
  }
  if (m.strikeoutThickness == 0) {
    // Strike-out is settled before underline, since each borrows the other's thickness. With
    // neither given, 1000 units an em make both 50; an ascent of 800 puts the strike-out at 240.
    m.strikeoutThickness = m.underlineThickness > 0 ? m.underlineThickness : m.unitsPerEm / 20;
    m.strikeoutPosition = m.ascent * 3 / 10;
  }
  if (m.underlineThickness == 0) {
    m.underlineThickness = m.strikeoutThickness;
    m.underlinePosition = -m.descent / 2;
  }
  metrics_ = m;
  if (metrics_.averageWidth == 0) {
    // Type 1 faces have no OS/2 table: the mean of the lower-case letters.
    int sum = 0;
    int count = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c) {
      // GlyphIndex and Advance lock the mutex themselves, so ReadMetrics must not hold it. Letters
      // without a glyph are left out of the mean, and with none at all half the widest advance
      // serves.
      if (const unsigned g = GlyphIndex(c)) {
        sum += Advance(g);
        ++count;
      }
    }
    metrics_.averageWidth = count ? sum / count : m.maxAdvance / 2;
  }
}

unsigned FontFace::GlyphIndex(char32_t c) const {
  std::lock_guard lock(impl_->mutex);
  if (const unsigned g = impl_->Lookup(impl_->unicode, c)) return g;
  if (impl_->symbol) {
    // Symbol fonts keep their codes in the private range from U+F000: 'A' (0x41) is looked up as
    // 0xF041. The plain code is tried next, for maps that do not use that range.
    if (const unsigned g = impl_->Lookup(impl_->symbol, 0xF000 + (c & 0xFF))) return g;
    if (const unsigned g = impl_->Lookup(impl_->symbol, c)) return g;
  }
  return impl_->Lookup(impl_->other, c);
}

int FontFace::Advance(unsigned glyph) const {
  std::lock_guard lock(impl_->mutex);
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE makes the result whole font units instead of 16.16 fixed point, so it needs
  // no shift. A glyph that fails counts as 0 wide.
  if (FT_Get_Advance(impl_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

std::vector<OutlineElement> FontFace::Outline(unsigned glyph) const {
  std::lock_guard lock(impl_->mutex);
  OutlineSink sink;
  if (FT_Load_Glyph(impl_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return {};
  // The slot belongs to the face and the next load overwrites it, so the lock has to last until
  // the outline is copied into the sink.
  const FT_GlyphSlot slot = impl_->face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveToCb;
  funcs.line_to = LineToCb;
  funcs.conic_to = ConicToCb;
  funcs.cubic_to = CubicToCb;
  FT_Outline_Decompose(&slot->outline, &funcs, &sink);
  // No move follows the last contour, so it is closed here. A blank glyph such as a space opened
  // none and gives an empty list, the same as a failed load.
  sink.Close();
  return std::move(sink.elements);
}

}  // namespace platform
