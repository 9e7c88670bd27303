/*
 * Turns logo ink names into RGB values and maintains the workspace's list of logo inks.
 * LogoColorFromName tries the ink's catalogue definition first and the words of the name second.
 * The list in `m_FontTables.logoColors` is emptied and refilled by BuildLogoColorList, which
 * RebuildLogoColorList calls with the names kept from the conversion; CheckLogoColorList then
 * looks up what was stored. Without a workspace there is no list, and the list functions do
 * nothing or return 0.
 */
#include "fonts/LogoColorList.h"

#include <algorithm>
#include <optional>

#include "colours/ColourConversions.h"
#include "colours/InkCatalogs.h"
#include "fonts/FrameFontTables.h"
#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"
#include "colours/LogoInkNames.h"
#include "workspace/Workspace.h"

namespace {

// Lies above the 24 bits that a packed colour uses, so it cannot be mistaken for one.
constexpr uint32_t kLogoColorListNoInk = 0x80000000;
constexpr size_t kLogoColorCatalogueChars = 9;
constexpr size_t kLogoColorNameChars = 33;

// Red takes the high byte: 255, 128, 0 gives 0xFF8000.
uint32_t LogoColorRgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

// The colour of a definition by its first form, in the order logos read
// them; none for a definition that only a colour word can name.
std::optional<uint32_t> LogoColorOfDefinition(const InkLookup& lookup)
{
    const ink_definition& d = lookup.definition;
    if (lookup.flags & kInkGray) {
        // Gray counts ink rather than light, so it is inverted: 255 becomes black.
        const uint32_t grey = 255u - d.gray.Value255();
        return LogoColorRgb(grey, grey, grey);
    }
    if (lookup.flags & kInkPclRgb)
        return LogoColorRgb(d.pclrgb[0], d.pclrgb[1], d.pclrgb[2]);
    if (lookup.flags & kInkRgb)
        return LogoColorRgb(d.rgb[0].Value255(), d.rgb[1].Value255(), d.rgb[2].Value255());
    if (lookup.flags & kInkCmyk) {
        // Levels run from 0 to 64, and 32 becomes 127. Larger values are cut to 64 first, since
        // the result must fit a byte.
        const auto level = [](uint16_t v) { return static_cast<uint8_t>(std::min<int>(v, 64) * 255 / 64); };
        const RgbBytes rgb = CmykToRgbAdditive(level(d.cmyk[0]), level(d.cmyk[1]), level(d.cmyk[2]), level(d.cmyk[3]));
        return LogoColorRgb(rgb.red, rgb.green, rgb.blue);
    }
    if (lookup.flags & kInkYes) {
        // A full fourth component gives black whatever the others hold; below 64 it has no
        // influence. The other three are inverted, so 0 gives 255, 32 gives 128 and 64 gives 0.
        if (d.yes[3] >= 64)
            return 0;
        const auto channel = [](uint16_t v) { return 255u - std::min<uint32_t>(v, 64) * 255 / 64; };
        return LogoColorRgb(channel(d.yes[0]), channel(d.yes[1]), channel(d.yes[2]));
    }
    if (lookup.flags & kInkHrgb) {
        // Percentages, cut at 100: 50 gives 127. The values come from elements 1 to 3.
        const auto channel = [](uint16_t percent) { return std::min<uint32_t>(percent, 100) * 255 / 100; };
        return LogoColorRgb(channel(d.hrgb[1]), channel(d.hrgb[2]), channel(d.hrgb[3]));
    }
    return std::nullopt;
}

OrvexDoc_struct* LogoColorDocument(OrvexDoc_struct* doc)
{
    if (doc != nullptr)
        return doc;
    Workspace* frame = GetWorkspace();
    return frame != nullptr ? frame->m_CurrentDocument : nullptr;
}

CString LogoColorPart(const std::string& part, size_t limit)
{
    // The limit counts UTF-16 units and applies before trimming, so blanks that the cut leaves at
    // the end go too.
    CString text = platform::Utf8ToUtf16(part).substr(0, limit);
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

}  // namespace

uint32_t LogoColorFromName(OrvexDoc_struct* doc, std::string_view inkName)
{
    OrvexDoc_struct* target = LogoColorDocument(doc);
    if (target == nullptr)
        return 0;
    const InkNameParts parts = SplitInkName(*target, inkName);
    // A name with any part left empty by the split gives 0 at once, without a try at colour words.
    if (parts.catalogue.empty() || parts.palette.empty() || parts.ink.empty())
        return 0;
    const InkLookup lookup = LoadInkCatalog(*target, platform::Utf8ToUtf16(parts.catalogue),
                                            platform::Utf8ToUtf16(parts.palette), platform::Utf8ToUtf16(parts.ink),
                                            true);
    // Value and flags both 0 count as no definition. That case, and a definition without a form
    // handled above, fall through to the words of the whole name.
    if (lookup.value != 0 || lookup.flags != 0)
        if (const std::optional<uint32_t> colour = LogoColorOfDefinition(lookup))
            return *colour;
    return LogoColourFromWords(platform::Utf8ToUtf16(inkName));
}

void FreeLogoColorList()
{
    if (Workspace* frame = GetWorkspace())
        frame->m_FontTables.logoColors.clear();
}

void AddLogoColorEntry(OrvexDoc_struct& doc, std::string_view inkName)
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return;
    const InkNameParts parts = SplitInkName(doc, inkName);
    LogoColorEntry entry;
    entry.catalogue = LogoColorPart(parts.catalogue, kLogoColorCatalogueChars);
    entry.palette = LogoColorPart(parts.palette, kLogoColorNameChars);
    entry.ink = LogoColorPart(parts.ink, kLogoColorNameChars);
    frame->m_FontTables.logoColors.push_back(std::move(entry));
}

void BuildLogoColorList(OrvexDoc_struct& doc, const std::array<std::string, 2>& inkNames)
{
    // Emptying comes first, so two empty names leave an empty list rather than the previous logo's
    // inks.
    FreeLogoColorList();
    for (const std::string& name : inkNames)
        if (!name.empty())
            AddLogoColorEntry(doc, name);
}

void RebuildLogoColorList(OrvexDoc_struct& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return;
    const std::array<std::string, 2> names = frame->m_FontTables.conversion.logoInkNames;
    BuildLogoColorList(doc, names);
}

uint32_t CheckLogoColorList(OrvexDoc_struct& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame == nullptr)
        return 0;
    // Stops at the first ink without a colour and returns the marker itself. A result of 0 means
    // that no entry failed, which includes an empty list.
    for (const LogoColorEntry& entry : frame->m_FontTables.logoColors) {
        const uint32_t value = InkColorToRgb(doc, entry.catalogue, entry.palette, entry.ink);
        if (value == kLogoColorListNoInk)
            return value;
    }
    return 0;
}
