/*
 * Moves a form or job by one page and works out which record, form and counters belong to it.
 * AdvanceJobSequence drives the step: it uses up what the last action left pending, moves form and
 * record, loads the record, lets the form's job conditions act and recomputes the counters.
 * Actions take effect partly at once and partly through PageSequenceState, where pendingJobEntry,
 * formRepeatCount and restartJobSet wait for the next step. The step reads pageIndex without
 * changing it, so the caller sets it first. Outside job mode just the record and the counters
 * move.
 */
#include "data/PageSequence.h"

#include <algorithm>
#include <array>

#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "data/RecordWalk.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

const CString kCaption = u"Torvanis";

void ShowErrorBox(uint32_t id, const CString& argument)
{
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(argument)};
    ShowOkBox(FormatMessageText(id, args), kCaption, platform::MessageIcon::Stop);
}

}  // namespace

// These are the values of the member initialisers, so a changed starting value belongs in both
// places. Page and sheet sizes, jobAborted and the message flags stay.
void PageSequenceState::Rewind()
{
    pageIndex = 0;
    pageFlags = 0;
    lpCount = 0;
    lpIndex = ppCount = dataRepeatIndex = pagesOfRecord = 1;
    sheetCount = 1;
    sideCounter = 0;
    pagesPerRecord.clear();
    pendingJobEntry = -1;
    formRepeatCount = 0;
    restartJobSet = false;
    returnJobSetName.clear();
}

PageSequence::PageSequence(RecordWalk& walk, PageSequenceState& state, JobWindowState* jobWindow, CVplJob* job)
    : walk_(walk), state_(state), jobWindow_(jobWindow), job_(job)
{
}

bool PageSequence::JobMode() const { return jobWindow_ && job_ && jobWindow_->job == job_; }

// Custom placement keeps two numbers and the larger counts: 4 and 2 give 4. A grid of 2 rows and 3
// columns gives 6. Without a job the result is 0.
int PageSequence::GetUpsPerSheet() const
{
    if (!job_)
        return 0;
    if (!job_->multiUp)
        return 1;
    if (job_->customPlacement)
        return std::max(job_->customUps[0], job_->customUps[1]);
    return job_->rows * job_->columns;
}

// Derives the counters from pageIndex and the job's settings instead of stepping them, so
// StepRecordForward and AdvanceJobSequence can both call it for the same page. They are published
// last, once they agree.
void PageSequence::ComputePageCounters()
{
    PageSequenceState& s = state_;
    const int p = s.pageIndex;
    s.lpCount = p;
    s.lpIndex = 1;
    s.ppCount = p + 1;
    s.sheetCount = p + 1;
    const bool duplex = job_ && job_->IsDuplex();
    if (duplex) {
        s.pageFlags = (s.pageFlags & ~kPageBackSide) | (p & 1 ? kPageBackSide : 0);
        s.sheetCount = (p + 2) / 2;
    } else {
        s.pageFlags &= ~kPageBackSide;
    }
    const int ups = GetUpsPerSheet();
    if (job_ && job_->multiUp && ups > 0) {
        // A group is 2 * ups pages; f is its first page and r the place in it. With duplex and ups
        // 4, page 4 has f 0, r 4 and t 2: a front with lpIndex 3, lpCount 2 and ppCount 1.
        const int e = 2 * ups;
        const int f = (p / e) * e;
        const int r = p % e;
        s.lpCount = f;
        s.ppCount = p / ups + 1 - (duplex && r >= ups ? 1 : 0);
        const int t = r / 2;
        if (s.pageFlags & kPageBackSide) {
            // Backs count down where fronts count up. With duplex and ups 4, page 1 gives lpIndex
            // 4 and lpCount 3, and page 5 gives 2 and 1.
            ++s.ppCount;
            s.lpIndex = ups - t;
            s.lpCount = f - t + ups - 1;
        } else {
            s.lpIndex = t + 1;
            s.lpCount = f + t;
        }
        const bool swap = job_->paperNumbers[0] > job_->paperNumbers[1];
        s.sheetWidth = swap ? job_->paperHeight : job_->paperWidth;
        s.sheetHeight = swap ? job_->paperWidth : job_->paperHeight;
    } else {
        s.sheetWidth = std::min(s.pageWidth, s.pageHeight);
        s.sheetHeight = std::max(s.pageWidth, s.pageHeight);
    }
    walk_.PublishPageState();
}

// At the last record nothing moves and nothing is read, so a caller that must know compares
// currentRecord before and after.
void PageSequence::AdvanceRecordNow()
{
    RecordFields& fields = walk_.Fields();
    if (fields.currentRecord + 1 < walk_.GetDataRecordCount()) {
        ++fields.currentRecord;
        walk_.ReadCurrentRecord();
    }
}

// The result compares the record at the end with the one at the start, so a move that
// StepDuplexSide takes back does not count as growth.
bool PageSequence::StepRecordForward(bool advance)
{
    RecordFields& fields = walk_.Fields();
    const int before = fields.currentRecord;
    if (!JobMode()) {
        if (advance)
            AdvanceRecordNow();
    } else if (advance) {
        // Notes how many pages the record took, for StepRecordBack to restore. Skipped records are
        // filled with 1: at record 3 a list of one entry grows to four.
        const size_t at = static_cast<size_t>(std::max(fields.currentRecord, 0));
        if (state_.pagesPerRecord.size() <= at)
            state_.pagesPerRecord.resize(at + 1, 1);
        state_.pagesPerRecord[at] = state_.pagesOfRecord;
        // The back side of a duplex job with a side cycle keeps the record, unless the job
        // advances on every page or takes PDF pages as records.
        const bool stayOnBack = !job_->advanceEveryPage && job_->backSideCycle != 0 &&
                                (state_.pageFlags & kPageBackSide) && !TakesPdfPagesAsRecords(fields.Doc()) && job_->IsDuplex();
        if (!stayOnBack)
            AdvanceRecordNow();
        state_.pagesOfRecord = 1;
    } else {
        ++state_.pagesOfRecord;
    }
    // Must be read before ComputePageCounters, which sets the back bit anew; StepDuplexSide
    // compares the two to see a change of side.
    const bool backBefore = state_.pageFlags & kPageBackSide;
    ComputePageCounters();
    StepDuplexSide(backBefore, fields.currentRecord);
    return fields.currentRecord > before;
}

void PageSequence::StepRecordBack(bool retreat)
{
    RecordFields& fields = walk_.Fields();
    if (!JobMode()) {
        if (retreat && fields.currentRecord > 0) {
            --fields.currentRecord;
            walk_.ReadCurrentRecord();
        }
        return;
    }
    if (!retreat) {
        if (state_.pagesOfRecord > 1)
            --state_.pagesOfRecord;
        return;
    }
    if (job_->advanceEveryPage) {
        fields.currentRecord = std::max(fields.currentRecord - 1, 0);
        walk_.ReadCurrentRecord();
    } else if (fields.currentRecord > 0 &&
               !(job_->backSideCycle != 0 && (state_.pageFlags & kPageBackSide) && job_->IsDuplex())) {
        --fields.currentRecord;
        walk_.ReadCurrentRecord();
    }
    // Going back past a record's first page restores the page count noted for the record now
    // reached: with pagesPerRecord[2] at 3, a step back from page 1 of record 3 gives 3. Record 0
    // and records without a note give 1.
    if (--state_.pagesOfRecord < 1) {
        const int r = fields.currentRecord;
        state_.pagesOfRecord = (r <= 0 || r >= static_cast<int>(state_.pagesPerRecord.size()))
                                   ? 1
                                   : state_.pagesPerRecord[static_cast<size_t>(r)];
    }
}

// Counts changes of side. A back that completes the cycle holds the counter one short, so the next
// front completes it and wraps to 0. With cycle 1, ups 4 and advanceEveryPage, a back reached at
// record 4 is held at counter 0 and goes back to record 0. The record is not read here.
void PageSequence::StepDuplexSide(bool backBefore, int& recordToCorrect)
{
    if (!JobMode())
        return;
    const int cycle = job_->backSideCycle;
    const bool back = state_.pageFlags & kPageBackSide;
    if (cycle <= 0 || back == backBefore)
        return;
    ++state_.sideCounter;
    if (back) {
        if (state_.sideCounter >= cycle) {
            state_.sideCounter = cycle - 1;
            if (job_->advanceEveryPage) {
                const int ups = job_->customPlacement ? job_->customUps[0] : job_->rows * job_->columns;
                recordToCorrect = std::max(recordToCorrect - ups, 0);
            }
        }
    } else if (state_.sideCounter >= cycle) {
        state_.sideCounter = 0;
    }
}

// Without a job or job window the answer is yes. A marked next form also means yes, unless the
// current form has job conditions and the job does not advance on every page; then the actions
// decide.
bool PageSequence::JobAdvancesDataOnNextPage() const
{
    if (!job_)
        return true;
    if (!jobWindow_)
        return true;
    bool mark = false;
    // No further form in the set: the pass wraps and a new record starts.
    if (!jobWindow_->PeekNextSetForm(&mark))
        return true;
    if (!mark)
        return job_->advanceEveryPage;
    if (job_->advanceEveryPage)
        return true;
    const _form_record* form = jobWindow_->CurrentFormRecord();
    return !(form && !form->jobConditions.empty());
}

// An operand counts when its field flag is set, so the literal text BACK raises no warning. Rewind
// leaves backWarningShown alone, so the box does not return.
void PageSequence::WarnBackOnSimplex(const job_condition& node)
{
    if (!JobMode() || walk_.Fields().Frame().outputRunActive || job_->IsDuplex() || state_.backWarningShown)
        return;
    const uint32_t f = node.test.flags;
    const bool left = (f & kCondOperand1Field) && platform::FieldText(node.test.operand1) == u"BACK";
    const bool right = (f & kCondOperand2Field) && platform::FieldText(node.test.operand2) == u"BACK";
    if (!left && !right)
        return;
    ShowOkBox(FormatMessageText(15360, {}), kCaption, platform::MessageIcon::Stop);
    state_.backWarningShown = true;
}

// Walks a list of nodes in order; state tells whether the actions that follow apply, and the first
// action met while it is true wins. The returned index belongs to the list put in found, which may
// be a child list, so use the two together.
int PageSequence::FindJobConditionAction(JobConditionTree* tree, JobConditionTree** found, bool nested, bool state)
{
    if (!tree)
        return -1;
    ConditionEvaluator& conditions = walk_.Conditions();
    for (int i = 0; i < tree->GetSize(); ++i) {
        job_condition& node = (*tree)[i];
        if (node.IsAction()) {
            if (state) {
                if (found)
                    *found = tree;
                return i;
            }
            continue;
        }
        if (!node.IsCondition())
            continue;
        WarnBackOnSimplex(node);
        const uint32_t f = node.test.flags;
        const bool holds = conditions.TestCondition(
            platform::FieldText(node.test.operand1), f & kCondOperand1Field, platform::FieldText(node.test.operator_text),
            platform::FieldText(node.test.operand2), f & kCondOperand2Field, f & kCondCompareText, f & kCondNot,
            f & kCondCompareLogical, f & kCondIgnoreCase, false);
        if (holds) {
            // An and-condition that holds keeps state as it was and cannot repair an earlier
            // failure. A failed or-condition likewise keeps what held before it.
            if (!(f & kCondAndIf))
                state = true;
        } else if (f & kCondAndIf) {
            return -1;
        } else if (!(f & kCondOrIf)) {
            state = false;
        }
        if (node.children.Count() == 0)
            continue;
        const job_condition& first = (*node.children)[0];
        // Children that open with an and- or or-condition continue this node's test, so they are
        // searched even when state is false: an or-condition may still hold.
        const bool firstAndOr = first.IsCondition() && (first.test.flags & (kCondAndIf | kCondOrIf));
        const bool block = first.IsCondition() && !firstAndOr;
        if (state || firstAndOr) {
            const int r = FindJobConditionAction(node.children.get(), found, nested || block, state);
            if (r >= 0)
                return r;
            // An empty search ends a nested list, or a list whose block of conditions was entered.
            // Elsewhere clearing state skips the following actions until another condition holds.
            if (nested || (state && block))
                return -1;
            state = false;
        }
    }
    return -1;
}

void PageSequence::ApplySetVariableAction(const job_condition& action)
{
    RecordFields& fields = walk_.Fields();
    const int row = fields.Doc().fields.FindDataFieldIndex(platform::FieldText(action.action.extraText7));
    if (row < 0)
        return;
    CString value = platform::FieldText(action.action.extraText8);
    fields.AssignVariableValue(row, value);
}

// A literal number is tried first, then the value of the field so named. If neither is a number
// the result is 1, which ApplyAction turns into no repeat.
int PageSequence::RepeatCount(const job_condition& node)
{
    RecordFields& fields = walk_.Fields();
    const CString text = platform::FieldText(node.action.actionText);
    if (IsNumericText(text, true))
        return TextToInt(text);
    if (fields.Doc().fields.FindDataFieldIndex(text) >= 0) {
        const CString value = fields.GetFieldValueByName(text);
        if (IsNumericText(value, true))
            return TextToInt(value);
    }
    if (!state_.quietAdvance)
        ReportDataMessage(fields.Frame(), 18039, text);
    return 1;
}

void PageSequence::ShowActionMessage(const job_condition& node)
{
    const CString text = platform::FieldText(node.action.extraText10);
    if (text.empty() || state_.actionMessagesOff)
        return;
    platform::MessageBoxRequest request;
    request.text = MergeDataFieldsIntoText(walk_.Fields(), text, 512, false, nullptr);
    request.caption = kCaption;
    request.icon = platform::MessageIcon::Information;
    request.buttons = platform::ButtonsOfStyle(MB_OK);
    request.checkBoxText = CString(u"Do not show again");
    if (const auto answer = ShowProgramMessageBox(request); answer && answer->checked)
        state_.actionMessagesOff = true;
}

void PageSequence::ApplyAction(const job_condition& node, ActionOutcome& outcome)
{
    ShowActionMessage(node);
    const CString name = platform::FieldText(node.action.formName);
    std::optional<JobFormPlace> target;
    switch (node.action.formAction) {
    case kJobReplaceForm:
    case kJobInsertForm:
        target = jobWindow_->FindSetForm(jobWindow_->currentJobSet, name);
        // Keeps the set's position, to which the next forward step goes back after the form shown
        // now.
        state_.pendingJobEntry = jobWindow_->nextJobFormPosition;
        break;
    case kJobRepeatForm:
        // The current form again, count times in all.
        state_.formRepeatCount = std::max(RepeatCount(node) - 1, 0);
        // A count of 3 leaves 2 repeats after the present page; 1 or less leaves none and clears
        // the pending entry.
        state_.pendingJobEntry = state_.formRepeatCount > 0 ? jobWindow_->nextJobFormPosition : -1;
        break;
    case kJobSkipTo:
        target = jobWindow_->FindSetForm(jobWindow_->currentJobSet, name);
        break;
    case kJobEscape:
        // Acted on by the next step that finds no pending entry: it sets the position to 1.
        state_.restartJobSet = true;
        break;
    case kJobRestartJobSet:
        target = JobFormPlace{1, 1};
        AdvanceRecordNow();
        outcome.recordAdvanced = true;
        break;
    case kJobIgnoreData:
        AdvanceRecordNow();
        outcome.recordAdvanced = true;
        outcome.ignoreData = true;
        break;
    case kJobNewJobSet:
        // A new set forgets the name to return to, while an inserted set stores the name of the
        // one it interrupts.
        state_.returnJobSetName.clear();
        target = jobWindow_->FindSetByName(name);
        break;
    case kJobInsertJobSet:
        state_.returnJobSetName = jobWindow_->CurrentJobSetName();
        target = jobWindow_->FindSetByName(name);
        if (!target)
            ShowErrorBox(18117, name);
        break;
    case kJobAbort:
        state_.jobAborted = true;
        ShowErrorBox(61312, name.empty() ? platform::LoadString(25936) : name);
        break;
    case kJobNextFormNow:
        jobWindow_->ShowNextSetForm(nullptr);
        break;
    default:
        break;
    }

    const bool fieldsByColumn = PlacesFieldsByColumn(walk_.Fields().Doc());
    const uint32_t f = node.action.actionFlags;
    bool advance = f & (fieldsByColumn ? kJobActionAdvanceLine | kJobActionAdvance : kJobActionAdvance);
    const int code = node.action.formAction;
    if (JobTakesLineData(*job_) && currentMode_ == PageForward) {
        // For line data going forward the line flag counts as well, and the order of the set may
        // ask for a record, except when the action repeats the form or changes the set.
        advance = advance || (f & kJobActionAdvanceLine);
        if (code != kJobRepeatForm && code != kJobNewJobSet && code != kJobInsertJobSet)
            advance = advance || JobAdvancesDataOnNextPage();
    }
    // outcome lasts for the whole pass, so several actions that ask through their flags take one
    // record between them.
    if (advance && !outcome.recordAdvanced && code != kJobIgnoreData && code != kJobRestartJobSet) {
        AdvanceRecordNow();
        outcome.recordAdvanced = true;
    }
    if (job_->IsDuplex() && (f & kJobActionSides) && (f & kJobActionBackSide))
        state_.pageFlags |= kPageBackSide;
    // The form moves last, because JobAdvancesDataOnNextPage above asks which form follows the
    // current one. An aborted job stays put.
    if (!state_.jobAborted && target)
        jobWindow_->ShowSetForm(*target);
}

// A pass tries the condition trees of the current form. It is repeated when an action ignored the
// data and the record really moved, which skips a run of unwanted records in one step. At the last
// record the move fails and ends the loop.
void PageSequence::EvaluateJobConditions(int mode, bool& recordAdvanced, bool askedForRecord, bool& fired)
{
    const int count = walk_.GetDataRecordCount();
    RecordFields& fields = walk_.Fields();
    for (int pass = 0; pass < count + 1; ++pass) {
        if (mode == PageForward && !recordAdvanced && askedForRecord) {
            AdvanceRecordNow();
            recordAdvanced = true;
        }
        _form_record* form = jobWindow_->CurrentFormRecord();
        if (!form)
            return;
        ActionOutcome outcome;
        outcome.recordAdvanced = recordAdvanced;
        const int recordBefore = fields.currentRecord;
        // The trees of the form that held at the start of the pass.
        std::vector<JobConditionTree>& trees = form->jobConditions;
        for (size_t t = 0; t < trees.size() && !state_.jobAborted; ++t) {
            JobConditionTree* found = nullptr;
            const int i = FindJobConditionAction(&trees[t], &found, false, false);
            if (i < 0 || !found)
                continue;
            const job_condition node = (*found)[i];  // a copy: the action may move to another form
            if (node.action.actionFlags & kJobActionSetVariable)
                ApplySetVariableAction(node);
            ApplyAction(node, outcome);
            fired = true;
        }
        recordAdvanced = outcome.recordAdvanced;
        const bool moved = fields.currentRecord != recordBefore;
        if (!outcome.ignoreData || !moved || fields.currentRecord >= count)
            return;
        walk_.LoadCurrentDataRecord(false, false);
    }
}

bool PageSequence::AdvanceJobSequence(int mode, int recordBefore)
{
    currentMode_ = mode;
    if (!JobMode()) {
        if (mode == PageForward)
            StepRecordForward(true);
        else if (mode == PageBack)
            StepRecordBack(true);
        ComputePageCounters();
        return false;
    }
    RecordFields& fields = walk_.Fields();
    bool repeat = false;
    // A repeat count of 3 left formRepeatCount at 2: the next two forward steps show the pending
    // entry again and the second clears it. Without a count the entry is used once.
    if (state_.pendingJobEntry >= 0) {
        if (mode == PageForward)
            jobWindow_->ShowSetForm({std::max<int>(jobWindow_->currentJobSet, 1), state_.pendingJobEntry});
        if (state_.formRepeatCount > 0) {
            repeat = true;
            if (--state_.formRepeatCount == 0)
                state_.pendingJobEntry = -1;
        } else {
            state_.pendingJobEntry = -1;
        }
    } else if (state_.restartJobSet) {
        jobWindow_->nextJobFormPosition = 1;
        state_.formRepeatCount = 0;
        state_.restartJobSet = false;
    } else if (state_.formRepeatCount > 0) {
        --state_.formRepeatCount;
        repeat = true;
    }

    bool fired = false;
    if (jobWindow_->nextJobFormPosition >= 0) {
        bool recordAdvanced = false;
        bool askedForRecord = false;
        switch (mode) {
        case PageForward: {
            bool advance = job_->advanceEveryPage;
            if (!repeat) {
                advance = jobWindow_->ShowNextSetForm(&askedForRecord);
                const int ups = GetUpsPerSheet();
                const bool severalUps = job_->customPlacement ? ups > 1 : (job_->rows > 1 || job_->columns > 1);
                if (!job_->multiUp || (job_->backSideCycle > 0 && job_->multiUpOption && severalUps))
                    advance = advance || askedForRecord;
            }
            recordAdvanced = StepRecordForward(advance);
            break;
        }
        case PageBack:
            // The record goes back if it differs from the one the caller passed; otherwise a page
            // of the same record is taken off.
            StepRecordBack(fields.currentRecord != recordBefore);
            break;
        case PageFirst:
            jobWindow_->ShowFirstSetForm();
            break;
        default:
            break;
        }
        // Record and flags are brought up to date before the conditions run. A record beyond the
        // end of recordFlags counts as unflagged; with 10 records, record 9 is the last.
        walk_.LoadCurrentDataRecord(false, false);
        const auto& flags = fields.Doc().recordFlags;
        const int r = fields.currentRecord;
        const bool flagged = r >= 0 && r < static_cast<int>(flags.size()) && (flags[static_cast<size_t>(r)] & 1);
        state_.pageFlags = (state_.pageFlags & ~(kPageRecordFlag | kPageLastRecord)) | (flagged ? kPageRecordFlag : 0) |
                           (r + 1 >= walk_.GetDataRecordCount() ? kPageLastRecord : 0);
        // A repeated page skips the conditions, or the repeat action could fire again and renew
        // its count.
        if (!repeat)
            EvaluateJobConditions(mode, recordAdvanced, askedForRecord, fired);
    }
    ComputePageCounters();
    return fired;
}
