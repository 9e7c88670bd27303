/*
 * Finds out which styles a font family offers by reading the style names of its faces.
 * FindFontFamilyStyles gathers them over the whole table, and CheckFontStyles turns what is
 * missing into the two flags. The overload without a table fetches the installed files and passes
 * them on.
 */
#include "core/FindFontFamilyStyles.h"

#include <array>

#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"

namespace {

// Searches for the word anywhere in the style. Only the style is lowered, and only its ASCII
// letters, so `word` must be given in lower case.
bool FontStyleHas(std::string_view style, std::string_view word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (word.size() > style.size())
        return false;
    for (size_t at = 0; at + word.size() <= style.size(); ++at) {
        size_t i = 0;
        while (i < word.size() && lower(style[at + i]) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

bool FontStyleIsBold(std::string_view style)
{
    // "Semibold" and "Demibold" count as bold, as the heavier weights do.
    constexpr std::array<std::string_view, 4> kHeavy{"bold", "black", "heavy", "extrabold"};
    for (std::string_view word : kHeavy)
        if (FontStyleHas(style, word))
            return true;
    return false;
}

}  // namespace

bool FindFontFamilyStyles(std::u16string_view name, const std::vector<platform::FontFile>& table,
                          FontFamilyStyles& styles)
{
    bool found = false;
    // Styles are collected here and copied out only after a match, which keeps the caller's value
    // intact for an unknown family.
    FontFamilyStyles seen;
    for (const platform::FontFile& entry : table) {
        if (platform::CompareNoCase(platform::Utf8ToUtf16(entry.family), name) != 0)
            continue;
        found = true;
        // Each style is judged by itself: a single "Bold Italic" face sets both, even if the
        // family has no plain italic.
        seen.italic = seen.italic || FontStyleHas(entry.style, "italic") || FontStyleHas(entry.style, "oblique");
        seen.bold = seen.bold || FontStyleIsBold(entry.style);
    }
    if (found)
        styles = seen;
    return found;
}

void CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, const std::vector<platform::FontFile>& table,
                     bool& noItalic, bool& noBold)
{
    if ((styleFlags & kFamilyStyleRequest) == 0)
        return;
    FontFamilyStyles styles;
    // An unknown family says nothing about missing styles, so the flags keep their values.
    if (!FindFontFamilyStyles(fontName, table, styles))
        return;
    noItalic = !styles.italic;
    noBold = !styles.bold;
}

void CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, bool& noItalic, bool& noBold)
{
    // The flag is tested here as well to spare the listing of all font files when nothing is
    // asked.
    if ((styleFlags & kFamilyStyleRequest) != 0)
        CheckFontStyles(fontName, styleFlags, platform::SystemFontResolver().ListFiles(), noItalic, noBold);
}
