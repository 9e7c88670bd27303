/*
 * Resolves the image name stored in a form to a file on disk. LocateObjectImageFile tries the
 * exact name first, in the open job's folder or else the document's, then a recorded rename, and
 * only then looks for the same base name with another extension through FindImageFileInFolder. The
 * order matters, since a looser match must not win over an exact one. An empty result means that
 * no step found a file.
 */
#include "files/ObjectImageFiles.h"

#include "model/ProjectFolders.h"
#include "model/MissingResources.h"
#include "data/CVplJob.h"
#include "media/ImageKinds.h"
#include "model/CFormImage.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

constexpr std::u16string_view kObjectImageExtensions[] = {u"bmp", u"dib", u"tif", u"jpg", u"png", u"wmf", u"pdf"};
// BMP/DIB, GIF, TIF, JPG, PDF, WMF/EMF, PNG.
constexpr int kObjectImagePreferredKinds[] = {1, 2, 4, 5, 17, 18, 19};

bool ObjectImageListedExtension(std::u16string_view extension)
{
    for (std::u16string_view known : kObjectImageExtensions)
        if (platform::EqualsNoCase(extension, known))
            return true;
    return false;
}

bool ObjectImagePreferred(int kind)
{
    for (int preferred : kObjectImagePreferredKinds)
        if (kind == preferred)
            return true;
    return false;
}

// Gives the text after the last dot, so "a.b.tif" yields "tif"; a name without a dot yields an
// empty view. The view points into the name and must not outlive it.
std::u16string_view ObjectImageExtensionOf(std::u16string_view name)
{
    const CString::size_type dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

// Tries the path as written before a search that ignores case, which can find "Logo.PNG" for
// "logo.png" on a file system that tells them apart.
std::optional<CString> ObjectImageExisting(const CString& path)
{
    if (platform::IsExistingFile(path))
        return path;
    return platform::FindExistingPathNoCase(path);
}

// The folder of the open job's setup file with "Images" below it.
CString ObjectImageJobFolder(const Workspace* frame)
{
    if (!frame || !frame->m_ProjectOpen || !frame->m_VplJob || frame->m_VplJob->filePath.empty())
        return {};
    return platform::JoinPath(platform::PathFolderPart(frame->m_VplJob->filePath), u"Images");
}

}  // namespace

std::optional<CString> FindImageFileInFolder(std::u16string_view folder, std::u16string_view name)
{
    const CString file = platform::PathFileName(platform::NormalizeSeparators(name));
    const std::u16string_view stored = ObjectImageExtensionOf(file);
    // Drops the extension and its dot: "logo.tif" has 8 characters, 8 - 3 - 1 leaves 4, and the
    // folder is listed for "logo.*".
    const CString base = stored.empty() ? file : file.substr(0, file.size() - stored.size() - 1);
    const std::optional<CStringArray> listed = platform::ListFolder(folder, base + u".*");
    if (!listed)
        return std::nullopt;
    if (!stored.empty())
        for (const CString& candidate : *listed)
            if (platform::EqualsNoCase(ObjectImageExtensionOf(candidate), stored)
                && ObjectImageListedExtension(stored))
                return platform::JoinPath(folder, candidate);
    // Holds the first listed file of a known extension while the loop goes on looking for a
    // preferred kind.
    std::optional<CString> fallback;
    for (const CString& candidate : *listed) {
        const std::u16string_view extension = ObjectImageExtensionOf(candidate);
        if (!ObjectImageListedExtension(extension))
            continue;
        if (ObjectImagePreferred(ImageKindFromExtension(extension)))
            return platform::JoinPath(folder, candidate);
        if (!fallback)
            fallback = platform::JoinPath(folder, candidate);
    }
    return fallback;
}

std::optional<CString> LocateObjectImageFile(OrvexDoc_struct& doc, const Workspace* frame, const CFormImage& image,
                                             std::u16string_view name)
{
    CString wanted = !image.fileName.empty() ? image.fileName : !image.imageName.empty() ? image.imageName : CString(name);
    wanted = platform::NormalizeSeparators(wanted);
    if (wanted.empty())
        return std::nullopt;
    const CString file = platform::PathFileName(wanted);
    const CString imagesFolder = GetImagesFolder(doc, false);
    const CString jobFolder = ObjectImageJobFolder(frame);
    // Stays the document's folder when no job is open. With a job, "logos/a.png" is looked for in
    // "Images/logos", while an absolute path loses its folders and is looked for in "Images"
    // itself.
    CString searchFolder = imagesFolder;
    if (!jobFolder.empty()) {
        // A name with folders below the job's images folder keeps them there.
        searchFolder = platform::PathIsAbsolute(wanted) ? jobFolder
                                                        : platform::JoinPath(jobFolder, platform::PathFolderPart(wanted));
        (void)platform::CreateFolders(searchFolder);
    }
    if (auto found = ObjectImageExisting(platform::JoinPath(searchFolder, file)))
        return found;
    if (!jobFolder.empty()) {
        (void)platform::CreateFolders(jobFolder);
        if (auto found = ObjectImageExisting(platform::JoinPath(jobFolder, file)))
            return found;
    }
    // A recorded rename counts only while its file still exists; otherwise the search by base name
    // goes on.
    if (const CString* renamed = FindImportedImage(frame, file); renamed && platform::IsExistingFile(*renamed))
        return *renamed;
    if (auto found = FindImageFileInFolder(searchFolder, file))
        return found;
    // Without a job both folders are the same and have just been searched.
    if (searchFolder != imagesFolder)
        return FindImageFileInFolder(imagesFolder, file);
    return std::nullopt;
}
