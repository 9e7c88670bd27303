/*
 * Copies one font file into a fonts folder and makes the copy known to the running program.
 * InstallFontFile locates the source, reads its face name, settles the target's name, copies
 * through CopyFontFile and last hands the copy to the resolver. Any step that fails ends the
 * installation. The face name is given out only when every step succeeded, so callers see an empty
 * name after a failure.
 */
#include "fonts/FontInstallation.h"

#include <optional>
#include <string>

#include "model/ProjectFolders.h"
#include "fonts/FontFileFaceNames.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/CaseMapping.h"

namespace {

enum class FontCopyResult { Failed, Copied, Identical };

// Copies unless the target holds the same bytes; a different file of that
// name stays as it is and the copy fails.
FontCopyResult CopyFontFile(std::u16string_view source, std::u16string_view target)
{
    const std::optional<std::string> bytes = platform::ReadFileBytes(source);
    if (!bytes)
        return FontCopyResult::Failed;
    // A target that exists but cannot be read counts as different, so the copy fails and the file
    // stays.
    if (platform::PathExists(target)) {
        const std::optional<std::string> existing = platform::ReadFileBytes(target);
        return existing && *existing == *bytes ? FontCopyResult::Identical : FontCopyResult::Failed;
    }
    return platform::CopyFileTo(source, target) ? FontCopyResult::Copied : FontCopyResult::Failed;
}

CString WithExtension(std::u16string_view path, std::u16string_view extension)
{
    return platform::PathWithoutExtension(path) + CString(extension);
}

}  // namespace

FontInstallResult InstallFontFile(const OrvexDoc_struct& doc, platform::FontResolver& resolver,
                                  std::u16string_view fontsFolder, std::u16string_view name, CString& face)
{
    face.clear();
    const LocatedFile located = LocateFontFile(doc, name);
    // When the document's folders do not hold the file, the name itself is tried as a path.
    const CString source = located.Missing() ? CString(name) : located.path;
    const CString folder = fontsFolder.empty() ? platform::UserFontsFolder() : CString(fontsFolder);
    CString target = platform::JoinPath(folder, platform::PathFileName(name));
    // Read before any folder is made or file copied, so a file without a recognised face changes
    // nothing on disk.
    const FontFileFace found = GetFontFileFaceName(source);
    if (found.kind == kFontFileNone)
        return FontInstallResult::Failed;
    const CString sourceExtension = platform::PathExtension(source);
    // The located file may have another extension than the name asked for; the copy then takes the
    // source's. Case is ignored, and just the first eight characters are compared.
    if (platform::ToUpper(sourceExtension).substr(0, 8) != platform::ToUpper(platform::PathExtension(target)).substr(0, 8))
        target = WithExtension(target, sourceExtension);
    if (!platform::CreateFolders(folder))
        return FontInstallResult::Failed;

    FontCopyResult copied = FontCopyResult::Failed;
    CString outline = target;
    if (found.kind == kFontFileType1) {
        // The outline and its metrics, whichever of the two was named.
        const CString sourceOutline = WithExtension(source, u".pfb");
        const CString sourceMetrics = WithExtension(source, u".pfm");
        outline = WithExtension(target, u".pfb");
        copied = CopyFontFile(sourceOutline, outline);
        // Missing metrics are no error, but metrics that cannot be copied make the installation
        // fail, even though the outline has been copied by then.
        if (copied != FontCopyResult::Failed && platform::IsExistingFile(sourceMetrics)
            && CopyFontFile(sourceMetrics, WithExtension(target, u".pfm")) == FontCopyResult::Failed)
            copied = FontCopyResult::Failed;
    } else {
        copied = CopyFontFile(source, target);
    }
    if (copied == FontCopyResult::Failed)
        return FontInstallResult::Failed;
    // Registers the copy, not the source. For Type 1 this is the ".pfb" outline, also when the
    // ".pfm" file was named.
    if (!resolver.AddFontFile(platform::ToOsPath(outline)))
        return FontInstallResult::Failed;
    face = found.faceName;
    return copied == FontCopyResult::Identical ? FontInstallResult::AlreadyPresent : FontInstallResult::Installed;
}
