/*
 * Settles which library file the run loads, trying the remembered path, the system folders and the
 * program folder in that order.
 */
#include "pdf/run/PdfLibraryPath.h"

#include <filesystem>
#include <system_error>

#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/Utf.h"

namespace {

bool PdfLibraryFileExists(const CString& path)
{
    std::error_code error;
    // The error code form reports an unreadable path as not found instead of throwing, and a
    // folder of that name does not count.
    return !path.empty() && std::filesystem::is_regular_file(platform::Utf16ToUtf8(path), error);
}

CString PdfLibraryFileIn(CString folder)
{
    // An empty folder gets no slash, which leaves the bare file name rather than a path from the
    // root.
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    return folder + platform::Utf8ToUtf16(platform::PdfLibrary::kFileName);
}

}  // namespace

const std::vector<CString>& PdfLibrarySystemFolders()
{
    static const std::vector<CString> folders{u"/usr/local/lib/torvanis/", u"/usr/lib/torvanis/"};
    return folders;
}

CString FindPDFLibraryPath(CString& rememberedPath, const std::vector<CString>& systemFolders,
                           const CString& programFolder)
{
    if (PdfLibraryFileExists(rememberedPath))
        return rememberedPath;
    for (const CString& folder : systemFolders) {
        if (folder.empty())
            continue;
        const CString candidate = PdfLibraryFileIn(folder);
        if (PdfLibraryFileExists(candidate))
            return rememberedPath = candidate;
    }
    return rememberedPath = PdfLibraryFileIn(programFolder);
}
