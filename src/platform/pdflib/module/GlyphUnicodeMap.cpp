/*
 * Builds the text of a PDF ToUnicode map. The overload for a font walks the face's character map
 * with FreeType, turns it round from character to glyph into glyph to character, and passes the
 * result to the other overload, which writes it out in hexadecimal blocks.
 */
#include "platform/pdflib/module/GlyphUnicodeMap.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace pdfmodule {

namespace {
// Writes the highest digit first and pads with zeros: 0x41 in 4 digits gives 0041.
void AppendUnicodeHex(std::string& out, unsigned value, int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 0xF]);
}

// Surrogate code points are not characters by themselves, so they are refused along with 0 and
// values past the end of Unicode.
bool IsCharacter(FT_ULong c) { return c != 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf16(std::string& out, char32_t c)
{
    if (c < 0x10000) {
        AppendUnicodeHex(out, c, 4);
        return;
    }
    // U+1F600 leaves an offset of 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    const char32_t offset = c - 0x10000;
    AppendUnicodeHex(out, 0xD800 + (offset >> 10), 4);
    AppendUnicodeHex(out, 0xDC00 + (offset & 0x3FF), 4);
}
}  // namespace

std::string GlyphUnicodeMap(fz_context* ctx, fz_font* font)
{
    auto* face = static_cast<FT_Face>(fz_font_ft_face(ctx, font));
    if (face == nullptr || face->charmap == nullptr)
        return {};
    // Each library instance has a context of its own, made without locks.
    std::map<unsigned, std::u32string> characters;
    // FreeType sets the glyph to 0 once the map is exhausted, which ends the loop below.
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        if (IsCharacter(c))
            characters.emplace(glyph, std::u32string(1, static_cast<char32_t>(c)));  // the first character keeps the glyph
    return characters.empty() ? std::string() : GlyphUnicodeMap(characters);
}

std::string GlyphUnicodeMap(const std::map<unsigned, std::u32string>& characters)
{
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries to a block.
    auto it = characters.begin();
    while (it != characters.end()) {
        // Entries are gathered first because their number must stand before beginbfchar; glyphs
        // that are skipped do not count towards it.
        std::string entries;
        int count = 0;
        for (; it != characters.end() && count < 100; ++it) {
            if (it->first > 0xFFFF || it->second.empty() ||
                !std::all_of(it->second.begin(), it->second.end(), [](char32_t c) { return IsCharacter(c); }))
                continue;
            ++count;
            entries.push_back('<');
            AppendUnicodeHex(entries, it->first, 4);
            entries += "> <";
            for (const char32_t c : it->second)
                AppendUtf16(entries, c);
            entries += ">\n";
        }
        // When all the glyphs left were skipped, no empty block is written.
        if (count > 0)
            map += std::to_string(count) + " beginbfchar\n" + entries + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

}  // namespace pdfmodule
