/*
 * Keeps one shared table of system colours and rewrites it in place on each colour change, so
 * references handed out earlier show the new values.
 */
#include "colours/SystemColourTable.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/SystemColorScheme.h"

namespace {

constexpr uint32_t kSystemColourTableBlack = 0x000000;

void ReadSystemColourTable(SystemColourTable& table)
{
    table.face = GetSysColor(COLOR_3DFACE);
    table.shadow = GetSysColor(COLOR_3DSHADOW);
    table.darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    table.highlight = GetSysColor(COLOR_3DHILIGHT);
    table.light = GetSysColor(COLOR_3DLIGHT);
    table.black = kSystemColourTableBlack;
    const int depth = CDC().GetDeviceCaps(BITSPIXEL);
    // A depth that is not positive leaves the earlier value standing.
    if (depth > 0)
        table.bitsPerPixel = depth;
}

}  // namespace

const SystemColourTable& CurrentSystemColours()
{
    static SystemColourTable table;
    // Being static, this fills the table and registers the listener once only.
    static const int listener = [] {
        ReadSystemColourTable(table);
        return AddSystemColorListener([] { ReadSystemColourTable(table); });
    }();
    (void)listener;
    return table;
}
