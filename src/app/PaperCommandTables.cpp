/*
 * Keeps the fixed tables that tie paper-size command ids to paper codes or sizes, and decides
 * whether a page size counts as custom. The accessors hand out spans over static arrays, so
 * callers can keep them without owning anything. The custom check compares a page in dots with the
 * known sizes, then with the envelope and card groups, which are picked from the product table by
 * position.
 */
#include "app/PaperCommandTables.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<StandardPaperCommand, 13> kStandardPaperCommands{{
    {33098, 0}, {33100, 1}, {33102, 6}, {33324, 7}, {33323, 8}, {33101, 19}, {33104, 9},
    {33103, 20}, {33325, 18}, {33106, 2}, {33108, 3}, {33110, 4}, {33112, 5},
}};

constexpr std::array<SizedPaperCommand, 3> kMetricPaperCommands{{
    {33868, 1748032, 2480315, 0, 0},
    {33869, 1240157, 1748032, 0, 0},
    {33870, 1476378, 2078740, 0, 0},
}};

// The dots are the internal size divided by 1000 and rounded, so 1003937 becomes 1004. Some rows
// give them in the opposite order to the width and height, which the either-way comparison allows
// for.
constexpr std::array<SizedPaperCommand, 22> kProductPaperCommands{{
    // Envelopes.
    {33281, 1800000, 1050000, 1800, 1050},
    {33282, 1950000, 1088000, 1950, 1088},
    {33283, 2250000, 1163000, 2250, 1163},
    {33284, 2588000, 1088000, 2588, 1088},
    {33277, 2663000, 1163000, 1163, 2663},
    {33278, 2850000, 1238000, 1238, 2850},
    {33279, 3113000, 1350000, 1350, 3113},
    {33362, 3300000, 1425000, 1425, 3300},
    {33502, 3450000, 1500000, 0, 0},
    {33503, 3600000, 1800000, 0, 0},
    // Business cards.
    {33269, 1050000, 600000, 600, 1050},
    {33916, 1003937, 649606, 650, 1004},
    {33917, 1003937, 590551, 591, 1004},
    {33918, 1062992, 649606, 650, 1063},
    {33919, 1062992, 590551, 591, 1063},
    // Postcards.
    {33270, 1650000, 1275000, 1275, 1650},
    {33271, 1800000, 1200000, 1200, 1800},
    {33272, 1800000, 1275000, 1275, 1800},
    {33273, 2100000, 1500000, 1500, 2100},
    {33274, 2550000, 1650000, 1650, 2550},
    {33275, 2550000, 1800000, 1800, 2550},
    {33276, 2700000, 1800000, 1800, 2700},
}};

// The standard and metric sizes of the custom check, in dots.
constexpr std::array<PageDots, 16> kKnownPaperDots{{
    {3300, 2550}, {4200, 2550}, {3600, 2700}, {5100, 3300}, {5100, 4200}, {5100, 5100}, {5400, 3600}, {5700, 3900},
    {7200, 5400}, {4961, 3508}, {3508, 2480}, {2480, 1748}, {1748, 1240}, {4299, 3035}, {3035, 2150}, {2079, 1476},
}};

constexpr int32_t kPaperDotTolerance = 2;

}  // namespace

std::span<const StandardPaperCommand> StandardPaperCommands() { return kStandardPaperCommands; }
std::span<const SizedPaperCommand> MetricPaperCommands() { return kMetricPaperCommands; }
std::span<const SizedPaperCommand> ProductPaperCommands() { return kProductPaperCommands; }
// Depends on the row order: the two envelopes after the first eight have zero dots and must stay
// out of the size comparison.
std::span<const SizedPaperCommand> EnvelopePaperCommands() { return std::span(kProductPaperCommands).first(8); }

// Picks rows by index, so inserting or moving a product row means changing these numbers. Rows 11
// to 14, the other business cards, are left out, and a 1004 by 650 page therefore counts as
// custom. The array is static because the returned span points into it.
std::span<const SizedPaperCommand> CardPaperCommands()
{
    // The business card 2"x3.5" and the seven postcards.
    static const std::array<SizedPaperCommand, 8> cards{
        kProductPaperCommands[10], kProductPaperCommands[15], kProductPaperCommands[16], kProductPaperCommands[17],
        kProductPaperCommands[18], kProductPaperCommands[19], kProductPaperCommands[20], kProductPaperCommands[21],
    };
    return cards;
}

bool SizeMatchesEitherWay(int32_t w, int32_t h, int32_t a, int32_t b)
{
    const auto near = [](int32_t x, int32_t y) { return std::abs(x - y) <= kPaperDotTolerance; };
    // Both sides must match in the same orientation: 2551 by 3299 matches 3300 by 2550 through the
    // second pair.
    return (near(w, a) && near(h, b)) || (near(w, b) && near(h, a));
}

bool IsCustomPageDots(PageDots page)
{
    for (const PageDots known : kKnownPaperDots) {
        if (SizeMatchesEitherWay(page.width, page.height, known.width, known.height))
            return false;
    }
    for (const auto group : {EnvelopePaperCommands(), CardPaperCommands()}) {
        for (const SizedPaperCommand& size : group) {
            if (SizeMatchesEitherWay(page.width, page.height, size.widthDots, size.heightDots))
                return false;
        }
    }
    return true;
}
