/*
 * Turns the file named by a data record into the picture held by an image object, or into a
 * placeholder bitmap when that fails. ShowRecordImage drops the old picture first, then settles
 * the file's kind and turns a logo font into a bitmap before anything is read. ReadPicture then
 * supplies a holder that is changed in place and handed to the object. PageRefreshState carries
 * the last picture read from one call to the next, so records repeating a file need no second
 * read.
 */
#include "data/RecordImageShow.h"

#include <optional>

#include <memory>
#include <new>

#include "core/FileNames.h"
#include "data/ImageFileKinds.h"
#include "data/ImageRotation.h"
#include "data/MissingImagePlaceholder.h"
#include "data/PageRefreshState.h"
#include "model/CImageSuper.h"
#include "model/ImageAdjustments.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/ImageLoading.h"
#include "model/PageCellImagePlacement.h"
#include "platform/text/StringCompare.h"
#include "resources/LogoFontImage.h"

namespace {

constexpr int kBitmapKind = 1;
constexpr int kLogoFontKind = 11;
constexpr int kPostScriptKind = 16;
constexpr int kPdfKind = 17;
constexpr int kArtKind = 23;

// The label of an image that ran out of memory, by its kind.
const char16_t* MemoryLabel(int kind)
{
    if (kind == 4)
        return u"TIFF Image";
    if (kind == 5)
        return u"JPEG Image";
    return u"EPS Image";
}

// Path, conversion and page must all match, the path without regard to case: after "Logo.tif" page
// 1, "LOGO.TIF" page 1 in the same colour mode is a hit, while page 2 is read anew.
bool IsLastImage(const PageRefreshState& state, const CString& path, int conversion, uint16_t page)
{
    return state.lastImage && platform::EqualsNoCase(state.lastImagePath, path) &&
           state.lastImageConversion == conversion && state.lastImagePage == page;
}

// The picture as read and converted: a copy of the one read last when it
// is the same file, else read now (and kept for the next).
std::unique_ptr<CImageSuper> ReadPicture(CDravikDoc& doc, const CFormImage& image, const CString& path, int kind,
                                         PageRefreshState& state)
{
    const int conversion = static_cast<int>(image.colourMode);
    try {
        if (IsLastImage(state, path, conversion, image.pageNumber)) {
            auto copy = std::make_unique<CImageSuper>(&doc);
            // A failed copy is not an error: control falls through to a normal read of the file.
            if (copy->CopyImage(state.lastImage.get()))
                return copy;
        }
        std::unique_ptr<CImageSuper> holder = CreateImageHolder(doc, path, conversion, image.pageNumber, image.loadOption);
        if (!holder)
            return nullptr;
        // The kept picture has to be a separate copy, because the caller inverts, adjusts and
        // turns the returned one in place; sharing it would apply those changes again for the next
        // record.
        auto kept = std::make_unique<CImageSuper>(&doc);
        if (kept->CopyImage(holder.get())) {
            state.lastImage = std::move(kept);
            state.lastImagePath = path;
            state.lastImageConversion = conversion;
            state.lastImagePage = image.pageNumber;
        }
        return holder;
    } catch (const std::bad_alloc&) {
        // Once reported, this ends in the null return below, so the caller shows the placeholder.
        ReportOutOfMemory(MemoryLabel(kind));
    }
    return nullptr;
}

RecordImageResult ShowPlaceholder(CDC& dc, CDravikDoc& doc, CFormImage& image, const CString& name,
                                  bool notDisplayable, bool outputRun)
{
    // Set before the output-run return, so the object is marked in both cases; a later successful
    // read clears it.
    image.noRecordImage = 1;
    if (outputRun)
        return RecordImageResult::Placeholder;
    try {
        auto holder = std::make_unique<CImageSuper>(&doc);
        if (!DrawMissingImagePlaceholder(dc, doc, *holder, name, static_cast<int>(image.colourMode), notDisplayable,
                                         image.displayRect, image))
            return RecordImageResult::Placeholder;
        // The object now holds a drawn bitmap, so its kind no longer follows the file's.
        image.imageKind = kBitmapKind;
        image.pixelWidth = static_cast<uint16_t>(holder->Width());
        image.pixelHeight = static_cast<uint16_t>(holder->Height());
        image.imageHolder = std::move(holder);
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"EPS Image");
    }
    return RecordImageResult::Placeholder;
}

}  // namespace

RecordImageResult ShowRecordImage(CDC& dc, CDravikDoc& doc, CFormImage& image, const RecordImageFile& file,
                                  PageRefreshState& state, bool outputRun)
{
    image.fileName = file.path.empty() ? file.name : file.path;
    // A data-driven image's name is its field's: the record's file never replaces it.
    if (!image.dataDriven) {
        CString title(FileNamePart(file.name));
        RemoveFileExtension(title);
        image.imageName = title;
    }
    // Zero or a negative page keeps the object's own page number. This must precede ReadPicture,
    // which reads and matches by that number.
    if (file.page > 0)
        image.pageNumber = static_cast<uint16_t>(file.page);
    image.imageHolder.reset();
    image.needsLoad = 0;
    // The false flag marks a record without a resolved path; the later calls pass true because a
    // file was found but cannot be displayed.
    if (file.path.empty())
        return ShowPlaceholder(dc, doc, image, file.name, false, outputRun);

    bool segment = false;
    int kind = ImageKindOfFileName(file.path, &segment);
    if (kind == kArtKind)
        return RecordImageResult::Skipped;
    CString path = file.path;
    if (kind == kLogoFontKind && !segment) {
        // A printer font used as a logo is shown as the bitmap made of it.
        int width = 0;
        int height = 0;
        if (!ConvertLogoFontToImage(doc, path, width, height, kBitmapKind, false, std::nullopt))
            return ShowPlaceholder(dc, doc, image, file.name, true, outputRun);
        kind = kBitmapKind;
        image.fileName = path;
    }
    // A logo font flagged as a segment skipped the conversion above and ends here.
    if (segment || !IsHolderImageKind(kind))
        return ShowPlaceholder(dc, doc, image, file.name, true, outputRun);
    // Rendering a document page lets the view paint in the meantime.
    if (kind == kPostScriptKind || kind == kPdfKind)
        state.refreshing = false;

    std::unique_ptr<CImageSuper> holder = ReadPicture(doc, image, path, kind, state);
    if (!holder)
        return ShowPlaceholder(dc, doc, image, file.name, true, outputRun);
    image.noRecordImage = 0;
    image.imageKind = kind;
    // Taken before rotation and scaling, so these are the dimensions of the picture as read.
    image.pixelWidth = static_cast<uint16_t>(holder->Width());
    image.pixelHeight = static_cast<uint16_t>(holder->Height());
    if (image.invertColours)
        holder->InvertColors();
    ApplyImageAdjustments(&image, holder.get());
    ApplyImageRotationAndScale(holder.get(), doc, &image);
    image.imageHolder = std::move(holder);
    // The new picture's size moves an image anchored in a page cell to keep
    // its position code there.
    if (image.placement != 0) {
        PlaceImageAtPosition(doc, image);
    } else {
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
    }
    return RecordImageResult::Shown;
}
