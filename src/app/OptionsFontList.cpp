/*
 * Filters the installed font families down to the names that the font lists of the Options pages
 * show.
 */
#include "app/OptionsFontList.h"

#include <algorithm>

#include "fonts/FontCatalog.h"
#include "platform/fonts/InstalledFonts.h"

CStringArray OptionsFontNames(const platform::FontResolver& resolver, bool noTrueType, bool fixedPitchOnly)
{
    CStringArray names;
    for (const platform::InstalledFontFamily& family : platform::ListInstalledFamilies(resolver)) {
        const bool trueType = (family.fontType & platform::kTrueTypeFontType) != 0;
        const bool device = (family.fontType & platform::kDeviceFontType) != 0;
        // A family flagged both TrueType and device counts as TrueType, so `noTrueType` drops it
        // too.
        if (!((trueType && !noTrueType) || (device && !trueType)))
            continue;
        if ((fixedPitchOnly && !family.fixedPitch) || IsSIPrinterFont(family.face))
            continue;
        if (std::find(names.begin(), names.end(), family.face) == names.end())
            names.push_back(family.face);
    }
    return names;
}
