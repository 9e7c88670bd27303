// Finding an image's file and loading it into the image's holder; holder
// copies and the file of a new image.

#include <algorithm>
#include <new>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/ImageLoading.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/CFileException.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"

namespace {

// Folder selectors for FindFileInProjectFolders. LoadImageFile tries the images folder first and
// the user folder second.
constexpr int kImagesFolder = 3;
constexpr int kUserFolder = 0;
constexpr int32_t kPostScriptKind = 16;
// Document option word: EPS pictures keep the resolution they were scaled at.
constexpr uint32_t kVectorResolution = 1u << 16;

// A name read from a file never climbs out of the folders it is looked up in.
bool ClimbsOutOfFolder(std::u16string_view name)
{
    // Splits the name at both kinds of slash and compares whole parts, so "logos/../a.png" is
    // caught while "a..b.png" passes. An empty name gives one empty part and the answer false.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == u"..")
            return true;
        start = end + 1;
    }
    return false;
}

// The found name as a full path: absolute as it is, else under the user folder.
CString FoundPath(const CString& found)
{
    return IsAbsolutePath(found) ? found : CombinePath(found, u"");
}

}  // namespace

// Returns 1 when the picture is loaded and 0 when not. path is also an output: it becomes the full
// path of the file once a search finds it.
int CFormImage::LoadImageFile(CDravikDoc& doc, int conversion, CString& path)
{
    // Absolute paths skip this test. A refused name also drops the picture held so far, so the
    // image is left without one.
    if (!IsAbsolutePath(path) && ClimbsOutOfFolder(path)) {
        ReportError(doc, 10032, CString(FileNamePart(path)), CString(ImageKindName(imageKind)), 0);
        imageHolder.reset();
        return 0;
    }
    // The search works on a copy, so path stays as the caller gave it when nothing is found; the
    // loader below is then still tried with it.
    CString found = path;
    if (FindFileInProjectFolders(doc, found, kImagesFolder) || FindFileInProjectFolders(doc, found, kUserFolder)) {
        path = FoundPath(found);
    } else {
        // The second try, without surrounding blanks, looks in the images folder only. The message
        // is given before path is overwritten, so it shows the name as it was written.
        CString trimmed = path;
        TrimBlanks(trimmed);
        if (trimmed != path && FindFileInProjectFolders(doc, trimmed, kImagesFolder)) {
            ReportError(doc, 10066, path);
            path = FoundPath(trimmed);
        }
    }

    ImageHandle handle{imageKind, imageHolder};
    if (!LoadImageForKind(doc, handle, path, conversion, pixelWidth, pixelHeight, pageNumber, loadOption,
                          imageWord15))
        return 0;
    // From here on imageHolder is used without a test, so LoadImageForKind must have filled it
    // whenever it reports success.
    if (invertColours)
        imageHolder->InvertColors();
    holderState = imageHolder->stateByte;
    // The callers put the image back where it was.
    xPos = ResolvedZeroValue();
    yPos = ResolvedZeroValue();

    // Stays true as long as the scale is still to be taken from the pixel scale below; the
    // branches that settle the scale themselves clear it.
    bool naturalScale = true;
    const int32_t hx = imageHolder->XResolution();
    const int32_t hy = imageHolder->YResolution();
    if (imageKind == kPostScriptKind) {
        const bool vector = (doc.DocumentOptions & kVectorResolution) != 0;
        const int32_t r = resolution;
        if (vector && r > 0 && hx != r && hx == hy) {
            if (customScale && hx > 0) {
                // Resolution times scale is kept, so the picture keeps its size: 600 at scale 500
                // becomes 300 at scale 1000. Uses r, since resolution is overwritten two lines on.
                xScale = static_cast<uint16_t>(int64_t{r} * xScale / hx);
                yScale = static_cast<uint16_t>(int64_t{r} * yScale / hx);
                resolution = static_cast<uint16_t>(hx);
                naturalScale = false;
            } else {
                resolution = static_cast<uint16_t>(hx);
            }
        } else if (hx > 0 && hy > 0) {
            // With unequal resolutions the smaller one counts. Without the option the scale
            // follows from it: 300 gives 1000, 600 gives 500.
            resolution = static_cast<uint16_t>(std::min(hx, hy));
            if (!vector)
                xScale = yScale = static_cast<uint16_t>(300000 / resolution);
            naturalScale = false;
        }
    } else {
        TakeHolderResolution();
    }
    // Comes before the scale and the bounds, so both steps see the picture already converted and
    // turned.
    ApplyStoredAdjustments();
    if (naturalScale) {
        const PixelScale pixel = GetPixelScale();
        // Adding 5 rounds to the nearest: 10004 gives 1000 and 10005 gives 1001.
        xScale = static_cast<uint16_t>((pixel.x + 5) / 10);
        yScale = static_cast<uint16_t>((pixel.y + 5) / 10);
    }
    CalcBounds(doc);
    NormalizeBounds(doc);
    return 1;
}

// Renews only the picture: position, scale, resolution and bounds are not set here, unlike in
// LoadImageFile. The old holder goes first, so a failed reload leaves the image without a picture.
int CFormImage::ReloadImage(CDravikDoc& doc, const CString& name)
{
    const int32_t kind = imageKind;
    imageHolder.reset();
    imageKind = kind;
    const CString path = IsAbsolutePath(name) ? name : GetImagesFolder(doc, false) + name;
    int result = 0;
    try {
        if (IsHolderImageKind(kind)) {
            auto holder = std::make_unique<CImageSuper>(&doc);
            bool couldNotLoad = false;
            // A password typed at this load serves it alone; it is not kept.
            CString password = filePassword;
            // Kind 4 is loaded without a password and with the load option switched off.
            const bool tiff = kind == 4;
            const bool loaded = holder->LoadFromFile(path, tiff ? nullptr : &password, couldNotLoad,
                                                     !tiff && loadOption != 0, 0, pageNumber);
            std::fill(password.begin(), password.end(), u'\0');
            if (loaded) {
                // The holder has to be in place before the adjustments, because
                // ApplyStoredAdjustments works on imageHolder and does nothing while it is null.
                imageHolder = std::move(holder);
                ApplyStoredAdjustments();
                result = 1;
            }
        }
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(&doc, e, path);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Image");
    }
    // Also reached after a caught exception: one thrown during the adjustments would otherwise
    // leave a half-adjusted picture behind.
    if (result == 0)
        imageHolder.reset();
    return result;
}

int CDravikDoc::CloneImageHolder(int32_t& outKind, std::unique_ptr<CImageSuper>& outHolder, int32_t sourceKind,
                                 const CImageSuper* sourceHolder)
{
    // sourceHolder must not be the picture outHolder owns, since this would destroy it before it
    // is copied. Every failure ends with kind 0, no holder and the result 0.
    outHolder.reset();
    if (IsHolderImageKind(sourceKind) && sourceHolder) {
        try {
            auto copy = std::make_unique<CImageSuper>(this);
            if (copy->CopyImage(sourceHolder)) {
                outKind = sourceKind;
                outHolder = std::move(copy);
                return 1;
            }
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"image");
        }
    }
    outKind = 0;
    outHolder.reset();
    return 0;
}

// Returns null when loading fails, after taking the image off the document's list, so callers must
// go on with the returned pointer. With an empty path the image comes back unchanged and nothing
// is loaded.
CFormImage* CDravikDoc::AttachImageFile(CFormImage* image, const CString& path, int kind, int conversion,
                                        bool redraw)
{
    FileErrorShown = 0;
    SecondLoadingFlag = 0;
    if (!image || path.empty())
        return image;
    // The kind must be set before the load, because LoadImageFile chooses its steps by it.
    image->imageKind = kind;
    image->placedFileName = CString(FileNamePart(path));
    // PDF files load here like every other kind, in a batch too.
    bool loaded = false;
    try {
        CString found = path;
        loaded = image->LoadImageFile(*this, conversion, found) != 0;
    } catch (...) {
        ReportError(*this, 10032, CString(FileNamePart(path)), CString(ImageKindName(kind)), 0);
    }
    if (!loaded) {
        // The image itself leaves the list, wherever it stands in it.
        ListOf<CFormImage>().Remove(image);
        return nullptr;
    }
    // The message is posted, not sent, so the view handles it after this call has returned.
    if (redraw)
        if (CView* view = GetFirstView())
            view->PostMessage(WM_USER, static_cast<WPARAM>(view->GetSafeHwnd()), 0);
    return image;
}
