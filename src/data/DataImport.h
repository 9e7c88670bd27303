#pragma once

// Importing a data source into a form: the checks on the file chosen, the
// values the Import Data wizard gives taken into the form's definition, the
// data file opened, the variables and field definitions of the previous
// data carried over, and the field references renamed when the new file
// names its fields differently. The dialogs are the caller's; what they
// give comes in as values and callbacks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;

enum class ImportSourceKind { DataFile, PdfPages, Refused };

struct DataFileState;
struct OpenDataFileResult;

// Why the data could not be opened: 61199 for a missing file, else the
// reader's reasons (18034, 10102, 10065; 10060 the reader gave itself).
void ReportDataOpenFailure(Workspace& frame, const DataFileState& data, const OpenDataFileResult& opened,
                           std::u16string_view fileName);

// "CSV" is a data file, "PDF" a PDF whose pages are the records; any other
// extension is refused with message 18150.
ImportSourceKind ClassifyImportFile(std::u16string_view path);

// The records to generate without data: 0 becomes 10 (message 18070).
int32_t NoDataRecordCount(int32_t count);

// The field delimiter the wizard chose: by index 0-5 TAB ':' ';' ',' '^'
// '~', or typed (data/DelimiterText.h). None for a typed text that names
// no character.
std::optional<uint8_t> ImportDelimiter(int index, std::u16string_view typed);

// The page-sized rectangle centred on a PDF page image that is larger than
// the form's page; none when there is nothing to crop.
struct CropRectangle {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CropRectangle&) const = default;
};
std::optional<CropRectangle> PdfPageCrop(int32_t imageWidth, int32_t imageHeight, int32_t pageWidth,
                                         int32_t pageHeight);

// What the Import Data wizard gives back.
struct DataImportDefinition {
    bool lineData = false;
    int delimiterIndex = 3;         // -1: typedDelimiter
    CString typedDelimiter;
    int16_t textQualifier = 1;
    int32_t recordLength = 500;
    int16_t recordsPerGroup = 1;
    int32_t linesPerRecord = 1;     // line data
    bool trimFields = false;
    CStringArray fieldNames;        // a file without a title line: the names given
};

// The old field names listed in the order of the new file; none when the
// user cancels the mapping.
using FieldMappingChooser =
    std::function<std::optional<CStringArray>(const CStringArray& oldNames, const CStringArray& newNames)>;

// The file (in the form's data folder) becomes the form's data with the
// definition. A fresh import carries nothing over. False when the data
// could not be opened: the form is then left without a data file and the
// reason is reported.
// `renamed`, when given, receives the old names arranged in the new file's
// order and the new names, when references were renamed (else both empty),
// for carrying the change into the other forms of a job.
struct ImportRenamedFields {
    CStringArray previous;
    CStringArray current;
};
bool ImportDataFile(CDravikDoc& doc, Workspace& frame, std::u16string_view fileName,
                    const DataImportDefinition& definition, bool freshImport, const FieldMappingChooser& chooseMapping,
                    ImportRenamedFields* renamed = nullptr);
