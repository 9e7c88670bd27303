/*
 * Checks and stores pen descriptions; the brush form reduces to the plain one and keeps only the
 * brush's colour.
 */
#include "platform/gdi/CPen.h"

bool CPen::CreatePen(int style, int width, COLORREF colour) {
  const int kind = style & PS_STYLE_MASK;
  if (kind > PS_INSIDEFRAME || width < 0) return false;
  // Only the three colour bytes are kept: 0xFF112233 is stored as 0x112233.
  spec_ = {style, width, colour & 0x00FFFFFF};
  MarkCreated();
  return true;
}

bool CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int /*styleCount*/,
                     const unsigned* /*styles*/) {
  // User-defined dash patterns (PS_USERSTYLE) are not used by the program.
  if (!brush || brush->lbStyle == BS_NULL) return CreatePen(PS_NULL, width, COLORREF{0});
  return CreatePen(style, width, brush->lbColor);
}

CPen CPen::MakeStock(int style, COLORREF colour) {
  CPen pen(style, 0, colour);
  pen.MarkStock();
  return pen;
}
