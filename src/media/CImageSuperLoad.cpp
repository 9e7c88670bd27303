// Loading files into an image holder.

#include <algorithm>
#include <new>
#include <span>

#include "workspace/Workspace.h"
#include "workspace/RunMessageKeeper.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "media/ImageMessages.h"
#include "model/DocumentServices.h"
#include "platform/imaging/ConvertedKinds.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/TiffDirectory.h"
#include "platform/imaging/ByteView.h"
#include "media/ImagePageCache.h"
#include "platform/files/FileContents.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr unsigned kNoPageCache = 0x1;    // load flag 0
constexpr unsigned kKeepPdfOptions = 0x2; // load flag 1
constexpr unsigned kLoadAt300 = 0x4;      // load flag 2
constexpr int kUnknownKind = 15;
constexpr uint32_t kConverterMissingMessage = 64210;

// The resolution in dpi at which a rasterised kind is rendered. The flag for 300 counts for kind
// 16 alone; kinds other than 16 and 17 get 600 when the holder belongs to a document.
int RasterResolution(int kind, unsigned loadFlags, bool hasDocument)
{
    if (kind == 16)
        return (loadFlags & kLoadAt300) ? 300 : 600;
    if (kind == 17)
        return 300;  // PDF pages are imported at 300 dpi
    return hasDocument ? 600 : 300;
}

CString Message(uint32_t id) { return platform::LoadString(id); }

// The Orientation tag of a TIFF file, applied as the file asks.
void ApplyTiffOrientation(CImageSuper& holder, const CString& path, int page)
{
    const auto tag = platform::ReadTiffTag(path, page, platform::kTiffTagOrientation);
    if (!tag)
        return;
    // Values 5 to 8 include a quarter turn, so width and height change places.
    holder.turnedByTag = *tag >= 5 && *tag <= 8 ? 1 : 0;
    switch (*tag) {
    case 2: holder.FlipHorizontal(); break;
    case 3: holder.RotateByAngle(18000); break;
    case 4: holder.FlipVertical(); break;
    // The order matters: a clockwise quarter turn followed by the mirroring swaps rows and
    // columns, while mirroring first would reflect the picture about the other diagonal.
    case 5: holder.RotateByAngle(9000); holder.FlipHorizontal(); break;
    case 6: holder.RotateByAngle(9000); break;
    case 7: holder.RotateByAngle(27000); holder.FlipVertical(); break;
    case 8: holder.RotateByAngle(27000); break;
    default: break;
    }
}

void WipeLoadPassword(CString& password)
{
    // The characters are overwritten first because clear() just sets the length to 0 and can leave
    // them in the buffer.
    std::fill(password.begin(), password.end(), u'\0');
    password.clear();
}

// A JFIF header without density units whose two densities agree but are 0
// or not what the loader found says nothing: such files load at 300 dpi.
void ApplyJfifDensityRule(CImageSuper& holder, const CString& path)
{
    const auto content = platform::ReadFileBytes(path);
    if (!content)
        return;
    const auto* first = reinterpret_cast<const uint8_t*>(content->data());
    // The first 32 bytes are enough: the fields read here start at offset 11, and the length test
    // below admits at most 15 bytes from there.
    const platform::ByteView view(std::span<const uint8_t>(first, std::min<size_t>(content->size(), 32)));
    if (!view.StartsWith(0, "\xFF\xD8\xFF\xE0") || !view.StartsWith(6, "JFIF"))
        return;
    // The segment length counts its own 2 bytes and the 5 of the "JFIF" identifier with its
    // closing zero, so length - 7 bytes follow from offset 11. The usual length of 16 leaves 9:
    // version 2, units 1, densities 4 and thumbnail size 2.
    const int length = view.BE16(4);
    if (length <= 7 || length - 7 >= 16)
        return;
    const size_t at = 11;
    if (!view.Has(at, static_cast<size_t>(length - 7)) || length - 7 < 7)
        return;
    const int units = view.U8(at + 2);
    const int xDensity = view.BE16(at + 3);
    const int yDensity = view.BE16(at + 5);
    // Units 0 means the densities give just the pixel's aspect ratio. Where they differ they do
    // say something, and EqualiseResolutions can act on it.
    if (units != 0 || xDensity != yDensity)
        return;
    // A header saying 72 x 72 keeps its 72 if the loader found 72 as well; one saying 1 x 1 where
    // the loader found 96 gets 300.
    if (xDensity == 0 || xDensity != holder.bitmap.XResolution()) {
        holder.bitmap.SetXResolution(300);
        holder.bitmap.SetYResolution(300);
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
    // The axis with more dots per inch is shrunk to the other's density: 1000 pixels at 200 dpi
    // across and 100 dpi down become 500 pixels at 100 dpi. The size is kept at 1 pixel or more.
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

// The load loop: the page's pixels, with the password of an encrypted
// file tried once as passed and then asked for until it opens or the user
// gives up. Reports the failure and returns false.
bool CImageSuper::LoadPageWithPassword(const CString& path, platform::ImageLoadOptions& options, CString* password,
                                       bool& couldNotLoad, platform::RasterImage& raster,
                                       platform::ImageFileInfo& info)
{
    Workspace* frame = GetWorkspace();
    // Shows or reports the text, sets the caller's flag and returns false, so that a case can end
    // with "return fail(...)".
    const auto fail = [&](const CString& text) {
        ShowOrReportMessage(text, frame, 0);
        couldNotLoad = true;
        return false;
    };
    bool passedTried = false;
    for (;;) {
        const int result = platform::LoadImageFile(path, options, raster, &info);
        switch (result) {
        case platform::kImageSuccess:
            return true;
        case platform::kImageFileNotFound:
            ReportMissingFile(path);
            couldNotLoad = true;
            return false;
        case platform::kImageInvalidFile: {
            CString shown = path;
            // The folder is taken off the text shown; the path itself stays whole.
            if (document)
                StripKnownResourceFolder(*document, shown, 3);
            return fail(platform::FormatRuntime(Message(10067), shown));
        }
        case platform::kImageOutOfMemory:
        case platform::kImageTooLarge:
            // The general memory message is given while neither the workspace's flag nor
            // ToldOnceOnThread says it was given before. After that, or without a workspace,
            // message 10082 names the file and the result code instead.
            if (frame && !frame->ImageMemoryReported
                && !ToldOnceOnThread(&frame->ImageMemoryReported, [](const CString&) { return true; })) {
                uint8_t& reported = frame->ImageMemoryReported;
                TellOnceOnThread({&reported, {}, [&reported] { reported = 1; }});
                return fail(platform::FormatRuntime(Message(12010), Message(12021)));
            }
            return fail(platform::FormatRuntime(Message(10082), CString(FileNamePart(path)), result));
        case platform::kImageBadFormat:
            return fail(platform::FormatRuntime(Message(61233), path));
        case platform::kImageConverterMissing: {
            const platform::ConverterName tool = platform::ConverterOfFile(path);
            return fail(platform::FormatRuntime(Message(kConverterMissingMessage), CString(FileNamePart(path)),
                                                platform::Utf8ToUtf16(tool.program),
                                                platform::Utf8ToUtf16(tool.package)));
        }
        case platform::kImageWrongPassword:
        case platform::kImageEncrypted: {
            // The first load ran with the options as they came in, without this password.
            // passedTried lets the caller's password through once; a wrong one would otherwise be
            // retried for ever.
            if (password && !passedTried) {
                passedTried = true;
                options.password = *password;
                continue;
            }
            const CString prompt = Message(result == platform::kImageWrongPassword ? 15231 : 15232);
            const CString preset = password ? *password : CString();
            // Without a workspace nobody can be asked, and that ends like a cancelled prompt:
            // false with couldNotLoad set, but no message.
            std::optional<CString> answer =
                frame ? frame->Windows().AskImagePassword(prompt, preset) : std::nullopt;
            if (!answer) {
                couldNotLoad = true;
                return false;
            }
            // The options take their copy first, because the move below empties the answer. The
            // caller's string then holds the latest password typed, which also becomes the preset
            // of the next prompt.
            options.password = *answer;
            if (password)
                *password = std::move(*answer);
            continue;
        }
        default:
            return fail(platform::FormatRuntime(Message(10082), CString(FileNamePart(path)), result));
        }
    }
}

void CImageSuper::ReportMissingFile(const CString& path)
{
    Workspace* frame = GetWorkspace();
    // The report is left out just when a workspace exists and suppresses it. The callers set
    // couldNotLoad in either case.
    if (!frame || !frame->MissingImagesSuppressed)
        ReportMissingImageOnce(frame, document, path, nullptr);
}

// Loads one page and brings it to a usual form: options and file information first, then the
// pixels from the page cache or the file, then the corrections of density, orientation and
// resolution. An empty path returns false with couldNotLoad clear; the failures after it set the
// flag. The kind is already that of the new path when a load fails, while the file name is set at
// the very end.
bool CImageSuper::LoadFromFile(const CString& path, CString* password, bool& couldNotLoad, bool cropped,
                               unsigned loadFlags, uint16_t page)
{
    couldNotLoad = false;
    if (path.empty())
        return false;
    Workspace* frame = GetWorkspace();
    const int fileKind = ImageKindOfPath(path);
    // A path of no known kind is still tried, as kind 15.
    kind = fileKind != 0 ? fileKind : kUnknownKind;

    platform::ImageLoadOptions options;
    options.page = page > 1 ? page - 1 : 0;  // 0 and 1 both the first page
    // With this flag set, the cropped argument does not reach the loader's options, but it is
    // still passed to the page cache.
    if ((loadFlags & kKeepPdfOptions) == 0)
        options.uncropped = !cropped;
    if (IsRasterisedImageKind(kind))
        options.xResolution = options.yResolution = RasterResolution(kind, loadFlags, document != nullptr);

    platform::ImageFileInfo info;
    // The information is read before the pixels because the format and the encryption decide
    // whether the cache may be used at all.
    const int infoResult = platform::ReadImageFileInfo(path, options, info);
    if (infoResult == platform::kImageFileNotFound) {
        ReportMissingFile(path);
        couldNotLoad = true;
        return false;
    }
    // If the information cannot be read, the kind taken from the path decides instead.
    const bool paged = infoResult == platform::kImageSuccess ? IsPagedDocumentFormat(info.format)
                                                              : (kind == 16 || kind == 17);
    // Pages of an encrypted document are never written out unprotected.
    const bool encrypted =
        infoResult == platform::kImageEncrypted || infoResult == platform::kImageWrongPassword;
    const bool useCache = paged && !encrypted && (loadFlags & kNoPageCache) == 0;

    platform::RasterImage raster;
    bool fromCache = false;
    try {
        if (useCache && LoadFromPageCache(path, page, cropped)) {
            // A cached page arrives in bitmap itself; moving it to the local lets both ways meet
            // at the same assignment below.
            raster = std::move(bitmap);
            fromCache = true;
        } else if (!LoadPageWithPassword(path, options, password, couldNotLoad, raster, info)) {
            // The password is wiped on each way out from here on: after a failed load, after lack
            // of memory and after success.
            WipeLoadPassword(options.password);
            return false;
        }
    } catch (const std::bad_alloc&) {
        WipeLoadPassword(options.password);
        ReportOutOfMemory(u"LoadImage");
        couldNotLoad = true;
        return false;
    }
    // Must be read before the wipe, which empties the string.
    const bool openedWithPassword = !options.password.empty();
    // The password served this load only.
    WipeLoadPassword(options.password);

    bitmap = std::move(raster);
    fileFormat = info.format;
    pageCount = info.pageCount;
    transparentSource = bitmap.TransparentColour() ? 1 : 0;
    // The page is stored as it was loaded, before the corrections below, because a page taken from
    // the cache runs through them again. A file opened with a password is left out even when its
    // information did not show it as encrypted, and nothing is stored during an output run.
    if (useCache && !openedWithPassword && !(frame && frame->OutputRunActive))
        SaveToPageCache(path, fromCache, page, cropped);
    // The density rule changes the raster's own resolution, so it has to run before
    // EqualiseResolutions resizes by it.
    if (kind == 5)
        ApplyJfifDensityRule(*this, path);
    if (kind == 4)
        ApplyTiffOrientation(*this, path, page);
    EqualiseResolutions(*this);
    int x = 0;
    int y = 0;
    // Comes after the other corrections because it copies the raster's final resolution into the
    // holder's fields.
    NormalizeResolution(fileFormat, x, y);
    fileName = CString(FileNamePart(path));
    return true;
}
