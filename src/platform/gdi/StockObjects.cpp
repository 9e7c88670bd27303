/*
 * Builds one shared set of brushes, pens and fonts and hands out pointers into it by index. The
 * set is a function-local static, so the first lookup constructs all of it and later lookups
 * return the same addresses. Callers share these objects and do not own them.
 */
#include "platform/gdi/StockObjects.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

namespace platform {
namespace {

LOGFONTW StockFont(const char16_t* face, int height, bool fixed) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = 400;
  lf.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH;
  SetFaceName(lf, face);
  return lf;
}

// Made once, never changed: the constant objects every context starts with.
struct Stock {
  CBrush white = CBrush::MakeStock(BS_SOLID, RGB(255, 255, 255));
  CBrush lightGray = CBrush::MakeStock(BS_SOLID, RGB(192, 192, 192));
  CBrush gray = CBrush::MakeStock(BS_SOLID, RGB(128, 128, 128));
  CBrush darkGray = CBrush::MakeStock(BS_SOLID, RGB(64, 64, 64));
  CBrush black = CBrush::MakeStock(BS_SOLID, RGB(0, 0, 0));
  CBrush null = CBrush::MakeStock(BS_NULL, 0);
  CPen whitePen = CPen::MakeStock(PS_SOLID, RGB(255, 255, 255));
  CPen blackPen = CPen::MakeStock(PS_SOLID, RGB(0, 0, 0));
  CPen nullPen = CPen::MakeStock(PS_NULL, 0);
  CFont system = CFont::MakeStock(StockFont(u"MS Sans Serif", 16, false));
  CFont fixed = CFont::MakeStock(StockFont(u"Courier New", 16, true));
  // By the LOGFONT convention a negative height is the character height, while the positive 16
  // used above is the cell height.
  CFont gui = CFont::MakeStock(StockFont(u"MS Sans Serif", -11, false));
};

// Construction on first use avoids depending on static initialisation order across translation
// units, and C++ makes that first call thread-safe.
Stock& Objects() {
  static Stock stock;
  return stock;
}

}  // namespace

CGdiObject* StockObject(int index) {
  Stock& s = Objects();
  switch (index) {
    case WHITE_BRUSH: return &s.white;
    case LTGRAY_BRUSH: return &s.lightGray;
    case GRAY_BRUSH: return &s.gray;
    case DKGRAY_BRUSH: return &s.darkGray;
    case BLACK_BRUSH: return &s.black;
    case NULL_BRUSH: return &s.null;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    // These three indices share one font, so different indices can compare equal by pointer.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case ANSI_VAR_FONT: return &s.system;
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return &s.fixed;
    case DEFAULT_GUI_FONT: return &s.gui;
    default: return nullptr;
  }
}

}  // namespace platform
