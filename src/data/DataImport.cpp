/*
 * Takes a chosen data source into a form: small functions check the wizard's answers, and
 * ImportDataFile makes the exchange. It copies the old rows and field names, closes the old file,
 * drops the old field rows, writes the definition into the form's DataFileState and opens the new
 * file from that state. Duplicate rows then go, field references are renamed, and settings are
 * carried over by row name. The order matters, because the steps hand their results on through the
 * rows and settings in DataFileState.
 */
#include "data/DataImport.h"

#include <algorithm>
#include <array>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/DataFileOpening.h"
#include "model/DataFileFormat.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DelimiterText.h"
#include "data/FieldRenaming.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

// Goes straight to a box: unlike ReportDataMessage, it is diverted neither by an output run nor by
// a HeldDataReports.
void ShowImportBox(uint32_t id, platform::MessageIcon icon)
{
    ShowOkBox(platform::LoadString(id), CString(u"Torvanis"), icon);
}

// The position is the index the wizard gives, so reordering changes what a choice means; the
// definition's default index 3 is the comma.
constexpr std::array<uint8_t, 6> kImportDelimiters{'\t', ':', ';', ',', '^', '~'};
constexpr int32_t kDefaultNoDataRecords = 10;

// A row marked both as data field and as variable is left out, in step with RemoveDataFieldRows,
// which keeps such rows.
CStringArray DataFieldNames(const DataFileState& data)
{
    CStringArray names;
    for (const dataTable& row : data.fields.rows) {
        if (row.isDataField && !row.isVariable)
            names.push_back(platform::Utf8ToUtf16(RowName(row)));
    }
    return names;
}

void RemoveDataFieldRows(OCArray<dataTable>& rows)
{
    OCArray<dataTable> kept;
    for (const dataTable& row : rows) {
        if (row.isVariable)
            kept.Add(row);
    }
    rows = kept;
}

// Of two rows of one name the later goes.
void RemoveDuplicateRows(OCArray<dataTable>& rows)
{
    // Rebuilding keeps the order of first appearance: rows named A, B, A become A, B.
    OCArray<dataTable> kept;
    for (const dataTable& row : rows) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const dataTable& k) { return RowName(k) == RowName(row); });
        if (!seen)
            kept.Add(row);
    }
    rows = kept;
}

// The new rows take the switches, extraction and barcode font of the old
// rows of their names.
void CarryDefinitionsOver(OCArray<dataTable>& rows, const OCArray<dataTable>& previous)
{
    for (const dataTable& old : previous) {
        if (old.flags & kRowSystemVariable)
            continue;
        for (dataTable& row : rows) {
            if (RowName(row) != RowName(old) || (row.flags & kRowSystemVariable))
                continue;
            // Just the carried-over bits are replaced; the new row's other flags stay as they are.
            row.flags = (row.flags & ~kRowCarriedOverBits) | (old.flags & kRowCarriedOverBits);
            // An old row without extraction leaves the new row's extraction values alone.
            if (old.extractMode != 0) {
                row.extractPosition = old.extractPosition;
                row.extractLength = old.extractLength;
                row.extractFieldNumber = old.extractFieldNumber;
                std::copy(std::begin(old.extractSeparator), std::end(old.extractSeparator), row.extractSeparator);
                row.extractMode = old.extractMode;
            }
            if (old.flags & kRowBarcodeMask)
                row.barcodeFont = old.barcodeFont;
            // One match is enough, since ImportDataFile removes duplicate names before it calls
            // this.
            break;
        }
    }
}

void TakeDefinition(DataFileState& data, const DataImportDefinition& definition, uint8_t delimiter)
{
    SetDataFileFormat(data, definition.lineData ? DataFileFormat::LineData : DataFileFormat::Delimited);
    // An earlier PDF source or no-data count must not survive beside the newly imported file.
    SetPdfAsData(data, 0);
    data.pdfSourceName.clear();
    data.noDataCount = 0;
    data.recordLength = definition.recordLength;
    data.recordsPerGroup = std::max<int16_t>(definition.recordsPerGroup, 1);
    data.textQualifier = definition.textQualifier;
    data.trimFields = definition.trimFields ? 1 : 0;
    data.fieldDelimiter = delimiter;
    data.linesPerRecord = definition.linesPerRecord;
    data.userFieldNames = definition.fieldNames;
}

void ReportOpenFailure(Workspace& frame, const DataFileState& data, const OpenDataFileResult& opened,
                       std::u16string_view fileName)
{
    const DataFrameState& state = frame.m_DataState;
    // The first reason that applies wins, so at most one message comes from here; if none applies
    // and the data had ended, nothing is shown.
    if (opened.missing)
        ReportDataMessage(state, 61199, fileName);
    else if (PlacesFieldsByColumn(data))
        ReportDataMessage(state, 18034, fileName);
    else if (opened.noTitleRecord)
        ReportDataMessage(state, 10102, fileName);
    else if (!opened.dataEnded)
        ReportDataMessage(state, 10065, fileName);
    // A refused character in a field name was reported by the reader (10060).
}

// The old names as arranged for the renaming, or none when nothing is renamed.
std::optional<CStringArray> MapChangedFieldNames(CDravikDoc& doc, const CStringArray& oldNames,
                                                 const CStringArray& newNames, const FieldMappingChooser& chooseMapping)
{
    // Position pairs the names: entry i of the arranged old names is renamed to entry i of the new
    // ones. Without a chooser the mapping counts as cancelled and the question follows at once.
    if (FieldNamesDiffer(oldNames, newNames)) {
        std::optional<CStringArray> mapped = chooseMapping ? chooseMapping(oldNames, newNames) : std::nullopt;
        if (!mapped) {
            // Yes keeps the old references as they are.
            if (AskDataQuestion(15309))
                return std::nullopt;
            // No, which is also the answer while a HeldDataReports lives, pairs the names in the
            // order of the old rows.
            mapped = oldNames;
        }
        RenameFieldReferences(doc, *mapped, newNames);
        return mapped;
    }
    if (oldNames.size() != newNames.size()) {
        RenameFieldReferences(doc, oldNames, newNames);
        return oldNames;
    }
    return std::nullopt;
}

}  // namespace

void ReportDataOpenFailure(Workspace& frame, const DataFileState& data, const OpenDataFileResult& opened,
                           std::u16string_view fileName)
{
    ReportOpenFailure(frame, data, opened, fileName);
}

ImportSourceKind ClassifyImportFile(std::u16string_view path)
{
    // Case does not matter, so "data.csv" passes; a path without an extension gives an empty
    // string and is refused.
    const std::optional<FileExtension> extension = FindFileExtension(path);
    const CString upper = extension ? platform::ToUpper(extension->extension) : CString();
    if (upper == u"PDF")
        return ImportSourceKind::PdfPages;
    if (upper == u"CSV")
        return ImportSourceKind::DataFile;
    ShowImportBox(18150, platform::MessageIcon::Exclamation);
    return ImportSourceKind::Refused;
}

int32_t NoDataRecordCount(int32_t count)
{
    // Negative counts are replaced as well: -5 gives 10, just as 0 does.
    if (count > 0)
        return count;
    ShowImportBox(18070, platform::MessageIcon::Information);
    return kDefaultNoDataRecords;
}

std::optional<uint8_t> ImportDelimiter(int index, std::u16string_view typed)
{
    // Any index outside 0 to 5, not just -1, falls to the typed text.
    if (index >= 0 && static_cast<size_t>(index) < kImportDelimiters.size())
        return kImportDelimiters[static_cast<size_t>(index)];
    return ParseDelimiterText(typed);
}

std::optional<CropRectangle> PdfPageCrop(int32_t imageWidth, int32_t imageHeight, int32_t pageWidth,
                                         int32_t pageHeight)
{
    if (imageWidth <= pageWidth && imageHeight <= pageHeight)
        return std::nullopt;
    // Half the excess goes from each side: a 2600 x 3300 image on a 2550 x 3300 page gives dx 25
    // and dy 0, so the rectangle runs from 25 to 2575 across.
    const int32_t dx = (imageWidth - pageWidth) / 2;
    const int32_t dy = (imageHeight - pageHeight) / 2;
    return CropRectangle{dx, dy, imageWidth - dx, imageHeight - dy};
}

bool ImportDataFile(CDravikDoc& doc, Workspace& frame, std::u16string_view fileName,
                    const DataImportDefinition& definition, bool freshImport, const FieldMappingChooser& chooseMapping,
                    ImportRenamedFields* renamed)
{
    if (renamed)
        *renamed = ImportRenamedFields{};
    DataFileState& data = doc.DataState;
    const std::optional<uint8_t> delimiter = ImportDelimiter(definition.delimiterIndex, definition.typedDelimiter);
    // Checked before the form's data changes, so a refused delimiter leaves the open file and its
    // rows in place. Line data needs no delimiter and gets the comma below.
    if (!definition.lineData && !delimiter) {
        ReportDataMessage(frame.m_DataState, 10068, fileName);
        return false;
    }
    const OCArray<dataTable> previous = data.fields.rows.Rows();
    const bool delimitedBefore = DataFileFormatOf(data) == DataFileFormat::Delimited && !TakesPdfPagesAsRecords(data);
    // Old names are collected just for a repeated import over delimited data; otherwise the list
    // stays empty and the renaming below is skipped.
    const CStringArray oldNames = !freshImport && delimitedBefore ? DataFieldNames(data) : CStringArray();

    if (data.dataFile)
        CloseDataFile(frame.m_DataState, data);
    data.dataFileName = CString(FileNamePart(fileName));
    RemoveDataFieldRows(data.fields.rows.Edit());
    TakeDefinition(data, definition, delimiter.value_or(','));

    const OpenDataFileResult opened = OpenDataFile(frame.m_DataState, data, false, true);
    if (opened.result != 1) {
        // The report has to precede the clearing of the name it shows. The old field rows are not
        // put back.
        ReportOpenFailure(frame, data, opened, data.dataFileName);
        CloseDataFile(frame.m_DataState, data);
        data.dataFileName.clear();
        return false;
    }
    RemoveDuplicateRows(data.fields.rows.Edit());
    if (!freshImport && !PlacesFieldsByColumn(data) && !oldNames.empty()) {
        const CStringArray newNames = DataFieldNames(data);
        std::optional<CStringArray> arranged = MapChangedFieldNames(doc, oldNames, newNames, chooseMapping);
        if (renamed && arranged)
            *renamed = ImportRenamedFields{std::move(*arranged), newNames};
    }
    // Old and new rows meet by name alone, so a field whose name the previous rows lacked keeps
    // the values it was opened with.
    CarryDefinitionsOver(data.fields.rows.Edit(), previous);
    doc.SetModifiedFlag(true);
    return true;
}
