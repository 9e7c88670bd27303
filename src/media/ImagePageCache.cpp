/*
 * Keeps document page rasters on disk as .cmp files and lists the files used in the workspace.
 * Saving and loading both derive the file name with PageCacheFileName, so source, page and crop
 * flag must agree between the two for a page to be found. Both also pass the name to
 * RegisterCacheFile, which does nothing without a workspace.
 */
#include "media/ImagePageCache.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/RunMessageKeeper.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace {

constexpr int kPagedFormatPostScript = 16;
constexpr int kPagedFormatOther1 = 222;
constexpr int kPagedFormatOther2 = 300;

// Entered once in the frame's list of cache files.
void RegisterCacheFile(const CString& name)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return;
    CStringArray& files = frame->PageCacheFiles;
    const auto same = [&name](const CString& listed) { return platform::EqualsNoCase(listed, name); };
    // Names reach the list through a callback, so the thread's own record is searched as well as
    // the list.
    if (std::any_of(files.begin(), files.end(), same) || ToldOnceOnThread(&files, same))
        return;
    TellOnceOnThread({&files, name, [&files, name] { files.push_back(name); }});
}

}  // namespace

CString PageCacheFileName(const CString& source, unsigned page, bool cropped)
{
    CString name = source;
    const std::u16string_view file = FileNamePart(source);
    const size_t dot = file.rfind(u'.');
    // The dot is sought in the file part alone, so one in a folder name cuts nothing. For
    // a\Menu.pdf the new length is 10 - 8 + 4 = 6, leaving a\Menu.
    if (dot != std::u16string_view::npos)
        name.resize(source.size() - file.size() + dot);
    if (page != 0)
        name += platform::FormatRuntime(u"P%u", page);
    if (cropped)
        name += u"CROP";
    name += u".cmp";
    return name;
}

bool IsPagedDocumentFormat(int fileFormat)
{
    return fileFormat == platform::kFormatPdf || fileFormat == kPagedFormatOther1 ||
           fileFormat == kPagedFormatPostScript || fileFormat == kPagedFormatOther2;
}

bool CImageSuper::SaveToPageCache(const CString& source, bool registerOnly, unsigned page, bool cropped)
{
    const CString name = PageCacheFileName(source, page, cropped);
    // Registered before the write, so the name is listed even if saving fails; with registerOnly,
    // false means nothing was written.
    RegisterCacheFile(name);
    if (registerOnly)
        return false;
    platform::ImageSaveOptions options;
    options.bitsPerPixel = 24;
    return platform::SaveImageFile(bitmap, name, platform::kFormatCmp, options) == platform::kImageSuccess;
}

bool CImageSuper::LoadFromPageCache(const CString& source, unsigned page, bool cropped)
{
    const CString name = PageCacheFileName(source, page, cropped);
    if (FileExistsState(name) == NoSuchFile)
        return false;
    platform::ImageLoadOptions options;
    options.bitsPerPixel = 24;
    // Decoding goes into a local raster, so a failed load leaves the current bitmap as it was.
    platform::RasterImage raster;
    if (platform::LoadImageFile(name, options, raster) != platform::kImageSuccess)
        return false;
    RegisterCacheFile(name);
    bitmap = std::move(raster);
    return true;
}
