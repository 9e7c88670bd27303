// Characters the selected font has no glyph for print in the installed face
// that has them, as the screen draws them: the font resolver picks that
// face for both.

#include <algorithm>

#include "platform/fonts/FontResolver.h"
#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

int32_t Document::FallbackFont(FontEntry& font, char32_t character)
{
    int bold = 0, italic = 0;
    mu_.Try([&] {
        bold = fz_font_is_bold(ctx_, font.face);
        italic = fz_font_is_italic(ctx_, font.face);
    });
    const std::optional<platform::FontFile> file =
        platform::SystemFontResolver().ResolveCharacter(character, bold ? 700 : 400, italic != 0);
    if (!file || file->format == platform::FontFormat::Type1)
        return 0;
    const auto key = std::make_pair(file->path, file->faceIndex);
    if (const auto known = fallbackFonts_.find(key); known != fallbackFonts_.end())
        return known->second;
    const int32_t id = AddFontFile(file->path, file->faceIndex, false);
    fallbackFonts_.emplace(key, id);
    return id;
}

std::vector<Document::FontRun> Document::FontRuns(int32_t id, FontEntry& font, std::u32string_view text)
{
    std::vector<FontRun> runs;
    // Only two-byte fonts can take any character; a one-byte font keeps its
    // code page's stand-ins.
    if (!font.cid)
        return runs;
    const auto lacks = [&](char32_t c) { return c >= 0x20 && Glyph(font, c).first == 0; };
    // Most texts are the selected font's alone: no pieces then.
    if (std::none_of(text.begin(), text.end(), lacks))
        return runs;
    for (size_t i = 0; i < text.size(); ++i) {
        int32_t drawing = id;
        if (lacks(text[i])) {
            if (const int32_t other = FallbackFont(font, text[i]); other != 0 && other != id) {
                FontEntry& fallback = fonts_.at(other);
                if (Glyph(fallback, text[i]).first != 0)
                    drawing = other;
            }
        }
        if (!runs.empty() && runs.back().id == drawing) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back({drawing, &fonts_.at(drawing), i, i + 1});
    }
    // Nothing found for the missing characters: the text stays one piece.
    if (runs.size() == 1 && runs.front().id == id)
        runs.clear();
    return runs;
}

double Document::EncodeRuns(const std::vector<FontRun>& runs, std::u32string_view text, ContentStream* stream)
{
    double ems = 0;
    std::string operand;
    std::vector<double> kerns;
    for (const FontRun& run : runs) {
        double width = 0;
        operand.clear();
        const std::u32string_view piece = text.substr(run.begin, run.end - run.begin);
        EncodeText(*run.font, piece, width, kerns, stream != nullptr ? &operand : nullptr);
        ems += width;
        if (stream == nullptr)
            continue;
        const std::string& name = PageResourceName("Font", "F", run.id, run.font->ref);
        stream->Name(name).Num(state_.textSize).Op("Tf");
        WriteTextOperator(*stream, operand, kerns, run.font->cid ? 2 : 1);
    }
    return ems;
}

}  // namespace pdfmodule
