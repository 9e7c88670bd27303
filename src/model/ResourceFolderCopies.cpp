/*
 * Copies files into the project's kind folders. A copy takes the folder of the kind, adds the
 * file-name part through AppendToPathChecked, which refuses a joint path that is too long, and
 * then runs CopyRepeating. Functions that return a plain name give it even when nothing was
 * copied; those that return an optional give nothing when the copy fails.
 */
#include "model/ResourceFolderCopies.h"

#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"

namespace {

// Output and archive have no global companion, so `global` is ignored for them.
std::optional<CString> FolderOfKind(const OrvexDoc_struct& doc, int kind, bool global)
{
    switch (kind) {
    case KindForms: return GetFormsFolder(doc, global);
    case KindFonts: return GetFontsFolder(doc, global);
    case KindImages: return GetImagesFolder(doc, global);
    case KindData: return GetDataFolder(doc, global);
    case KindOutput: return GetOutputFolder(doc);
    case KindArchive: return GetArchiveFolder(doc);
    default: return std::nullopt;
    }
}

// Runs the copy again as long as FileCopy leaves retry set; the result is that of the last try.
bool CopyRepeating(OrvexDoc_struct* doc, std::u16string_view source, std::u16string_view target, int mode,
                   CProgressCtrl* progress)
{
    bool retry = false;
    bool copied = false;
    do {
        copied = FileCopy(doc, source, target, false, retry, mode, 0, progress);
    } while (retry);
    return copied;
}

// The caller is not told of a refused path or a failed copy. FolderOfKind is dereferenced
// unchecked, so `kind` must be one its switch knows.
CString CopyIntoLocalFolder(OrvexDoc_struct* doc, std::u16string_view path, int kind, int mode)
{
    const CString name(FileNamePart(path));
    if (!doc)
        return name;
    CString target = *FolderOfKind(*doc, kind, false);
    if (AppendToPathChecked(target, name, kind))
        CopyRepeating(doc, path, target, mode, nullptr);
    return name;
}

}  // namespace

std::optional<CString> CopyFileToResourceFolder(OrvexDoc_struct* doc, std::u16string_view source,
                                                std::u16string_view name, int kind, CProgressCtrl* progress,
                                                bool global)
{
    if (!doc)
        return std::nullopt;
    auto folder = FolderOfKind(*doc, kind, global);
    if (!folder)
        return std::nullopt;
    CString target = *folder;
    if (!AppendToPathChecked(target, FileNamePart(name), kind))
        return std::nullopt;
    if (!CopyRepeating(doc, source, target, CopyOverwrite, progress))
        return std::nullopt;
    return target;
}

CString CopyDesignFileToFormsFolder(OrvexDoc_struct* doc, std::u16string_view path)
{
    // A design file in the global folder is left there and only its name returned. Both sides are
    // normalized so that a different separator or case does not cause a needless copy.
    if (doc && platform::EqualsNoCase(platform::NormalizeSeparators(SplitPath(path).folder),
                                      platform::NormalizeSeparators(GetFormsFolder(*doc, true))))
        return CString(FileNamePart(path));
    return CopyIntoLocalFolder(doc, path, KindForms, CopyOverwrite);
}

CString CopyFileToImagesFolder(OrvexDoc_struct* doc, std::u16string_view path, int mode)
{
    return CopyIntoLocalFolder(doc, path, KindImages, mode);
}

CString CopyFileToDataFolder(OrvexDoc_struct* doc, std::u16string_view path, int mode)
{
    return CopyIntoLocalFolder(doc, path, KindData, mode);
}

std::optional<CString> CopyLogoAuxFile(OrvexDoc_struct* doc, std::u16string_view imagePath)
{
    if (!doc || !platform::PathIsAbsolute(imagePath))
        return std::nullopt;
    // For "/art/logo.png" the companion is "/art/logo.AUX", and the target is the images folder
    // followed by "logo.AUX".
    const CString aux = platform::PathWithoutExtension(imagePath) + u".AUX";
    CString target = GetImagesFolder(*doc, false);
    if (!AppendToPathChecked(target, FileNamePart(aux), KindImages))
        return std::nullopt;
    // A returned path therefore does not prove that a file lies there.
    if (!platform::IsExistingFile(aux))
        return target;
    if (!CopyRepeating(doc, aux, target, CopyKeepNewer, nullptr))
        return std::nullopt;
    return target;
}

// Compares folder texts only, without looking at the disk; a file in a subfolder of Images does
// not count.
bool IsInImagesFolder(const OrvexDoc_struct& doc, std::u16string_view path, bool global)
{
    return platform::EqualsNoCase(platform::NormalizeSeparators(SplitPath(path).folder),
                                  platform::NormalizeSeparators(GetImagesFolder(doc, global)));
}
