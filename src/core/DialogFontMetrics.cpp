/*
 * Measures the dialog font on a device context and returns 0 if a step fails.
 */
#include "core/DialogFontMetrics.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/LogFont.h"

namespace {

constexpr int kDialogFontPoints = 8;
constexpr int kPointsPerInch = 72;

}  // namespace

int AverageCharWidthOfDialogFont(const CWnd* window)
{
    // The screen's context, which the dialog windows share.
    (void)window;
    CDC dc;
    LOGFONTW logFont{};
    // A negative height asks GDI for character height, not cell height. At 96 dpi it is -(96 * 8 /
    // 72) = -10, the fraction being dropped.
    logFont.lfHeight = -(dc.GetDeviceCaps(LOGPIXELSY) * kDialogFontPoints / kPointsPerInch);
    logFont.lfWeight = FW_NORMAL;
    const CString face = u"MS Sans Serif";
    std::copy(face.begin(), face.end(), logFont.lfFaceName);
    CFont font;
    if (!font.CreateFontIndirect(&logFont))
        return 0;
    CFont* previous = dc.SelectObject(&font);
    TEXTMETRICW metrics{};
    const bool measured = dc.GetTextMetrics(&metrics);
    // The font must be deselected before its destructor runs.
    dc.SelectObject(previous);
    return measured ? metrics.tmAveCharWidth : 0;
}
