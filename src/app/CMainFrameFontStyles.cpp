// Which styles the installed faces of a font family lack.

#include "app/CMainFrame.h"
#include "core/FindFontFamilyStyles.h"

void CMainFrame::CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, bool& noItalic,
                                 bool& noBold) const
{
    ::CheckFontStyles(fontName, styleFlags, noItalic, noBold);
}
