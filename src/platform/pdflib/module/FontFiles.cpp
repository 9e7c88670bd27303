/*
 * Turns the font names and metrics paths that callers give into files on disk. A TrueType name is
 * first parsed into face and style, which then go to the platform's resolver; a Type 1 font needs
 * neither step and is looked for beside its metrics file.
 */
#include "platform/pdflib/module/FontFiles.h"

#include <array>
#include <filesystem>
#include <memory>

#include "platform/fonts/FontResolver.h"

namespace pdfmodule {

TrueTypeName ParseTrueTypeName(const std::u16string& name)
{
    TrueTypeName parsed;
    std::u16string face = name;
    auto trim = [](std::u16string& text) {
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
    };
    trim(face);
    if (!face.empty() && face.back() == u'}') {
        // u"Foo [Bold] {7}" is cut at the last u" {" to u"Foo [Bold]"; the style suffix can be
        // matched only once this tail is gone.
        const auto open = face.rfind(u" {");
        if (open != std::u16string::npos)
            face.erase(open);
        trim(face);
    }
    // In the style number 1 stands for bold and 2 for italic, so 3 sets both.
    static constexpr std::array<std::pair<std::u16string_view, int>, 3> kStyles{{
        {u" [BoldItalic]", 3},
        {u" [Bold]", 1},
        {u" [Italic]", 2},
    }};
    // The size test is strict, so a name that is nothing but a suffix stays a face name.
    for (const auto& [suffix, style] : kStyles)
        if (face.size() > suffix.size() && face.compare(face.size() - suffix.size(), suffix.size(), suffix) == 0) {
            face.erase(face.size() - suffix.size());
            parsed.bold = (style & 1) != 0;
            parsed.italic = (style & 2) != 0;
            break;
        }
    trim(face);
    parsed.face = face;
    return parsed;
}

std::optional<FontFile> ResolveFontFile(const std::u16string& face, bool bold, bool italic)
{
    if (face.empty())
        return std::nullopt;
    const auto file = platform::SystemFontResolver().Resolve(std::u16string_view(face), bold ? 700 : 400, italic);
    if (!file || file->path.empty())
        return std::nullopt;
    FontFile found;
    found.path = file->path;
    found.index = file->faceIndex;
    found.type1 = file->format == platform::FontFormat::Type1;
    found.exact = file->exact;
    return found;
}

std::optional<std::string> Type1OutlineFor(const std::string& metricsPath)
{
    namespace fs = std::filesystem;
    const fs::path metrics(metricsPath);
    static constexpr std::array<const char*, 6> kExtensions{".pfb", ".PFB", ".pfa", ".PFA", ".t1", ".T1"};
    std::error_code error;
    for (const char* extension : kExtensions) {
        fs::path outline = metrics;
        outline.replace_extension(extension);
        // The overload with an error code does not throw for a file it cannot examine; the next
        // extension is tried instead.
        if (fs::is_regular_file(outline, error))
            return outline.string();
    }
    return std::nullopt;
}

}  // namespace pdfmodule
