#pragma once

// The ribbon's paper-size commands: the standard sizes by paper code, the
// metric sizes without a code, the product sizes (envelopes, cards,
// postcards), and the sizes the "More page sizes..." item is not marked for.

#include <cstdint>
#include <span>

#include "platform/ui/WinTypes.h"

struct StandardPaperCommand {
    UINT id;
    int code;
};
struct SizedPaperCommand {
    UINT id;
    int32_t width;   // internal units
    int32_t height;
    int32_t widthDots;   // 0: the item has no update handler
    int32_t heightDots;
};
struct PageDots {
    int32_t width;
    int32_t height;
};

std::span<const StandardPaperCommand> StandardPaperCommands();
std::span<const SizedPaperCommand> MetricPaperCommands();
// The eight envelopes first, the two without an update handler, then the
// business cards and the postcards.
std::span<const SizedPaperCommand> ProductPaperCommands();
std::span<const SizedPaperCommand> EnvelopePaperCommands();
std::span<const SizedPaperCommand> CardPaperCommands();

inline constexpr UINT ID_PAPERSIZE_CUSTOM = 33257;
inline constexpr UINT ID_BUSINESS_CARD_2X3_5 = 33269;

// w and h within 2 of a and b, or of b and a.
bool SizeMatchesEitherWay(int32_t w, int32_t h, int32_t a, int32_t b);
// A page (dots) that is none of the standard, card and envelope sizes.
bool IsCustomPageDots(PageDots page);
