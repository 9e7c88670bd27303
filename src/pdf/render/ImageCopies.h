#pragma once
// Derived image files the PDF output places in place of the original: a
// copy with the object's adjustments applied, a grey copy, and a file found
// in the user's Images folder. A derived file is made once and used again
// while it is newer than its source and not empty.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text/CString.h"

class CImageSuper;
struct ImagePlacementFields;
struct OrvexDoc_struct;

// Where a copy's failure is told.
using ReportCopyFailure = std::function<void(const CString& text)>;

// The adjusted copy of `sourcePath` under `copyName` in the images folder;
// its path, or nothing after message 61237 or 17047.
std::optional<CString> CreateAdjustedImageCopy(OrvexDoc_struct& doc, const ImagePlacementFields& image,
                                               const CString& sourcePath, const CString& copyName,
                                               const CString& reportName, const ReportCopyFailure& report);
// A file of a kind the PDF library cannot read, loaded by the image holder
// (page `page` of a paged file) with the object's adjustments and written as
// PNG under `copyName` in the images folder; its path and the resolution it
// was loaded at, or nothing when it could not be loaded or written.
struct ConvertedImage {
    CString path;
    int32_t resolution = 0;
};
std::optional<ConvertedImage> CreateConvertedImageCopy(OrvexDoc_struct& doc, const ImagePlacementFields& image,
                                                       const CString& sourcePath, const CString& copyName,
                                                       const ReportCopyFailure& report);
// "<name>(Gray).<ext>" beside the file; `path` becomes it when it stands
// up to date or was written from the holder.
bool CreateGrayImageCopy(const CImageSuper& holder, int imageKind, CString& path);
// The name in the user folder's Images folder: its path when the file has data.
std::optional<CString> FindInImagesFolder(std::u16string_view name);
// Whether `derived` exists with data and is not older than `source`.
bool DerivedFileIsCurrent(std::u16string_view derived, std::u16string_view source);
