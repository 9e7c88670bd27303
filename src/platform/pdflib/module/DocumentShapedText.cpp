// Text of scripts set right to left or shaped: drawn as the glyphs HarfBuzz
// gives, in visual order, each at its shaped place.
#include <algorithm>
#include <unordered_map>

#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
void DocumentShapedHex(std::string& out, unsigned value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHex[(value >> shift) & 0xF]);
}

// The characters a glyph is extracted as: those of its cluster when it is
// the cluster's only glyph (a letter in one of its joining forms, a
// ligature), unless it is the mirror of the cluster's one character (a
// bracket of right-to-left text); none for the glyphs of a letter drawn in
// parts or with its vowel sign moved before it. Readers take glyphs as they
// stand on the line and turn right-to-left text round into reading order,
// the characters of a right-to-left ligature with it: those go out as they
// stand, last first.
std::u32string DocumentShapedCharacters(const platform::TextShaper& shaper, const platform::ShapedGlyph& glyph,
                                        std::u32string_view text, size_t glyphsOfCluster)
{
    std::u32string characters(text.substr(glyph.first, glyph.end - glyph.first));
    if (glyph.rightToLeft)
        std::reverse(characters.begin(), characters.end());
    if (glyphsOfCluster != 1)
        return {};
    if (characters.size() == 1 && shaper.NominalGlyph(characters[0]) != glyph.glyph &&
        shaper.NominalGlyph(platform::MirroredCharacter(characters[0])) == glyph.glyph)
        return {};
    return characters;
}

void DocumentShapedActualText(std::string& out, std::u32string_view text)
{
    out = "/Span<</ActualText<FEFF";
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            DocumentShapedHex(out, 0xD800 + ((c - 0x10000) >> 10));
            DocumentShapedHex(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            DocumentShapedHex(out, static_cast<unsigned>(c));
        }
    }
    out += ">>>";
}
}  // namespace

void EmbeddedFace::NoteShaped(unsigned glyph, std::u32string_view characters, double advance)
{
    const char32_t first = characters.empty() ? 0 : characters[0];
    const bool known = glyph < noted.size() && noted[glyph];
    if (!known)
        NoteNew(glyph, first, advance);
    Drawn& drawnAs = drawn[glyph];
    if ((!known || drawnAs.character == 0) && first != 0) {
        drawnAs.character = first;
        drawnAs.more = characters.substr(1);
    }
}

bool EmbeddedFace::StandsFor(unsigned glyph, std::u32string_view characters) const
{
    const auto found = drawn.find(glyph);
    return found != drawn.end() && !characters.empty() && found->second.character == characters[0] &&
           found->second.more == characters.substr(1);
}

bool Document::ShapesText(const FontEntry& font, std::u32string_view text) const
{
    return font.cid && font.shaper != nullptr && platform::NeedsShaping(text);
}

double Document::ShapeText(const FontEntry& font, std::u32string_view text)
{
    textScratch_.shaped = font.shaper->Shape(text);
    double units = 0;
    for (const platform::ShapedGlyph& glyph : textScratch_.shaped)
        units += glyph.advance;
    return units / font.shaper->UnitsPerEm();
}

void Document::WriteShapedGlyphs(ContentStream& stream, FontEntry& font, std::u32string_view text)
{
    const platform::TextShaper& shaper = *font.shaper;
    const std::vector<platform::ShapedGlyph>& glyphs = textScratch_.shaped;
    const double perEm = shaper.UnitsPerEm();
    EmbeddedFace* noted = font.embedded.get();

    // Each glyph goes out at its own advance: the array's numbers take back
    // what the font's width of the glyph would move, in thousandths of an
    // em; a mark raised or lowered goes out in its own array under a rise.
    std::string& operand = textScratch_.operand;
    operand.clear();
    double pending = 0;  // the move before the next glyph, thousandths of an em
    int rise = 0;        // font units
    bool open = false;
    auto close = [&] {
        if (open)
            stream.Raw(operand).Op("] TJ");
        operand.clear();
        open = false;
    };
    auto write = [&](const platform::ShapedGlyph& glyph) {
        if (glyph.yOffset != rise) {
            close();
            rise = glyph.yOffset;
            stream.Num(rise / perEm * state_.textSize).Op("Ts");
        }
        if (!open) {
            operand = "[";
            open = true;
        }
        pending += glyph.xOffset * 1000.0 / perEm;
        if (pending != 0) {
            operand += ' ';
            AppendNumber(operand, -pending, 3);
            operand += ' ';
        }
        const int nominal = shaper.Advance(glyph.glyph);
        const char code[2] = {static_cast<char>(glyph.glyph >> 8), static_cast<char>(glyph.glyph)};
        AppendLiteral(operand, std::string_view(code, 2));
        pending = (glyph.advance - glyph.xOffset - nominal) * 1000.0 / perEm;
    };

    // A cluster whose glyphs do not each stand for its one character, as the
    // font's map reads them, carries its characters as its actual text.
    for (size_t at = 0; at < glyphs.size();) {
        size_t end = at + 1;
        while (end < glyphs.size() && glyphs[end].first == glyphs[at].first)
            ++end;
        const platform::ShapedGlyph& first = glyphs[at];
        const std::u32string characters = DocumentShapedCharacters(shaper, first, text, end - at);
        for (size_t i = at; i < end; ++i)
            if (noted != nullptr)
                noted->NoteShaped(glyphs[i].glyph, characters, shaper.Advance(glyphs[i].glyph) / perEm);
        // Without a subset the map is the face's own: a glyph of no character there needs the actual text too.
        const bool mapped =
            !characters.empty() && (noted != nullptr ? noted->StandsFor(first.glyph, characters)
                                                     : characters.size() == 1 &&
                                                           shaper.NominalGlyph(characters[0]) == first.glyph);
        if (mapped) {
            write(first);
        } else {
            close();
            std::u32string actual(text.substr(first.first, first.end - first.first));
            if (first.rightToLeft)
                std::reverse(actual.begin(), actual.end());
            DocumentShapedActualText(operand, actual);
            stream.Raw(operand).Op("BDC");
            operand.clear();
            for (size_t i = at; i < end; ++i)
                write(glyphs[i]);
            close();
            stream.Op("EMC");
        }
        at = end;
    }
    close();
    if (rise != 0)
        stream.Num(0).Op("Ts");
}

}  // namespace pdfmodule
