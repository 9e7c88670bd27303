/*
 * Splits dotted ink names, looks the inks up in the document's catalogues, finds a colour in plain
 * words and reverses text runs. ResolveInkName and SplitInkName both rely on SplitDottedName,
 * whose period count tells them which part is the ink. Resolving changes the document, because the
 * named catalogue and palette are registered before the current indices are read. The colour-word
 * lookup and the run reversal work on their text alone.
 */
#include "colours/LogoInkNames.h"

#include <algorithm>

#include "colours/InkCatalogs.h"
#include "model/NumberedMessages.h"
#include "model/InkNames.h"
#include "model/OrvexDoc_struct.h"
#include "model/ResourceSetState.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kInkPartBytes = 74;
// What InkValueByName gives for an ink no catalogue defines.
constexpr uint32_t kLogoInkNamesUndefined = 0x80000000;

// Only the blank character counts here, so tabs stay. "  dark   red " gives "dark red", and a part
// of blanks alone gives an empty string.
std::string TrimmedAndSqueezed(std::string_view part)
{
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = part.find_last_not_of(' ');
    return SqueezeBlanks(part.substr(first, last - first + 1));
}

// Needs at to be inside the text. A "[" as the last character is no tag, nor is one before a
// letter, so "[x" is ordinary text.
bool StartsLogoTag(std::string_view text, size_t at)
{
    if (text[at] != '[' || at + 1 >= text.size())
        return false;
    const char next = text[at + 1];
    return next == ',' || next == ']' || (next >= '0' && next <= '9');
}

struct ColourWord {
    std::u16string_view word;
    uint32_t rgb;
};
// The order matters: the first word contained in the name wins, so "BLUE GREEN" gives green.
constexpr ColourWord kLogoColourWords[] = {
    {u"YELLOW", 0xFFFF00}, {u"CYAN", 0x00FFFF}, {u"MAGENTA", 0xFF00FF}, {u"GREEN", 0x00FF00}, {u"BLUE", 0x0000FF},
    {u"RED", 0xFF0000},    {u"GRAY", 0x7F7F7F}, {u"BLACK", 0x000000},   {u"WHITE", 0xFFFFFF},
};

}  // namespace

std::string SqueezeBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out.push_back(c);
    return out;
}

int SplitDottedName(OrvexDoc_struct& doc, std::string_view name, DottedNameParts& parts)
{
    // Parts left over from an earlier call must not show through when this name has fewer periods.
    for (std::string& part : parts)
        part.clear();
    const CString shown = platform::Utf8ToUtf16(name);
    int periods = 0;
    std::string current;
    for (const char c : name) {
        if (c == '.') {
            // A third period ends the split. "a.b.c.d" keeps "c" as the last part and drops "d".
            if (periods == 2) {
                ReportError(doc, 7004, shown);
                parts[2] = TrimmedAndSqueezed(current);
                return 3;
            }
            parts[static_cast<size_t>(periods++)] = TrimmedAndSqueezed(current);
            current.clear();
            continue;
        }
        // The test comes before the push, so a part of exactly 74 bytes passes. Blanks count too,
        // since trimming happens only once a part is complete. The cut part is stored as it stands
        // and the rest of the name is not read.
        if (current.size() >= kInkPartBytes) {
            ReportError(doc, 7005, shown);
            parts[static_cast<size_t>(periods)] = current;
            return periods;
        }
        current.push_back(c);
    }
    parts[static_cast<size_t>(periods)] = TrimmedAndSqueezed(current);
    return periods;
}

InkNameParts SplitInkName(OrvexDoc_struct& doc, std::string_view name)
{
    DottedNameParts parts;
    const int periods = SplitDottedName(doc, name, parts);
    if (periods == 0)
        return {{}, {}, parts[0]};
    if (periods == 1)
        return {{}, parts[0], parts[1]};
    // Both 2 and 3 periods arrive here, with all three parts filled in.
    return {parts[0], parts[1], parts[2]};
}

InkReference ResolveInkName(OrvexDoc_struct& doc, std::string_view name)
{
    DottedNameParts parts;
    const int periods = SplitDottedName(doc, name, parts);
    InkReference ref;
    ref.inkGiven = true;
    // The count can be 3 while the array ends at index 2, hence the limit.
    const std::string& ink = parts[static_cast<size_t>(std::min(periods, 2))];
    ref.inkText = ink;
    if (periods >= 2) {
        // Catalogue first, then palette, and both before the current indices are read below. The
        // cut at 33 is repeated for the lookup, so that both use the same name.
        RegisterInkCatalogueName(doc, platform::Utf8ToUtf16(parts[0]).substr(0, 33));
        ref.catalogueGiven = true;
        ref.inkText = parts[0] + "." + parts[1] + "." + ink;
    }
    if (periods >= 1) {
        RegisterPaletteName(doc, platform::Utf8ToUtf16(parts[periods >= 2 ? 1 : 0]).substr(0, 33));
        ref.paletteGiven = true;
        if (periods == 1)
            ref.inkText = parts[0] + "." + ink;
    }
    // A negative index would wrap to a large number in the unsigned field, so it becomes 0.
    ref.catalogue = static_cast<uint16_t>(std::max<int>(0, doc.ColourSettings.currentCatalog));
    ref.palette = static_cast<uint16_t>(std::max<int>(0, doc.ColourSettings.currentPalette));
    // Unnamed parts are the current catalogue and palette (the set's, else the document's).
    const CString catalogue = periods >= 2 ? platform::Utf8ToUtf16(parts[0]).substr(0, 33) : CString();
    const CString palette = periods >= 1 ? platform::Utf8ToUtf16(parts[periods >= 2 ? 1 : 0]).substr(0, 33) : CString();
    if (const uint32_t value = InkValueByName(doc, catalogue, palette, platform::Utf8ToUtf16(ink));
        value != kLogoInkNamesUndefined) {
        ref.colour = value;
        return ref;
    }
    constexpr uint32_t kHighlightPrinter = 1u << 1;
    // After either report the colour stays empty, while the indices and the given flags are
    // already filled in.
    if (!(doc.ResourceNames.set.settings->printerOptions & kHighlightPrinter))
        ReportError(doc, 7025);
    else
        ReportError(doc, 7006, platform::Utf8ToUtf16(ref.inkText));
    return ref;
}

uint32_t LogoColourFromWords(std::u16string_view name)
{
    // Only the first 32 characters are searched. A word counts anywhere in the name, so "Dark
    // Green" gives 0x00FF00.
    const CString upper = platform::ToUpper(platform::AnsiToUtf16(platform::Utf16ToAnsi(name.substr(0, 32))));
    for (const ColourWord& w : kLogoColourWords)
        if (upper.find(w.word) != CString::npos)
            return w.rgb;
    return 0;
}

std::string ReverseLogoTextRuns(std::string_view text)
{
    // Tags are looked for in the untouched input and only the copy is changed, so a reversal
    // cannot create or break a tag. "AB[12]CD" becomes "BA[12]DC".
    std::string out(text);
    size_t at = 0;
    while (at < text.size()) {
        if (StartsLogoTag(text, at)) {
            const size_t close = text.find(']', at);
            // A tag without its "]" reaches to the end, and everything after it keeps its order.
            at = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        const auto code = static_cast<unsigned char>(text[at]);
        if (code < 3 || code >= 128) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 3
               && static_cast<unsigned char>(text[end]) < 128 && !StartsLogoTag(text, end))
            ++end;
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return out;
}
