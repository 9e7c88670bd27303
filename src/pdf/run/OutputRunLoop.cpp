// The record and page loop of an output run: sheet by sheet, each cell's
// record composed at its place, the part split and saved when a rule says
// so, progress shown and Cancel read after each sheet.

#include <sched.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/StringHelpers.h"
#include "data/DocumentRecord.h"
#include "data/CVplJob.h"
#include "data/DataMessages.h"
#include "data/JobWindowState.h"
#include "data/RecordReadAhead.h"
#include "data/_form_record.h"
#include "job/JobFormLookups.h"
#include "model/CDravikDoc.h"
#include "data/UpFields.h"
#include "data/UpEffects.h"
#include "data/UpRecord.h"
#include "core/MilliDotsToDots.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/WriterThreadCalls.h"
#include "pdf/run/ImpositionCells.h"
#include "pdf/run/JobActions.h"
#include "pdf/run/OutputRunDriver.h"
#include "pdf/run/OutputRunState.h"
#include "pdf/run/PlannedUp.h"
#include "pdf/run/RecordAdvance.h"
#include "pdf/run/RunDurations.h"
#include "pdf/run/RunStop.h"
#include "pdf/run/SheetComposers.h"
#include "pdf/run/UpBoxLayout.h"
#include "platform/pdflib/PdfFunctions.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kCreatingPdfTitle = 15321;
constexpr uint32_t kStatusLine = 15331;
constexpr uint32_t kStatusLineOfPart = 15580;
constexpr uint32_t kSaveThePartialDocument = 15335;
// Sheets' up lists kept to be planned into again: as many as may be under
// way (four sheets a worker and those waiting for one) and a few more.
constexpr size_t kSpareUpLists = 32;
// Since the walk only reads the records, composing is the slowest step of
// cards like the example's: three composers where six cores or more leave
// room beside the walk, the writer and the compression, two below that,
// where a third only takes cores the symbol encoders need.
int SheetComposerCount(int cores)
{
    return std::min(cores - 1, cores >= 6 ? 3 : 2);
}

// Cores this process may run on.
int RecordLoopUsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cores));
}

// Objects whose look follows a condition: with a view, the walk shows each
// record's look on the document's objects as it reads the record, where
// drawing a sheet after its walk would find a later record's.
bool ShowsConditionalLooks(CDravikDoc& doc)
{
    if (doc.GetFirstView() == nullptr)
        return false;
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects())
            if (const OCArray<cfe_condition>* tree = kind.behaviour.ElementConditions(*object);
                tree != nullptr && tree->GetSize() > 0)
                return true;
    return false;
}

}  // namespace

int32_t OutputRunDriver::CellRecord() const
{
    return (range_.kind == 2 ? range_.start : 0) + advance_->Record();
}

bool OutputRunDriver::CellHasRecord() const
{
    const int32_t count = range_.kind == 2 ? std::min(recordCount_, range_.end) - range_.start : recordCount_;
    if (advance_->StackCount() > 0)
        return advance_->Record() < count;
    return placed_ < count * dataRepeat_;
}

bool OutputRunDriver::RecordsRemain() const
{
    if (range_.kind == 1 && pageNumber_ > range_.end)
        return false;
    const int32_t count = range_.kind == 2 ? std::min(recordCount_, range_.end) - range_.start : recordCount_;
    if (advance_->StackCount() > 0)
        return advance_->StackStartRecord() < count;
    return placed_ < count * dataRepeat_;
}

void OutputRunDriver::RecordLoop()
{
    progress_ = frame_.Windows().OpenRunProgress(platform::LoadString(kCreatingPdfTitle),
                                                 std::max(1, recordCount_ * dataRepeat_));
    // With more than one core, and a generator that has one, the sheets are
    // written by a thread of their own while the next ones are composed; the
    // finishing writes at once.
    WriterThreadCalls* writer = RecordLoopUsableCores() > 1 ? generator_.RunWriter() : nullptr;
    // With another core the records are read ahead of the walk; the
    // reader is gone before the loop ends.
    const struct ReadAheadEnd {
        DataFileState* doc;
        ~ReadAheadEnd()
        {
            if (doc != nullptr)
                doc->readAhead.reset();
        }
    } readAheadEnd{RecordLoopUsableCores() > 1 ? StartRecordReadAhead() : nullptr};
    // However the loop ends, its workers are gone before what they draw with.
    const struct ComposersEnd {
        std::unique_ptr<SheetComposers>& composers;
        ~ComposersEnd() { composers.reset(); }
    } composersEnd{composers_};
    // A sheet's ups are drawn once the walk has placed them all, where
    // nothing the walk does between them draws or asks the user: one form
    // without job conditions, and errors that do not stop the run. The
    // first sheet is drawn up by up: one whose drawing changes what the walk
    // reads keeps the run so.
    planningAllowed_ = !jobFormRun_ && !HasFormConditions(job_) && !duplexSides_ && !frame_.RunAskOnError &&
                       !ShowsConditionalLooks(doc_);
    sheetPlanning_ = false;
    drawingChangesWalk_ = false;
    // The loop's jump point: a stop ends the loop and the finishing saves
    // what was made.
    try {
        if (jobActions_)
            jobActions_->PrepareRecordLoop();
        ComposeBannerPages();
        if (writer != nullptr)
            writer->Start();
        while (!stopRequested_ && !stopRun_ && RecordsRemain()) {
            const int32_t recordAtSheetStart = currentRecord_;
            splitDoneInLastPass_ = false;
            ProduceSheet();
            UpdateSheetPlanning(writer);
            // Duplex sheets end with their backs: a part never ends between
            // a front and its back.
            if (RecordsRemain() && SplitDue(recordAtSheetStart)) {
                if (composers_)
                    composers_->Finish();
                if (writer != nullptr)
                    writer->Stop();
                // The next part walks the form loaded again: its drawers
                // lay out the boxes it has then.
                const bool drawersMerged = drawerMerges_;
                EndDrawerMerge();
                SavePart();
                if (drawersMerged)
                    StartDrawerMerge();
                if (writer != nullptr)
                    writer->Start();
            }
            ShowProgress();
            if (progress_ && progress_->Cancelled() && AskCancel())
                break;
        }
        // The sheets placed so far are made, a cancelled run's too.
        if (composers_)
            composers_->Finish();
    } catch (const RunStop&) {
    }
    composers_.reset();
    EndDrawerMerge();
    if (writer != nullptr)
        writer->Stop();
    generator_.currentForm = nullptr;
}

DataFileState* OutputRunDriver::StartRecordReadAhead()
{
    if (!record_ || options_.NoData || !CellHasRecord())
        return nullptr;
    DataFileState& data = record_->Fields().Doc();
    const int32_t end = range_.kind == 2 ? std::min(recordCount_, range_.end) : recordCount_;
    data.readAhead = RecordReadAhead::Start(record_->Fields().Frame(), data, CellRecord(), end);
    return data.readAhead ? &data : nullptr;
}

void OutputRunDriver::ProduceSheet()
{
    if (duplexSides_ && jobActions_) {
        ProduceDuplexSides();
        return;
    }
    // Pages before a selected page range are passed over: their records
    // advance, nothing is drawn.
    const bool passedOver = range_.kind == 1 && pageNumber_ <= range_.start;
    if (!passedOver && !imposed_ && CellHasRecord() && ProducePdfBackgroundPages()) {
        bool sheetComplete = false;
        const int32_t walkRecord = record_->Fields().currentRecord;
        StepCell(sheetComplete);
        sheetEndedSet_ = !jobFormRun_ || record_->Fields().currentRecord != walkRecord;
        if (generator_.stopAfterPage || generator_.StopRun || generator_.existingPdfRun.cancelled)
            stopRun_ = true;
        ++outputPageNumber_;
        ++pageNumber_;
        AddBlankBack();
        return;
    }
    if (!passedOver) {
        if (!freshPage_)
            AddSheetPage();
        freshPage_ = false;
        partHasPages_ = true;
        generator_.existingPdfRun.startingPageUsed = true;
        SetRunPage(static_cast<uint32_t>(outputPageNumber_));
    }
    bool sheetComplete = false;
    sheetEndedSet_ = false;
    while (!sheetComplete) {
        if (!passedOver && CellHasRecord()) {
            // Free placement puts each up at its own place on the sheet.
            const bool custom = cells_->Layout().custom;
            const int32_t x = cells_->CellPlaceX;
            const int32_t y = cells_->CellPlaceY;
            const bool turned = custom && cells_->CellRotation != 0;
            if (UpDrawnWithSheet(turned)) {
                PlanSheetUp(CellRecord(), x, y);
            } else {
                DrawSheetPlan();
                if (imposed_ && !turned)
                    DrawPdfBackgroundUp(x, y);
                DrawDataPage(CellRecord(), x, y);
                if (turned)
                    ComposeTurnedUp(CellRecord(), x, y, cells_->CellRotation);
                else
                    ComposeUp(CellRecord(), x, y);
            }
        }
        // A record's set ends where the job's walk moves on to the next
        // record; outside a job each record is a set of its own.
        const bool hadRecord = CellHasRecord();
        const int32_t walkRecord = record_->Fields().currentRecord;
        StepCell(sheetComplete);
        if (hadRecord)
            sheetEndedSet_ = !jobFormRun_ || record_->Fields().currentRecord != walkRecord;
        if (stopRun_ || generator_.stopAfterPage || generator_.StopRun || generator_.existingPdfRun.cancelled)
            stopRun_ = true;
    }
    EndSheetPlan();
    if (!passedOver)
        ++outputPageNumber_;
    ++pageNumber_;
    AddBlankBack();
}

bool OutputRunDriver::UpDrawnWithSheet(bool turned)
{
    return sheetPlanning_ && !turned && (doc_.PageSetup.Orientation() & 3) < 2 && dataPagesFile_.empty() &&
           !FormHasPdfBackground();
}

void OutputRunDriver::PlanSheetUp(int32_t record, int32_t placeX, int32_t placeY)
{
    ReadUpRecord(record);
    TakeUpRunValues();
    // A sheet is planned into the up list of a sheet drawn already: each up
    // is taken again where it lies, its parts keeping their room.
    if (plannedUps_ == 0 && sheetPlan_.ups.empty() && !spareUpLists_.empty()) {
        sheetPlan_.ups = std::move(spareUpLists_.back());
        spareUpLists_.pop_back();
    }
    if (plannedUps_ == sheetPlan_.ups.size()) {
        // Room for the sheet's ups is made once.
        if (sheetPlan_.ups.empty())
            sheetPlan_.ups.reserve(static_cast<size_t>(std::max(upsPerSheet_, 1)));
        sheetPlan_.ups.emplace_back();
    }
    PlanUp(sheetPlan_.ups[plannedUps_++], record, placeX, placeY, true);
}

SheetPlan OutputRunDriver::TakeSheetPlan()
{
    // Spares the sheet did not take are dropped (its last sheet's).
    if (sheetPlan_.ups.size() > plannedUps_)
        sheetPlan_.ups.erase(sheetPlan_.ups.begin() + static_cast<std::ptrdiff_t>(plannedUps_), sheetPlan_.ups.end());
    plannedUps_ = 0;
    return std::exchange(sheetPlan_, {});
}

void OutputRunDriver::KeepSpareUps(SheetPlan& plan)
{
    // The list moves whole: its ups stay where they lie. What they keep of
    // other records is let go now, not when they are taken again.
    for (PlannedUp& up : plan.ups) {
        up.record.values.reset();
        up.record.previous.reset();
    }
    if (!plan.ups.empty() && spareUpLists_.size() < kSpareUpLists)
        spareUpLists_.push_back(std::move(plan.ups));
    plan.ups.clear();
}

void OutputRunDriver::AddSheetPage()
{
    if (!sheetPlanning_) {
        generator_.AddPageOfExactSize(sheetWidthExact_, sheetHeightExact_);
        return;
    }
    sheetPlan_.newPage = true;
    sheetPlan_.width = sheetWidthExact_;
    sheetPlan_.height = sheetHeightExact_;
    sheetPlan_.pagePlace = generator_.drawnUp;
}

void OutputRunDriver::DrawSheetPlan()
{
    if (composers_)
        composers_->Finish();
    SheetPlan plan = TakeSheetPlan();
    ::DrawSheetPlan(generator_, plan);
    TakeSheetBack(plan);
    KeepSpareUps(plan);
}

void OutputRunDriver::EndSheetPlan()
{
    if (!composers_ || (plannedUps_ == 0 && !sheetPlan_.newPage)) {
        DrawSheetPlan();
        return;
    }
    composers_->Compose(TakeSheetPlan());
    if (composers_->RunStopped())
        stopRun_ = true;
}

void OutputRunDriver::UpdateSheetPlanning(WriterThreadCalls* writer)
{
    if (!planningAllowed_ || drawingChangesWalk_) {
        if (composers_)
            composers_->Finish();
        composers_.reset();
        EndDrawerMerge();
        sheetPlanning_ = false;
        return;
    }
    if (sheetPlanning_)
        return;
    sheetPlanning_ = true;
    StartSheetComposers(writer);
}

// Sheets go to workers where every up of the run waits for its sheet and
// the walk draws nothing between sheets: one side, ups upright in their
// cells, and the run's messages kept for it.
void OutputRunDriver::StartSheetComposers(WriterThreadCalls* writer)
{
    composers_.reset();
    const int cores = RecordLoopUsableCores();
    if (writer == nullptr || cores < 2 || !sheetPlanning_ || generator_.drawingErrors == nullptr ||
        job_.IsDuplex() || cells_->Layout().custom || !UpDrawnWithSheet(false) || !upFields_)
        return;
    const auto workers = static_cast<std::size_t>(SheetComposerCount(cores));
    workerFields_.clear();
    for (std::size_t i = 0; i < workers; ++i)
        workerFields_.push_back(std::make_unique<UpFields>(*upFields_));
    StartDrawerMerge();
    composers_ = std::make_unique<SheetComposers>(
        generator_, *writer, workers, frame_.m_Preferences.ShowWarnings(),
        [this](CPDFGenerator& copy, std::size_t worker) {
            UpFields& fields = *workerFields_[worker];
            copy.upFields = &fields;
            fields.Fields().fontDefinitionRefused = [&copy] { copy.NoteMetNew(); };
            copy.mergeUpBoxes = nullptr;
            if (worker < workerBoxLayouts_.size()) {
                // The worker's sheets follow some other drawer's: what the
                // record before its first up left in the boxes is not known.
                UpBoxLayout& layout = *workerBoxLayouts_[worker];
                layout.ForgetCarried();
                copy.mergeUpBoxes = [&copy, &fields, &layout](UpRecord& up) {
                    if (!layout.MergeAndLayOut(fields.Fields(), fields.Conditions(), up.merged,
                                               up.boxCopiesMergeAlone, false))
                        copy.NoteMetNew();
                };
            }
        },
        [this](SheetPlan& sheet) {
            TakeSheetBack(sheet);
            KeepSpareUps(sheet);
        });
}

void OutputRunDriver::StartDrawerMerge()
{
    EndDrawerMerge();
    // A split condition reads records no up is drawn from, which the walk
    // would lay out.
    if (!record_ || options_.NoData || splitCondition_ || generator_.composition.recordLimit < recordCount_)
        return;
    const std::vector<UpBoxTarget> targets =
        UpBoxTargets(UpStaticCaptured() ? sets_->sets[IsolatedFormElements::Variable] : pageOrder_);
    if (!DrawerMayMergeBoxes(doc_, record_->Walk().DataBoxes(), targets))
        return;
    // The walk laid its boxes out for the last up drawn.
    runBoxLayout_ = std::make_unique<UpBoxLayout>(doc_, record_->Walk().DataBoxes(), targets);
    generator_.mergeUpBoxes = [this](UpRecord& up) {
        runBoxLayout_->MergeAndLayOut(upFields_->Fields(), upFields_->Conditions(), up.merged, up.boxCopiesMergeAlone,
                                      true);
    };
    record_->Walk().mergeBoxes = false;
    drawerMerges_ = true;
    // Each worker's own copies, for the sheets it draws.
    for (std::size_t i = 0; i < workerFields_.size(); ++i)
        workerBoxLayouts_.push_back(std::make_unique<UpBoxLayout>(*runBoxLayout_));
}

void OutputRunDriver::EndDrawerMerge()
{
    if (!drawerMerges_)
        return;
    drawerMerges_ = false;
    generator_.mergeUpBoxes = nullptr;
    workerBoxLayouts_.clear();
    if (record_) {
        runBoxLayout_->GiveCarriedToBoxes();
        record_->Walk().mergeBoxes = true;
    }
    runBoxLayout_.reset();
}

// Duplex without imposition: a form that has no back of its own is followed
// by a blank back, so that every record starts on a front. In a job's walk
// a form's back is the next form of its record's set: a set that ends on a
// front (one form, or three) gets the blank back.
void OutputRunDriver::AddBlankBack()
{
    if (imposed_ || !job_.IsDuplex())
        return;
    const bool passedOver = range_.kind == 1 && pageNumber_ <= range_.start;
    // The page just made was a front. Job actions may add blank pages of
    // their own: the output's pages tell the side.
    bool frontDone = pageNumber_ % 2 == 0;
    if (jobFormRun_) {
        // The last record's set ends with the run.
        if (!sheetEndedSet_ && RecordsRemain())
            return;
        if (!passedOver)
            frontDone = generator_.Pdf().DPLPageCount() % 2 != 0;
    }
    if (!frontDone)
        return;
    if (!passedOver) {
        generator_.AddPageOfExactSize(sheetWidthExact_, sheetHeightExact_);
        partHasPages_ = true;
        ++outputPageNumber_;
    }
    ++pageNumber_;
}

void OutputRunDriver::TakeUpRunValues()
{
    PageRunValues& run = generator_.run;
    _form_record* form = jobFormRun_ ? frame_.m_JobWindow.CurrentFormRecord() : nullptr;
    if (form == nullptr) {
        if (!documentForm_)
            documentForm_ = std::make_unique<_form_record>();
        if (const CString& name = DocumentFileName(); !SameChars(documentForm_->name, name))
            documentForm_->name = name;
        documentForm_->kind = 0;
        documentForm_->pageWidthDots = formWidth_;
        documentForm_->pageHeightDots = formHeight_;
        form = documentForm_.get();
    }
    generator_.currentForm = form;
    run.formOrientation = static_cast<int32_t>(doc_.PageSetup.Orientation());
    run.columnCounter = cells_->GridColumn;
    run.rowCounter = cells_->GridRow;
    run.pageRotation = 0;
    // Sheets before this one: a duplex sheet holds two pages.
    run.sheetCounter = std::max(0, pageNumber_ - 1) / (job_.IsDuplex() ? 2 : 1);
}

void OutputRunDriver::DrawUpSheetMarks(bool cropMarks)
{
    const DotPoint origin{generator_.run.compositionOriginX, generator_.run.compositionOriginY};
    generator_.DrawStampAndSheetLabel(origin, true);
    if (cropMarks)
        generator_.DrawUpCropMarks(origin, false);
}

void OutputRunDriver::PlaceUpOrigin(int32_t placeX, int32_t placeY)
{
    const int32_t x = MilliDotsToDots(placeX);
    const int32_t y = MilliDotsToDots(placeY);
    generator_.run.compositionOriginX = x;
    generator_.run.compositionOriginY = y;
    generator_.SetUpShift(placeX - Length::FromDots(x).MilliDots(), placeY - Length::FromDots(y).MilliDots());
}

void OutputRunDriver::ComposeUp(int32_t record, int32_t placeX, int32_t placeY, bool sheetMarks,
                                const std::function<void()>& composed)
{
    ReadUpRecord(record);
    TakeUpRunValues();
    if (sheetMarks && (generator_.run.formOrientation & 3) >= 2) {
        upMergedByLoad_ = false;
        // An upside-down form is composed on a page of its own and turned.
        if (imposed_ && cells_->Layout().custom)
            ComposeTurnedUp(record, placeX, placeY, 0);
        else
            ComposeHalfTurnedUp(record, placeX, placeY);
        return;
    }
    PlannedUp planned;
    PlanUp(planned, record, placeX, placeY, sheetMarks);
    DrawPlannedUp(generator_, planned, composed);
    TakeUpBack(planned);
}

void OutputRunDriver::CarryBoxLayout(const PlannedUp& up)
{
    // The next up's drawer on this thread lays its boxes out from where
    // this one's left them.
    if (up.record.boxesToMerge && runBoxLayout_)
        runBoxLayout_->Carry(up.record.merged, up.record.boxCopiesMergeAlone);
}

void OutputRunDriver::TakeSheetBack(SheetPlan& plan)
{
    // An up whose drawer merged its boxes keeps the size of every box it
    // laid out in its record, the walk's always and their copies where they
    // merged alone: what the sheet's ups carry in turn is what its last up
    // carries, the copies' sizes those of the last whose copies merged
    // alone.
    const PlannedUp* last = nullptr;
    const PlannedUp* lastAlone = nullptr;
    for (const PlannedUp& up : plan.ups)
        if (up.record.boxesToMerge) {
            last = &up;
            if (up.record.boxCopiesMergeAlone)
                lastAlone = &up;
        }
    if (lastAlone != nullptr && lastAlone != last)
        CarryBoxLayout(*lastAlone);
    if (last != nullptr)
        CarryBoxLayout(*last);
    for (PlannedUp& up : plan.ups)
        TakeUpEffects(up);
}

void OutputRunDriver::TakeUpBack(PlannedUp& up)
{
    CarryBoxLayout(up);
    TakeUpEffects(up);
}

void OutputRunDriver::TakeUpEffects(PlannedUp& up)
{
    if (!record_ || up.effects.empty())
        return;
    MakeUpEffects(up.effects, record_->Fields());
    // The walk read the records after it before they were drawn: from here
    // on each up is drawn before the next record is read.
    if (up.effects.ChangesWalk())
        drawingChangesWalk_ = true;
}

void OutputRunDriver::ReadUpRecord(int32_t record)
{
    upMergedByLoad_ = false;
    if (record != lastRecordRead_ && !options_.NoData) {
        const uint64_t loads = record_->Walk().MergedLoads();
        const uint64_t errors = frame_.RunErrorsHandedOver();
        const int16_t messages = doc_.MessageNumber;
        ReadRecord(record);
        upMergedByLoad_ = record_->Walk().MergedLoads() != loads;
        loadReportedNothing_ = frame_.RunErrorsHandedOver() == errors && doc_.MessageNumber == messages;
    }
}

void OutputRunDriver::PlanUp(PlannedUp& planned, int32_t record, int32_t placeX, int32_t placeY, bool sheetMarks)
{
    PlaceUpOrigin(placeX, placeY);
    generator_.run.currentRecordIndex = record;
    generator_.run.currentUp = cells_->CellIndex;
    generator_.run.pageCounter = pageNumber_;
    planned.capturedForm = -1;
    planned.effects = {};
    planned.place = TakeUpRunPlace(generator_, placeX - Length::FromDots(MilliDotsToDots(placeX)).MilliDots(),
                                   placeY - Length::FromDots(MilliDotsToDots(placeY)).MilliDots());
    planned.form = generator_.currentForm;
    planned.errorPlace = generator_.drawnUp;
    planned.sheetMarks = sheetMarks;
    planned.formWidth = formWidth_;
    planned.formHeight = formHeight_;
    planned.order = &pageOrder_;
    if (UpStaticCaptured()) {
        // The form's captured static content at the up.
        planned.capturedForm = std::max(currentJobForm_, 0);
        planned.order = &sets_->sets[IsolatedFormElements::Variable];
    }
    const bool merges = generator_.run.currentRecordIndex < generator_.composition.recordLimit;
    // Where the walk leaves the boxes, the up's drawer merges them into the
    // room they had.
    planned.record.boxesToMerge = drawerMerges_ && merges && record_ != nullptr;
    planned.record.boxCopiesMergeAlone = planned.record.boxesToMerge && !(upMergedByLoad_ && loadReportedNothing_);
    if (!planned.record.boxesToMerge)
        MergeUpFromWalk(planned, merges);
    upMergedByLoad_ = false;
    // The up is drawn from its own record: nothing of it is read from the
    // walk, which may move on.
    if (record_) {
        upTaker_->TakeInto(planned.record, record_->Fields(), frame_.m_ConditionState);
        upFields_->Follow(record_->Fields());
    } else {
        MergedRecord merged = std::move(planned.record.merged);
        planned.record = {};
        planned.record.merged = std::move(merged);
    }
}

bool OutputRunDriver::UpStaticCaptured() const
{
    const auto formIndex = static_cast<size_t>(std::max(currentJobForm_, 0));
    return sets_ && !sets_->formPath.empty() && formIndex < state_->capturedStaticPages.size() &&
           state_->capturedStaticPages[formIndex] > 0;
}

void OutputRunDriver::MergeUpFromWalk(PlannedUp& planned, bool merges)
{
    // The up's boxes start from what the record's load merged; the up's
    // list is merged into the up, whose runs are its own from here on.
    if (record_ && merges && !upMergedByLoad_ && DataOutputRunActive(record_->Fields().Frame())) {
        // Each of the up's boxes is merged again below: what the walk
        // showed for them is not copied only to be replaced.
        remergedKeys_.clear();
        for (int i = 0; i < planned.order->GetSize(); ++i)
            if (const CFormDataBox* box = AsDataBox((*planned.order)[i].object); box && !box->formulaBox)
                remergedKeys_.push_back(box->mergeKey.Value());
        planned.record.merged.AssignAllBut(record_->Merged(), remergedKeys_);
    } else if (record_) {
        // Assigned in place: the up's entries keep their room (a copy made
        // first would free them and allocate every run again).
        planned.record.merged = record_->Merged();
    } else {
        planned.record.merged.Clear();
    }
    // Records past the run's limit end the data: nothing of them is merged
    // or drawn.
    if (merges)
        MergeUp(*planned.order, planned.record.merged);
}

void OutputRunDriver::ReadRecord(int32_t record)
{
    // What the reading reports belongs to the record being read.
    frame_.m_DataRun.currentRecord = record;
    if (jobFormRun_) {
        // The job's walk has chosen the form: the record is read as it is,
        // without another step through the job.
        record_->Fields().currentRecord = record;
        record_->Walk().ReadCurrentRecord();
    } else {
        record_->Walk().GoTo(record);
    }
    lastRecordRead_ = record;
    // The run's errors name the record they arose for.
    frame_.m_DataRun.currentRecord = record_->Fields().currentRecord;
    generator_.drawnUp.record = frame_.m_DataRun.currentRecord;
    // Data that ended under the run (reported by the reader) would leave
    // every record after it empty: the run stops and writes nothing.
    if (frame_.m_DataState.runDataEnded) {
        stopRequested_ = true;
        discardOutput_ = true;
        throw RunStop{-1};
    }
}

void OutputRunDriver::CaptureUpOnOwnPage(int32_t record, const std::function<void(int32_t captured)>& place)
{
    PdfCalls& pdf = generator_.Pdf();
    const int32_t sheetPage = pdf.DPLSelectedPage();
    const int32_t page = pdf.DPLNewPage();
    pdf.DPLSetPageDimensions(Length::FromMilliDots(formWidthExact_).Points(),
                             Length::FromMilliDots(formHeightExact_).Points());
    ComposeUp(record, 0, 0, false, [&] {
        const int32_t captured = pdf.DPLCapturePage(page);
        // The sheet may be an earlier page than the last (a duplex front).
        if (sheetPage > 0 && pdf.DPLSelectedPage() != sheetPage)
            pdf.DPLSelectPage(sheetPage);
        place(captured);
    });
}

void OutputRunDriver::ComposeTurnedUp(int32_t record, int32_t sheetX, int32_t sheetY, int32_t angle)
{
    // The up is composed upright on a page of its own, which is captured and
    // placed turned at its place on the sheet, its tinted-colour layer with
    // it, all from the up's record.
    CaptureUpOnOwnPage(record, [&](int32_t captured) {
        const bool halfTurn = (generator_.run.formOrientation & 3) >= 2;
        PlaceUpOrigin(sheetX, sheetY);
        const DotPoint origin{generator_.run.compositionOriginX, generator_.run.compositionOriginY};
        generator_.sheetPlacement = {origin.x, origin.y, angle};
        generator_.run.pageRotation = angle;
        generator_.PlaceCapturedPage(captured, true, halfTurn, Length::FromMilliDots(formWidthExact_).Points(),
                                     Length::FromMilliDots(formHeightExact_).Points());
        generator_.DrawLayerRecord(false, 1);
    });
    generator_.DrawStampAndSheetLabel({generator_.run.compositionOriginX, generator_.run.compositionOriginY}, true);
}

void OutputRunDriver::ComposeHalfTurnedUp(int32_t record, int32_t placeX, int32_t placeY)
{
    CaptureUpOnOwnPage(record, [&](int32_t captured) {
        // The cell's origin is put back: the page is drawn there turned.
        PlaceUpOrigin(placeX, placeY);
        generator_.PlaceCapturedPage(captured, false, true, Length::FromMilliDots(formWidthExact_).Points(),
                                     Length::FromMilliDots(formHeightExact_).Points());
        generator_.DrawLayerRecord(false, 1);
    });
    DrawUpSheetMarks(true);
}

void OutputRunDriver::SetRunPage(uint32_t page)
{
    frame_.RunPageNumber = page;
    generator_.drawnUp.page = page;
}

void OutputRunDriver::StepCell(bool& sheetComplete)
{
    // In a job's run a record is placed when the job moves on from it.
    if (!jobFormRun_ && CellHasRecord())
        ++placed_;
    if (jobActions_) {
        jobActions_->StepRecordWithJobActions(frame_.m_JobWindow.JobSetFormCount(), false);
    } else {
        advance_->AdvanceRecordForCell();
    }
    currentRecord_ = CellRecord();
    if (!imposed_) {
        sheetComplete = true;
        return;
    }
    CellStepContext context;
    context.dataRepeat = dataRepeat_;
    context.lastStackShortened = advance_->LastStackShortened();
    context.imposed = true;
    bool newPage = false;
    sheetComplete = cells_->NextCell(context, newPage);
}

bool OutputRunDriver::SplitDue(int32_t recordAtSheetStart)
{
    const int32_t every = LeadingDecimalCount(options_.SplitEvery);
    switch (options_.SplitMode) {
    case kSplitPageNumber:
        return every >= 1 && outputPageNumber_ > every;
    case kSplitDataRecord:
        return every >= 1 && recordAtSheetStart < currentRecord_ && currentRecord_ - partStartRecord_ >= every &&
               currentRecord_ % every == 0;
    case kSplitTimeLimit: {
        const SplitTime limit = ParseSplitEveryTime(options_.SplitEvery);
        return IsSplitByTime(limit.hours, limit.minutes) &&
               TimeLimitReached(limit.hours, limit.minutes, partStartTime_, std::time(nullptr));
    }
    case kSplitEndOfSet:
        return sheetEndedSet_;
    case kSplitCondition:
        return SplitConditionHolds();
    default:
        return false;
    }
}

bool OutputRunDriver::SplitConditionHolds()
{
    if (!splitCondition_ || options_.NoData)
        return false;
    const int32_t composed = lastRecordRead_;
    ReadRecord(currentRecord_);
    const bool holds =
        record_->Conditions().EvaluateConditionTree(splitCondition_.get(), nullptr, false, false, false, true, nullptr) >= 0;
    if (composed >= 0)
        ReadRecord(composed);
    return holds;
}

void OutputRunDriver::ShowProgress()
{
    if (!progress_)
        return;
    progressPosition_ = placed_;
    progress_->SetPosition(progressPosition_);
    if (!progress_->ShowsStatus()) {
        frame_.Windows().PumpMessages();
        return;
    }
    const CString& file = DocumentFileName();
    const auto record = static_cast<unsigned>(currentRecord_ + 1);
    const auto page = static_cast<unsigned>(outputPageNumber_);
    progress_->ShowStatus(partSequence_ > 0
                              ? platform::FormatRuntime(platform::LoadString(kStatusLineOfPart), record,
                                                        static_cast<unsigned>(partSequence_ + 1), page, file)
                              : platform::FormatRuntime(platform::LoadString(kStatusLine), record, page, file));
    frame_.Windows().PumpMessages();
}

const CString& OutputRunDriver::DocumentFileName()
{
    if (fileName_.empty() || !SameChars(fileNamePath_, doc_.DocumentPath)) {
        fileNamePath_ = doc_.DocumentPath;
        fileName_ = CString(FileNamePart(fileNamePath_));
    }
    return fileName_;
}

bool OutputRunDriver::AskCancel()
{
    progress_.reset();
    stopRequested_ = true;
    const int answer = AskWithButtons(platform::LoadString(kSaveThePartialDocument), CString(),
                                      platform::MessageIcon::Question, {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO);
    if (answer != IDYES)
        discardOutput_ = true;
    return true;
}
