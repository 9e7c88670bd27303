#pragma once

// Fields whose values name files: a text file a data box shows, or an image
// file an image object shows. The search builds candidate names from a
// field row as the data of the current record fills it, and takes the first
// candidate that passes the caller's test. Names stay inside the project's
// folders (data/ConfinedFileNames.h).

#include <functional>
#include <string_view>

#include "platform/text/CString.h"

class RecordFields;
class CDravikDoc;
class CFormImage;

struct DataDrivenFind {
    bool found = false;
    CString candidate;
    int resultIndex = -1;   // the row asked about, or the last variable moved to
    bool formula = false;   // the candidate is a formula to evaluate
    bool refused = false;   // a candidate would have left the project's folders
};

// The test of a candidate: true when it names a file of the wanted kind;
// `refused` set for a name outside the folders.
using DataDrivenTest = std::function<bool(const CString& candidate, bool& refused)>;

DataDrivenFind SearchDataDrivenFile(RecordFields& fields, bool fieldsByColumn, int rowIndex, const CStringArray& values,
                                    bool imageSearch, const DataDrivenTest& test);

// A relative name (joined to the Data folder) of an existing file; never a
// web address, a rooted name or one that leaves the folder.
bool IsExistingLocalFile(const CDravikDoc& doc, std::u16string_view name);

// The row whose value names an existing text file of the Data folder, or
// -1; unless quiet, message 18140 asks whether to take it. A name that
// would leave the folder is reported (11064).
int ResolveDataDrivenTextFile(CDravikDoc& doc, RecordFields& fields, std::u16string_view fieldName,
                              const CStringArray& values, bool quiet);

// When the field's value names an image and the user agrees (18139), a new
// image object for it at the point (resolved position values), loaded from
// the Images folder by its file-name part in lower case; null otherwise.
CFormImage* ResolveDataDrivenImageFile(CDravikDoc& doc, RecordFields& fields, std::u16string_view fieldName,
                                       int x, int y, const CStringArray& values);
