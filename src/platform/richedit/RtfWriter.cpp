/*
 * Turns a RichDocument into RTF bytes by appending to a single string. WriteRtf first gathers the
 * fonts' faces and colours into tables, because the header that lists them comes before the text
 * that refers to them by index. It then walks the paragraphs, writing each one's format and, where
 * the font index changes, a complete character format ahead of the text. Face names and body text
 * go through the same escaping.
 */
#include "platform/richedit/RtfWriter.h"

#include <algorithm>
#include <string>

#include "platform/text/CodePage.h"

namespace platform {

namespace {

// Finds the value by linear search or appends it, so equal values share one index and earlier
// indices stay valid. Once the header is written every lookup has to hit: an entry appended later
// would be missing from the table in the output.
template <typename T>
size_t RtfTableIndex(std::vector<T>& pool, const T& value)
{
    const auto it = std::find(pool.begin(), pool.end(), value);
    if (it != pool.end())
        return static_cast<size_t>(it - pool.begin());
    pool.push_back(value);
    return pool.size() - 1;
}

void Hex(std::string& out, uint8_t b)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

void Character(std::string& out, char16_t c)
{
    switch (c) {
    case u'\\': out += "\\\\"; return;
    case u'{': out += "\\{"; return;
    case u'}': out += "\\}"; return;
    case u'\t': out += "\\tab "; return;
    case u'\n': out += "\\line "; return;
    default: break;
    }
    if (c < 0x20) {
        Hex(out, static_cast<uint8_t>(c));
        return;
    }
    if (c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    const std::u16string_view one(&c, 1);
    const std::string ansi = Utf16ToAnsi(one);
    // Converting back must give the same character, which rejects a substitute byte such as '?'
    // for one the code page lacks.
    if (ansi.size() == 1 && AnsiToUtf16(ansi) == one) {
        Hex(out, static_cast<uint8_t>(ansi[0]));
        return;
    }
    out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
}

void Text(std::string& out, std::u16string_view text)
{
    for (const char16_t c : text)
        Character(out, c);
}

struct Tables {
    std::vector<std::u16string> faces;
    std::vector<uint32_t> colours;
};

Tables CollectTables(const RichDocument& d)
{
    Tables t;
    for (const RichFont& f : d.fonts) {
        RtfTableIndex(t.faces, f.face);
        RtfTableIndex(t.colours, f.rgb);
        // FontChange writes nothing for a white background, so it needs no entry.
        if (f.background != kRichWhite)
            RtfTableIndex(t.colours, f.background);
    }
    return t;
}

void Header(std::string& out, Tables& t)
{
    out += "{\\rtf1\\ansi\\ansicpg" + std::to_string(AnsiCodePage()) + "\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < t.faces.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        Text(out, t.faces[i]);
        out += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, which is why FontChange adds 1 to its
    // colour indices. Red sits in the low byte: 0x336699 gives red 153, green 102, blue 51.
    out += "}\n{\\colortbl;";
    for (const uint32_t c : t.colours)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\n";
}

void FontChange(std::string& out, const RichFont& f, Tables& t)
{
    out += "\\plain\\f" + std::to_string(RtfTableIndex(t.faces, f.face));
    // \fs counts half points of ten twips, rounded to the nearest: 165 twips give 17.
    out += "\\fs" + std::to_string((f.twips + 5) / 10);
    if (f.styles & kRichBold)
        out += "\\b";
    if (f.styles & kRichItalic)
        out += "\\i";
    if (f.styles & kRichDoubleUnderline)
        out += "\\uldb";
    else if (f.styles & kRichUnderline)
        out += "\\ul";
    if (f.styles & kRichRaised)
        out += "\\super";
    else if (f.styles & kRichLowered)
        out += "\\sub";
    out += "\\cf" + std::to_string(RtfTableIndex(t.colours, f.rgb) + 1);
    if (f.background != kRichWhite)
        out += "\\chcbpat" + std::to_string(RtfTableIndex(t.colours, f.background) + 1);
    // The space ends the last control word; without it a digit starting the text would extend its
    // number.
    out += ' ';
}

void ParagraphFormat(std::string& out, const RichParagraphFormat& f)
{
    // \pard restores the defaults, so left alignment and zero indents need no control word.
    out += "\\pard";
    switch (f.alignment) {
    case kRichCentre: out += "\\qc"; break;
    case kRichRight: out += "\\qr"; break;
    case kRichJustify: out += "\\qj"; break;
    default: break;
    }
    if (f.leftIndent != 0)
        out += "\\li" + std::to_string(f.leftIndent);
    if (f.rightIndent != 0)
        out += "\\ri" + std::to_string(f.rightIndent);
    if (f.firstIndent != 0)
        out += "\\fi" + std::to_string(f.firstIndent);
    for (size_t i = 0; i < f.tabs.size() && i < kRichMaxTabs; ++i)
        out += "\\tx" + std::to_string(f.tabs[i]);
    if (f.bullet != 0) {
        static constexpr char kHex[] = "0123456789abcdef";
        const uint8_t c = RtfBulletCharOfId(f.bullet);
        out += "{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        out += "}}";
    }
    // A space ends a control word; after a group's brace it would be text.
    if (out.back() != '}')
        out += ' ';
}

}  // namespace

std::vector<uint8_t> WriteRtf(const RichDocument& d)
{
    std::string out;
    Tables tables = CollectTables(d);
    Header(out, tables);
    // No font index equals -1, so the first character always gets its format. The value carries
    // over between paragraphs because \pard leaves character formatting alone.
    int current = -1;
    for (size_t i = 0; i < d.paragraphs.size(); ++i) {
        const RichParagraph& p = d.paragraphs[i];
        if (i > 0)
            out += "\\par\n";
        ParagraphFormat(out, p.format);
        for (const RichChar& ch : p.chars) {
            if (ch.font != current) {
                current = ch.font;
                FontChange(out, ch.font < d.fonts.size() ? d.fonts[ch.font] : d.fonts.front(), tables);
            }
            Character(out, ch.c);
        }
    }
    // Closes the group that Header opened.
    out += "}\n";
    return {out.begin(), out.end()};
}

}  // namespace platform
