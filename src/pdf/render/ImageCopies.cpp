#include "pdf/render/ImageCopies.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "pdf/render/ImagePlacement.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageResult.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr int kImagesResourceKind = 3;
constexpr int kPngImageKind = 19;

CString CopyFailureText(uint32_t id, const CString& argument)
{
    return platform::FormatRuntime(platform::LoadString(id), argument);
}

// A derived copy is written whole under a name of its own and renamed over
// the copy's name: a sheet drawn beside another making the same copy, or
// reading it, never meets a half-written file.
int SaveCopyWhole(CImageSuper& holder, int kind, const CString& path)
{
    static std::atomic<unsigned> made{0};
    // The name keeps its extension last: a writer may go by it.
    const size_t name = path.find_last_of(u"/\\");
    const size_t dot = path.rfind(u'.');
    const size_t cut = dot != CString::npos && (name == CString::npos || dot > name) ? dot : path.size();
    const CString part = path.substr(0, cut)
                         + platform::Format(u".%d-%u.part", static_cast<int>(::getpid()), made.fetch_add(1))
                         + path.substr(cut);
    const int result = holder.SaveToFile(kind, part);
    std::error_code failed;
    if (result == platform::kImageSuccess) {
        std::filesystem::rename(std::filesystem::path(platform::Utf16ToUtf8(part)),
                                std::filesystem::path(platform::Utf16ToUtf8(path)), failed);
        if (!failed)
            return result;
    }
    std::filesystem::remove(std::filesystem::path(platform::Utf16ToUtf8(part)), failed);
    return result == platform::kImageSuccess ? platform::kImageFileWriteError : result;
}

void ApplyPlacementAdjustments(const ImagePlacementFields& image, CImageSuper& holder)
{
    if (image.flipH)
        holder.FlipHorizontal();
    if (image.flipV)
        holder.FlipVertical();
    if (image.brightness != 0)
        holder.ChangeBrightness(image.brightness * 20);
    if (image.contrast != 0)
        holder.ChangeContrast(image.contrast * 20);
    if (image.sharpen != 0)
        holder.Sharpen(image.sharpen * 20);
}

}  // namespace

bool DerivedFileIsCurrent(std::u16string_view derived, std::u16string_view source)
{
    if (FileExistsState(derived) != FileWithData)
        return false;
    const auto derivedTime = GetFileModifiedTime(derived);
    const auto sourceTime = GetFileModifiedTime(source);
    return derivedTime && sourceTime && *derivedTime >= *sourceTime;
}

std::optional<CString> CreateAdjustedImageCopy(OrvexDoc_struct& doc, const ImagePlacementFields& image,
                                               const CString& sourcePath, const CString& copyName,
                                               const CString& reportName, const ReportCopyFailure& report)
{
    const NameAndExtension parts = SplitFileExtension(FileNamePart(sourcePath));
    const int kind = ImageKindFromExtension(parts.extension);
    if (kind == 0) {
        report(CopyFailureText(61237, parts.extension));
        return std::nullopt;
    }
    const std::optional<CString> copyPath = ResolveResourcePath(doc, copyName, kImagesResourceKind, false);
    if (!copyPath)
        return std::nullopt;
    if (DerivedFileIsCurrent(*copyPath, sourcePath))
        return copyPath;
    CImageSuper holder(&doc);
    bool couldNotLoad = false;
    if (!holder.LoadFromFile(sourcePath, nullptr, couldNotLoad, false, 0, 0))
        return std::nullopt;
    ApplyPlacementAdjustments(image, holder);
    if (SaveCopyWhole(holder, kind, *copyPath) != platform::kImageSuccess) {
        report(CopyFailureText(17047, reportName));
        return std::nullopt;
    }
    return copyPath;
}

std::optional<ConvertedImage> CreateConvertedImageCopy(OrvexDoc_struct& doc, const ImagePlacementFields& image,
                                                       const CString& sourcePath, const CString& copyName,
                                                       const ReportCopyFailure& report)
{
    const std::optional<CString> copyPath = ResolveResourcePath(doc, copyName, kImagesResourceKind, false);
    if (!copyPath)
        return std::nullopt;
    CImageSuper holder(&doc);
    bool couldNotLoad = false;
    if (!holder.LoadFromFile(sourcePath, nullptr, couldNotLoad, false, 0, image.pdfPage))
        return std::nullopt;
    const int32_t resolution = holder.XResolution();
    if (DerivedFileIsCurrent(*copyPath, sourcePath))
        return ConvertedImage{*copyPath, resolution};
    ApplyPlacementAdjustments(image, holder);
    if (SaveCopyWhole(holder, kPngImageKind, *copyPath) != platform::kImageSuccess) {
        report(CopyFailureText(17047, copyName));
        return std::nullopt;
    }
    return ConvertedImage{*copyPath, resolution};
}

bool CreateGrayImageCopy(const CImageSuper& holder, int imageKind, CString& path)
{
    const NameAndExtension parts = SplitFileExtension(path);
    const CString grey = parts.name + u"(Gray)." + parts.extension;
    if (DerivedFileIsCurrent(grey, path)) {
        path = grey;
        return true;
    }
    CImageSuper copy;
    if (copy.CopyImage(&holder) != platform::kImageSuccess)
        return false;
    if (copy.BitsPerPixel() != 1) {
        if (copy.BitsPerPixel() != 8 && copy.ConvertTo8bpp() != platform::kImageSuccess)
            return false;
        if (copy.ConvertToGrayscale() != platform::kImageSuccess)
            return false;
    }
    if (SaveCopyWhole(copy, imageKind, grey) != platform::kImageSuccess)
        return false;
    path = grey;
    return true;
}

std::optional<CString> FindInImagesFolder(std::u16string_view name)
{
    CString path = GetUserOrProgramFolder(false);
    EnsureTrailingBackslash(path);
    path += u"Images";
    path += platform::kPathSeparator;
    path += name;
    if (FileExistsState(path) != FileWithData)
        return std::nullopt;
    return path;
}
