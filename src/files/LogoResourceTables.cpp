/*
 * Three stateless decisions for logo handling, none calling another: extension to number, format
 * code to kind, and font mode plus flag bits to a bold and synthetic pair.
 */
#include "files/LogoResourceTables.h"

#include "platform/text/StringCompare.h"

int LogoExtensionCode(std::u16string_view extension)
{
    if (platform::EqualsNoCase(extension, u"lgo"))
        return 0;
    if (platform::EqualsNoCase(extension, u"lgh"))
        return 2;
    if (platform::EqualsNoCase(extension, u"lgp"))
        return 3;
    return 5;
}

int LogoFormatKind(int formatCode)
{
    switch (formatCode) {
    case 1: case 2: return 1;
    case 3: case 4: case 7: return 2;
    case 8: case 9: return 3;
    case 10: return 4;
    case 11: return 5;
    default: return 0;
    }
}

LogoFontStyle ResolveLogoFontStyle(int fontMode, uint32_t flags)
{
    // Bold starts as the low bit of fontMode, so a mode outside 0-3 keeps that start: 5 gives
    // bold.
    LogoFontStyle style{(fontMode & 1) != 0, false};
    const auto has = [flags](uint32_t bit) { return (flags & bit) != 0; };
    switch (fontMode) {
    case 0:
        // Flag 2 wins over flag 1 here. With neither set the style is synthetic, and flag 8 takes
        // the bold away: flags 0 give {true, true}, flags 8 give {false, true}.
        if (has(2))
            break;
        if (has(1))
            style.bold = true;
        else
            style = {!has(8), true};
        break;
    case 1:
        if (has(1))
            break;
        if (has(2))
            style.bold = false;
        else
            style = {!has(8), true};
        break;
    case 2:
        if (has(8))
            break;
        // Flag 1 decides when either bit is set, so flags 3 give bold and flags 2 do not; with
        // neither, bold.
        style.bold = has(1) || has(2) ? has(1) : true;
        break;
    case 3:
        if (has(4))
            break;
        style.bold = has(1) || has(2) ? has(1) : false;
        break;
    default:
        break;
    }
    return style;
}
