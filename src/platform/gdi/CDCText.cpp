// Text output and measurement of the device context. Sizes are worked out in
// logical units from unhinted design metrics, so a text measures the same
// whatever the device resolution.

#include <cmath>
#include <numbers>

#include "platform/gdi/CDC.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/RoundToInt.h"

using platform::DrawCall;
using platform::DrawKind;
using platform::PointF;
using platform::ScaledFont;

namespace {

// Default cell of a font asked for with height 0, in device pixels.
constexpr double kDefaultEmPixels = 16.0;

// The two ranges are half-open and adjacent, covering 0xD800 to 0xDFFF. OutputText uses them to
// give a high and low pair one shared advance.
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

}  // namespace

// Bold or italic asked of a face that has no such style (symbol and barcode
// faces) is drawn upright and regular.
CDC::FontChoice CDC::ChooseFont() const {
  // Measuring and drawing both start from this choice, so they work from the same face, em and
  // stretch. A null face in the result means none was found, and callers must test it before using
  // the em.
  const LOGFONTW& lf = state_.font;
  CString face = GetFaceName(lf);
  if (face.empty()) face = u"Arial";
  FontChoice choice;
  // A weight of zero or below means no preference and is looked up as 400, the regular weight.
  choice.face = fonts_->Face(face, lf.lfWeight > 0 ? lf.lfWeight : 400, lf.lfItalic != 0);
  if (!choice.face) return choice;
  // The scale is negative when an axis is flipped; only its magnitude matters for a size.
  const double sy = std::abs(state_.mapping.ScaleY());
  // The default is a size in pixels, so it is divided by the scale to become logical. With a scale
  // of 0.5 the em is 32 logical units, which ResolveDeviceFont turns back into 16 pixels.
  choice.logicalEm = lf.lfHeight == 0 ? kDefaultEmPixels / sy : ScaledFont::PixelsPerEmForHeight(*choice.face, lf.lfHeight);
  if (lf.lfWidth != 0) {
    const platform::FaceMetrics& m = choice.face->Metrics();
    // The face's natural average width at this em, in logical units. With an average of 1024 in
    // 2048 units per em and an em of 20 it is 10, so a requested width of 15 gives a stretch of
    // 1.5.
    const double average = m.averageWidth * choice.logicalEm / m.unitsPerEm;
    if (average > 0) choice.stretch = std::abs(lf.lfWidth) / average;
  }
  return choice;
}

// Turns the logical choice into device pixels. The face in the choice must not be null, which both
// callers check first.
platform::DeviceFont CDC::ResolveDeviceFont(const FontChoice& choice) const {
  platform::DeviceFont font;
  font.logFont = state_.font;
  font.face = choice.face;
  const double sx = std::abs(state_.mapping.ScaleX());
  const double sy = std::abs(state_.mapping.ScaleY());
  font.pixelsPerEm = choice.logicalEm * sy;
  // The em has already been multiplied by the vertical scale, so that factor is divided out of the
  // horizontal stretch. With sx 2, sy 4 and a logical em of 10, the font is 40 pixels per em
  // stretched by 0.5, which makes widths follow sx.
  font.stretchX = choice.stretch * sx / sy;
  // Escapement is given in tenths of a degree, so 900 becomes 90.
  font.escapement = state_.font.lfEscapement / 10.0;
  return font;
}

std::optional<platform::DeviceFont> CDC::GetResolvedFont() const {
  const FontChoice choice = ChooseFont();
  if (!choice.face) return std::nullopt;
  return ResolveDeviceFont(choice);
}

// ScaledFont knows only the face and the em, so the stretch for a requested width has to be
// applied to its result here.
double CDC::LogicalAdvance(const FontChoice& choice, std::u16string_view text) const {
  return ScaledFont(choice.face, choice.logicalEm).TextAdvance(text) * choice.stretch;
}

CSize CDC::GetTextExtent(const char16_t* text, int count) const {
  const FontChoice choice = ChooseFont();
  if (!choice.face || !text || count < 0) return CSize();
  const ScaledFont font(choice.face, choice.logicalEm);
  // Rounding happens once, on the whole text: three advances of 5.4 give 16, where rounding each
  // first would give 15.
  return CSize(platform::RoundToInt(LogicalAdvance(choice, std::u16string_view(text, count))), font.Metrics().height);
}

CSize CDC::GetTextExtent(const CString& text) const {
  return GetTextExtent(text.data(), static_cast<int>(text.size()));
}

bool CDC::GetTextExtentPoint32(const char16_t* text, int count, SIZE* size) const {
  // The face is checked here because GetTextExtent reports a missing one only through a default
  // size.
  if (!size || !ChooseFont().face) return false;
  *size = GetTextExtent(text, count);
  return true;
}

bool CDC::GetTextMetrics(TEXTMETRICW* out) const {
  const FontChoice choice = ChooseFont();
  if (!out || !choice.face) return false;
  const platform::TextMetrics m = ScaledFont(choice.face, choice.logicalEm).Metrics();
  const LOGFONTW& lf = state_.font;
  *out = TEXTMETRICW{};
  out->tmHeight = m.height;
  out->tmAscent = m.ascent;
  out->tmDescent = m.descent;
  out->tmInternalLeading = m.internalLeading;
  out->tmExternalLeading = m.externalLeading;
  // Only the widths take the stretch; a requested lfWidth leaves the heights as they are.
  out->tmAveCharWidth = platform::RoundToInt(m.averageCharWidth * choice.stretch);
  out->tmMaxCharWidth = platform::RoundToInt(m.maxCharWidth * choice.stretch);
  out->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : m.weight;
  out->tmDigitizedAspectX = GetDeviceCaps(LOGPIXELSX);
  out->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
  // The field holds 16 bits, so a code point beyond them is capped: 0x1F600 is reported as 0xFFFF.
  out->tmFirstChar = static_cast<char16_t>(std::min<char32_t>(m.firstChar, 0xFFFF));
  out->tmLastChar = static_cast<char16_t>(std::min<char32_t>(m.lastChar, 0xFFFF));
  out->tmDefaultChar = u'?';
  out->tmBreakChar = u' ';
  out->tmItalic = lf.lfItalic ? 1 : (m.italic ? 1 : 0);
  out->tmUnderlined = lf.lfUnderline ? 1 : 0;
  out->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  const platform::FontFormat format = choice.face->Format();
  // OpenType faces with CFF outlines are reported as TrueType too.
  const bool trueType = format == platform::FontFormat::TrueType || format == platform::FontFormat::OpenTypeCff;
  // The low bit set means variable pitch.
  out->tmPitchAndFamily = static_cast<std::uint8_t>((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                                     (trueType ? TMPF_TRUETYPE : 0));
  out->tmCharSet = m.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  return true;
}

bool CDC::GetCharWidth(unsigned first, unsigned last, int* widths) const {
  const FontChoice choice = ChooseFont();
  if (!widths || !choice.face || last < first) return false;
  const ScaledFont font(choice.face, choice.logicalEm);
  // Both ends are included, so the caller needs room for last - first + 1 widths: 65 to 67 fills
  // three. Each width is rounded by itself, so their sum can differ from GetTextExtent.
  for (unsigned c = first; c <= last; ++c) widths[c - first] = platform::RoundToInt(font.CharAdvance(c) * choice.stretch);
  return true;
}

int CDC::GetTextFace(CString& face) const {
  // This is the name asked for, not the face found; it stays empty where ChooseFont falls back to
  // Arial.
  face = GetFaceName(state_.font);
  return static_cast<int>(face.size());
}

bool CDC::TextOut(int x, int y, const CString& text) { return OutputText(x, y, 0, nullptr, text, nullptr); }

bool CDC::TextOut(int x, int y, const char16_t* text, int count) {
  if (!text || count < 0) return false;
  return OutputText(x, y, 0, nullptr, CString(text, count), nullptr);
}

bool CDC::ExtTextOut(int x, int y, unsigned options, const RECT* rect, const CString& text, const int* dx) {
  // When dx is given it must hold one entry for each UTF-16 unit of the text, surrogates included.
  return OutputText(x, y, options, rect, text, dx);
}

// All text output in this file ends here. Advances are summed in logical units, then position,
// cell and advances are converted to device pixels and emitted as one Text call.
bool CDC::OutputText(int x, int y, unsigned options, const RECT* rect, const CString& text, const int* dx) {
  const FontChoice choice = ChooseFont();
  if (!choice.face) return false;
  if (inPath_) return false;  // no caller draws text into a path
  const platform::DeviceFont font = ResolveDeviceFont(choice);
  const ScaledFont scaled(choice.face, choice.logicalEm);
  const double sx = std::abs(state_.mapping.ScaleX());

  // Advances in logical units, one per UTF-16 unit (a pair's second unit takes none).
  std::vector<double> advances(text.size(), 0.0);
  double total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (dx) {
      // Caller spacing is already logical and replaces the font's widths, so no stretch is
      // applied.
      advances[i] = dx[i];
    } else if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      advances[i] = scaled.TextAdvance(std::u16string_view(text).substr(i, 2)) * choice.stretch;
    } else if (!IsLowSurrogate(text[i]) || i == 0 || !IsHighSurrogate(text[i - 1])) {
      // A surrogate without its partner is measured alone. Only a low one right after a high one
      // keeps the zero it started with, because the pair's width sits on the first unit.
      advances[i] = scaled.CharAdvance(text[i]) * choice.stretch;
    }
    total += advances[i];
  }

  const unsigned align = state_.textAlign;
  // With TA_UPDATECP the current position is the reference and the x and y arguments are ignored.
  const CPoint reference = (align & TA_UPDATECP) ? state_.position : CPoint(x, y);
  const PointF ref = state_.mapping.ToDevice(reference.x, reference.y);
  const double angle = font.escapement * std::numbers::pi / 180.0;
  // Device y grows downwards, so an anticlockwise turn needs the negative sine. At 90 degrees the
  // text runs along (0, -1), up the device, and its down direction is (1, 0).
  const PointF along{std::cos(angle), -std::sin(angle)};
  const PointF down{std::sin(angle), std::cos(angle)};
  // Pixels per design unit: 32 pixels per em over 2048 units is 1/64, so an ascent of 1856 units
  // becomes 29 pixels.
  const double scale = font.pixelsPerEm / choice.face->Metrics().unitsPerEm;
  const double ascent = choice.face->Metrics().ascent * scale;
  const double descent = choice.face->Metrics().descent * scale;
  const double width = total * sx;

  double shiftAlong = 0;
  // TA_CENTER includes the TA_RIGHT bit, so the masked value is compared as a whole; testing the
  // bit alone would take centred text for right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) shiftAlong = -width / 2;
  else if ((align & TA_CENTER) == TA_RIGHT) shiftAlong = -width;
  // The shift leads from the reference point to the baseline. Top alignment goes down by the
  // ascent, and bottom alignment goes up by the descent. TA_BASELINE includes the TA_BOTTOM bit,
  // hence the masked comparison again.
  double shiftDown = ascent;  // top
  if ((align & TA_BASELINE) == TA_BASELINE) shiftDown = 0;
  else if ((align & TA_BASELINE) == TA_BOTTOM) shiftDown = -descent;

  DrawCall call = MakeCall(DrawKind::Text);
  call.text = text;
  call.font = font;
  // Both shifts follow the rotated axes. Unrotated, centred, top-aligned text 100 pixels wide with
  // an ascent of 29 and a reference of (200, 50) starts at (150, 79).
  call.origin = {ref.x + along.x * shiftAlong + down.x * shiftDown, ref.y + along.y * shiftAlong + down.y * shiftDown};
  for (const double a : advances) call.advances.push_back(a * sx);
  // The text cell: baseline start, up by the ascent, down by the descent.
  const PointF o = call.origin;
  const auto at = [&](double a, double d) { return PointF{o.x + along.x * a + down.x * d, o.y + along.y * a + down.y * d}; };
  call.figures.push_back({{at(0, -ascent), at(width, -ascent), at(width, descent), at(0, descent)}, true});
  call.opaqueBackground = state_.bkMode == OPAQUE;
  if (rect) {
    CRect device = state_.mapping.ToDevice(CRect(*rect));
    // A flipped axis can swap the edges during mapping, so they are put in order before the
    // rectangle serves as background or clip.
    device.NormalizeRect();
    call.rect = device;
    call.fill = (options & ETO_OPAQUE) != 0;
    if (options & ETO_CLIPPED) {
      const platform::Region box = platform::Region::FromRect(device);
      // Intersecting with a clip already in force means ETO_CLIPPED can only narrow it.
      call.clip = call.clip ? platform::Region::Combine(*call.clip, box, RGN_AND) : box;
    }
  } else {
    // Without a caller rectangle, the bounds of the possibly rotated cell are used, rounded
    // outwards so that no part is cut: 10.2 to 20.1 becomes 10 to 21.
    call.rect = CRect(static_cast<int>(std::floor(std::min({call.figures[0].points[0].x, call.figures[0].points[1].x,
                                                            call.figures[0].points[2].x, call.figures[0].points[3].x}))),
                      static_cast<int>(std::floor(std::min({call.figures[0].points[0].y, call.figures[0].points[1].y,
                                                            call.figures[0].points[2].y, call.figures[0].points[3].y}))),
                      static_cast<int>(std::ceil(std::max({call.figures[0].points[0].x, call.figures[0].points[1].x,
                                                           call.figures[0].points[2].x, call.figures[0].points[3].x}))),
                      static_cast<int>(std::ceil(std::max({call.figures[0].points[0].y, call.figures[0].points[1].y,
                                                           call.figures[0].points[2].y, call.figures[0].points[3].y}))));
  }

  if (align & TA_UPDATECP) {
    // The position is kept in logical units, so it moves by the logical total, not the pixel
    // width. Centred text leaves it unchanged.
    const int moved = platform::RoundToInt(total);
    if ((align & TA_CENTER) == TA_LEFT) state_.position.x += moved;
    else if ((align & TA_CENTER) == TA_RIGHT) state_.position.x -= moved;
  }
  Emit(call);
  return true;
}

int CDC::DrawText(const CString& source, RECT* rect, unsigned format) {
  const FontChoice choice = ChooseFont();
  if (!rect || !choice.face) return 0;
  // Prefixes go and tabs are expanded before anything is measured, so line breaks and widths match
  // the text that is drawn.
  CString text = (format & DT_NOPREFIX) ? source : platform::StripPrefixes(source);
  if (format & DT_EXPANDTABS) text = platform::ExpandTabs(text);
  const CRect box(*rect);
  const auto measure = [&](std::u16string_view s) { return LogicalAdvance(choice, s); };
  const std::vector<CString> lines =
      platform::BreakLines(text, box.Width(), (format & DT_WORDBREAK) != 0, (format & DT_SINGLELINE) != 0, measure);
  const platform::TextMetrics metrics = ScaledFont(choice.face, choice.logicalEm).Metrics();
  // External leading counts for the last line too: three lines of 16 with a leading of 2 make 54.
  const int lineHeight = metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
  const int height = lineHeight * static_cast<int>(lines.size());

  // Measuring only: left and top stay, right and bottom are fitted to the widest line and the full
  // height, and nothing is drawn.
  if (format & DT_CALCRECT) {
    double widest = 0;
    for (const CString& line : lines) widest = std::max(widest, measure(line));
    rect->right = rect->left + platform::RoundToInt(widest);
    rect->bottom = rect->top + height;
    return height;
  }

  int top = box.top;
  if (format & DT_SINGLELINE) {
    // A line of 16 in a box of 40 starts 12 below its top. A line taller than the box gets a
    // negative offset and sticks out at both ends.
    if (format & DT_VCENTER) top = box.top + (box.Height() - height) / 2;
    else if (format & DT_BOTTOM) top = box.bottom - height;
  }
  // The clip and alignment set below are temporary; RestoreDC undoes both after the last line.
  const int saved = SaveDC();
  if (!(format & DT_NOCLIP)) IntersectClipRect(box.left, box.top, box.right, box.bottom);
  // The loop works out the left and top of each line itself, so the caller's alignment must not
  // shift them again, nor TA_UPDATECP replace them.
  SetTextAlign(TA_LEFT | TA_TOP);
  for (const CString& line : lines) {
    const int lineWidth = platform::RoundToInt(measure(line));
    int left = box.left;
    if (format & DT_CENTER) left = box.left + (box.Width() - lineWidth) / 2;
    else if (format & DT_RIGHT) left = box.right - lineWidth;
    OutputText(left, top, 0, nullptr, line, nullptr);
    top += lineHeight;
  }
  RestoreDC(saved);
  return height;
}
