// Standard PDF fonts and Type 1 fonts added to the run's font cache, and the
// kerning pairs of an AFM file.
#include <algorithm>
#include <array>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "fonts/AfmKerningPairs.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

constexpr size_t kType1FaceNameLimit = 132;

// The system fonts folder, then the document's local and global ones.
std::array<CString, 3> Type1FontFolders(const OrvexDoc_struct& doc)
{
    return {GetSystemFontsFolder(), GetFontsFolder(doc, false), GetFontsFolder(doc, true)};
}

CString Type1PathInFolder(const CString& folder, std::u16string_view name)
{
    CString path = folder;
    if (!path.empty() && path.back() != u'/' && path.back() != u'\\')
        path += u'/';
    return path + CString(name);
}

bool Type1FileExists(const CString& path) { return FileExistsState(path) != NoSuchFile; }

// The outline file of an installed face, in the first font folder that holds it.
std::optional<CString> FindInstalledOutline(const std::vector<InstalledType1Font>& installed,
                                            const std::array<CString, 3>& folders, const CString& faceName)
{
    for (const InstalledType1Font& font : installed) {
        if (font.faceName != faceName)
            continue;
        for (const CString& folder : folders) {
            const CString path = Type1PathInFolder(folder, font.outlineFile);
            if (Type1FileExists(path))
                return path;
        }
    }
    return std::nullopt;
}

}  // namespace

int CPDFGenerator::FindCachedFont(std::u16string_view key) const
{
    const auto found = std::lower_bound(fontKeys.begin(), fontKeys.end(), key,
                                        [](const CString& k, std::u16string_view v) { return std::u16string_view(k) < v; });
    if (found == fontKeys.end() || *found != key)
        return -1;
    return static_cast<int>(found - fontKeys.begin());
}

int CPDFGenerator::FindCachedFont(std::u16string_view face, std::u16string_view style, std::u16string_view suffix)
{
    const auto holds = [&](size_t index) {
        const std::u16string_view key = fontKeys[index];
        return key.size() == face.size() + style.size() + suffix.size() && key.starts_with(face) &&
               key.substr(face.size(), style.size()) == style && key.ends_with(suffix);
    };
    // The first of equal keys, as the search below finds it.
    for (const size_t recent : recentCachedFonts_)
        if (recent < fontKeys.size() && holds(recent) && (recent == 0 || !holds(recent - 1)))
            return static_cast<int>(recent);
    CString key;
    key.reserve(face.size() + style.size() + suffix.size());
    key.append(face).append(style).append(suffix);
    const int index = FindCachedFont(key);
    if (index >= 0) {
        recentCachedFonts_[nextRecentCachedFont_] = static_cast<size_t>(index);
        nextRecentCachedFont_ = (nextRecentCachedFont_ + 1) % recentCachedFonts_.size();
    }
    return index;
}

void CPDFGenerator::InsertCachedFont(const CString& key, int32_t id, int32_t uses)
{
    const auto at = std::lower_bound(fontKeys.begin(), fontKeys.end(), key);
    const auto index = at - fontKeys.begin();
    fontKeys.insert(at, key);
    fontIds.insert(fontIds.begin() + index, id);
    fontUseCounts.insert(fontUseCounts.begin() + index, uses);
}

int32_t CPDFGenerator::RegisterStandardOrType1Font(bool standard, bool& found, int standardId, CString& faceName,
                                                   CString& fontPath, const CString* cacheKey, const CString* afmName)
{
    const CString key = cacheKey != nullptr ? *cacheKey : faceName;
    if (standard) {
        const int32_t id = pdf_.DPLAddStandardFont(standardId);
        if (id == 0)
            return 0;
        InsertCachedFont(key, id, 1);
        if (afmName != nullptr)
            ApplyAfmKerning(*afmName);
        return id;
    }
    const std::array<CString, 3> folders = Type1FontFolders(*doc_);
    if (fontPath.empty()) {
        const std::optional<CString> outline = FindInstalledOutline(textRun.installedType1Fonts, folders, faceName);
        if (!outline)
            return 0;
        fontPath = *outline;
    }
    const CString metricsName = SplitFileExtension(fontPath).name + u".pfm";
    const bool absolute = IsAbsolutePath(metricsName);
    CString metrics = metricsName;
    if (!absolute) {
        metrics = Type1PathInFolder(folders[2], metricsName);
        for (const CString& folder : folders)
            if (Type1FileExists(Type1PathInFolder(folder, metricsName))) {
                metrics = Type1PathInFolder(folder, metricsName);
                break;
            }
    }
    int32_t id = pdf_.DPLAddType1Font(metrics.c_str());
    for (size_t i = 1; id == 0 && !absolute && i < folders.size(); ++i) {
        metrics = Type1PathInFolder(folders[i], metricsName);
        id = pdf_.DPLAddType1Font(metrics.c_str());
    }
    if (id == 0) {
        found = false;
        return 0;
    }
    InsertCachedFont(key, id, 1);
    faceName = metrics.substr(0, kType1FaceNameLimit);
    if (afmName != nullptr)
        ApplyAfmKerning(*afmName);
    return id;
}

int32_t CPDFGenerator::ApplyAfmKerning(std::u16string_view afmName)
{
    const std::optional<CString> extension = HasFileExtension(afmName);
    if (!extension || SplitFileExtension(afmName, kUpperExtension).extension != u"AFM")
        return 0;
    const std::optional<CString> path = ResolveResourcePath(*doc_, afmName, 2, false);
    if (!path || !Type1FileExists(*path) || !ReadAfmKerningPairs(*doc_, *path))
        return 0;
    int32_t result = 0;
    for (const KerningPair& pair : doc_->Fonts.kerningPairs) {
        if (pair.amount == 0)
            continue;
        const char16_t text[3] = {static_cast<char16_t>(pair.first), static_cast<char16_t>(pair.second), 0};
        result = pdf_.DPLSetKerning(text, -pair.amount);
        if (result != 1)
            return result;
    }
    return result;
}
