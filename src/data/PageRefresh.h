#pragma once

// After the current record changes, the images that depend on it follow:
// a data-driven image shows the file its field names, a conditional image
// the file of the branch that holds. Names that come from data stay inside
// the project's image folders.
// TODO(media): loading, converting, turning and scaling the image and the
// placeholder bitmap belong to the imaging side (CImageSuper); the PDF page
// used as data and the ribbon's job-form lists are still to come.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CFormImage;
class ConditionEvaluator;
class RecordFields;

// Placeholder messages of an image that cannot be shown.
enum ImagePlaceholder : uint32_t {
    kImageShown = 0,
    kImageNotFound = 18005,
    kImageNotDisplayable = 18037,
    kImageNameEmpty = 18006,
};

struct RecordImageFile {
    CString name;                    // as the data or the template gave it
    CString path;                    // the file found; empty when none
    uint32_t placeholder = kImageShown;
    int page = 0;                    // 0: the image's own page
};

// A relative name without ".." or a drive: one that can only name a file
// inside the folder it is joined to.
bool IsConfinedFileName(std::u16string_view name);

// The file the image shows for the current record; for images that depend
// on no data, the file it names.
RecordImageFile ResolveRecordImageFile(RecordFields& fields, ConditionEvaluator& conditions, const CDravikDoc& doc,
                                       const CFormImage& image);
// The text drawn in the placeholder ("Image '%s' not found" ...); empty for
// a shown image.
CString ImagePlaceholderText(const RecordImageFile& file);

// Every image of the form that depends on data takes its file for the
// current record; returns how many changed their file.
int RefreshPageForRecord(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc);
