// Loading files into an image holder.

#include <new>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/ProjectFolders.h"
#include "media/CImageSuper.h"
#include "media/ImageKinds.h"
#include "media/ImageMessages.h"
#include "model/DocumentServices.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/TiffDirectory.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

constexpr unsigned kLoadAt300 = 0x4;   // load flag 2
constexpr int kUnknownKind = 15;

int RasterResolution(int kind, unsigned loadFlags, bool hasDocument)
{
    if (kind == 16)
        return (loadFlags & kLoadAt300) ? 300 : 600;
    if (kind == 17)
        return 300;  // TODO(media): the document's PDF-import resolution
    return hasDocument ? 600 : 300;
}

CString Message(uint32_t id) { return platform::LoadString(id); }

// The Orientation tag of a TIFF file, applied as the file asks.
void ApplyTiffOrientation(CImageSuper& holder, const CString& path, int page)
{
    const auto tag = platform::ReadTiffTag(path, page, platform::kTiffTagOrientation);
    if (!tag)
        return;
    switch (*tag) {
    case 2: holder.FlipHorizontal(); break;
    case 3: holder.RotateByAngle(18000); break;
    case 4: holder.FlipVertical(); break;
    case 5: holder.RotateByAngle(9000); holder.FlipHorizontal(); break;
    case 6: holder.RotateByAngle(9000); break;
    case 7: holder.RotateByAngle(27000); holder.FlipVertical(); break;
    case 8: holder.RotateByAngle(27000); break;
    default: break;
    }
}

// Unequal resolutions become equal by resizing along the finer axis.
void EqualiseResolutions(CImageSuper& holder)
{
    platform::RasterImage& image = holder.bitmap;
    const int x = image.XResolution();
    const int y = image.YResolution();
    if (x <= 0 || y <= 0 || x == y)
        return;
    if (y < x) {
        const int width = static_cast<int>(static_cast<float>(image.Width()) / (static_cast<float>(x) / y));
        if (holder.Resize(width > 0 ? width : 1, image.Height()))
            image.SetXResolution(y);
    } else {
        const int height = static_cast<int>(static_cast<float>(image.Height()) / (static_cast<float>(y) / x));
        if (holder.Resize(image.Width(), height > 0 ? height : 1))
            image.SetYResolution(x);
    }
    image.SetXResolution(std::min(x, y));
    image.SetYResolution(std::min(x, y));
}

}  // namespace

bool CImageSuper::LoadFromFile(const CString& path, CString* password, bool& couldNotLoad, bool cropped,
                               unsigned loadFlags, uint16_t page)
{
    couldNotLoad = false;
    if (path.empty())
        return false;
    Workspace* frame = GetWorkspace();
    const int fileKind = ImageKindOfPath(path);
    kind = fileKind != 0 ? fileKind : kUnknownKind;

    platform::ImageLoadOptions options;
    options.page = page > 1 ? page - 1 : 0;  // 0 and 1 both the first page
    options.uncropped = !cropped;
    if (IsRasterisedImageKind(kind))
        options.xResolution = options.yResolution = RasterResolution(kind, loadFlags, document != nullptr);
    if (password)
        options.password = *password;

    const auto fail = [&](const CString& text) {
        ShowOrReportMessage(text, frame, 0);
        couldNotLoad = true;
        return false;
    };
    platform::RasterImage raster;
    platform::ImageFileInfo info;
    int result = 0;
    try {
        result = platform::LoadImageFile(path, options, raster, &info);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"LoadImage");
        couldNotLoad = true;
        return false;
    }
    switch (result) {
    case platform::kImageSuccess:
        break;
    case platform::kImageFileNotFound:
        if (!frame || !frame->MissingImagesSuppressed)
            ReportMissingImageOnce(frame, document, path, nullptr);
        couldNotLoad = true;
        return false;
    case platform::kImageInvalidFile: {
        CString shown = path;
        if (document)
            StripKnownResourceFolder(*document, shown, 3);
        return fail(platform::FormatRuntime(Message(10067), shown));
    }
    case platform::kImageOutOfMemory:
    case platform::kImageTooLarge:
        if (frame && !frame->ImageMemoryReported) {
            frame->ImageMemoryReported = 1;
            return fail(platform::FormatRuntime(Message(12010), Message(12021)));
        }
        return fail(platform::FormatRuntime(Message(10082), CString(FileNamePart(path)), result));
    case platform::kImageBadFormat:
        return fail(platform::FormatRuntime(Message(61233), path));
    case platform::kImageWrongPassword:
        // TODO(media): the password dialog; without it the user is told why.
        return fail(Message(15231));
    case platform::kImageEncrypted:
        return fail(Message(15232));
    default:
        return fail(platform::FormatRuntime(Message(10082), CString(FileNamePart(path)), result));
    }

    bitmap = std::move(raster);
    fileFormat = info.format;
    pageCount = info.pageCount;
    transparentSource = bitmap.TransparentColour() ? 1 : 0;
    if (kind == 4)
        ApplyTiffOrientation(*this, path, page);
    EqualiseResolutions(*this);
    int x = 0;
    int y = 0;
    NormalizeResolution(fileFormat, x, y);
    fileName = CString(FileNamePart(path));
    return true;
}
