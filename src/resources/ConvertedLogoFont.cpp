/*
 * Loads a PostScript bitmap font through the font conversion slots and turns each glyph that
 * renders with a visible size into a logo glyph. The loaded slot is copied to the snapshot slot
 * before rendering and also gives the cell size, baseline and orientation. The logo's text is
 * chosen last, because its fallback lists the codes found while rendering.
 */
#include "resources/ConvertedLogoFont.h"

#include <algorithm>

#include "fonts/FontConversionLoad.h"
#include "fonts/FontInfoFile.h"
#include "fonts/GlyphRender.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"

namespace {

// The rendered glyph as a logo glyph: its top taken from the baseline
// (the slot's baseline counts from the cell's bottom).
LogoGlyph ConvertedLogoGlyph(const RenderedGlyph& rendered, int lineHeight, int baseline)
{
    LogoGlyph g;
    g.width = rendered.bitmap.width;
    g.height = rendered.bitmap.rows;
    g.leftOffset = rendered.placement.left;
    g.advance = rendered.advance > 0 ? rendered.advance : g.width;
    // With line height 50, baseline 10, placement.top -30 and 30 rows, top is 50 - 10 - 30 = 10
    // and the vertical offset 50 - 30 - 10 = 10: the glyph ends 10 above the cell's bottom.
    const int top = lineHeight - baseline + rendered.placement.top;
    g.verticalOffset = lineHeight - g.height - top;
    g.bits = rendered.bitmap.bits;
    return g;
}

std::string ConvertedLogoText(OrvexDoc_struct& doc, const CString& path, const LogoFont& logo)
{
    font_info_record info;
    if (ReadFontInfoFile(doc, path, info) && info.logoTextLength > 0) {
        // The stored length is cut to the field's size, so a larger value cannot read past
        // logoText.
        const size_t length = std::min<size_t>(info.logoTextLength, sizeof info.logoText);
        return std::string(reinterpret_cast<const char*>(info.logoText), length);
    }
    std::string text;
    // Two bytes stay free for the two closing nulls the caller adds.
    for (int code = logo.firstCode; code <= logo.lastCode && text.size() < kLogoTextBytes - 2; ++code)
        if (logo.defined[static_cast<size_t>(code)])
            text.push_back(static_cast<char>(code));
    return text;
}

}  // namespace

std::optional<LogoFont> ReadConvertedLogoFont(FontConversion& conversion, OrvexDoc_struct& doc, CString& path)
{
    FontLoadRequest request;
    request.imagesFolder = true;
    if (!LoadFontOrLogoFile(conversion, doc, path, request).loaded)
        return std::nullopt;
    const FontConversionSlot& loaded = conversion.slots[kSlotLoaded];
    if (loaded.kind != kSlotPostScript || loaded.notDisplayable)
        return std::nullopt;
    conversion.slots[kSlotSnapshot] = loaded;
    LogoFont logo;
    logo.name = platform::Utf16ToAnsi(platform::PathWithoutExtension(platform::PathFileName(path))).substr(0, 50);
    logo.lineHeight = std::max<int>(loaded.cellHeight, 1);
    logo.cellWidth = loaded.nominalWidth;
    logo.descent = loaded.baseline;
    logo.upright = !loaded.landscape;
    logo.inverted = loaded.inverse;
    // Reversed start values: one glyph at code 65 makes both 65, and no glyph leaves 255 above 0,
    // which the check after the loop turns into nothing.
    logo.firstCode = 255;
    logo.lastCode = 0;
    for (int code = 1; code < 256; ++code) {
        const std::optional<RenderedGlyph> rendered = RenderGlyph(conversion, doc, code);
        if (!rendered || rendered->bitmap.width == 0 || rendered->bitmap.rows == 0)
            continue;
        logo.defined[static_cast<size_t>(code)] = true;
        logo.glyphs[static_cast<size_t>(code)] = ConvertedLogoGlyph(*rendered, logo.lineHeight, loaded.baseline);
        logo.firstCode = std::min(logo.firstCode, code);
        logo.lastCode = std::max(logo.lastCode, code);
    }
    if (logo.firstCode > logo.lastCode)
        return std::nullopt;
    logo.text = ConvertedLogoText(doc, path, logo);
    if (logo.text.empty() || logo.text.back() != '\0')
        logo.text.push_back('\0');
    logo.text.push_back('\0');
    return logo;
}
