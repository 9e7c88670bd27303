// Replace Image: the selected image takes another file, page, print file,
// rotation or crop at the page boundary through the Edit Image Files dialog,
// keeping its place and its size on the page per picture pixel.

#include <algorithm>
#include <cstdint>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/FormObjectBehaviour.h"
#include "model/ProjectFolders.h"
#include "model/CopyFileToProjectFolder.h"
#include "model/FileCopy.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "model/FormObjectKind.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ui/CEditImageFiles.h"

namespace {

constexpr int kReplaceImageImagesFolder = 3;

// TIFF, EPS or PostScript and PDF files hold pages.
bool ReplaceImageMultiPageKind(int32_t kind) { return kind == 4 || kind == 16 || kind == 17; }

// Half of what the picture (in dots) exceeds the page by, along x and y;
// width and height are exchanged for a quarter or three-quarter turn.
SIZE ReplaceImageHalfExcess(const CFormImage& image, SIZE page, bool turned)
{
    SIZE size = image.GetScaledPixelSize();
    if (turned)
        std::swap(size.cx, size.cy);
    return {(size.cx - page.cx) / 2, (size.cy - page.cy) / 2};
}

// The crop is kept in picture pixels; the command reasons in dots.
int32_t ReplaceImageScaled(int32_t value, int32_t to, int32_t from)
{
    return from > 0 ? static_cast<int32_t>(int64_t{value} * to / from) : value;
}

RECT ReplaceImageCropInDots(const CFormImage& image)
{
    const SIZE dots = image.GetScaledPixelSize();
    const SIZE pixels = image.imageHolder ? SIZE{image.imageHolder->Width(), image.imageHolder->Height()}
                                          : SIZE{image.pixelWidth, image.pixelHeight};
    const RECT& crop = image.cropMargins;
    return {ReplaceImageScaled(crop.left, dots.cx, pixels.cx), ReplaceImageScaled(crop.top, dots.cy, pixels.cy),
            ReplaceImageScaled(crop.right, dots.cx, pixels.cx), ReplaceImageScaled(crop.bottom, dots.cy, pixels.cy)};
}

RECT ReplaceImageCropInPixels(const CFormImage& image, int32_t x, int32_t y)
{
    const SIZE dots = image.GetScaledPixelSize();
    const SIZE pixels = image.imageHolder ? SIZE{image.imageHolder->Width(), image.imageHolder->Height()}
                                          : SIZE{image.pixelWidth, image.pixelHeight};
    const int32_t px = ReplaceImageScaled(x, pixels.cx, dots.cx);
    const int32_t py = ReplaceImageScaled(y, pixels.cy, dots.cy);
    return {px, py, px, py};
}

// A scale carried from the old pixel scale to the new: J = scale x 10000 /
// old, then (new x J) / 1000 rounded, over 10. Kept within the record's word.
uint16_t ReplaceImageCarriedScale(uint16_t scale, int32_t oldPixel, int32_t newPixel)
{
    if (oldPixel == 0 || newPixel == 0)
        return scale;
    const int64_t j = int64_t{scale} * 10000 / oldPixel;
    const int64_t wide = int64_t{newPixel} * j;
    const int64_t carried = (wide + 500) / 1000 / 10;
    return static_cast<uint16_t>(std::clamp<int64_t>(carried, 1, 0xFFFF));
}

// The dialog's file as the project keeps it: copied into the images folder
// when it lies elsewhere, and named by its name part.
CString ReplaceImageTakeFile(CDravikDoc& doc, const CString& typed)
{
    if (IsAbsolutePath(typed)) {
        CString copied;
        CopyFileToProjectFolder(doc, typed, copied, kReplaceImageImagesFolder, CopyKeepNewer);
    }
    return CString(FileNamePart(typed));
}

}  // namespace

void ViewImportCommands::OnReplaceImage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !IsPictureKind(view_.selectedKind) || !view_.selectedObject)
        return;
    auto& image = *static_cast<CFormImage*>(view_.selectedObject);
    if (image.hasConditions && !image.conditions.IsEmpty())
        return;
    // A background image turns with its own rotation: the form record of the
    // job keeps none.
    const int oldRotation = static_cast<int>(image.orientation & 3);
    const bool background = image.inBackground != 0;

    CEditImageFiles dialog(doc, &view_);
    dialog.fileName = image.fileName;
    dialog.printFileName = image.printFileName;
    dialog.showPrintFile = background;
    dialog.rotation = oldRotation;
    const SIZE page = DisplayedPageSize(*doc);
    const bool turned = oldRotation == 1 || oldRotation == 3;
    const SIZE excess = ReplaceImageHalfExcess(image, page, turned);
    if (excess.cx > 0 || excess.cy > 0) {
        const RECT crop = ReplaceImageCropInDots(image);
        dialog.cropAllowed = true;
        // The crop is stored with a side that fits kept at 0, so it is
        // compared so too.
        dialog.crop = std::max<int32_t>(excess.cx, 0) == std::max(crop.left, crop.right) &&
                      std::max<int32_t>(excess.cy, 0) == std::max(crop.top, crop.bottom);
    }
    dialog.pageNumber = platform::FormatInteger(image.pageNumber == 0 ? 1 : image.pageNumber);
    if (image.imageHolder && ReplaceImageMultiPageKind(image.imageKind))
        dialog.pageCount = std::max<int32_t>(image.imageHolder->pageCount, 1);
    const int oldCrop = dialog.crop;
    const CString oldPage = dialog.pageNumber;

    int answer = IDCANCEL;
    {
        const DeferredTimerPause pause(GetMainFrame());
        answer = static_cast<int>(dialog.DoModal());
    }
    if (answer != IDOK)
        return;

    const bool fileChanged = !platform::EqualsNoCase(dialog.fileName, FileNamePart(image.fileName));
    const bool pageChanged = dialog.pageNumber != oldPage;
    const bool printChanged = !platform::EqualsNoCase(dialog.printFileName, FileNamePart(image.printFileName));
    const bool cropChanged = dialog.crop != oldCrop;
    const bool rotationChanged = dialog.rotation != oldRotation;
    if (!fileChanged && !pageChanged && !printChanged && !cropChanged && !rotationChanged)
        return;

    const RECT oldRect = image.displayRect;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    if (pageChanged) {
        const int64_t number = platform::ParseInteger(dialog.pageNumber).value_or(1);
        image.pageNumber = static_cast<uint16_t>(number <= 1 ? 0 : std::min<int64_t>(number, 0xFFFF));
    }
    const bool geometry = fileChanged || pageChanged || cropChanged || rotationChanged;
    if (geometry) {
        const value_unit x = image.xPos;
        const value_unit y = image.yPos;
        // No reduction factor is kept: the carried scale keeps the picture's
        // size per pixel.
        const CFormImage::PixelScale before = image.GetPixelScale();
        const uint16_t xScale = image.xScale;
        const uint16_t yScale = image.yScale;
        const CString name = ReplaceImageTakeFile(*doc, dialog.fileName);
        image.ReleaseHolder();
        image.fileName = name;
        image.imageName = SplitFileExtension(name).name;
        if (!background)
            image.orientation = static_cast<uint32_t>(dialog.rotation);
        const NameAndExtension parts = SplitFileExtension(name);
        image.imageKind = ImageKindFromExtension(parts.extension);
        CString path = name;
        image.LoadImageFile(*doc, 0, path);
        image.xPos = x;
        image.yPos = y;
        const CFormImage::PixelScale after = image.GetPixelScale();
        // The load set the new file's natural scale; the old zoom is carried.
        image.xScale = ReplaceImageCarriedScale(xScale, before.x, after.x);
        image.yScale = ReplaceImageCarriedScale(yScale, before.y, after.y);
        // The crop follows the picture as it is now shown, before a turn.
        if (cropChanged) {
            image.cropMargins = RECT{};
            const SIZE half = ReplaceImageHalfExcess(image, page, false);
            if (dialog.crop && (half.cx > 0 || half.cy > 0))
                image.cropMargins = ReplaceImageCropInPixels(image, std::max(half.cx, 0), std::max(half.cy, 0));
        }
        // The fresh load is not turned: it takes the whole turn, not the step.
        if (!background && image.imageHolder && image.orientation != 0)
            image.imageHolder->RotateByAngle(static_cast<int>(image.orientation) * 9000);
        image.CalcBounds(*doc);
        image.NormalizeBounds(*doc);
    }
    // A background image is taken as outside the secure plane: the image
    // keeps no secure byte.
    if (background)
        image.printFileName = ReplaceImageTakeFile(*doc, dialog.printFileName);
    doc->SetModifiedFlag(true);
    if (geometry)
        view_.rendering.InvalidateRects(&oldRect, &image.displayRect);
}
