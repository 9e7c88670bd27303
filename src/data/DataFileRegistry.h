#pragma once

// The main frame's registry of the data files the forms read: which file
// objects are open and which were closed, and the name of the data source
// in force for a form.

#include <memory>
#include <string_view>

#include "platform/text/CString.h"

class CFile;
struct DataFileState;
struct DataFrameState;

// Moves the identity from the closed list to the open list.
void RegisterOpenDataFile(DataFrameState& frame, const std::shared_ptr<CFile>& file);
// Moves the identity from the open list to the closed list.
void RegisterClosedDataFile(DataFrameState& frame, const std::shared_ptr<CFile>& file);
// True when the file was closed elsewhere or its stream is closed; false for none.
bool DataFileNeedsReopen(const DataFrameState& frame, const std::shared_ptr<CFile>& file);
// Removes the first temporary file of that name, ignoring case.
void ForgetTemporaryFile(DataFrameState& frame, std::u16string_view name);

enum DataNameSelector : int { SelectDataSource = 0, SelectDataFile = 1, SelectPdfSource = 2 };
// The data source in force for the form: in job mode the job window's
// names (an entry beginning "NO DATA:" gives none), else the form's own.
// With fileNameOnly, only the file-name part.
CString GetDataFileName(const DataFrameState& frame, const DataFileState& doc, bool fileNameOnly, int selector);
