#pragma once

// Sheets composed on worker threads while the walk places the next ones.
// Each sheet is drawn by a copy of the run's generator, as the run's stands
// where the sheet begins, onto a tape of its own; the tapes go to the run's
// writer in the order of the sheets, and the run's generator takes what
// each sheet changed. A sheet whose drawing met what its copy could not
// answer (something first met, a question for the library, a list told once
// that changed meanwhile, a start that was not where the sheet before it
// ended) is composed again by the run's generator in its turn, so the
// output is the same, byte for byte, however many workers there are.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pdf/render/SharedLibraryCalls.h"
#include "pdf/run/PlannedUp.h"
#include "platform/runtime/ThreadWake.h"

class CPDFGenerator;
class WorkerTextWidths;
class WriterThreadCalls;

class SheetComposers {
public:
    // Gives a worker's copy what it draws with beside the run's generator
    // (the data state its ups stand on); called on worker `worker`'s thread.
    using LendWorkerState = std::function<void(CPDFGenerator& copy, std::size_t worker)>;

    // Given each sheet in order once it is on the library.
    using TakeSheetBack = std::function<void(SheetPlan& sheet)>;

    // `warningsCount`: a numbered warning counts as a run error (the run's
    // warnings are shown).
    SheetComposers(CPDFGenerator& run, WriterThreadCalls& writer, std::size_t workers, bool warningsCount,
                   LendWorkerState lend, TakeSheetBack takeBack);
    ~SheetComposers();
    SheetComposers(const SheetComposers&) = delete;
    SheetComposers& operator=(const SheetComposers&) = delete;

    // Composes the sheet after those before it; hands over finished ones
    // while as many are under way as the workers can take.
    void Compose(SheetPlan sheet);
    // Every sheet handed over (or dropped once the run stopped), and the
    // writer's answers following the library: the run's generator may draw.
    void Finish();
    // A sheet handed over stopped the run: the sheets after it are dropped.
    bool RunStopped() const { return stopped_; }

private:
    struct Drawer;
    struct Sheet;
    // The sheets waiting for a copy go to the workers.
    void Dispatch();
    void StartWorker();
    void HandOverOldest();
    void Work(std::size_t worker, platform::ThreadWake& wake);
    void ComposeOnRun(Sheet& sheet);

    CPDFGenerator& run_;
    WriterThreadCalls& writer_;
    LendWorkerState lend_;
    TakeSheetBack takeBack_;
    const bool warningsCount_;
    const std::size_t capacity_;  // sheets under way at most
    const std::size_t mostWorkers_;

    // The main thread's alone.
    std::vector<SheetPlan> pending_;  // not yet given a copy
    std::size_t pendingUps_ = 0;      // their ups
    std::deque<std::unique_ptr<Sheet>> underWay_;  // oldest first
    std::vector<std::unique_ptr<Drawer>> idle_;     // drawers whose sheets are handed over
    bool predicting_ = false;  // the next sheet's start follows the last sheet's
    int32_t nextPageCount_ = 0;
    int32_t nextSelectedPage_ = 0;
    // How far the pages last marked and added stood from the page the last
    // sheet handed over ended on.
    struct EndOffsets {
        int32_t marked = 0;
        int32_t added = 0;
    };
    std::optional<EndOffsets> endOffsets_;
    // The library's text choices once the sheets handed over are made on
    // it; none while a sheet composed by the run's generator is not made.
    std::optional<SharedLibraryCalls::TextState> libraryText_;
    bool stopped_ = false;

    // Threads sleep on wake words of their own: a condition variable's
    // signal may wait for threads it woke before to leave it, and the walk
    // hands out and takes back every batch.
    std::mutex mutex_;
    std::deque<Sheet*> toDraw_;
    std::vector<platform::ThreadWake*> idleWorkers_;  // asleep until a sheet comes
    const Sheet* walkAwaits_ = nullptr;  // the sheet the walk sleeps until drawn
    platform::ThreadWake walkWake_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<platform::ThreadWake>> workerWakes_;
    // Each worker's own instance for text widths (null: the run's library
    // answers them), made by its thread, which alone touches its place: the
    // vector keeps its size.
    std::vector<std::unique_ptr<WorkerTextWidths>> widths_;
    std::vector<std::jthread> workers_;  // started as the sheets need them
};
