#pragma once

// Names of a new custom template: the self-made name from its paper, page
// and bleed, the next free variant of a taken name, and the sheet an
// Instaset bar of the cutter feeds.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// "Letter", "Legal", "A3", ... for a size (either order) within 4 dots of
// the table's; nothing for any other size.
std::optional<CString> FindPaperNameForSize(int32_t width, int32_t height);

// "<paper>_<page>[_BL<bleed>]", e.g. Letter_3.5x2_BL.125; sizes without a
// paper name are written "%sx%s" in the unit.
CString BuildSelfNamingName(OrvexDoc_struct& doc, int32_t paperWidth, int32_t paperHeight, int32_t designWidth,
                            int32_t designHeight, int32_t bleed, uint32_t unit);

// Card_9 gives Card_10 and Card_ gives Card_1; nothing for any other name.
std::optional<CString> BumpNameSuffix(std::u16string_view name);

struct InstasetBarSheet {
    int32_t length = 0;  // internal units
    int paperCode = 0;
};
// The sheet fed through a bar of `feedWidth`; the metric rows only with the
// metric form unit.
InstasetBarSheet PaperForInstasetBar(int32_t feedWidth, bool longEdgeFeed, bool metricUnit);

// The left margin that puts the bar's columns 7 mm apart.
int32_t InstasetBarLeftMargin(int32_t feedWidth, int32_t cutSize, int32_t rightMargin, int32_t columns);
