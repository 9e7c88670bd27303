/*
 * Turns a field of the current record into candidate file names and offers them one at a time to a
 * caller's test, stopping at the first that passes. A private search object does the walk: it
 * builds names from column values, counters and referenced fields, and follows variables that
 * refer to other variables. Two callers sit on top, one wanting an existing text file in the Data
 * folder and one wanting a name that looks like an image. The second also creates the image
 * object, confines the name to the Images folder and loads the picture.
 */
#include "data/DataDrivenFiles.h"

#include <algorithm>
#include <set>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/ConfinedFileNames.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/FieldReferences.h"
#include "data/FieldTransforms.h"
#include "data/ImageFileKinds.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "data/FormulaResult.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentServices.h"
#include "model/ReleaseObjectImage.h"
#include "platform/archive/CFileException.h"
#include "model/FileExceptionMessages.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "model/DataFileFormat.h"

namespace {

// Joined texts are scanned again; a value that holds references of its own
// must not keep the scan going for ever.
constexpr int kMaxDataDrivenSteps = 256;
// Used both as the limit for the merged name and for the full path: a path of 260 characters is
// still loaded, one of 261 is not.
constexpr size_t kImageNameCapacity = 261;
constexpr int32_t kDataDrivenJpegKind = 5;  // a JPG name shows as a JPEG image

CString RowUtf8(const char* field, size_t capacity) { return platform::Utf8ToUtf16(RowText(field, capacity)); }

// A row in text form counts whatever its other flags say; without that flag, one of the four
// listed flags is enough to rule it out.
bool IsDataDrivenCounterRow(const dataTable& row)
{
    return (row.flags & kRowTextForm)
        || (row.flags & (kRowAddColumn | kRowConditionalVariable | kRowSystemVariable | kRowSetByCondition)) == 0;
}

// One object serves one Run: `found` and `refused` are not reset between runs. The table, the
// values and the test are held by reference and must outlive it.
class DataDrivenSearch {
public:
    DataDrivenSearch(RecordFields& fields, bool fieldsByColumn, const CStringArray& values, bool imageSearch,
                     const DataDrivenTest& test)
        : fields_(fields), table_(fields.Doc().fields), lineData_(fieldsByColumn), values_(values),
          imageSearch_(imageSearch), test_(test)
    {
    }

    DataDrivenFind Run(int rowIndex)
    {
        asked_ = rowIndex;
        result_.resultIndex = rowIndex;
        if (lineData_)
            SearchLineData(rowIndex);
        else
            SearchDelimited(rowIndex);
        return result_;
    }

private:
    const dataTable& Row(int i) const { return table_.rows[i]; }
    // `values_` holds the current record's columns by row index, so a row past its end has no
    // column value and is looked at as a row instead.
    bool IsColumn(int i) const { return i >= 0 && static_cast<size_t>(i) < values_.size(); }

    // The value a row gives a candidate: trimmed, with `extractRow`'s extraction.
    CString CandidateValue(int index, const dataTable& extractRow)
    {
        // The value comes from row `index`, but the extraction from `extractRow`; the two differ
        // when a variable takes its part out of another field's column.
        CString value;
        bool extracted = false;
        if (lineData_) {
            CStringArray lines;
            fields_.EvaluateFieldDefinition(lines, Row(index), 0, false, false, &extracted);
            if (!lines.empty())
                value = lines.front();
        } else if (IsColumn(index)) {
            value = values_[static_cast<size_t>(index)];
        }
        value = platform::Trim(value);
        // Line data may already have been cut down while the field was evaluated; extracting again
        // would take a part of the part.
        if (extractRow.extractMode != 0 && !(lineData_ && extracted))
            ExtractFieldPart(extractRow, value, true, lineData_);
        return value;
    }

    // `formulaRow` is the row whose calculation flag marks the result as a formula, or -1 for
    // plain text. A refusal is remembered across candidates, so a later miss does not hide it.
    bool Try(const CString& candidate, int formulaRow)
    {
        bool refused = false;
        const bool passed = test_(candidate, refused);
        result_.refused = result_.refused || refused;
        if (passed) {
            result_.found = true;
            result_.candidate = candidate;
            result_.formula = formulaRow >= 0 && (Row(formulaRow).flags & kRowCalculation) != 0;
        }
        return passed;
    }

    // Contents, start number without padding, then the row's suffix: "scan", 12 and ".txt" give
    // "scan12.txt". The outer prefix and suffix are those gathered on the way to this row.
    CString CounterCandidate(const dataTable& row, const CString& prefix, const CString& suffix)
    {
        return prefix + RowUtf8(row.contents, sizeof row.contents) + platform::Format(u"%d", row.start)
            + RowUtf8(row.suffix, sizeof row.suffix) + suffix;
    }

    // Makes at most one candidate. Only the first reference in a variable's text is replaced, and
    // a variable it names is not followed further as it is for delimited data.
    void SearchLineData(int r)
    {
        const dataTable& row = Row(r);
        if (row.isDataField && row.width == row.current) {
            Try(CandidateValue(r, row), -1);
            return;
        }
        if (!row.isVariable)
            return;
        if (row.flags & (kRowCalculation | kRowFieldBased | kRowConcatenated)) {
            const CString text = RowUtf8(row.contents, sizeof row.contents);
            const FieldReferenceScan scan = FindNextFieldReference(table_, text);
            if (!scan.found) {
                Try(text, r);
                return;
            }
            const int named = table_.FindDataFieldIndex(scan.name);
            if (named < 0)
                return;
            // `scan.end` is the last character of the reference itself, so the text after it
            // starts one further on.
            const CString candidate = text.substr(0, static_cast<size_t>(scan.start))
                + CandidateValue(named, Row(named)) + text.substr(static_cast<size_t>(scan.end) + 1);
            Try(candidate, named);
            return;
        }
        if (IsDataDrivenCounterRow(row))
            Try(CounterCandidate(row, {}, {}), -1);
    }

    // Follows a chain of variables, carrying the text around each reference in `prefix` and
    // `suffix`. If the text is "img_", a reference to a counter, then ".jpg", the walk moves to
    // the counter row, and a start of 7 with no texts of its own gives "img_7.jpg".
    void SearchDelimited(int r)
    {
        CString prefix, suffix;
        std::set<int> visited;
        for (int steps = 0; steps < kMaxDataDrivenSteps; ++steps) {
            // A chain of variables that comes back to a row already seen ends here.
            if (!visited.insert(r).second)
                return;
            const dataTable& row = Row(r);
            if (!row.isVariable) {
                if (IsColumn(r))
                    Try(CandidateValue(r, row), -1);
                return;
            }
            // The source column supplies the value and this row the extraction. A source that is
            // not a column ends the search without a candidate.
            if ((row.flags & kRowFieldBased) && !(row.flags & (kRowCalculation | kRowConcatenated))) {
                const int source = table_.FindDataFieldIndexA(RowText(row.sourceName, sizeof row.sourceName));
                if (IsColumn(source))
                    Try(prefix + CandidateValue(source, row) + suffix, -1);
                return;
            }
            if (row.flags & (kRowCalculation | kRowConcatenated)) {
                const int next = SearchTextOfRow(r, prefix, suffix);
                if (next < 0)
                    return;
                r = next;
                // A text search reports the variable it moved to; an image search keeps the row
                // asked about.
                if (!imageSearch_)
                    result_.resultIndex = r;
                continue;
            }
            if (IsDataDrivenCounterRow(row))
                Try(CounterCandidate(row, prefix, suffix), -1);
            return;
        }
    }

    // Step through the references of a calculation's or concatenation's
    // text; the variable row to go on with, or -1 when the search ends.
    int SearchTextOfRow(int r, CString& prefix, CString& suffix)
    {
        const dataTable& row = Row(r);
        CString text = RowUtf8(row.contents, sizeof row.contents);
        bool evaluate = (row.flags & kRowCalculation) != 0;
        // An image variable without contents may have its text in a run variable of the same name.
        // That value is scanned as it stands, not evaluated.
        if (imageSearch_ && text.empty()) {
            const CString name = RowUtf8(row.name, sizeof row.name);
            if (const auto i = fields_.Variables().FindRunVariableByName(name)) {
                text = fields_.Variables().ValueAt(*i).substr(0, 1023);
                evaluate = false;
            }
        }
        if (evaluate)
            text = fields_.Evaluate(text, true, nullptr).text;
        int resolved = 0;
        for (int steps = 0; steps < kMaxDataDrivenSteps && !result_.found && !text.empty(); ++steps) {
            const FieldReferenceScan scan = FindNextFieldReference(table_, text);
            if (!scan.found) {
                // Joins the carried texts to the rest and scans once more, since a reference may
                // only be complete after joining. Both are cleared, so the next pass without a
                // reference cannot join again.
                if (!suffix.empty() || (!prefix.empty() && resolved == 0)) {
                    text = prefix + text + suffix;
                    prefix.clear();
                    suffix.clear();
                    continue;
                }
                // With a column already resolved, the text was offered when that column was put
                // in, so only a text without one is tried here.
                if (resolved == 0)
                    Try(text, asked_);
                return -1;
            }
            const CString before = text.substr(0, static_cast<size_t>(scan.start));
            const CString after = text.substr(static_cast<size_t>(scan.end) + 1);
            const int named = table_.FindDataFieldIndex(scan.name);
            if (named < 0)
                return -1;
            // Not a column: hand the row back to SearchDelimited. The new `after` goes in front of
            // the older suffix because it lies further in: "_b" inside ".jpg" makes "_b.jpg".
            if (!IsColumn(named)) {
                prefix += before;
                suffix = after + suffix;
                return named;
            }
            // References later in `after` stay unreplaced in this candidate. If it fails, the
            // value moves into `prefix` and the scan goes on behind it.
            if (Try(prefix + before + CandidateValue(named, row) + after + suffix, r))
                return -1;
            if (after.empty())
                return -1;
            prefix += before + values_[static_cast<size_t>(named)];
            text = after;
            ++resolved;
        }
        return -1;
    }

    RecordFields& fields_;
    const DataFieldTable& table_;
    bool lineData_;
    const CStringArray& values_;
    bool imageSearch_;
    const DataDrivenTest& test_;
    int asked_ = -1;
    DataDrivenFind result_;
};

// A refused name matters only when no other candidate passed.
void ReportRefusedName(RecordFields& fields, const DataDrivenFind& find, std::u16string_view fieldName)
{
    if (find.refused && !find.found)
        ReportDataMessage(fields.Frame(), 11064, fieldName);
}

}  // namespace

DataDrivenFind SearchDataDrivenFile(RecordFields& fields, bool fieldsByColumn, int rowIndex, const CStringArray& values,
                                    bool imageSearch, const DataDrivenTest& test)
{
    if (rowIndex < 0 || rowIndex >= fields.Doc().fields.Count())
        return {};
    return DataDrivenSearch(fields, fieldsByColumn, values, imageSearch, test).Run(rowIndex);
}

bool IsExistingLocalFile(const CDravikDoc& doc, std::u16string_view name)
{
    return CheckLocalDataFile(GetDataFolder(doc, false), name) == LocalFileState::Exists;
}

// The refusal is reported even when `quiet`, which only skips the question. `dataDrivenFileFound`
// is set as soon as a file exists, so it stays set when the user declines.
int ResolveDataDrivenTextFile(CDravikDoc& doc, RecordFields& fields, std::u16string_view fieldName,
                              const CStringArray& values, bool quiet)
{
    const int index = doc.FindDataFieldIndex(fieldName);
    if (index < 0)
        return -1;
    const CString dataFolder = GetDataFolder(doc, false);
    const DataDrivenFind find = SearchDataDrivenFile(
        fields, PlacesFieldsByColumn(doc.DataState), index, values, false, [&](const CString& candidate, bool& refused) {
            const LocalFileState state = CheckLocalDataFile(dataFolder, candidate);
            refused = state == LocalFileState::Refused;
            if (state != LocalFileState::Exists)
                return false;
            doc.DataState.dataDrivenFileFound = 1;
            return true;
        });
    ReportRefusedName(fields, find, fieldName);
    if (!find.found)
        return -1;
    if (quiet || AskDataQuestion(18140))
        return find.resultIndex;
    return -1;
}

// Null means no name found, the user declined, no object was made or the load failed. A refused
// name, or a file that is absent or not loadable here, still returns the new object without a
// picture.
CFormImage* ResolveDataDrivenImageFile(CDravikDoc& doc, RecordFields& fields, std::u16string_view fieldName, int x,
                                       int y, const CStringArray& values)
{
    const int index = doc.FindDataFieldIndex(fieldName);
    if (index < 0 || index >= doc.DataState.fields.Count())
        return nullptr;
    bool segment = false;
    // The test judges the name alone and never refuses. The folder check comes later, on the
    // finished name. The search stops at the first pass, so `segment` belongs to the accepted
    // candidate.
    const DataDrivenFind find = SearchDataDrivenFile(
        fields, PlacesFieldsByColumn(doc.DataState), index, values, true, [&segment](const CString& candidate, bool&) {
            return ImageKindOfFileName(candidate, &segment) != 0;
        });
    if (!find.found || !AskDataQuestion(18139))
        return nullptr;
    // Made only after the user agrees, so declining leaves no object behind.
    CFormImage* image = doc.AddNewImage(1);
    if (!image)
        return nullptr;
    image->imageName = CString(fieldName);
    image->imageText1 = platform::LoadString(25453);
    image->dataDriven = 1;
    image->dataFieldIndex = static_cast<uint16_t>(index);
    image->xPos = value_unit::Resolved(x, image->xPos.Unit());
    image->yPos = value_unit::Resolved(y, image->yPos.Unit());

    bool unresolved = false;
    // The candidate may still hold references or be a formula, so the final name is worked out
    // here.
    const CString name = find.formula ? fields.Evaluate(find.candidate, true, nullptr).text
                                      : MergeDataFieldsIntoText(fields, find.candidate, kImageNameCapacity, true,
                                                                &unresolved);
    // Only the file-name part counts: any folder in the data is dropped.
    const CString fileName = platform::ToLower(FileNamePart(name));
    if (!StaysInsideFolder(fileName)) {
        ReportDataMessage(fields.Frame(), 11064, fileName);
        return image;
    }
    // Joined without a separator: the folder has to end in one.
    const CString path = GetImagesFolder(doc, false) + fileName;
    const bool jpeg = HasExtension3(fileName, u"JPG");
    image->fileName = path;
    image->placedFileName = fileName;
    if (path.size() < kImageNameCapacity && FileExistsState(path) != NoSuchFile && (jpeg || !segment)) {
        ReleaseObjectImage(*image);
        const FileExtension extension = FindFileExtension(fileName).value_or(FileExtension{});
        image->imageKind = jpeg ? kDataDrivenJpegKind : ImageKindFromExtension(extension.extension);
        CString found = path;
        bool loaded = false;
        // Both handlers leave `loaded` false, so a reported failure ends in the null return below.
        // Other exceptions pass through to the caller.
        try {
            loaded = image->LoadImageFile(doc, 0, found) != 0;
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(jpeg ? u"JPEG Image" : u"TIFF Image");
        } catch (const CFileException& e) {
            ShowFileExceptionMessage(&doc, e, path);
        }
        // The object stays on the form without a picture; the caller goes on
        // as when no image was named.
        if (!loaded)
            return nullptr;
        // Set again after the load, so a JPG name ends with this kind whatever loading left there.
        if (jpeg)
            image->imageKind = kDataDrivenJpegKind;
    }
    // Loading starts the image at the origin: the drop point is its place.
    image->xPos = value_unit::Resolved(x, image->xPos.Unit());
    image->yPos = value_unit::Resolved(y, image->yPos.Unit());
    image->CalcBounds(doc);
    image->NormalizeBounds(doc);
    return image;
}
