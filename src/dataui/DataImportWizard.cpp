/*
 * Takes a chosen data file from path check to import: a bounded sample is decoded to text,
 * classified, shown in the property sheet, and the sheet's values drive the import. One sample
 * serves detection first and the sheet afterwards, so its read position is set back in between.
 * Detection and the pages work on the document's own settings, which is why a copy is taken
 * beforehand and put back unless the sheet ends with Finish. The helpers translate between the
 * form's definition and the page values in both directions. After Finish the file is brought into
 * the data folder before it is opened by its name there.
 */
#include "dataui/DataImportWizard.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/FileNames.h"
#include "data/DataFileKind.h"
#include "model/DataFileState.h"
#include "data/DataImport.h"
#include "data/DataMessages.h"
#include "data/DelimiterText.h"
#include "dataui/CDataFieldMapping.h"
#include "dataui/CDataInputPropSheet.h"
#include "dataui/ImportSampleAnalysis.h"
#include "model/FileCopy.h"
#include "model/ResourceFolderCopies.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/text/Utf8Check.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

// Pairs the bytes from `start` on, past the mark: 41 00 read little-endian gives hi 00 and lo 41,
// so U+0041. The loop asks for two bytes each time, so an odd last byte is dropped.
CString Utf16Units(const std::string& bytes, size_t start, bool bigEndian)
{
    CString text;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        // Through unsigned char, since a plain char of 0x80 or more may be negative and would
        // spoil the high bits of the combined unit.
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        text.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    return text;
}

// An empty path ends here without reaching ImportDataFile, so the form is marked modified on the
// spot.
void DetachDataFile(CDravikDoc& doc)
{
    DataFileState& data = doc.DataState;
    data.dataFileName.clear();
    data.pdfSourceName.clear();
    SetPdfAsData(data, 0);
    data.noDataCount = 0;
    doc.SetModifiedFlag(true);
}

// Compares without case, and only when something follows the folder, so a path equal to the folder
// comes back whole. The cut is by length alone: a separator after the folder stays unless `folder`
// ends in one.
CString WithoutDataFolder(const CString& path, const CString& folder)
{
    if (!folder.empty() && path.size() > folder.size() && platform::EqualsNoCase(path.substr(0, folder.size()), folder))
        return path.substr(folder.size());
    return path;
}

// The stored breakText serves two modes and goes to the page value of the mode in force; the
// values of the other modes keep what they had.
void FillLineDataValues(const DataFileState& data, ImportLineDataValues& line, CDataImport& typePage)
{
    const DataDefinition& d = data.settings.definition;
    typePage.m_codePageText = platform::Format(u"%u", static_cast<unsigned>(d.codePage));
    line.breakMode = d.breakMode;
    if (d.breakMode == kBreakText)
        line.breakText = d.breakText;
    if (d.breakMode == kBreakChannel1)
        line.channel1Text = d.breakText;
    // Codes 33 to 126 show as the character itself, others as a backslash and the decimal code: 65
    // gives "A", 13 gives "\13" and a blank "\32".
    if (d.breakMode == kBreakAsciiValue)
        line.asciiValueText = d.breakChar > 32 && d.breakChar < 127
                                  ? CString(1, static_cast<char16_t>(d.breakChar))
                                  : platform::Format(u"\\%u", static_cast<unsigned>(d.breakChar));
    if (d.breakMode == kBreakPcc)
        line.pccTableName = d.pccTableName;
    line.startRecord = d.startRecord;
    line.recordInterval = d.recordInterval;
    line.breakCodeText = BreakCodeText(d.breakCode);
    line.charactersPerLine = d.lineLength;
    line.linesPerPage = d.linesPerPage;
    line.prefixOn = d.prefixOn != 0;
    line.prefixStart = d.prefixStart;
    line.prefixLength = d.prefixLength;
    line.tabSpacing = d.tabSpacing;
    line.joinLines = d.joinLines != 0;
    line.delimiterOn = d.delimiter != 0;
    line.overprint = d.overprint != 0;
    line.processDjde = d.processDjde != 0;
}

// What Finish takes from the pages. An "Other" text that names no
// character keeps the delimiter the form had.
DataImportDefinition FinishedDefinition(const CDataInputPropSheet& sheet, const DataFileState& data)
{
    DataImportDefinition definition;
    definition.lineData = PlacesFieldsByColumn(data) != 0;
    definition.linesPerRecord = data.linesPerRecord;
    const CDataImportDelim& delim = sheet.m_delimPage;
    // Becomes -1 for "Other" as well as for an index out of range; the typed text is checked just
    // for that case.
    definition.delimiterIndex = delim.m_choice >= 0 && delim.m_choice < kImportChoiceOther ? delim.m_choice : -1;
    definition.typedDelimiter = delim.m_otherText;
    if (definition.delimiterIndex < 0 && !ParseDelimiterText(delim.m_otherText))
        definition.typedDelimiter = CString(1, data.fieldDelimiter ? char16_t{data.fieldDelimiter} : u',');
    const CDataImportDelimSub& params = sheet.m_paramsPage;
    definition.textQualifier = static_cast<int16_t>(params.m_textQualifier);
    definition.recordLength = params.m_maxRecordLength;
    // A group holds at least one record, so 0 or a negative entry becomes 1.
    definition.recordsPerGroup = static_cast<int16_t>(std::max(params.m_recordsPerGroup, 1));
    definition.trimFields = params.m_removeSpaces != 0;
    if (sheet.m_namesDefined)
        definition.fieldNames = data.userFieldNames;
    return definition;
}

// The chosen file into the form's data folder, unless it lies there.
CString FileInDataFolder(CDravikDoc& doc, const CString& path, const CString& dataFolder)
{
    const CString name(FileNamePart(path));
    // Normalised separators and a comparison without case keep a file that already lies in the
    // folder from being copied onto itself because its path is spelled differently.
    if (platform::EqualsNoCase(platform::NormalizeSeparators(platform::JoinPath(dataFolder, name)),
                               platform::NormalizeSeparators(path)))
        return name;
    return CopyFileToDataFolder(&doc, path, CopyAskOverwrite);
}

// The bytes up to the last whole UTF-8 sequence: a sample cut in the
// middle of a character is still UTF-8.
std::string_view WholeUtf8Sequences(std::string_view bytes)
{
    // Steps back over at most three continuation bytes (10xxxxxx) to reach the lead byte, as a
    // UTF-8 sequence has at most four bytes.
    size_t back = 0;
    while (back < 3 && back < bytes.size() && (static_cast<unsigned char>(bytes[bytes.size() - 1 - back]) & 0xC0) == 0x80)
        ++back;
    // Continuation bytes alone, or no bytes at all: there is no lead byte, and the index below
    // would run off the front.
    if (back == bytes.size())
        return bytes;
    const auto lead = static_cast<unsigned char>(bytes[bytes.size() - 1 - back]);
    // A tail of E2 82 gives back 1 and need 3, so both bytes are dropped. With E2 82 AC back is 2,
    // need is still 3, and the text stays whole.
    const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return need > back + 1 ? bytes.substr(0, bytes.size() - back - 1) : bytes;
}

}  // namespace

CString ReadImportSample(const CString& path, bool& readable)
{
    std::ifstream in(platform::ToOsPath(path), std::ios::binary);
    readable = static_cast<bool>(in);
    if (!in)
        return {};
    // Two bytes a character, so that UTF-16 text can fill the limit; the eight-bit branches use
    // only about the first half.
    std::string bytes(kImportSampleCharacters * 2, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short file ends the read early. Without this cut the zero fill behind its bytes would pass
    // for text.
    bytes.resize(static_cast<size_t>(in.gcount()));
    const auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    CString text;
    if (starts("\xFF\xFE"))
        text = Utf16Units(bytes, 2, false);
    else if (starts("\xFE\xFF"))
        text = Utf16Units(bytes, 2, true);
    else if (starts("\xEF\xBB\xBF"))
        text = platform::Utf8ToUtf16(std::string_view(bytes).substr(3, kImportSampleCharacters));
    else if (const std::string_view head = WholeUtf8Sequences(std::string_view(bytes).substr(0, kImportSampleCharacters));
             platform::IsUtf8Text(head))
        // Read as the data file's reader reads it; the mark says it is Unicode.
        text = u"\uFEFF" + platform::Utf8ToUtf16(head);
    else
        text = platform::AnsiToUtf16(std::string_view(bytes).substr(0, kImportSampleCharacters));
    // The mark put in front of unmarked UTF-8 adds a unit of its own, so the limit is applied once
    // more to the result.
    if (text.size() > kImportSampleCharacters)
        text.resize(kImportSampleCharacters);
    return text;
}

// Failures up to the sample return before the definition is touched. Later steps change it, and a
// cancelled sheet has to restore it.
DataImportOutcome RunDataImportWizard(CDravikDoc& doc, Workspace& frame, const CString& path, bool fromLineData,
                                      ImportRenamedFields* renamed)
{
    DataFileState& data = doc.DataState;
    if (path.empty()) {
        DetachDataFile(doc);
        return DataImportOutcome::Imported;
    }
    const CString& dataFolder = frame.m_DataState.dataFolder;
    const CString shownName = WithoutDataFolder(path, dataFolder);
    std::error_code error;
    // The overload with an error code answers false for a path that cannot be queried, where the
    // other one would throw.
    if (!std::filesystem::is_regular_file(platform::ToOsPath(path), error)) {
        ReportDataMessage(frame.m_DataState, 10068, shownName);
        return DataImportOutcome::Failed;
    }
    bool readable = false;
    data_sample_buffer sample{ReadImportSample(path, readable), 0};
    // Beyond reporting the failure, this guards the calls of front() further down, which need at
    // least one character.
    if (sample.text.empty()) {
        ReportDataMessage(frame.m_DataState, 10068, shownName);
        return DataImportOutcome::Failed;
    }

    // Everything the wizard or the kind detection touches comes back on Cancel.
    const DocumentDataSettings before = data.settings;
    // Ends as 0 when the kind is recognised and 1 when it is not, whatever the form held before;
    // the sheet's line data takes it over below.
    data.fixedLengthRecords = 0;
    if (!DetectDataFileKind(path, data, sample))
        data.fixedLengthRecords = 1;
    // The sheet reads the sample from its start, wherever detection left the position.
    sample.position = 0;

    CDataInputPropSheet sheet(doc, sample);
    sheet.m_dataFolder = dataFolder;
    CString shownPath = path;
    // Changes just the name on display; `path` stays whole for the copy into the data folder.
    std::erase(shownPath, u'?');
    sheet.m_typePage.m_fileName = shownPath;
    sheet.m_typePage.m_unicode = data.utf16Data != 0 || sample.text.front() == 0xFEFF;
    // ReadImportSample puts a mark in front of unmarked UTF-8, so a mark without the UTF-16 flag
    // names that code page. With `fromLineData` the stored page number replaces this text below.
    if (sample.text.front() == 0xFEFF && data.utf16Data == 0)
        sheet.m_typePage.m_codePageText = u"UTF-8";
    sheet.m_typePage.m_dataType = PlacesFieldsByColumn(data) ? 1 : 0;
    sheet.m_paramsPage.m_recordsPerGroup = std::max<int>(data.recordsPerGroup, 1);
    sheet.m_lineData.fixedRecordLength = data.fixedLengthRecords != 0;
    if (fromLineData)
        FillLineDataValues(data, sheet.m_lineData, sheet.m_typePage);

    if (sheet.DoModal() != ID_WIZFINISH) {
        data.settings = before;
        return DataImportOutcome::Cancelled;
    }
    if (!sheet.m_namesDefined)
        data.userFieldNames.clear();
    const DataImportDefinition definition = FinishedDefinition(sheet, data);
    const CString name = FileInDataFolder(doc, path, dataFolder);
    // Asked of the copy, so it tells whether the form had a data file before the wizard ran.
    const bool fresh = before.dataFileName.empty();
    const FieldMappingChooser chooseMapping = [](const CStringArray& previous, const CStringArray& next) {
        return std::optional<CStringArray>(ChooseFieldMapping(previous, next));
    };
    return ImportDataFile(doc, frame, name, definition, fresh, chooseMapping, renamed) ? DataImportOutcome::Imported
                                                                              : DataImportOutcome::Failed;
}
