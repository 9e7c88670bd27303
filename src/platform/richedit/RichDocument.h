#pragma once

// The rich-text control's document model: paragraphs of characters, each
// character carrying the id of a font (face, size, styles, colours), and each
// paragraph its alignment, indents, bullet and tab stops.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Style bits of a font.
inline constexpr uint32_t kRichUnderline = 0x1;
inline constexpr uint32_t kRichBold = 0x2;
inline constexpr uint32_t kRichItalic = 0x4;
inline constexpr uint32_t kRichRaised = 0x10;
inline constexpr uint32_t kRichLowered = 0x20;
inline constexpr uint32_t kRichPicture = 0x80;
inline constexpr uint32_t kRichDoubleUnderline = 0x100;

// Paragraph alignment codes.
inline constexpr int kRichLeft = 0x400;
inline constexpr int kRichCentre = 1;
inline constexpr int kRichRight = 2;
inline constexpr int kRichJustify = 0x800;

// A paragraph holds at most this many tab stops.
inline constexpr size_t kRichMaxTabs = 20;

inline constexpr uint32_t kRichWhite = 0xFFFFFF;

// Bullets in RTF: the character before the paragraph names the bullet id
// (1 to 7); an unknown character is the plain bullet.
inline constexpr uint8_t kRichBulletChars[] = {0xB7, 'o', 0xA7, 'q', 'v', 0xD8, 0xFC};
constexpr uint8_t RtfBulletCharOfId(int id) { return id >= 1 && id <= 7 ? kRichBulletChars[id - 1] : 0xB7; }
constexpr int RtfBulletIdOfChar(uint8_t c)
{
    for (int id = 1; id <= 7; ++id)
        if (kRichBulletChars[id - 1] == c)
            return id;
    return 1;
}

struct RichFont {
    std::u16string face = u"Arial";
    int twips = 240;  // 12 points
    uint32_t styles = 0;
    uint32_t rgb = 0;  // colours as 0x00BBGGRR
    uint32_t background = kRichWhite;
    bool screen = false;  // a font of the screen, not of the printer
    bool operator==(const RichFont&) const = default;
};

struct RichChar {
    char16_t c = 0;
    uint16_t font = 0;
    bool operator==(const RichChar&) const = default;
};

// Indents in twips; a negative first-line indent hangs.
struct RichParagraphFormat {
    int alignment = kRichLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int bullet = 0;  // bullet id, 0 for none
    std::vector<int> tabs;  // stop positions in twips, ascending
    bool operator==(const RichParagraphFormat&) const = default;
};

struct RichParagraph {
    std::vector<RichChar> chars;
    RichParagraphFormat format;
    bool operator==(const RichParagraph&) const = default;
};

// Never empty: at least one paragraph and one font.
struct RichDocument {
    std::vector<RichParagraph> paragraphs = std::vector<RichParagraph>(1);
    std::vector<RichFont> fonts = std::vector<RichFont>(1);
    int pageWidth = 12240;  // twips, 8.5 by 11 inches
    int pageHeight = 15840;
    bool operator==(const RichDocument&) const = default;
};

}  // namespace platform
