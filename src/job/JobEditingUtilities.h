#pragma once

// Small routines of job and design editing: undoing what a cancelled dialog
// left in the undo ring and the job window's snapshots, filling a text
// object from the text file its first run names, and telling an image or
// page document from its name. (The short form name is ShortenLongName,
// job/JobNameLists.h.)

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CFormText;

// The undo ring's 64 slots and the job window's 128 snapshot places.
inline constexpr int16_t kUndoRingSlots = 64;
inline constexpr int kJobSnapshotRing = 128;

// Puts the undo level back to `savedLevel`, freeing every slot taken since
// (past the ring's end when it wrapped), and drops the job-tree snapshots
// pushed since `savedSnapshotIndex`: `dropNewestSnapshot` drops one and
// returns the snapshot index after it.
void RollBackUndoLevels(CDravikDoc& doc, int16_t& undoLevel, int16_t savedLevel, int snapshotIndex,
                        int savedSnapshotIndex, const std::function<int()>& dropNewestSnapshot);

// Merges the field references of a text for the current record.
using MergeFieldsForRecord = std::function<CString(std::u16string_view)>;

// Replaces the text by the lines of the data file its first run names: one
// run of the first run's attributes, or with tabs one run per line, each
// ending its line, laid out on the tab stops. Nothing changes when the
// first run names nothing or a file that is not there.
void ImportTextFileIntoTextObject(CDravikDoc& doc, CFormText& text, const MergeFieldsForRecord& merge);

// True for a JPEG name, and for a PDF, TIFF or EPS document (its page
// count in `pageCount` when it loads); false for any other image.
bool IsImageOrPageDocument(CDravikDoc& doc, std::u16string_view name, int32_t& pageCount);
