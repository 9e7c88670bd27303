#pragma once

// Attaching a data file to a form through the Import Data wizard: the file
// checked, a sample of it read and classified, the wizard run over the
// sample, and on Finish the wizard's values taken into the form's
// definition and the file opened. Cancel leaves the definition exactly as
// it was before.

#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;
struct ImportRenamedFields;

enum class DataImportOutcome { Imported, Cancelled, Failed };

// The most characters of a data file the wizard looks at.
inline constexpr size_t kImportSampleCharacters = 262144;

// The beginning of a data file as text: a byte-order mark decides between
// UTF-16 (either order), UTF-8 and the ANSI code page. Empty when the file
// is empty or cannot be read (`readable` tells which).
CString ReadImportSample(const CString& path, bool& readable);

// `path` names the chosen file; an empty path detaches the form's data.
// With `fromLineData` the wizard starts from the form's line-data settings.
// `renamed` as for ImportDataFile.
DataImportOutcome RunDataImportWizard(CDravikDoc& doc, Workspace& frame, const CString& path, bool fromLineData,
                                      ImportRenamedFields* renamed = nullptr);
