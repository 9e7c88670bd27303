#pragma once

// After the current record changes, the page follows: the page of a PDF
// used as data, the job's form lists in the ribbon, and the images that
// depend on the record: a data-driven image shows the file its field names,
// a conditional image the file of the branch that holds. Names that come
// from data stay inside the project's image folders.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CFormImage;
class Workspace;
class ConditionEvaluator;
class RecordFields;
struct PageRefreshState;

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

// The page of a PDF used as data follows the record, the ribbon selects
// the form's entries of its job (with a frame), and every image of the form
// that depends on data shows its file for the current record: read, or
// copied when the file is the one read last, or the placeholder. An image
// keeps its picture while its file stays the same. Returns how many images
// changed their file.
int RefreshPageForRecord(RecordFields& fields, ConditionEvaluator& conditions, CDravikDoc& doc,
                         PageRefreshState& state, Workspace* frame = nullptr);
// The ribbon's front and back form lists select the form's entries in its job.
void SelectJobFormsInRibbon(Workspace& frame, const CDravikDoc& doc);
