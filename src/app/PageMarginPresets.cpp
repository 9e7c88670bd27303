/*
 * Converts page margins between the preset list, the document's page setup and internal units, and
 * finds which preset a document matches. Reads go through DocumentMargins, which turns the
 * record's four values and its unit flag into a PageMargins; the comparisons work on that form,
 * and StorePageMargins writes it back. One flag gives the unit of all four values, so they change
 * unit together.
 */
#include "app/PageMarginPresets.h"

#include <array>
#include <cstdint>

#include "model/OrvexDoc_struct.h"
#include "units/Length.h"

namespace {

// Each row runs left, top, right, bottom. The last one stays in whole dots because 600 dots would
// be 60000 hundredths, too much for the record's signed 16-bit values.
constexpr std::array<PageMargins, 5> kPageMarginPresets{{
    {0, 0, 0, 0, false},
    {30000, 30000, 30000, 30000, true},
    {15000, 15000, 15000, 15000, true},
    {22500, 30000, 22500, 30000, true},
    {600, 300, 600, 300, false},
}};

PageMargins InHundredths(const PageMargins& m)
{
    if (m.hundredths)
        return m;
    return {m.left * 100, m.top * 100, m.right * 100, m.bottom * 100, true};
}

// The presets measured in hundredths compare in the document's own unit.
bool SameMargins(const PageMargins& stored, const PageMargins& preset, int index)
{
    // Zero is the same in either unit, so the flag is not looked at.
    if (index == 0)
        return stored.left == 0 && stored.top == 0 && stored.right == 0 && stored.bottom == 0;
    if (index == 4)
        return stored.left == preset.left && stored.top == preset.top && stored.right == preset.right &&
               stored.bottom == preset.bottom;
    const PageMargins a = InHundredths(stored);
    return a.left == preset.left && a.top == preset.top && a.right == preset.right && a.bottom == preset.bottom;
}

}  // namespace

std::optional<PageMargins> MarginPreset(int index)
{
    if (index < 0 || index >= static_cast<int>(kPageMarginPresets.size()))
        return std::nullopt;
    return kPageMarginPresets[static_cast<size_t>(index)];
}

PageMargins DocumentMargins(const OrvexDoc_struct& doc)
{
    const auto& m = doc.PageSetup.margins;  // top, left, bottom, right
    return {m[1], m[0], m[3], m[2], (doc.PageSetup.options & MultiUpSettings_record::kMarginHundredths) != 0};
}

int CheckedMarginPreset(const OrvexDoc_struct& doc)
{
    const PageMargins stored = DocumentMargins(doc);
    for (int index = 0; index < static_cast<int>(kPageMarginPresets.size()); ++index)
        if (SameMargins(stored, kPageMarginPresets[static_cast<size_t>(index)], index))
            return index;
    return 5;
}

bool HasPageMargins(const OrvexDoc_struct& doc, const PageMargins& margins)
{
    const PageMargins stored = DocumentMargins(doc);
    // The flag takes part in the equality, so whole-dot margins match only a record also kept in
    // whole dots, while a record of 300 dots does match 30000 hundredths.
    return margins.hundredths ? InHundredths(stored) == margins : stored == margins;
}

bool SetPageMargins(OrvexDoc_struct& doc, const PageMargins& margins)
{
    if (HasPageMargins(doc, margins))
        return false;
    StorePageMargins(doc, margins);
    return true;
}

// The values must already fit 16 bits, as the casts do not check them. The other option bits are
// kept.
void StorePageMargins(OrvexDoc_struct& doc, const PageMargins& margins)
{
    auto& m = doc.PageSetup.margins;
    m[0] = static_cast<int16_t>(margins.top);
    m[1] = static_cast<int16_t>(margins.left);
    m[2] = static_cast<int16_t>(margins.bottom);
    m[3] = static_cast<int16_t>(margins.right);
    doc.PageSetup.options = static_cast<uint16_t>(
        margins.hundredths ? doc.PageSetup.options | MultiUpSettings_record::kMarginHundredths
                           : doc.PageSetup.options & ~MultiUpSettings_record::kMarginHundredths);
}

PageMargins MarginsFromInternal(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    bool whole = true;
    // What is below a hundredth of a dot is dropped first: 300005 gives 30000 and counts as whole,
    // 300250 gives 30025 and does not.
    for (const int32_t value : {left, top, right, bottom})
        if ((value / 10) % 100 != 0)
            whole = false;
    // The record keeps signed 16-bit values: hundredths past 32767 would turn
    // negative, so such margins are rounded to whole dots instead.
    bool fits = true;
    for (const int32_t value : {left, top, right, bottom})
        if (value / 10 > INT16_MAX || value / 10 < INT16_MIN)
            fits = false;
    // One value out of range moves all four to dots: 400250 would be 40025 hundredths, so it
    // becomes 400 dots. Margins that are all whole do not come here: 600000 is 600 dots.
    if (!whole && !fits) {
        const auto dots = [](int32_t value) { return Length::FromMilliDots(value).Dots(); };
        return {dots(left), dots(top), dots(right), dots(bottom), false};
    }
    if (whole)
        return {Length::FromMilliDots(left).WholeDots(), Length::FromMilliDots(top).WholeDots(),
                Length::FromMilliDots(right).WholeDots(), Length::FromMilliDots(bottom).WholeDots(), false};
    return {left / 10, top / 10, right / 10, bottom / 10, true};
}
