// Which styles the installed faces of a font family lack.

#include "app/CMainFrame.h"
#include "core/FindFontFamilyStyles.h"
#include "platform/fonts/FontResolver.h"

void CMainFrame::CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, bool& noItalic,
                                 bool& noBold) const
{
    constexpr uint32_t kFamilyStyleRequest = 0x10;
    if ((styleFlags & kFamilyStyleRequest) == 0)
        return;
    FontFamilyStyles styles;
    if (!FindFontFamilyStyles(fontName, platform::SystemFontResolver().ListFiles(), styles))
        return;
    noItalic = !styles.italic;
    noBold = !styles.bold;
}
