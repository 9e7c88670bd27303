#pragma once

// Whole forms copied between a document and a stand-alone record, and
// between two documents. Everything the user can change on one side is
// copied by value (tables, strings, objects, data-box texts, delimited
// records), so either side can be edited or destroyed on its own. Only what
// neither side changes is shared: the name dictionary's entries, the open
// data file (marked borrowed in a copy that must not close it) and the job.
// A copy that runs out of memory reports the step and goes on with the
// next one; what it holds then is complete in itself.

#include <cstdint>
#include <vector>

#include "model/DataBoxTexts.h"

class CDravikDoc;
struct OrvexDoc_struct;
struct delimited_record;

// Flags of the copies.
inline constexpr unsigned kCopyKeepResourceChains = 0x1;  // to a record only
inline constexpr unsigned kCopyNoObjects = 0x2;
inline constexpr unsigned kCopyDictionaryNeverFilled = 0x4;

void CopyDocumentToRecord(OrvexDoc_struct& record, CDravikDoc& document, unsigned flags);
// The same steps from another record; the data file is shared as it stands
// in `source` (the caller decides whether the copy may close it).
void CopyRecordToRecord(OrvexDoc_struct& record, const OrvexDoc_struct& source, unsigned flags);

// Appends copies of every entry of `source` to `target`.
void CopyDataBoxTextArrays(DataBoxTextTable& target, const DataBoxTextTable& source);
void FreeDataBoxTextArrays(OrvexDoc_struct& doc);
void ClearRuleImageLists(OrvexDoc_struct& doc);
void FreeDelimitedRecords(std::vector<delimited_record>& records);
// `target` becomes a copy of `source`.
void CopyDelimitedRecords(std::vector<delimited_record>& target, const std::vector<delimited_record>& source);
