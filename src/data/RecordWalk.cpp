/*
 * Moves a form or a job set through the records of its data file. A move adjusts the page
 * sequence, the counters and the record number, then ends in LoadCurrentDataRecord, which reads
 * the record, lets the condition trees assign variables and merges the result into the data boxes,
 * in that order. Outside an output run Forward first saves the place it leaves, and Back returns
 * to it. Long job moves and searches are built from single Forward and Back steps, because the
 * page sequence is worked out step by step. The current record number lives in fields_, while the
 * history, visited forms and page state live in walkState_.
 */
#include "data/RecordWalk.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "workspace/RunMessageKeeper.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "core/StringArraySearches.h"
#include "model/NumberedMessages.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DataRecordReader.h"
#include "model/FieldReferences.h"
#include "data/IndexToEndOfData.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "data/RecordSource.h"
#include "data/RunVariables.h"
#include "model/SystemVariables.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CFormDataBox.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/DataFileFormat.h"
#include "model/MergedRecord.h"

namespace {

// One set bit of this mask keeps a variable row from counting, unless the row has kRowTextForm.
constexpr uint32_t kNotCounterKinds = 0xCF8C00u;
// These bits all lie within kNotCounterKinds, so a row that counts by its flags alone is also
// reset. The reverse does not hold: a row with only 0x80000 set is reset but does not count.
constexpr uint32_t kNotResetKinds = 0x58C00u;
constexpr uint32_t kComputedKinds = 0x8000u | 0x400u;
// Given to AdvanceToRecord in place of a record number: the walk then runs to the last record, and
// the test for having jumped past the target is left out.
constexpr int kEndOfData = 999999;

// Looks at the file name alone and ignores case, so a path ending in blankpage_3 is a blank page
// too.
bool IsBlankPageName(std::u16string_view name)
{
    constexpr std::u16string_view kPrefix = u"BlankPage_";
    const std::u16string_view file = FileNamePart(name);
    return file.size() >= kPrefix.size() && platform::EqualsNoCase(file.substr(0, kPrefix.size()), kPrefix);
}

CString RowNameText(const dataTable& row) { return platform::Utf8ToUtf16(RowName(row)); }

}  // namespace

// kRowTextForm is tested first and overrides the mask: such a variable row counts whatever other
// bits it has.
bool IsCounterRow(const dataTable& row)
{
    return row.isVariable && ((row.flags & kRowTextForm) || (row.flags & kNotCounterKinds) == 0);
}

// The merged record, the boxes and the trees are held by address, so they must outlive the walk or
// be replaced through BindForm or TakeBoxes first. The trees may be null; variables are then not
// assigned on a load.
RecordWalk::RecordWalk(RecordFields& fields, ConditionEvaluator& conditions, ConditionFrameState& state,
                       RecordWalkState& walkState, MergedRecord& merged, std::vector<CFormDataBox*> dataBoxes,
                       std::vector<VarConditionTree>* trees)
    : fields_(fields),
      conditions_(conditions),
      state_(state),
      walkState_(walkState),
      merged_(&merged),
      boxes_(std::move(dataBoxes)),
      trees_(trees)
{
}

// Changing formPath is what makes the next plain load run again for the same record, since
// LoadCurrentDataRecord compares it with the form last loaded.
void RecordWalk::BindForm(const CString& path, MergedRecord& merged, std::vector<CFormDataBox*> dataBoxes,
                          std::vector<VarConditionTree>* trees)
{
    formPath = path;
    merged_ = &merged;
    boxes_ = std::move(dataBoxes);
    trees_ = trees;
}

void RecordWalk::TakeBoxes(std::vector<CFormDataBox*> dataBoxes, std::vector<VarConditionTree>* trees)
{
    boxes_ = std::move(dataBoxes);
    trees_ = trees;
    // The form's path is unchanged here, so without this a plain load of the same record would be
    // skipped and the new boxes would stay unfilled.
    walkState_.lastLoadedForm.clear();
}

// A sequence is made for each use and works on walkState_.pages, where the page state lasts
// between moves. It gets the job window only in job mode.
PageSequence RecordWalk::Sequence() { return PageSequence(*this, walkState_.pages, JobMode() ? jobWindow : nullptr, job); }

// A job alone is not enough: the window must hold this very job, otherwise the walk behaves as for
// a single form.
bool RecordWalk::JobMode() const { return jobWindow && job && jobWindow->job == job; }

// A job without data has its count from the job, not from a file. The larger of the two counts
// wins: 3 from IsNoDataJob and a noDataCount of 10 give 10.
int RecordWalk::GetDataRecordCount() const
{
    int count = 0;
    if (job && !job->imageData && IsNoDataJob(*job, count))
        return std::max(count, job->noDataCount);
    return fields_.Doc().recordCount;
}

// Without an open file, or with a negative record number, the values of the record read before
// stay in place.
void RecordWalk::ReadCurrentRecord()
{
    DataFileState& doc = fields_.Doc();
    if (doc.dataFile && fields_.currentRecord >= 0)
        ReadDataRecordInto(fields_.Frame(), doc, fields_.currentRecord, RecordCaching::Refresh, fields_.ValuesToFill());
}

void RecordWalk::ClearDataBoxTexts()
{
    for (CFormDataBox* box : boxes_)
        merged_->Show(*box, {});
}

// Tells whether an output run has gone past its last record. Records count from 0, so a limit of
// 150 lets 0 to 149 through.
bool RecordWalk::NoDataEnd(int record) const
{
    const DataFileState& doc = fields_.Doc();
    const bool trueNoData = doc.noDataMode && (!job || !job->imageData || job->imageSourceName.empty());
    if (trueNoData) {
        // Three limits, the first that fits: the file's records for an image job with one record
        // per sheet, the general count when no number is set, else the set number times the repeat
        // factor in force. A count of 50 repeated 3 times ends at 150.
        int limit = 0;
        if (JobMode() && job->imageData && job->oneRecordPerSheet)
            limit = doc.recordCount;
        else if (doc.noDataCount == 0)
            limit = GetDataRecordCount();
        else
            limit = doc.noDataCount * (walkState_.repeatInForce ? walkState_.repeatFactor : 1);
        return record >= limit;
    }
    // Without a data file name there is no end to reach, so the run is not stopped here.
    if (doc.dataFileName.empty())
        return false;
    // For a format indexed on demand the starts found so far are the bound, so the index must
    // already reach the record asked for. RecordSourceOf throws when the format has no source.
    if (RecordSourceOf(doc).IndexedOnDemand())
        return record >= static_cast<int>(doc.recordStarts.size());
    return record >= GetDataRecordCount() && doc.endOfDataReached;
}

// Needs trees_ to be set. A tree whose condition holds assigns its value to a field; a tree
// without a match that names a run variable has that variable settled against its counter or
// computed row instead. Trees run in list order, so a later one can overwrite an earlier
// assignment.
void RecordWalk::AssignFromTrees(int record)
{
    DataFileState& doc = fields_.Doc();
    for (VarConditionTree& tree : *trees_) {
        OCArray<var_condition>* found = nullptr;
        int runVariable = -1;
        const int i = conditions_.EvaluateConditionTree(&tree, &found, false, PlacesFieldsByColumn(doc), false, false, &runVariable);
        if (i >= 0 && found) {
            const var_condition& node = (*found)[i];
            const int row = doc.fields.FindDataFieldIndex(platform::FieldText(node.variable_name));
            if (row >= 0) {
                CString value = platform::FieldText(node.variable_value);
                fields_.AssignVariableValue(row, value);
            }
            // The bookmark is kept even when the condition's variable is not a known field. With
            // several matching trees the last bookmark stands.
            if (node.bookmark_defined)
                walkState_.pendingBookmark = {platform::FieldText(node.bookmark_field), node.bookmark_style,
                                              node.bookmark_color};
            continue;
        }
        if (runVariable < 0)
            continue;
        RunVariables& vars = fields_.Variables();
        const varEntry& entry = vars.At(runVariable);
        // The name is copied out of the entry, because the entry may be gone once
        // RemoveRunVariable has run while the name is still in use.
        const CString varName(entry.name, std::char_traits<char16_t>::length(entry.name));
        const int row = doc.fields.FindDataFieldIndex(varName);
        if (row < 0 || !doc.fields.rows[row].isVariable)
            continue;
        dataTable& r = doc.fields.rows[row];
        const CString value = vars.ValueAt(runVariable);
        // A numeric run value is moved into the counter and the run variable dropped. For a row
        // that counts by 1, the value 7 leaves current at 8; a row that does not count gets 7.
        if ((r.flags & kNotResetKinds) == 0) {
            if (IsNumericText(value, false)) {
                r.current = TextToInt(value) + (IsCounterRow(r) ? r.increment : 0);
                vars.RemoveRunVariable(varName);
            } else {
                // A value that is not numeric is replaced by the counter's text between the row's
                // contents and suffix: contents A-, current 12 and suffix /B are stored as A-12/B.
                const CString counter = (r.flags & kRowSecondsAsTime) ? FormatSecondsAsTime(r.current)
                                                                      : platform::Utf8ToUtf16(std::to_string(r.current));
                vars.Store(varName,
                           platform::Utf8ToUtf16(RowText(r.contents, sizeof r.contents)) + counter +
                               platform::Utf8ToUtf16(RowText(r.suffix, sizeof r.suffix)),
                           record);
            }
        } else if (r.flags & kComputedKinds) {
            // A value computed from other fields is computed afresh.
            const CString contents = platform::Utf8ToUtf16(RowText(r.contents, sizeof r.contents));
            if (IsFieldReference(doc.fields, contents) || (r.flags & kRowFieldBased))
                vars.RemoveRunVariable(varName);
        } else if (r.flags & kRowFieldBased) {
            vars.RemoveRunVariable(varName);
        }
    }
}

// Returns 1 when a load was done. A 0 does not always mean that nothing was loaded: an evaluating
// load in an output run also returns 0 after reading and merging.
int RecordWalk::LoadCurrentDataRecord(bool evaluateVariables, bool force)
{
    // A load is skipped only when nothing asks for it: no evaluation, no force, no pending reload,
    // and the same record and form as last time.
    const int record = fields_.currentRecord;
    if (!evaluateVariables && !force && !walkState_.reloadPending && record == walkState_.lastLoadedRecord &&
        walkState_.lastLoadedForm == formPath)
        return 0;
    const bool outputRun = fields_.Frame().outputRunActive;
    // Past the end the boxes are emptied and the last loaded record and form are left as they
    // were, so the empty page does not pass for a loaded record.
    if (outputRun && NoDataEnd(record)) {
        ClearDataBoxTexts();
        return 0;
    }
    walkState_.lastLoadedRecord = record;
    walkState_.lastLoadedForm = formPath;
    // Only an evaluating load settles a pending reload. A plain load leaves it pending, as the
    // variables have not been worked out yet.
    if (evaluateVariables)
        walkState_.reloadPending = false;
    // The record is read before the trees run and the trees run before the merge, so the
    // conditions see this record's values and the boxes show the variables just assigned.
    ReadCurrentRecord();
    if (evaluateVariables && trees_)
        AssignFromTrees(record);
    if (mergeBoxes)
        for (CFormDataBox* box : boxes_) {
            MergeDataIntoDataBox(fields_, conditions_, *merged_, *box, false);
            if (afterMerge)
                afterMerge(*box);
        }
    ++mergedLoads_;
    if (evaluateVariables) {
        if (outputRun)
            return 0;
        if (refreshPage)
            refreshPage();
    }
    return 1;
}

// Uses the narrower mask, so rows that do not count as counters can go back to their start value
// too.
void RecordWalk::ResetVariableCounters()
{
    for (dataTable& row : fields_.Doc().fields.rows)
        if (row.isVariable && (row.flags & kNotResetKinds) == 0)
            row.current = row.start;
}

void RecordWalk::StepVariableCounters()
{
    StepCounterRows(1);
}

void RecordWalk::StepBackVariableCounters()
{
    StepCounterRows(-1);
}

// Forward and back are the same step with the sign turned: with an increment of 5, a count of 10
// goes to 15 and back to 10.
void RecordWalk::StepCounterRows(int32_t direction)
{
    // The rows are looked at read-only: only a counter's row is written, so
    // a form without counters leaves the rows as they were.
    FieldRows& rows = fields_.Doc().fields.rows;
    const FieldRows& shown = rows;
    for (int i = shown.GetSize() - 1; i >= 0; --i) {
        if (!IsCounterRow(shown[i]))
            continue;
        dataTable& row = rows[i];
        row.current += direction * row.increment;
        // A run variable of this name holds a value made for the old count, so it is dropped
        // together with it.
        fields_.Variables().RemoveRunVariable(RowNameText(row));
    }
}

// Copies whole rows, from the last to the first. RestoreVariableCounters reads the list from its
// end to undo that order.
std::vector<dataTable> RecordWalk::SaveVariableCounters() const
{
    std::vector<dataTable> saved;
    const auto& rows = fields_.Doc().fields.rows;
    for (int i = rows.GetSize() - 1; i >= 0; --i)
        if (IsCounterRow(rows[i]))
            saved.push_back(rows[i]);
    return saved;
}

// Matches by name, not by position, because the document may have changed between saving and
// restoring. Counters that were not saved keep their values.
void RecordWalk::RestoreVariableCounters(const std::vector<dataTable>& saved)
{
    if (saved.empty())
        return;
    auto& rows = fields_.Doc().fields.rows;
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        if (!IsCounterRow(rows[i]))
            continue;
        const std::string_view name = RowName(rows[i]);
        // Read backwards, the list gives the topmost saved row first, and that one is taken when a
        // name occurs twice.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            if (RowName(*it) == name) {
                rows[i] = *it;
                break;
            }
    }
}

// Returns the position of an earlier visit, or -1 when the form is new to the run. A new form
// starts only those counters whose names the run has not met, so a counter shared by two forms
// counts on from one to the other.
int RecordWalk::RegisterFormInRun()
{
    // All blank pages share one key and so register as a single form.
    const CString key = IsBlankPageName(formPath) ? CString(u"<None>") : CString(FileNamePart(formPath));
    CStringArray& visited = walkState_.visitedForms;
    for (size_t i = 0; i < visited.size(); ++i)
        if (platform::EqualsNoCase(visited[i], key))
            return static_cast<int>(i);
    CStringArray& names = walkState_.runVariableNames;
    auto& rows = fields_.Doc().fields.rows;
    for (int i = rows.GetSize() - 1; i >= 0; --i) {
        dataTable& row = rows[i];
        if (!IsCounterRow(row))
            continue;
        const CString name = RowNameText(row);
        int probed = 0;
        if (BinarySearchStringArray(names, name, probed) >= 0)
            continue;
        row.current = row.start;
        // The names must stay sorted for the binary search above; the place that search ended at
        // is handed on to find where the new name belongs.
        const int at = FindSortedInsertPosition(names, name, probed);
        names.insert(names.begin() + at, name);
    }
    visited.push_back(key);
    return -1;
}

// Copies the values as they are now, so they go stale with the next move until this is called
// again.
void RecordWalk::PublishPageState()
{
    if (!systemVariables)
        return;
    const PageSequenceState& p = walkState_.pages;
    SystemVariableSources& s = *systemVariables;
    s.currentRecord = fields_.currentRecord;
    s.recordPageIndex = walkState_.recordPageIndex;
    s.dataRepeatIndex = p.dataRepeatIndex;
    s.lpCount = p.lpCount;
    s.lpIndex = p.lpIndex;
    s.ppCount = p.ppCount;
    s.sheetCount = p.sheetCount;
    s.pageFlags = p.pageFlags;
    s.pageWidth = p.pageWidth;
    s.pageHeight = p.pageHeight;
    s.sheetWidth = p.sheetWidth;
    s.sheetHeight = p.sheetHeight;
}

// Saves the record, page state, rows and run variables as they stand. Forward calls it before it
// changes counters or pages, as a later call would save the next page's values.
void RecordWalk::SaveWhereIveBeen(uint16_t viewWord)
{
    WhereIveBeen place;
    const PageSequenceState& pages = walkState_.pages;
    place.record = fields_.currentRecord;
    place.viewWord = viewWord;
    if (JobMode()) {
        // Kept counting from 0 and shown again with 1 added: a position of 3 is saved as 2 and
        // restored as 3. Positions 0 and 1 both become 0.
        place.formIndex = static_cast<int16_t>(std::max(jobWindow->nextJobFormPosition - 1, 0));
        place.jobIndex = jobWindow->currentJobSet;
    }
    place.formRepeatCount = static_cast<uint16_t>(pages.formRepeatCount);
    // A pending entry of -1 becomes 0xFFFF in this unsigned field; Restore turns that back into
    // -1.
    place.pendingJobEntry = static_cast<uint16_t>(pages.pendingJobEntry);
    place.returnJobSetName = pages.returnJobSetName;
    place.pages = pages;
    place.lineCount = fields_.Frame().currentLineCount;
    for (const dataTable& row : fields_.Doc().fields.rows)
        place.rows.push_back(row);
    const RunVariables& vars = fields_.Variables();
    for (int i = 0; i < vars.Count(); ++i)
        place.runVariables.push_back(vars.At(i));

    auto& history = walkState_.history;
    // historyPosition, not the size of the list, marks where the valid places end. After a step
    // back, the next step forward overwrites the place at that position, and older ones may remain
    // behind it.
    const size_t at = static_cast<size_t>(walkState_.historyPosition);
    if (at < history.size())
        history[at] = std::move(place);
    else
        history.push_back(std::move(place));
    ++walkState_.historyPosition;
}

// A row takes its count back only when the same position still has the same name.
void RecordWalk::RestoreCounters(const WhereIveBeen& place)
{
    auto& rows = fields_.Doc().fields.rows;
    // Only the counters and values move back; rows added since stay.
    for (int i = 0; i < rows.GetSize() && i < static_cast<int>(place.rows.size()); ++i)
        if (RowName(rows[i]) == RowName(place.rows[static_cast<size_t>(i)]))
            rows[i].current = place.rows[static_cast<size_t>(i)].current;
}

// Puts back the page state, counters, run variables and record number, but does not read the
// record; the caller must do that before using its values.
void RecordWalk::Restore(const WhereIveBeen& place)
{
    PageSequenceState& pages = walkState_.pages;
    // What lasts for the program's run stays as it is.
    PageSequenceState restored = place.pages;
    restored.jobAborted = pages.jobAborted;
    restored.actionMessagesOff = pages.actionMessagesOff;
    restored.backWarningShown = pages.backWarningShown;
    restored.quietAdvance = pages.quietAdvance;
    restored.formRepeatCount = place.formRepeatCount;
    // The saved field is unsigned, so 0xFFFF stands for no pending entry, which the page state
    // keeps as -1.
    restored.pendingJobEntry = place.pendingJobEntry == 0xFFFF ? -1 : place.pendingJobEntry;
    restored.returnJobSetName = place.returnJobSetName;
    pages = restored;
    fields_.Frame().currentLineCount = place.lineCount;
    RestoreCounters(place);
    RunVariables& vars = fields_.Variables();
    // Cleared first, so variables stored after the place was left do not survive the return.
    vars.Clear();
    for (const varEntry& e : place.runVariables)
        vars.InsertRunVariable(e);
    fields_.currentRecord = place.record;
}

// With toStart the history is cut to its first place and the job window set back; otherwise it
// goes one place back, staying at the first. Returns the restored record, or 0 with nothing
// restored when no place is saved.
int RecordWalk::RestoreWhereIveBeen(bool toStart, bool keepForm)
{
    auto& history = walkState_.history;
    int& position = walkState_.historyPosition;
    if (toStart) {
        PageSequenceState& pages = walkState_.pages;
        pages.formRepeatCount = 0;
        pages.pendingJobEntry = -1;
        pages.returnJobSetName.clear();
        position = 0;
        if (jobWindow) {
            jobWindow->currentJobSet = 1;
            jobWindow->jobFormPosition = -1;
        }
        if (!history.empty()) {
            history.resize(1);
            history[0].formIndex = 0;
        }
    } else if (position <= 0) {
        position = 0;
        if (!history.empty())
            history.resize(1);
    } else {
        --position;
    }
    if (position >= static_cast<int>(history.size()))
        return 0;
    // A copy, so the place stays whole even if showing the form changes the history.
    const WhereIveBeen place = history[static_cast<size_t>(position)];
    // The form first: its document takes the counters and values back.
    if (!keepForm && place.formIndex >= 0 && JobMode())
        jobWindow->ShowSetForm({std::max<int>(place.jobIndex, 1), place.formIndex + 1});
    Restore(place);
    return place.record;
}

void RecordWalk::StartMove()
{
    // Told once a record: a sheet drawn before the flag was cleared may
    // have kept silent about what is new again.
    if (std::exchange(state_.undefinedNameReported, false))
        ToldOnceListsChanged();
}

// Both switches are set, so the load runs even when the record is the current one.
void RecordWalk::MoveTo(int record)
{
    fields_.currentRecord = record;
    LoadCurrentDataRecord(true, true);
}

bool RecordWalk::IndexMoreRecords()
{
    return IndexNextDataStep(fields_.Frame(), fields_.Doc());
}

// Starts the run again at the first record with fresh counters, history and form list. Refused
// once the job is aborted.
bool RecordWalk::Rewind()
{
    PageSequenceState& pages = walkState_.pages;
    if (pages.jobAborted)
        return false;
    StartMove();
    walkState_.runVariableNames.clear();
    walkState_.visitedForms.clear();
    walkState_.recordPageIndex = 0;
    pages.Rewind();
    PageSequence sequence = Sequence();
    if (JobMode()) {
        // Must come before the history is cleared below, because the first form is shown from the
        // first saved place.
        RestoreWhereIveBeen(true, false);
        sequence.ComputePageCounters();
    }
    // No record has this number, so the next load cannot be taken for a repeat.
    walkState_.lastLoadedRecord = -2;
    fields_.currentRecord = 0;
    ReadCurrentRecord();
    walkState_.history.clear();
    walkState_.historyPosition = 0;
    fields_.Variables().Clear();
    ResetVariableCounters();
    RegisterFormInRun();
    state_.recordRestart = true;
    if (JobMode()) {
        // The starting offset applies only to data whose fields are placed by column. An offset of
        // 2 starts the job at record 2, counted from 0, and that record is read before the
        // sequence advances.
        if (PlacesFieldsByColumn(fields_.Doc()) && job->startingRecordOffset > 0) {
            fields_.currentRecord += job->startingRecordOffset;
            ReadCurrentRecord();
        }
        jobWindow->jobFormPosition = -1;
        jobWindow->currentJobSet = 0;
        pages.pendingJobEntry = -1;
        pages.sideCounter = 0;
        pages.formRepeatCount = 0;
        // The advance may show a form with a document of its own. Comparing addresses tells
        // whether fields_ now refers to other rows, whose counters have not been reset yet.
        const DataFileState* before = &fields_.Doc();
        const bool fired = sequence.AdvanceJobSequence(PageFirst, fields_.currentRecord);
        if (&fields_.Doc() != before) {
            // The first form's own document starts its counters too.
            ResetVariableCounters();
            RegisterFormInRun();
        } else if (fired) {
            // The document is the same but the form may not be. For a form already registered this
            // changes nothing.
            RegisterFormInRun();
        }
    } else {
        sequence.ComputePageCounters();
    }
    LoadCurrentDataRecord(true, true);
    return true;
}

// Returns false, with nothing changed, when the job is aborted or no page follows.
bool RecordWalk::Forward()
{
    PageSequenceState& pages = walkState_.pages;
    if (pages.jobAborted || !CanGoForward())
        return false;
    StartMove();
    ++walkState_.recordPageIndex;
    // The place left, saved before anything moves, makes the back step exact.
    if (!fields_.Frame().outputRunActive)
        SaveWhereIveBeen(0);
    StepVariableCounters();
    // Taken after the step and put back after the sequence has advanced, so showing another form
    // cannot undo or repeat it: a counter stepped from 4 to 5 is 5 on the new page.
    const std::vector<dataTable> counters = JobMode() ? SaveVariableCounters() : std::vector<dataTable>{};
    ++pages.pageIndex;
    PageSequence sequence = Sequence();
    sequence.ComputePageCounters();
    // At the last record indexed so far the next part of the file is indexed before the sequence
    // advances. With 200 records known this happens from record 199 on.
    if (fields_.currentRecord >= GetDataRecordCount() - 1)
        IndexMoreRecords();
    sequence.AdvanceJobSequence(PageForward, fields_.currentRecord);
    if (JobMode())
        RestoreVariableCounters(counters);
    state_.recordRestart = false;
    LoadCurrentDataRecord(true, true);
    return true;
}

// Uses the saved places where it can. A job always returns through the history, while a single
// form does so only when the last place left is the record just before this one.
bool RecordWalk::Back()
{
    PageSequenceState& pages = walkState_.pages;
    if (pages.jobAborted || !CanGoBack())
        return false;
    StartMove();
    walkState_.recordPageIndex = std::max(walkState_.recordPageIndex - 1, 0);
    PageSequence sequence = Sequence();
    const auto& history = walkState_.history;
    const int position = walkState_.historyPosition;
    if (JobMode()) {
        RestoreWhereIveBeen(false, false);
        ReadCurrentRecord();
        sequence.ComputePageCounters();
        const int restored = fields_.currentRecord;
        // At the job's first page there is nothing further back, so the sequence is set to its
        // first page instead of stepping back.
        const bool atStart = restored <= 0 && jobWindow->IsAtJobStart();
        sequence.AdvanceJobSequence(atStart ? PageFirst : PageBack, restored);
    } else if (position > 0 && position <= static_cast<int>(history.size()) &&
               history[static_cast<size_t>(position - 1)].record == fields_.currentRecord - 1) {
        // Back to the place the last forward step left.
        RestoreWhereIveBeen(false, false);
        ReadCurrentRecord();
        sequence.ComputePageCounters();
    } else {
        // Reached when no saved place fits, for instance after GoTo, which leaves the history
        // alone. The counters are then worked back by one increment.
        pages.pageIndex = std::max(pages.pageIndex - 1, 0);
        StepBackVariableCounters();
        sequence.AdvanceJobSequence(PageBack, fields_.currentRecord);
    }
    state_.recordRestart = true;
    LoadCurrentDataRecord(true, true);
    return true;
}

void RecordWalk::IndexWholeFile()
{
    IndexToEndOfData(fields_.Frame(), fields_.Doc(), true);
}

// A negative number goes to record 0; one past the end returns false without moving. The whole
// file is indexed first, since the target may lie beyond the part known so far.
bool RecordWalk::GoTo(int record)
{
    if (walkState_.pages.jobAborted)
        return false;
    IndexWholeFile();
    record = std::max(record, 0);
    if (record >= GetDataRecordCount())
        return false;
    StartMove();
    // A job cannot jump, as its form and page follow from the pages before; it is walked there
    // step by step.
    if (JobMode())
        return AdvanceToRecord(record);
    // Outside a job one page shows one record, so the page index is the record number.
    walkState_.pages.pageIndex = record;
    state_.recordRestart = false;
    MoveTo(record);
    Sequence().ComputePageCounters();
    return true;
}

bool RecordWalk::Last()
{
    PageSequenceState& pages = walkState_.pages;
    if (pages.jobAborted)
        return false;
    DataFileState& doc = fields_.Doc();
    if (fields_.currentRecord >= GetDataRecordCount() && doc.endOfDataReached)
        return false;
    StartMove();
    // The end is the file's last record, not the last one indexed so far.
    IndexWholeFile();
    if (JobMode())
        return AdvanceToRecord(kEndOfData);
    // A file without records gives 0, not -1.
    fields_.currentRecord = std::max(GetDataRecordCount() - 1, 0);
    pages.pageIndex = fields_.currentRecord;
    state_.recordRestart = false;
    Sequence().AdvanceJobSequence(PageLast, fields_.currentRecord);
    LoadCurrentDataRecord(true, true);
    return true;
}

// Serves only to size the progress bar. From record 4 to 10 gives 7 steps; with an order list and
// a set of 3 forms this becomes (7 + 1) * 3 = 24.
int RecordWalk::AdvanceStepCount(int target) const
{
    const int current = fields_.currentRecord;
    int steps = target == kEndOfData ? GetDataRecordCount() + 1 : std::abs(target - current) + 1;
    if (JobMode() && !job->advanceEveryPage) {
        // Several pages of a job set may show one record.
        const int forms = jobWindow->JobSetFormCount();
        if (job->hasOrderList && forms > 0)
            steps = (steps + 1) * forms;
        else if (steps == 0)
            steps = 1;
    }
    return std::max(steps, 1);
}

// The number of steps in a row that may leave the record unchanged before the walk counts as
// stuck. A page cycle of 3 allows 12, a job with form names and no longer cycle 8, anything else
// 10.
int RecordWalk::StallLimit() const
{
    int cycle = job ? job->pageCycle : 0;
    if (cycle < 2 && job && job->HasFormNames())
        cycle = 2;
    return cycle >= 2 ? 4 * cycle : 10;
}

// Repeats Forward or Back until the target or the end is reached. True means only that the walk
// was not cancelled; it may have stopped short of the target, so a caller that needs the exact
// record must check it.
bool RecordWalk::AdvanceToRecord(int target)
{
    PageSequenceState& pages = walkState_.pages;
    const bool back = target < fields_.currentRecord;
    const bool pagesPerRecord = JobMode() && !job->advanceEveryPage;
    const int stallLimit = StallLimit();
    // Kept so that a walk started inside another quiet one, such as a search, does not end the
    // outer one's quiet.
    const bool quietBefore = pages.quietAdvance;
    pages.quietAdvance = true;
    fields_.switches.quietAdvance = true;
    const std::unique_ptr<WalkProgress> bar = OpenWalkProgress(
        walkState_, {AdvanceStepCount(target), back ? 18151u : 18101u, fields_.currentRecord});
    int count = GetDataRecordCount();
    bool endKnown = fields_.Doc().endOfDataReached;
    bool cancelled = false;
    bool rewound = false;
    int stalls = 0;
    for (int guard = 0;; ++guard) {
        // Forward may index more records on the way, so the count and the end are looked up anew
        // in each round.
        const int now = GetDataRecordCount();
        if (now != count) {
            count = now;
            endKnown = fields_.Doc().endOfDataReached;
        }
        // Going forward, the walk stops on the last record: 99 of 100. Going back, the limit lies
        // above the count, so a walk may start from just past the end.
        const int limit = back ? count + 1 : count - 1;
        if (fields_.currentRecord == target || fields_.currentRecord >= limit)
            break;
        // A step that jumped past the target (skipped data) ends the walk there.
        if (target != kEndOfData && (back ? fields_.currentRecord < target : fields_.currentRecord > target))
            break;
        const int before = fields_.currentRecord;
        if (!(back ? Back() : Forward()))
            break;
        // Several pages of a job may show one record, so an unchanged record is normal for a
        // while; any change sets the count back to 0.
        stalls = fields_.currentRecord == before ? stalls + 1 : 0;
        // Where pages outnumber records the bar moves only when the record does.
        if (!(pagesPerRecord && stalls > 0))
            bar->StepBar();
        if (bar->Step(fields_.currentRecord)) {
            cancelled = true;
            break;
        }
        const bool endChanged = fields_.Doc().endOfDataReached != endKnown && Sequence().JobAdvancesDataOnNextPage();
        if (guard >= 1000000 || stalls > stallLimit || endChanged) {
            // The target cannot be reached this way: start again once.
            if (rewound)
                break;
            rewound = true;
            stalls = 0;
            guard = 0;
            Rewind();
            endKnown = fields_.Doc().endOfDataReached;
            bar->Restart();
        }
    }
    pages.quietAdvance = quietBefore;
    fields_.switches.quietAdvance = quietBefore;
    bar->Finish(cancelled);
    if (cancelled)
        ShowOkBox(FormatMessageText(15253, {}), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
    return !cancelled;
}

// Pairs names and texts by position and ignores what is left over in the longer list. Without a
// pair nothing matches.
bool RecordWalk::RecordMatchesFind(const CStringArray& names, const CStringArray& texts, bool ignoreCase,
                                   bool matchAny)
{
    const size_t pairs = std::min(names.size(), texts.size());
    if (pairs == 0)
        return false;
    for (size_t j = 0; j < pairs; ++j) {
        // The value is fetched as a merge reference, so the name City is looked up as $$City. and
        // gives the text a data box would get.
        CString value = MergeDataFieldsIntoText(fields_, u"$$" + names[j] + u".", 4096, false, nullptr);
        CString text = texts[j];
        if (ignoreCase) {
            value = platform::ToLower(value);
            text = platform::ToLower(text);
        }
        // An empty search text finds only empty values; any other text may stand anywhere in the
        // value.
        const bool match = text.empty() ? value.empty() : value.find(text) != CString::npos;
        if (match && matchAny)
            return true;
        if (!match && !matchAny)
            return false;
    }
    // Reached when no pair decided the matter: all of them matched, or, with matchAny, none did.
    return !matchAny;
}

// Steps before it tests, so the search starts after the current page and repeating it finds the
// next match. Without a match the walk stays where it ended.
bool RecordWalk::FindForward(const CStringArray& names, const CStringArray& texts, bool ignoreCase, bool matchAny)
{
    // How far the search will go is not known, so the bar fills over 100 moves and then starts
    // again.
    constexpr int kBarRound = 100;
    PageSequenceState& pages = walkState_.pages;
    const bool quietBefore = pages.quietAdvance;
    pages.quietAdvance = true;
    fields_.switches.quietAdvance = true;
    fields_.switches.multiRecordScan = true;
    const std::unique_ptr<WalkProgress> bar =
        OpenWalkProgress(walkState_, {kBarRound, 18101u, fields_.currentRecord + 1});
    bool found = false;
    bool cancelled = false;
    for (int moves = 1; fields_.currentRecord < GetDataRecordCount(); ++moves) {
        if (!Forward())
            break;
        if (bar->Step(fields_.currentRecord + 1)) {
            cancelled = true;
            break;
        }
        if (RecordMatchesFind(names, texts, ignoreCase, matchAny)) {
            found = true;
            break;
        }
        if (moves % kBarRound == 0)
            bar->Restart();
        else
            bar->StepBar();
    }
    // The switches are put back before the final load below, which would otherwise still run as
    // part of the scan.
    pages.quietAdvance = quietBefore;
    fields_.switches.quietAdvance = quietBefore;
    fields_.switches.multiRecordScan = false;
    bar->Finish(cancelled);
    if (cancelled)
        ShowOkBox(FormatMessageText(15253, {}), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
    // The boxes show the record reached with the scan's switches off.
    LoadCurrentDataRecord(true, true);
    return found;
}

namespace {

// Defined fields count as data even when no file is named.
bool HasData(const DataFileState& doc) { return !doc.dataFileName.empty() || doc.fields.Count() > 0; }

}  // namespace

bool RecordWalk::CanRewind() const
{
    if (JobMode())
        return walkState_.historyPosition >= 1;
    return fields_.currentRecord >= 1 && HasData(fields_.Doc());
}

// A job steps back only through saved places, so the history decides and not the record number.
bool RecordWalk::CanGoBack() const
{
    if (JobMode())
        return walkState_.historyPosition > 0;
    return CanRewind();
}

// Used by Forward as its own check. An open file whose end is not yet known counts as having more:
// at once for a single form, in a job only from 1000 indexed records on.
bool RecordWalk::CanGoForward() const
{
    const DataFileState& doc = fields_.Doc();
    const int count = GetDataRecordCount();
    const bool endKnown = doc.endOfDataReached || !doc.dataFile;
    const int current = fields_.currentRecord;
    if (JobMode()) {
        // On the last record a job may still have pages to come: the next page may show the same
        // record, or the back of a duplex sheet may still be due.
        const PageSequenceState& pages = walkState_.pages;
        return current < count - 1 || (count >= 1000 && !endKnown) ||
               !const_cast<RecordWalk*>(this)->Sequence().JobAdvancesDataOnNextPage() ||
               (job->IsDuplex() && !(pages.pageFlags & kPageBackSide));
    }
    if (!HasData(doc))
        return false;
    return current < count - 1 || !endKnown;
}

// Differs from CanGoForward: the threshold of 1000 records holds for a single form too, and a back
// side still due does not count.
bool RecordWalk::CanGoToLast() const
{
    const DataFileState& doc = fields_.Doc();
    if (!JobMode() && !HasData(doc))
        return false;
    const int count = GetDataRecordCount();
    const bool endKnown = doc.endOfDataReached || !doc.dataFile;
    return fields_.currentRecord < count - 1 || (count >= 1000 && !endKnown) ||
           (JobMode() && !const_cast<RecordWalk*>(this)->Sequence().JobAdvancesDataOnNextPage());
}

// With 500 records indexed and the end unknown the text is 500+; once the end is known it is 500.
// An empty file shows 1.
CString RecordWalk::GoToCountText() const
{
    const DataFileState& doc = fields_.Doc();
    const int count = std::max(GetDataRecordCount(), 1);
    CString text = platform::Utf8ToUtf16(std::to_string(count));
    // More may follow only while the end of the data is not known.
    if (HasData(doc) && doc.dataFile && !doc.endOfDataReached && count >= fields_.currentRecord)
        text += u'+';
    return text;
}
