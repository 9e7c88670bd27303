#include "platform/gdi/SystemColors.h"

#include <array>

namespace {

struct SchemeColour {
  int index;
  COLORREF colour;
};

// The classic light scheme.
constexpr std::array kScheme{
    SchemeColour{COLOR_WINDOW, RGB(255, 255, 255)},     SchemeColour{COLOR_WINDOWFRAME, RGB(0, 0, 0)},
    SchemeColour{COLOR_WINDOWTEXT, RGB(0, 0, 0)},       SchemeColour{COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    SchemeColour{COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, SchemeColour{COLOR_BTNFACE, RGB(192, 192, 192)},
    SchemeColour{COLOR_BTNSHADOW, RGB(128, 128, 128)},  SchemeColour{COLOR_GRAYTEXT, RGB(109, 109, 109)},
    SchemeColour{COLOR_BTNTEXT, RGB(0, 0, 0)},          SchemeColour{COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    SchemeColour{COLOR_3DDKSHADOW, RGB(64, 64, 64)},    SchemeColour{COLOR_3DLIGHT, RGB(227, 227, 227)},
};

}  // namespace

COLORREF GetSysColor(int index) {
  for (const SchemeColour& entry : kScheme) {
    if (entry.index == index) return entry.colour;
  }
  return RGB(0, 0, 0);
}
