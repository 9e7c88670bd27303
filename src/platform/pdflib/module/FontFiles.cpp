#include "platform/pdflib/module/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <memory>

#include "platform/text/Utf.h"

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
        const auto open = face.rfind(u" {");
        if (open != std::u16string::npos)
            face.erase(open);
        trim(face);
    }
    static constexpr std::array<std::pair<std::u16string_view, int>, 3> kStyles{{
        {u" [BoldItalic]", 3},
        {u" [Bold]", 1},
        {u" [Italic]", 2},
    }};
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
    const std::string family = platform::Utf16ToUtf8(face);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                  FcPatternDestroy);
    if (!match)
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return std::nullopt;
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch)
        found.index = index;
    FcChar8* format = nullptr;
    if (FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch && format != nullptr)
        found.type1 = std::string(reinterpret_cast<const char*>(format)) == "Type 1";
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
        if (fs::is_regular_file(outline, error))
            return outline.string();
    }
    return std::nullopt;
}

}  // namespace pdfmodule
