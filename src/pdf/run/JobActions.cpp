/*
 * Carries a run from record to record and applies the job's conditional actions on the way.
 * PrepareRecordLoop sets the first record and the initial values; StepRecordWithJobActions then
 * makes one step, with the run variables saved before the actions and put back after them. Both go
 * through ApplyJobActions, which moves to the form that is due, evaluates that form's conditions
 * and shows the resulting target and message. Repeats, restarts and kept positions wait in the
 * page state until the next step. A run that has to end is left by throwing RunStop.
 */
#include "pdf/run/JobActions.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/DataFileState.h"
#include "data/MergeDataFields.h"
#include "data/PageSequence.h"
#include "data/RecordFields.h"
#include "data/RecordWalk.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "pdf/run/RunStop.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kInvalidRepeatCount = 18039;
constexpr uint32_t kJobAborted = 61312;
constexpr uint32_t kOutputHeld = 15472;
constexpr uint32_t kOutputReported = 15473;
constexpr size_t kActionMessageCapacity = 512;
constexpr size_t kActionValueCapacity = 512;
constexpr size_t kInitialTextCapacity = 1024;
constexpr int32_t kHeldNotContinued = -5;
constexpr int32_t kAbortJob = -6;
// Rows of these kinds are worked out by the form itself, never carried.
constexpr uint32_t kNotCarriedKinds = 0xCF8C00;

// The flags must match as well as the name, and the name is compared over its whole array, bytes
// behind the terminator included.
bool SameRunVariable(const dataTable& a, const dataTable& b)
{
    return a.flags == b.flags && std::memcmp(a.name, b.name, sizeof a.name) == 0;
}

}  // namespace

// A text-form variable is carried whatever its other flags; another variable is carried if it has
// none of the kinds in kNotCarriedKinds.
bool IsCarriedRunVariable(const dataTable& row)
{
    return row.isVariable != 0 && ((row.flags & kRowTextForm) != 0 || (row.flags & kNotCarriedKinds) == 0);
}

RunJobActions::RunJobActions(Workspace& frame, RecordWalk& walk, JobWindowState& window, PageSequenceState& pages,
                             CVplJob* job, JobActionRun run)
    : frame_(frame), walk_(walk), window_(window), pages_(pages), job_(job), run_(std::move(run))
{
}

// The window may show another job than the one this run was made for; job actions then stay off.
bool RunJobActions::JobMode() const { return job_ != nullptr && window_.job == job_; }

void RunJobActions::PrepareRecordLoop()
{
    recordSteps = 0;
    endOfData = false;
    blankSide = false;
    pendingBlankPage = false;
    RecordFields& fields = walk_.Fields();
    fields.currentRecord = 0;
    walk_.ReadCurrentRecord();
    pages_.Rewind();
    if (JobMode()) {
        // The job's initial values, the last first, so that the first of
        // two for one variable is the one that stays.
        DataFieldTable& table = fields.Doc().fields;
        const std::vector<VPLDefaultData>& initial = job_->options.lists.defaults;
        for (auto value = initial.rbegin(); value != initial.rend(); ++value) {
            const std::string name = platform::Utf16ToAnsi(value->name);
            const int index = table.FindDataFieldIndexA(name);
            if (index < 0)
                continue;
            dataTable& row = table.rows[index];
            if (row.flags & kRowFieldBased) {
                std::string text = platform::Utf16ToAnsi(value->value);
                if (text.size() > kInitialTextCapacity)
                    text.resize(kInitialTextCapacity);
                SetRowText(row.contents, sizeof row.contents, text);
            } else {
                row.current = row.start = TextToInt(value->value);
            }
        }
        // Start actions can move to another record, which then has to be read before the final
        // load.
        if (ApplyJobActions(kJobActionsStart, 0, false))
            walk_.ReadCurrentRecord();
    }
    walk_.LoadCurrentDataRecord(false, true);
}

bool RunJobActions::StepRecordWithJobActions(int formsInSet, bool formAdvanced)
{
    // The counters step before the rows are saved, so the rows put back after the actions hold the
    // stepped values.
    walk_.StepVariableCounters();
    if (JobMode())
        SaveRunVariables();
    RecordFields& fields = walk_.Fields();
    const int before = fields.currentRecord;
    const bool applied = ApplyJobActions(kJobActionsRecord, formsInSet, formAdvanced);
    // Taken after the actions, which may have moved the record: with 10 records it is true once
    // record 9, the last, is current.
    endOfData = fields.currentRecord + 1 >= walk_.GetDataRecordCount();
    if (JobMode())
        RestoreRunVariables();
    if (fields.currentRecord != before)
        walk_.ReadCurrentRecord();
    return applied;
}

// Moves through the job's forms first, then applies the conditions of the form now shown. Returns
// whether a condition fired, the move reported an advance, or the current record differs. Without
// the job in the window, a record step just advances the record and the result is false.
bool RunJobActions::ApplyJobActions(int mode, int formsInSet, bool formAdvanced)
{
    if (!JobMode()) {
        if (mode == kJobActionsRecord && run_.advanceRecordForCell)
            run_.advanceRecordForCell(true);
        return false;
    }
    RecordFields& fields = walk_.Fields();
    const int recordBefore = fields.currentRecord;
    bool repeating = false;
    const bool moved = MoveThroughJobTree(mode, formsInSet, formAdvanced, repeating);
    SetSideBits();
    Applied applied;
    // A form shown again for its repeat count does not have its conditions evaluated, so the
    // repeat action cannot renew itself.
    if (!repeating) {
        // An action that re-evaluates takes the next record and asks again,
        // while records remain.
        for (int pass = 0; pass <= walk_.GetDataRecordCount(); ++pass) {
            const int passRecord = fields.currentRecord;
            applied.reevaluate = false;
            applied.advance = false;
            EvaluateForm(mode, applied);
            if (applied.target) {
                window_.ShowSetForm(*applied.target);
                applied.target.reset();
            }
            ShowActionMessage(applied);
            applied.message.clear();
            applied.hold = false;
            if (!applied.reevaluate || fields.currentRecord == passRecord)
                break;
            walk_.ReadCurrentRecord();
            SetSideBits();
        }
    }
    if (mode == kJobActionsRecord)
        ++recordSteps;
    return applied.fired || moved || fields.currentRecord != recordBefore;
}

bool RunJobActions::MoveThroughJobTree(int mode, int formsInSet, bool formAdvanced, bool& repeating)
{
    if (pages_.pendingJobEntry >= 0) {
        // The sequence is put back at the position a replace or insert action kept, and the normal
        // step below goes on from there. Job sets count from 1.
        if (mode == kJobActionsRecord)
            window_.ShowSetForm({std::max<int>(window_.currentJobSet, 1), pages_.pendingJobEntry});
        pages_.pendingJobEntry = -1;
    } else if (pages_.restartJobSet) {
        pages_.formRepeatCount = 0;
        pages_.restartJobSet = false;
        if (mode == kJobActionsRecord && window_.CurrentFormRecord() != nullptr) {
            // The next record starts at the set's first form: no step on.
            window_.ShowSetForm({std::max<int>(window_.currentJobSet, 1), 1});
            return run_.advanceRecordForCell && run_.advanceRecordForCell(!formAdvanced);
        }
    } else if (pages_.formRepeatCount > 0 && mode != kJobActionsStart) {
        --pages_.formRepeatCount;
        repeating = true;
    }
    if (mode == kJobActionsStart) {
        window_.ShowFirstSetForm();
        return false;
    }
    if (window_.CurrentFormRecord() == nullptr)
        return false;
    // While a form repeats, a new record can be taken only if the job has advanceEveryPage set.
    bool advance = job_->advanceEveryPage;
    if (!repeating) {
        bool due = false;
        // One form in the set: every step is a new record.
        advance = formsInSet > 1 || window_.nextJobFormPosition > 1 ? window_.ShowNextSetForm(&due) : true;
        // The due flag from the form step counts unless the job is multi-up with a stack setting
        // of 1 or less.
        if (!job_->multiUp || job_->stackSetting > 1)
            advance = advance || due;
    }
    // The form has already taken the next record; another advance would skip one.
    if (formAdvanced)
        advance = false;
    return run_.advanceRecordForCell && run_.advanceRecordForCell(advance);
}

void RunJobActions::SetSideBits()
{
    RecordFields& fields = walk_.Fields();
    const auto& flags = fields.Doc().recordFlags;
    const int r = fields.currentRecord;
    const bool flagged = r >= 0 && r < static_cast<int>(flags.size()) && (flags[static_cast<size_t>(r)] & 1);
    // Both bits are rebuilt from the current record and the other page flags are kept. A record
    // without an entry in the flag list counts as unflagged.
    pages_.pageFlags = (pages_.pageFlags & ~(kPageRecordFlag | kPageLastRecord)) | (flagged ? kPageRecordFlag : 0) |
                       (r + 1 >= walk_.GetDataRecordCount() ? kPageLastRecord : 0);
}

// Each condition tree of the form can fire one action. A later target or non-empty message
// replaces an earlier one, since they are shown after the last tree.
void RunJobActions::EvaluateForm(int mode, Applied& applied)
{
    _form_record* form = window_.CurrentFormRecord();
    if (form == nullptr)
        return;
    PageSequence sequence = walk_.Sequence();
    // The trees stay where they are when an action shows another form:
    // the job's form records do not move.
    for (JobConditionTree& tree : form->jobConditions) {
        JobConditionTree* found = nullptr;
        const int i = sequence.FindJobConditionAction(&tree, &found, false, false);
        if (i < 0 || found == nullptr)
            continue;
        const job_condition action = (*found)[i];
        // The file to insert is held as the action's further form name.
        const CString pdf = platform::FieldText(action.action.extraText9);
        if (!pdf.empty() && run_.insertPdf) {
            run_.insertPdf(MergeDataFieldsIntoText(walk_.Fields(), pdf, 261, true, nullptr));
            // Leaves the remaining trees and the rest of this action undone.
            if (run_.mustStop && run_.mustStop())
                break;
        }
        const CString message = platform::FieldText(action.action.extraText10);
        if (!message.empty())
            applied.message = message;
        // Set before the action is applied, so a repeat count read from that variable sees the new
        // value.
        if (action.action.actionFlags & kJobActionSetVariable)
            SetVariableFromAction(action);
        ApplyAction(action, mode, applied);
        ApplyActionFlags(action, mode, applied);
        applied.fired = true;
    }
}

void RunJobActions::ApplyAction(const job_condition& action, int mode, Applied& applied)
{
    const CString name = platform::FieldText(action.action.formName);
    switch (action.action.formAction) {
    case kJobReplaceForm:
    case kJobInsertForm:
        // The form shown now is the one the sequence goes on from.
        applied.target = window_.FindSetForm(window_.currentJobSet, name);
        pages_.pendingJobEntry = window_.nextJobFormPosition;
        break;
    case kJobSkipTo:
        applied.target = window_.FindSetForm(window_.currentJobSet, name);
        break;
    case kJobRepeatForm:
        // A count of 3 leaves 2: the two following steps keep the form and the third moves on. A
        // count below 2 adds no repeat.
        pages_.formRepeatCount = std::max(RepeatCount(action) - 1, 0);
        break;
    case kJobEscape:
        // An escape does what a restart does and also makes the next step begin at the set's first
        // form.
        pages_.restartJobSet = true;
        [[fallthrough]];
    case kJobRestartJobSet:
        // One record more, in the next job set.
        AdvanceOnce(applied);
        // Sets are numbered from 1, so in the last one no target is set here.
        if (window_.job != nullptr && window_.currentJobSet < static_cast<int>(window_.job->jobSets.size()))
            applied.target = JobFormPlace{window_.currentJobSet + 1, 1};
        break;
    case kJobIgnoreData:
        AdvanceOnce(applied);
        // The next pass in ApplyJobActions asks the conditions again for the record just taken.
        applied.reevaluate = true;
        break;
    case kJobInsertJobSet:
        pages_.returnJobSetName = window_.CurrentJobSetName().substr(0, 131);
        applied.target = window_.FindSetByName(name);
        break;
    case kJobNewJobSet:
        pages_.returnJobSetName.clear();
        applied.target = window_.FindSetByName(name);
        break;
    case kJobNextFormNow:
        if (mode == kJobActionsRecord)
            window_.ShowNextSetForm(nullptr);
        break;
    case kJobAbort: {
        const std::array<platform::FormatArg, 1> args{platform::FormatArg(name)};
        frame_.ReportRunError(FormatMessageText(kJobAborted, args));
        Stop(kAbortJob);
    }
    default:
        break;
    }
}

void RunJobActions::ApplyActionFlags(const job_condition& action, int mode, Applied& applied)
{
    const uint32_t f = action.action.actionFlags;
    const uint32_t advanceBits = run_.pagesAsRecords ? kJobActionAdvance | kJobActionAdvanceLine : kJobActionAdvance;
    bool advance = (f & advanceBits) != 0;
    if (mode == kJobActionsRecord && run_.conditionAdvance && (f & kJobActionAdvanceLine))
        advance = true;
    if (advance)
        AdvanceOnce(applied);
    if ((f & kJobActionNewOutputName) && run_.setNextOutputName) {
        const CString name = platform::FieldText(action.action.extraText3);
        if (!name.empty())
            run_.setNextOutputName(name);
    }
    if (f & kJobActionHold)
        applied.hold = true;
    if (job_ == nullptr || !job_->IsDuplex() || !run_.outputPageCount)
        return;
    // Read once, before pages are added, so the back-side and odd-page tests below cannot both add
    // a page for one action.
    const bool odd = run_.outputPageCount() % 2 != 0;
    if ((f & kJobActionBackSide) && !odd) {
        blankSide = true;
        if (run_.addOutputPage)
            run_.addOutputPage();
    }
    if ((f & kJobActionBlankWhenOdd) && odd) {
        // At the start the blank page is noted instead of added.
        if (mode == kJobActionsStart) {
            pendingBlankPage = true;
        } else {
            blankSide = false;
            if (run_.addOutputPage)
                run_.addOutputPage();
        }
    }
    if ((f & kJobActionPendingBlank) && (mode == kJobActionsStart || !odd))
        pendingBlankPage = true;
}

// An action, its flags and further trees may ask for an advance in the same pass; a single record
// is taken for all of them. ApplyJobActions clears the mark before the next pass.
void RunJobActions::AdvanceOnce(Applied& applied)
{
    if (applied.advance || !run_.advanceRecordForCell)
        return;
    applied.advance = true;
    run_.advanceRecordForCell(true);
}

// A field of that name wins over the text itself, so the count may come from the data. A value
// that is not numeric is reported and gives 0, which means no repeat.
int32_t RunJobActions::RepeatCount(const job_condition& action)
{
    RecordFields& fields = walk_.Fields();
    const CString text = platform::FieldText(action.action.actionText);
    const CString value = fields.Doc().fields.FindDataFieldIndex(text) >= 0 ? fields.GetFieldValueByName(text) : text;
    if (IsNumericText(value, true))
        return TextToInt(value);
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(text)};
    frame_.ReportRunError(FormatMessageText(kInvalidRepeatCount, args));
    return 0;
}

void RunJobActions::SetVariableFromAction(const job_condition& action)
{
    RecordFields& fields = walk_.Fields();
    const int row = fields.Doc().fields.FindDataFieldIndex(platform::FieldText(action.action.extraText7));
    if (row < 0)
        return;
    CString value = platform::FieldText(action.action.extraText8).substr(0, kActionValueCapacity);
    fields.AssignVariableValue(row, value);
}

// A hold without a message stops the run; a message without a hold is reported and the run goes
// on. With both, the user is asked if the run may ask, and anything but Yes stops it.
void RunJobActions::ShowActionMessage(const Applied& applied)
{
    if (applied.message.empty()) {
        if (applied.hold)
            Stop(kHeldNotContinued);
        return;
    }
    const CString text = MergeDataFieldsIntoText(walk_.Fields(), applied.message, kActionMessageCapacity, false,
                                                 nullptr);
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(text)};
    if (!applied.hold) {
        frame_.ReportRunError(FormatMessageText(kOutputReported, args));
        return;
    }
    if (!run_.mayAsk)
        Stop(kHeldNotContinued);
    const int answer = AskWithButtons(FormatMessageText(kOutputHeld, args), CString(),
                                      platform::MessageIcon::Question, {{u"Yes", IDYES}, {u"No", IDNO}}, IDYES);
    if (answer != IDYES)
        Stop(kHeldNotContinued);
}

void RunJobActions::Stop(int32_t code) { throw RunStop{code}; }

// Whole rows are kept, not just values. A known variable is overwritten and a new one appended;
// nothing is removed here, so variables of an earlier document stay available to a later one.
void RunJobActions::SaveRunVariables()
{
    const DataFieldTable& table = walk_.Fields().Doc().fields;
    for (int i = 0; i < table.Count(); ++i) {
        const dataTable& row = table.rows[i];
        if (!IsCarriedRunVariable(row))
            continue;
        const auto kept = std::find_if(DataFields.begin(), DataFields.end(),
                                       [&row](const dataTable& k) { return SameRunVariable(k, row); });
        if (kept != DataFields.end())
            *kept = row;
        else
            DataFields.push_back(row);
    }
}

// Saves the current document's rows first, so the given fields receive the present values rather
// than those of the last step. Rows without a kept match stay as they are.
void RunJobActions::CarryRunVariables(DataFieldTable& fields)
{
    SaveRunVariables();
    for (int i = 0; i < fields.Count(); ++i) {
        dataTable& row = fields.rows[i];
        for (const dataTable& kept : DataFields)
            if (SameRunVariable(kept, row))
                row = kept;
    }
}

// Does not save first: that would replace the kept rows with the current ones and leave nothing to
// restore.
void RunJobActions::RestoreRunVariables()
{
    DataFieldTable& table = walk_.Fields().Doc().fields;
    for (int i = 0; i < table.Count(); ++i) {
        dataTable& row = table.rows[i];
        for (const dataTable& kept : DataFields)
            if (SameRunVariable(kept, row))
                row = kept;
    }
}
