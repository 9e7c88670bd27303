/*
 * Builds font descriptions and keeps a copy of them; no face is looked up here. The creating
 * methods all end in CreateFontIndirect, which stores the description and marks the object
 * created. Point sizes first pass through the resolution and mapping of a context, so the stored
 * height fits that context's mapping at the time of the call.
 */
#include "platform/gdi/CFont.h"

#include <cmath>
#include <cstdlib>

#include "platform/gdi/CDC.h"

void SetFaceName(LOGFONTW& logFont, const CString& face) {
  size_t i = 0;
  // Stops one short of the array so that a terminator always fits.
  for (; i < face.size() && i + 1 < LF_FACESIZE; ++i) logFont.lfFaceName[i] = face[i];
  // Clearing the whole tail leaves nothing of a longer earlier name.
  for (; i < LF_FACESIZE; ++i) logFont.lfFaceName[i] = 0;
}

CString GetFaceName(const LOGFONTW& logFont) {
  size_t n = 0;
  while (n < LF_FACESIZE && logFont.lfFaceName[n]) ++n;
  return CString(logFont.lfFaceName, n);
}

bool CFont::CreateFontIndirect(const LOGFONTW* logFont) {
  if (!logFont) return false;
  logFont_ = *logFont;
  // The caller's array may fill all its places without a terminator, so the last one is forced to
  // zero.
  logFont_.lfFaceName[LF_FACESIZE - 1] = 0;
  MarkCreated();
  return true;
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, unsigned char italic,
                       unsigned char underline, unsigned char strikeOut, unsigned char charSet,
                       unsigned char outPrecision, unsigned char clipPrecision, unsigned char quality,
                       unsigned char pitchAndFamily, const CString& face) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  SetFaceName(lf, face);
  return CreateFontIndirect(&lf);
}

bool CFont::CreatePointFont(int tenthsOfPoint, const CString& face, CDC* dc) {
  LOGFONTW lf;
  // The height carries tenths of a point only until CreatePointFontIndirect converts it.
  lf.lfHeight = tenthsOfPoint;
  lf.lfCharSet = 1;  // any character set
  SetFaceName(lf, face);
  return CreatePointFontIndirect(&lf, dc);
}

bool CFont::CreatePointFontIndirect(const LOGFONTW* logFont, CDC* dc) {
  if (!logFont) return false;
  LOGFONTW lf = *logFont;
  const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // Tenths of a point -> device pixels -> logical units of the context.
  CPoint extent[2] = {CPoint(0, 0), CPoint(0, static_cast<int>(std::lround(lf.lfHeight * dpiY / 720.0)))};
  // Two points are converted and subtracted so that the origin offset of the mapping cancels out.
  if (dc) dc->DPtoLP(extent, 2);
  // A negative height asks for the em size rather than the cell height. Without a context, 120
  // tenths at 96 dpi is 16 pixels and is stored as -16.
  lf.lfHeight = -std::abs(extent[1].y - extent[0].y);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* out) const {
  if (!out || !GetSafeHandle()) return 0;
  *out = logFont_;
  return static_cast<int>(sizeof(LOGFONTW));
}

CFont CFont::MakeStock(const LOGFONTW& logFont) {
  CFont font;
  font.CreateFontIndirect(&logFont);
  font.MarkStock();
  return font;
}
