#pragma once

// Whole forms copied between a document and a stand-alone record, and
// between two documents. Everything the user can change on one side is
// copied by value (tables, strings, objects, data-box texts, delimited
// records), so either side can be edited or destroyed on its own. Only what
// neither side changes is shared: the name dictionary's entries, the font
// records the copied font table points at (kept alive by the copy), the open
// data file (marked borrowed in a copy that must not close it) and the job.
// A copy that runs out of memory reports the step and goes on with the
// next one; what it holds then is complete in itself.

#include <cstdint>
#include <vector>

#include "model/DataBoxTexts.h"
#include "model/MergedRecord.h"

class CDravikDoc;
struct OrvexDoc_struct;
struct delimited_record;

// Flags of the copies.
inline constexpr unsigned kCopyKeepResourceChains = 0x1;  // to a record only
inline constexpr unsigned kCopyNoObjects = 0x2;
inline constexpr unsigned kCopyDictionaryNeverFilled = 0x4;
// The copied data boxes show their design, not what the source's show.
inline constexpr unsigned kCopyDesignOnly = 0x8;

void CopyDocumentToRecord(OrvexDoc_struct& record, CDravikDoc& document, unsigned flags);
// The same steps from another record; the data file is shared as it stands
// in `source` (the caller decides whether the copy may close it).
void CopyRecordToRecord(OrvexDoc_struct& record, const OrvexDoc_struct& source, unsigned flags);

// What a document's data boxes show, kept in their list order while its
// objects are replaced by copies of the same boxes (a window's document
// across an output run).
struct ShownInOrder {
    MergedRecord shown;
    std::vector<uint64_t> boxes;  // the boxes' merge keys, in list order
};
ShownInOrder TakeShownInOrder(const OrvexDoc_struct& doc);
// The last data boxes of `doc`, copies of those `parked` was taken from in
// the same order, show what those showed.
void ShowInOrder(OrvexDoc_struct& doc, const ShownInOrder& parked);

// Appends copies of every entry of `source` to `target`.
void CopyDataBoxTextArrays(DataBoxTextTable& target, const DataBoxTextTable& source);
void FreeDataBoxTextArrays(OrvexDoc_struct& doc);
void ClearRuleImageLists(OrvexDoc_struct& doc);
void FreeDelimitedRecords(std::vector<delimited_record>& records);
// `target` becomes a copy of `source`.
void CopyDelimitedRecords(std::vector<delimited_record>& target, const std::vector<delimited_record>& source);
