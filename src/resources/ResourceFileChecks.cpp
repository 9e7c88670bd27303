/*
 * Answers questions about a document's objects and fonts by walking its object lists or asking the
 * system's font resolver. Counting logos and testing for a page image only read the document,
 * while FindSystemFontFile also copies an installed font into the project's folder and
 * RemoveListedFiles deletes from disk. The functions share no state of their own.
 */
#include "resources/ResourceFileChecks.h"

#include <algorithm>

#include "model/ProjectFolders.h"
#include "model/ResourceFolderCopies.h"
#include "model/CFormLogo.h"
#include "model/FormObjectBehaviour.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Utf.h"

namespace {

constexpr int kFirstCountedLogoNumber = 257;
constexpr int kFontsFolderKind = 2;

std::optional<CString> InstalledFontFile(std::u16string_view face)
{
    const std::optional<platform::FontFile> file = platform::SystemFontResolver().Resolve(face);
    // A file fontconfig fell back to is some other face's.
    if (!file || !file->exact || file->path.empty())
        return std::nullopt;
    return platform::Utf8ToUtf16(file->path);
}

}  // namespace

std::array<int, 128> CountLogoUses(const OrvexDoc_struct& doc)
{
    std::array<int, 128> counts{};
    for (const CFormLogo* logo : doc.ListOf<CFormLogo>().Objects()) {
        const int index = logo->logoNumber - kFirstCountedLogoNumber;
        // Number 257 counts at index 0 and 384 at index 127; 256 and 385 fall outside the array
        // and are skipped.
        if (index >= 0 && index < static_cast<int>(counts.size()))
            ++counts[static_cast<size_t>(index)];
    }
    return counts;
}

bool DocumentNeedsPageImage(const OrvexDoc_struct& doc)
{
    for (const auto& kind : doc.ObjectLists.Lists())
        for (const CObject* object : kind.list.AnyObjects())
            if (kind.behaviour.NeedsPageImage(*object))
                return true;
    return false;
}

SystemFontFile FindSystemFontFile(OrvexDoc_struct& doc, std::u16string_view face)
{
    SystemFontFile result;
    std::optional<CString> found = InstalledFontFile(face);
    // The face as given goes first; only when that fails is a name such as Open-Sans tried as Open
    // Sans.
    if (!found && face.find(u'-') != std::u16string_view::npos) {
        CString blanks(face);
        std::replace(blanks.begin(), blanks.end(), u'-', u' ');
        found = InstalledFontFile(blanks);
    }
    if (!found) {
        // This guess keeps the face's hyphens and is not tested for existence.
        result.path = platform::JoinPath(GetSystemFontsFolder(), CString(face) + u".ttf");
        return result;
    }
    result.path = *found;
    result.copy = CopyFileToResourceFolder(&doc, *found, platform::PathFileName(*found), kFontsFolderKind, nullptr, false);
    return result;
}

void RemoveListedFiles(const CStringArray& files)
{
    // The result of a removal is dropped, so a file that cannot be deleted does not stop the rest.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (platform::IsExistingFile(*it))
            static_cast<void>(platform::RemoveFile(*it));
}
