#pragma once

// Putting the file a record names into an image object: the picture read
// (or copied from the one read last when it is the same file), converted
// by the object's colour mode, adjusted, turned, scaled and bounded; or the
// placeholder that says why there is none.

#include "data/PageRefresh.h"

class CDC;
class CDravikDoc;
class CFormImage;
struct PageRefreshState;

enum class RecordImageResult {
    Shown,        // the picture is in the object
    Placeholder,  // the placeholder is (or, in an output run, nothing is)
    Skipped,      // a kind the design page leaves alone
};

// The object takes the file; its old picture goes first. During an output
// run a file that cannot be shown leaves the object without a picture
// instead of a placeholder.
RecordImageResult ShowRecordImage(CDC& dc, CDravikDoc& doc, CFormImage& image, const RecordImageFile& file,
                                  PageRefreshState& state, bool outputRun);
