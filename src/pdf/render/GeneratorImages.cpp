// Placing image objects: raster files added to the PDF once per run under
// their adjusted names, and pages of PDF files captured once and drawn as
// forms.
#include <algorithm>
#include <string>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ImageCacheNames.h"
#include "pdf/render/ImageCopies.h"
#include "media/BarcodeFieldValues.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Turns an image request into a drawing on the current page. PlaceImage settles the file name from
// record data, print name or default, then sends PDF files to PlacePdfPage and the rest to
// PlaceRasterImage. That one looks in imageCache, adds the file on a miss through AddRasterImage,
// and hands the cache entry to DrawRasterImage, which works out size, turn, frame, link and
// outline. Copies derived along the way are listed in adjustedImageNames, and RemoveAdjustedImages
// deletes them, so it has to run after the last image is added.
constexpr int kPlacedAngles[4] = {0, 270, 180, 90};
constexpr size_t kPlacedNameCapacity = 277;
constexpr int kPlacedImagesKind = 3;

double PlacedPoints(int32_t dots) { return Length::FromDots(dots).Points(); }

// FileNamePart drops the folder, so a shorter result means the name carried one.
bool NameHasFolder(std::u16string_view name) { return FileNamePart(name).size() != name.size(); }

// The comparison is exact and in upper case, so callers must split the extension with
// kUpperExtension. Extensions not listed here go through a conversion to PNG.
bool LibraryReadsImageExtension(std::u16string_view ext)
{
    static constexpr std::u16string_view kRead[] = {u"TIF", u"TIFF", u"JPG", u"JPEG", u"BMP",
                                                   u"DIB", u"GIF",  u"PNG", u"WMF",  u"EMF"};
    return std::find(std::begin(kRead), std::end(kRead), ext) != std::end(kRead);
}

// Gives the option passed to DPLAddImageFromFile: for TIFF the stored page number, for PNG a value
// taken from the file name, otherwise 0. A converted file overrides it.
int AddImageOptionFor(const NameAndExtension& parts, uint16_t pdfPage)
{
    if (parts.extension == u"PNG")
        return PngImageOption(FileNamePart(parts.name));
    if (parts.extension == u"TIF" || parts.extension == u"TIFF")
        return pdfPage;
    return 0;
}

// Scales one side in proportion to the other, multiplying in 64 bits so large sizes do not
// overflow. If pixelOther is 0 the side comes back unchanged.
int32_t FitSide(int32_t side, int32_t other, int32_t pixelOther, int32_t pixelSide)
{
    return pixelOther != 0 ? static_cast<int32_t>(int64_t{other} * pixelSide / pixelOther) : side;
}

// The pixel size fitted into `box` keeping its proportions.
DotSize FitInto(DotSize box, DotSize pixels)
{
    // Without a usable pixel size there is no proportion to keep, so the whole box is used.
    if (pixels.width <= 0 || pixels.height <= 0)
        return box;
    // The side whose ratio is the smaller one fills the box.
    if (int64_t{box.height} * pixels.width >= int64_t{box.width} * pixels.height)
        return {box.width, FitSide(box.height, box.width, pixels.width, pixels.height)};
    // Here the height fills the box. A 1000 by 1000 image in a 600 by 300 box becomes 300 by 300,
    // while a 1200 by 800 image in a 600 by 600 box takes the branch above and becomes 600 by 400.
    return {FitSide(box.width, box.height, pixels.height, pixels.width), box.height};
}

// Converts pixels to dots at 300 per inch: 600 pixels at 150 dpi give 1200 dots. With no known
// resolution, one pixel counts as one dot.
int32_t AtDpi(int32_t pixels, int32_t dpi) { return dpi > 0 ? static_cast<int32_t>(int64_t{pixels} * 300 / dpi) : pixels; }

}  // namespace

// An attached drawingErrors collector takes the message together with drawnUp; otherwise it goes
// to the workspace, and with neither present it is dropped.
void CPDFGenerator::ReportRunMessage(const CString& text)
{
    if (drawingErrors != nullptr)
        drawingErrors->ReportDrawingError({drawnUp, text});
    else if (Workspace* workspace = GetWorkspace())
        workspace->ReportRunError(text);
}

int CPDFGenerator::PlaceImage(const ImagePlacementRequest& request, const ImagePlacementFields& image)
{
    // Brings the sum of both turns into 0 to 3, even when negative, because % keeps the sign in
    // C++. Rotation 1 with an extra -180 gives -1, then 3.
    const int rotation = ((image.rotation + request.extraRotation / 90) % 4 + 4) % 4;
    CString name;
    bool namedByRecord = false;
    // A field value replaces the image's own names even when it is empty; the empty case is then
    // handled by the default picture below.
    if (image.dataDriven && request.fieldValue) {
        name = *request.fieldValue;
        namedByRecord = true;
    } else {
        name = image.displayName;
        if (image.printImage && !image.printName.empty() && !platform::EqualsNoCase(image.printName, name)) {
            // The print picture replaces the displayed one only if its file is found; otherwise a
            // message names both and the displayed picture is used.
            if (!LocateImageFile(*doc_, image.printName).Missing())
                name = image.printName;
            else
                ReportRunMessage(platform::FormatRuntime(platform::LoadString(10101), image.printName, name));
        }
        // Has to be tested before the merge below, since the merged name may no longer show its $$
        // markers.
        namedByRecord = name.find(u"$$") != CString::npos;
    }
    if (BarcodeFieldValues* values = BarcodeValues())
        name = values->Merge(name, kPlacedNameCapacity, nullptr);
    else if (name.find(u"$$") != CString::npos)
        return 0;  // no record yet to name the file
    if (namedByRecord && (name.empty() || PlacedImageMissing(name))) {
        // The record's own picture or the picture's default, never another
        // record's; a file named and missing is told, and the run goes on.
        CString fallback = image.defaultName;
        // The default name may hold fields of its own, so it is merged like the first name.
        if (BarcodeFieldValues* values = BarcodeValues(); values != nullptr && !fallback.empty())
            fallback = values->Merge(fallback, kPlacedNameCapacity, nullptr);
        if (fallback.empty() || PlacedImageMissing(fallback)) {
            // An empty name with no usable default is skipped silently. Only a name that was given
            // and not found is reported, and unlike in AddRasterImage this does not set
            // stopAfterPage.
            if (name.empty())
                return 0;
            CString shown = name;
            StripKnownResourceFolder(*doc_, shown, kPlacedImagesKind);
            ReportRunMessage(platform::FormatRuntime(platform::LoadString(18005), shown));
            return 0;
        }
        name = fallback;
    }
    if (name.empty())
        return 0;
    // The extension is compared in upper case, so "plan.pdf" and "plan.PDF" both go to
    // PlacePdfPage. A fixed name has not been checked for existence yet; for raster files
    // AddRasterImage does that.
    if (SplitFileExtension(FileNamePart(name), kUpperExtension).extension == u"PDF")
        return PlacePdfPage(request, image, name, rotation);
    return PlaceRasterImage(request, image, name, rotation);
}

bool CPDFGenerator::PlacedImageMissing(const CString& name) const
{
    if (!LocateImageFile(*doc_, name).Missing())
        return false;
    // A name with its own folder is looked for only there, while a bare name gets a second chance
    // in the images folder. AddRasterImage searches the same way, so the two agree on what is
    // missing.
    return NameHasFolder(name) || !FindInImagesFolder(name);
}

int CPDFGenerator::PlaceRasterImage(const ImagePlacementRequest& request, const ImagePlacementFields& image,
                                    const CString& name, int rotation)
{
    const CString cacheName = RasterImageCacheName(image, name);
    std::optional<size_t> index = imageCache.Find(cacheName);
    if (index) {
        // The cache's own count rises only when RecordImageUse returns false; a new entry starts
        // at 0 or 1 by the same rule.
        if (!RecordImageUse(imageCache.At(*index).record.imageId))
            ++imageCache.At(*index).uses;
    } else {
        // Adding it loads and may convert the file: not on a worker's copy.
        if (OnWorker()) {
            // The worker notes that it met something new and draws nothing, leaving the cache
            // unchanged.
            NoteMetNew();
            return 0;
        }
        image_cache record;
        const int32_t id = AddRasterImage(image, name, cacheName, record);
        // A failed file is not cached, so the next request for it tries again and may report
        // again.
        if (id == 0)
            return 0;
        record.imageId = id;
        index = imageCache.Insert(cacheName, record, RecordImageUse(id) ? 0 : 1);
        // Done once, right after the image is added. Cache hits skip it, since a second reversal
        // would undo the first.
        if (image.invert)
            pdf_.DPLReverseImage(0);
    }
    return DrawRasterImage(request, image, *index, rotation);
}

int CPDFGenerator::AddRasterImage(const ImagePlacementFields& image, const CString& name, const CString& cacheName,
                                  image_cache& record)
{
    const NameAndExtension parts = SplitFileExtension(name, kUpperExtension);
    const bool convert = !LibraryReadsImageExtension(parts.extension);
    const auto report = [this](const CString& text) { ReportRunMessage(text); };
    // An extension that neither the library reads nor the program knows as an image kind is
    // refused before the disk is searched.
    if (convert && ImageKindFromExtension(parts.extension) == 0) {
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(61237), parts.extension));
        return 0;
    }
    CString shown = name;
    StripKnownResourceFolder(*doc_, shown, kPlacedImagesKind);
    const auto reportMissing = [&] {
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(18005), shown));
        // Unless missing resources are allowed, one missing file ends the run after the current
        // page.
        if (!allowMissingResources)
            stopAfterPage = true;
        return 0;
    };
    LocatedFile source = LocateImageFile(*doc_, name);
    if (source.Missing() && !NameHasFolder(name))
        if (const auto found = FindInImagesFolder(name))
            source = LocatedFile{FoundLocal, *found};
    if (source.Missing())
        return reportMissing();
    CString path = source.path;
    const CString prefix = ImageAdjustmentPrefix(image);
    // Derived files live in the images folder under the prefix and the
    // lowered file name; the run removes them at its end.
    CString copyName = prefix + platform::ToLower(FileNamePart(name));
    int option = AddImageOptionFor(parts, image.pdfPage);
    if (convert) {
        // The suffix is added after the original extension, so "logo.pcx" becomes the prefix plus
        // "logo.pcx.png" and does not clash with a copy made from "logo.bmp".
        copyName += u".png";
        const auto converted = CreateConvertedImageCopy(*doc_, image, path, copyName, report);
        if (!converted)
            return 0;
        path = converted->path;
        const int32_t asked = image.resolution > 0 ? image.resolution : 300;
        // Packs two resolutions into one value: the requested one in the low 16 bits and the
        // obtained one in the high 16. Asking for 300 and getting 150 stores 150 << 16 | 300.
        // DrawRasterImage reads the high half, where 0 means nothing was recorded.
        record.resolutions = static_cast<uint32_t>(asked & 0xFFFF) |
                             (static_cast<uint32_t>(converted->resolution & 0xFFFF) << 16);
        // Replaces the option chosen from the source extension, because the file to load is now a
        // PNG.
        option = 2;
    } else {
        if (colorMode == kGrayScaleMode && image.holder != nullptr && image.holder->BitsPerPixel() > 8)
            CreateGrayImageCopy(*image.holder, ImageKindFromExtension(parts.extension), path);
        // No prefix means no adjustments: the located file is loaded as it is, and the name is
        // cleared so that it never enters the list of files to delete.
        if (prefix.empty())
            copyName.clear();
        else if (const auto copy = CreateAdjustedImageCopy(*doc_, image, path, copyName, cacheName, report))
            path = *copy;
        else
            return reportMissing();
    }
    if (!copyName.empty()) {
        // The list stays sorted and free of duplicates. The name is entered before the library
        // loads the file, so a copy is cleaned up even if that load fails.
        const auto at = std::lower_bound(adjustedImageNames.begin(), adjustedImageNames.end(), copyName);
        if (at == adjustedImageNames.end() || *at != copyName)
            adjustedImageNames.insert(at, copyName);
    }
    const int32_t id = pdf_.DPLAddImageFromFile(path.c_str(), option);
    if (id == 0)
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(10067), shown));
    return id;
}

// Tries the loaded holder first, then the file's resolution as the library reports it, and last
// the stored value. The library calls ask about the selected image, so imageId must be selected
// beforehand.
int32_t CPDFGenerator::ImageResolutionOf(const ImagePlacementFields& image, int32_t imageId)
{
    if (image.holder != nullptr && image.holder->XResolution() > 0)
        return image.holder->XResolution();
    if ((image.dataDriven || image.fileResolution) && !image.fixedSize) {
        for (auto it = imageResolutions.rbegin(); it != imageResolutions.rend(); ++it)
            if (it->imageId == imageId)
                return it->dpi;
        const int32_t units = pdf_.DPLImageResolutionUnits();
        int32_t dpi = pdf_.DPLImageHorizontalResolution();
        if (dpi <= 0)
            dpi = pdf_.DPLImageVerticalResolution();
        // Unit 3 is dots per centimetre and is converted to inches: 118 becomes 299. Unit 2 is
        // already per inch, and other units give 0, which falls through to the stored resolution
        // and is not remembered.
        dpi = units == 3 ? dpi * 254 / 100 : units == 2 ? dpi : 0;
        if (dpi > 0) {
            imageResolutions.push_back({imageId, dpi});
            return dpi;
        }
    }
    return image.resolution;
}

int CPDFGenerator::DrawRasterImage(const ImagePlacementRequest& request, const ImagePlacementFields& image,
                                   size_t cacheIndex, int rotation)
{
    const int32_t id = imageCache.At(cacheIndex).record.imageId;
    // The size and resolution queries further down refer to the selected image, so this must come
    // first.
    if (pdf_.DPLSelectImage(id) != 1) {
        // The bookmark stands even where the picture could not be drawn.
        AddImageOutline(image, request.position);
        return 0;
    }
    DotSize pixels{image.pixelWidth, image.pixelHeight};
    if (image.fileResolution || pixels.width == 0 || pixels.height == 0)
        pixels = {pdf_.DPLImageWidth(), pdf_.DPLImageHeight()};
    // A converted file keeps the resolution it was loaded at.
    const uint32_t obtained = imageCache.At(cacheIndex).record.resolutions >> 16;
    const int32_t dpi = obtained != 0 ? static_cast<int32_t>(obtained) : ImageResolutionOf(image, id);
    int32_t xs = image.xScale, ys = image.yScale;
    if (dpi > 0 && !image.scaled) {
        // For an image not marked scaled, this cancels the resolution so that a scale of 1000 puts
        // one pixel on one dot. At 150 dpi, 1000 becomes 500; 600 pixels are 1200 dots by AtDpi
        // and 600 again after scaling.
        xs = (xs * dpi + 150) / 300;
        ys = (ys * dpi + 150) / 300;
    }
    // The image's own width and height before its quarter turns.
    DotSize size;
    if (image.fixedSize) {
        DotSize box = image.box;
        // A box with an empty side gives way to the second size; if that is incomplete too, the
        // image takes its natural size at its resolution.
        if (box.width == 0 || box.height == 0)
            box = image.secondSize;
        // The box describes the turned picture, but the fit is made against unturned pixels, so
        // its sides are swapped first.
        if (rotation == 1 || rotation == 3)
            std::swap(box.width, box.height);
        size = box.width != 0 && box.height != 0 ? FitInto(box, pixels) : DotSize{AtDpi(pixels.width, dpi), AtDpi(pixels.height, dpi)};
    } else {
        size = {AtDpi(pixels.width, dpi), AtDpi(pixels.height, dpi)};
        // Scales are in thousandths and rounded to the nearest dot; 1000 leaves the size as it is.
        if (xs != 1000 || ys != 1000)
            size = {static_cast<int32_t>((int64_t{size.width} * xs + 500) / 1000),
                    static_cast<int32_t>((int64_t{size.height} * ys + 500) / 1000)};
    }
    const bool turned = rotation == 1 || rotation == 3;
    // The size as seen on the page, used for the link area and text flow. DrawImageFrame gets the
    // unturned size instead because it swaps the sides itself.
    const DotSize drawn = turned ? DotSize{size.height, size.width} : size;
    DotPoint position = request.position;
    int result = 0;
    if (RotationNeedsTurn(image.freeAngle, rotation)) {
        double left = PlacedPoints(position.x), top = PlacedPoints(position.y);
        if (!PlaceImageInContainer(image, DotPoint{}, left, top, size.width, size.height)) {
            const int a = image.freeAngle;
            const int32_t w = size.width, h = size.height;
            if (a <= 180) {
                top = PlacedPoints(position.y + (180 - a) * h / 180);
            } else {
                left = PlacedPoints(position.x + w - (a - 180) * h / 180);
                top = PlacedPoints(position.y + w - h);
            }
        }
        // The free angle is passed as 360 minus itself, so 90 reaches the library as 270, the same
        // angle DrawRotatedImageAt uses for rotation 1.
        result = pdf_.DPLDrawRotatedImage(left, top, PlacedPoints(size.width), PlacedPoints(size.height),
                                          360 - image.freeAngle);
    } else if (rotation == 0) {
        double x = PlacedPoints(position.x), y = PlacedPoints(position.y);
        // When a container moves the image, position follows it, so the frame, link and text flow
        // below line up with the picture.
        if (PlaceImageInContainer(image, DotPoint{}, x, y, size.width, size.height))
            position = DotPoint{Length::FromPoints(x).Dots(), Length::FromPoints(y).Dots()};
        result = DrawImageScaledClipped(size.width, size.height, image.crop, x, y, 0);
    } else {
        result = DrawImageRotatedClipped(image, position, size.width, size.height, image.crop, rotation);
    }
    // Ends the clip that ClipToImageArea opened. It must come before the frame, which would
    // otherwise be cut at the crop edges.
    if (image.crop.Any())
        pdf_.DPLLoadState();
    if (request.frameWidth > 0)
        DrawImageFrame(position, size.width, size.height, request.frameWidth, request.frameStyle, rotation, false,
                       request.frameSlot);
    if (EitherTextNonEmpty(image.linkKind != 0, image.linkText, image.secondLinkText, image.linkPage != 0))
        AddLinkOrNote(position, drawn.width, drawn.height, image.linkText, image.secondLinkText, image.linkKind,
                      image.linkPage, image.linkOptions, 0);
    if (image.textFlow) {
        flowOffsetX = Length::FromDots(position.x - request.origin.x).MilliDots();
        // Text continues below the picture: with the image at 500, the origin at 200 and a drawn
        // height of 300, the offset is 600 dots, stored in millidots.
        flowOffsetY = Length::FromDots(position.y - request.origin.y + drawn.height).MilliDots();
    }
    AddImageOutline(image, request.position);
    return result;
}

void CPDFGenerator::RemoveAdjustedImages()
{
    for (const CString& name : adjustedImageNames) {
        // The list holds bare file names, so each is resolved against the images folder again
        // before it is deleted.
        const auto path = ResolveResourcePath(*doc_, name, kPlacedImagesKind, false);
        CString message;
        if (path && RemoveFile(doc_, *path, 0, &message) && !message.empty())
            ReportRunMessage(message);
    }
    // Cleared even if a file could not be removed, so a later call does not try it again.
    adjustedImageNames.clear();
}
