#include "pdf/run/SheetComposers.h"

#include <algorithm>
#include <utility>

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/DrawingErrors.h"
#include "pdf/render/PdfCallTape.h"
#include "pdf/render/SharedLibraryCalls.h"
#include "pdf/render/SheetWorkerCalls.h"
#include "pdf/render/WorkerTextWidths.h"
#include "pdf/render/WriterThreadCalls.h"

namespace {

// Sheets drawn by one copy of the run's generator: the copy and its hand-over
// are made once for them. Sheets of few ups go more to a copy: each batch
// wakes a worker and the writer, which costs the walk as much as taking a
// few ups.
constexpr std::size_t kSheetsACopy = 4;
constexpr std::size_t kUpsACopy = 16;
constexpr std::size_t kMostSheetsACopy = 16;
// Batches under way for each worker: one drawn, one waiting, and one more
// so that a worker woken late on a busy machine still finds the next.
constexpr std::size_t kBatchesAWorker = 3;
// A sleeping worker is woken once this many batches wait undrawn, or when
// the walk waits for one: a wake costs the walk about as much as taking a
// sheet's ups, and a worker awake takes the next batch itself.
constexpr std::size_t kBatchesAWake = 2;

// What a sheet's drawing takes from where the sheet before it ended: the
// library's pages and text choices, and the generator's state that carries
// from sheet to sheet. A copy whose start differs from where the run's
// generator stands in the sheet's turn drew another sheet.
struct SheetStart {
    int32_t pageCount = 0;
    int32_t selectedPage = 0;
    SharedLibraryCalls::TextState text;
    // The run values drawing keeps (the walk sets the rest for each up).
    int32_t lastMarkedPage = 0;
    int32_t lastAddedPage = 0;
    bool suppressCropMarks = false;
    DrawingStateCache state;
    bool separationAdded = false;
    bool overprint = false;
    bool pageUpdateOpen = false;
    bool kerningDone = false;
    int32_t flowOffsetX = 0;
    int32_t flowOffsetY = 0;
    int32_t backgroundStartPage = 0;
    bool composingBackSide = false;
    int32_t overlayNumber = 0;
    int32_t compositionPage = 0;
    bool watermarkSuppressed = false;
    bool staticCapture = false;
    bool stopRun = false;
    bool operator==(const SheetStart&) const = default;
};

SheetStart SheetStartOf(const CPDFGenerator& generator, int32_t pageCount, int32_t selectedPage,
                        const SharedLibraryCalls::TextState& text)
{
    SheetStart start;
    start.pageCount = pageCount;
    start.selectedPage = selectedPage;
    start.text = text;
    start.lastMarkedPage = generator.run.lastMarkedPage;
    start.lastAddedPage = generator.run.lastAddedPage;
    start.suppressCropMarks = generator.run.suppressCropMarks;
    start.state = generator.state;
    start.separationAdded = generator.separationAdded;
    start.overprint = generator.overprint;
    start.pageUpdateOpen = generator.pageUpdateOpen;
    start.kerningDone = generator.kerningDone;
    start.flowOffsetX = generator.flowOffsetX;
    start.flowOffsetY = generator.flowOffsetY;
    start.backgroundStartPage = generator.backgroundStartPage;
    start.composingBackSide = generator.composingBackSide;
    start.overlayNumber = generator.overlayNumber;
    start.compositionPage = generator.composition.currentPage;
    start.watermarkSuppressed = generator.composition.watermarkSuppressed;
    start.staticCapture = generator.composition.staticCapture;
    start.stopRun = generator.StopRun;
    return start;
}

}  // namespace

// A copy of the run's generator and the calls it draws on, kept for the
// next sheets once its sheets are handed over.
struct SheetComposers::Drawer {
    std::unique_ptr<SheetWorkerCalls> calls;
    std::unique_ptr<CPDFGenerator> copy;
};

struct SheetComposers::Sheet {
    explicit Sheet(std::vector<SheetPlan> sheets, int runErrors, bool warningsCount)
        : plans(std::move(sheets)), errors(runErrors, warningsCount), runErrors(runErrors)
    {
    }
    std::vector<SheetPlan> plans;  // drawn one after the other by one copy
    std::unique_ptr<Drawer> drawer;
    SheetWorkerCalls* calls = nullptr;
    CPDFGenerator* copy = nullptr;
    SheetDrawingErrors errors;
    SheetStart start;
    int runErrors = 0;
    bool failed = false;
    bool drawn = false;  // under the lock
};

SheetComposers::SheetComposers(CPDFGenerator& run, WriterThreadCalls& writer, std::size_t workers,
                               bool warningsCount, LendWorkerState lend, TakeSheetBack takeBack)
    : run_(run), writer_(writer), lend_(std::move(lend)), takeBack_(std::move(takeBack)), warningsCount_(warningsCount),
      capacity_(kBatchesAWorker * std::max<std::size_t>(workers, 1)), mostWorkers_(std::max<std::size_t>(workers, 1)),
      widths_(mostWorkers_)
{
    workers_.reserve(mostWorkers_);
    workerWakes_.reserve(mostWorkers_);
}

SheetComposers::~SheetComposers()
{
    std::vector<platform::ThreadWake*> idle;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        idle.swap(idleWorkers_);
    }
    for (platform::ThreadWake* wake : idle)
        wake->Wake();
    workers_.clear();
}

void SheetComposers::Compose(SheetPlan plan)
{
    if (stopped_)
        return;
    pendingUps_ += plan.ups.size();
    pending_.push_back(std::move(plan));
    if (pending_.size() >= kMostSheetsACopy || (pending_.size() >= kSheetsACopy && pendingUps_ >= kUpsACopy))
        Dispatch();
}

void SheetComposers::Dispatch()
{
    std::vector<SheetPlan> plans = std::exchange(pending_, {});
    pendingUps_ = 0;
    if (stopped_ || plans.empty())
        return;
    while (underWay_.size() >= capacity_ && !stopped_)
        HandOverOldest();
    if (stopped_)
        return;
    if (!predicting_) {
        nextPageCount_ = writer_.KeptPageCount();
        nextSelectedPage_ = writer_.KeptSelectedPage();
        predicting_ = true;
    }
    if (!libraryText_) {
        writer_.CatchUp();
        libraryText_ = writer_.Shared().WriterTextState();
    }
    auto sheet = std::make_unique<Sheet>(std::move(plans), run_.drawingErrors->RunErrorCount(), warningsCount_);
    if (idle_.empty()) {
        auto drawer = std::make_unique<Drawer>();
        drawer->calls = std::make_unique<SheetWorkerCalls>(writer_.Shared(), nextPageCount_, nextSelectedPage_,
                                                           *libraryText_);
        drawer->copy = run_.WorkerCopy(*drawer->calls);
        sheet->drawer = std::move(drawer);
    } else {
        sheet->drawer = std::move(idle_.back());
        idle_.pop_back();
        sheet->drawer->calls->Begin(nextPageCount_, nextSelectedPage_, *libraryText_, writer_.SpareTape());
        run_.RefreshWorkerCopy(*sheet->drawer->copy);
    }
    sheet->calls = sheet->drawer->calls.get();
    sheet->copy = sheet->drawer->copy.get();
    // The pages marked and added stand as far from where the sheet begins
    // as they stood from where the last sheet handed over ended.
    if (endOffsets_) {
        sheet->copy->run.lastMarkedPage = nextSelectedPage_ + endOffsets_->marked;
        sheet->copy->run.lastAddedPage = nextSelectedPage_ + endOffsets_->added;
    }
    sheet->start = SheetStartOf(*sheet->copy, nextPageCount_, nextSelectedPage_, *libraryText_);
    sheet->copy->drawingErrors = &sheet->errors;
    for (const SheetPlan& plan : sheet->plans)
        if (plan.newPage)
            nextSelectedPage_ = ++nextPageCount_;
    Sheet* queued = sheet.get();
    underWay_.push_back(std::move(sheet));
    platform::ThreadWake* idle = nullptr;
    {
        const std::lock_guard lock(mutex_);
        toDraw_.push_back(queued);
        if (!idleWorkers_.empty() && toDraw_.size() >= kBatchesAWake) {
            idle = idleWorkers_.back();
            idleWorkers_.pop_back();
        }
    }
    if (underWay_.size() > workers_.size())
        StartWorker();
    if (idle != nullptr)
        idle->Wake();
}

// A worker is started when the sheets under way first outnumber the workers
// (a run of a sheet or two needs one), and makes its own instance for text
// widths.
void SheetComposers::StartWorker()
{
    if (workers_.size() == mostWorkers_)
        return;
    const std::size_t worker = workers_.size();
    platform::ThreadWake& wake = *workerWakes_.emplace_back(std::make_unique<platform::ThreadWake>());
    workers_.emplace_back([this, worker, &wake, makeWidths = writer_.WorkerWidthsMaker()] {
        if (makeWidths)
            widths_[worker] = makeWidths();
        Work(worker, wake);
    });
}

void SheetComposers::Finish()
{
    Dispatch();
    while (!underWay_.empty())
        HandOverOldest();
    writer_.CatchUp();
    predicting_ = false;
    libraryText_.reset();
}

void SheetComposers::HandOverOldest()
{
    Sheet& sheet = *underWay_.front();
    {
        std::unique_lock lock(mutex_);
        while (!sheet.drawn) {
            if (!toDraw_.empty() && !idleWorkers_.empty()) {
                idleWorkers_.back()->Wake();
                idleWorkers_.pop_back();
            }
            walkAwaits_ = &sheet;
            walkWake_.Arm();
            walkWake_.SleepUnlocked(lock);
        }
    }
    if (!stopped_) {
        const SheetStart runStands =
            SheetStartOf(run_, writer_.KeptPageCount(), writer_.KeptSelectedPage(), libraryText_.value_or(sheet.start.text));
        // A copy whose drawing stopped the run drew sheets after the stop.
        const bool stopsRun =
            sheet.copy->StopRun || sheet.copy->stopAfterPage || sheet.copy->existingPdfRun.cancelled;
        const bool asDrawn = !sheet.failed && !stopsRun && !sheet.calls->Unanswerable() && !sheet.copy->MetNew() &&
                             sheet.errors.ListsStandAsDrawn() &&
                             (!sheet.errors.CountAsked() || run_.drawingErrors->RunErrorCount() == sheet.runErrors) &&
                             libraryText_ && sheet.start == runStands;
        if (asDrawn) {
            const int32_t pageCount = sheet.calls->PageCount(), selectedPage = sheet.calls->SelectedPage();
            libraryText_ = sheet.calls->Text();
            writer_.HandOverSheet(sheet.calls->TakeTape(), pageCount, selectedPage);
            run_.TakeSheetEffects(*sheet.copy);
            sheet.errors.HandTo(*run_.drawingErrors);
            if (takeBack_)
                for (SheetPlan& plan : sheet.plans)
                    takeBack_(plan);
        } else {
            ComposeOnRun(sheet);
        }
        const int32_t ended = writer_.KeptSelectedPage();
        endOffsets_ = EndOffsets{run_.run.lastMarkedPage - ended, run_.run.lastAddedPage - ended};
        stopped_ = run_.StopRun || run_.stopAfterPage || run_.existingPdfRun.cancelled;
    }
    idle_.push_back(std::move(sheet.drawer));
    underWay_.pop_front();
}

void SheetComposers::ComposeOnRun(Sheet& sheet)
{
    // The sheets before them are on the library: the run's generator draws
    // where they left it, and stops where the run stops.
    writer_.CatchUp();
    for (SheetPlan& plan : sheet.plans) {
        DrawSheetPlan(run_, plan);
        if (takeBack_)
            takeBack_(plan);
        if (run_.StopRun || run_.stopAfterPage || run_.existingPdfRun.cancelled)
            break;
    }
    // The text choices it left, for the sheets under way to be checked by.
    writer_.CatchUp();
    libraryText_ = writer_.Shared().WriterTextState();
}

void SheetComposers::Work(std::size_t worker, platform::ThreadWake& wake)
{
    for (;;) {
        Sheet* sheet = nullptr;
        {
            std::unique_lock lock(mutex_);
            while (toDraw_.empty()) {
                if (stopping_)
                    return;
                wake.Arm();
                idleWorkers_.push_back(&wake);
                wake.SleepUnlocked(lock);
            }
            sheet = toDraw_.front();
            toDraw_.pop_front();
        }
        try {
            if (lend_)
                lend_(*sheet->copy, worker);
            sheet->calls->MeasureWith(widths_[worker].get());
            for (SheetPlan& plan : sheet->plans)
                DrawSheetPlan(*sheet->copy, plan);
        } catch (...) {
            // Composed again by the run's generator, which meets it itself.
            sheet->failed = true;
        }
        bool walkAwaits = false;
        {
            const std::lock_guard lock(mutex_);
            sheet->drawn = true;
            walkAwaits = walkAwaits_ == sheet;
            if (walkAwaits)
                walkAwaits_ = nullptr;
        }
        if (walkAwaits)
            walkWake_.Wake();
    }
}
