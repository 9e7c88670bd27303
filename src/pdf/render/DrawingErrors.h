#pragma once
// Errors met while a sheet is drawn (a text cut at its page, a font's, an
// image's or a symbol's message, and every message of the run raised while
// the generator draws: numbered, image, formula and data messages), each
// naming the page and record of the up being drawn. The run's reporter
// takes them as they arise; a sheet drawn away from the run keeps them
// until the run takes the sheet.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/text/CString.h"
#include "workspace/RunMessageKeeper.h"

// The output page and the record (0-based, -1 none) an error arose for.
struct RunErrorPlace {
    uint32_t page = 1;
    int32_t record = -1;
    bool operator==(const RunErrorPlace&) const = default;
};

struct OrvexDoc_struct;

struct DrawingError {
    RunErrorPlace place;
    CString text;
    // A numbered message: the document whose counts it takes when handed
    // over, and its severity; null for any other error.
    OrvexDoc_struct* numberedOn = nullptr;
    int severity = 0;
    bool operator==(const DrawingError&) const = default;
};

class DrawingErrorSink {
public:
    virtual ~DrawingErrorSink() = default;
    // The run's reporter may not return: the user may stop the run here.
    virtual void ReportDrawingError(const DrawingError& error) = 0;
    // The run's error count with those given here (the Intelligent Mail
    // symbol reports up to the run's limit).
    virtual int RunErrorCount() const = 0;
    // What the drawing adds to a list of what is told once: the run makes
    // it on the list at once.
    virtual void TakeToldOnce(const ToldOnce& told) { MakeToldOnce(told); }
    // Additions given here and not yet made on their lists.
    virtual void VisitToldOnce(const void*, const std::function<void(const CString&)>&) const {}
};

// A sheet's drawing errors and its additions to the lists of what is told
// once, kept in the order they arose.
class SheetDrawingErrors final : public DrawingErrorSink {
public:
    // `runErrorsBefore`: the run's count where the sheet starts; whether a
    // numbered warning will count (the run's warnings are shown).
    explicit SheetDrawingErrors(int runErrorsBefore = 0, bool warningsCount = true)
        : runErrorsBefore_(runErrorsBefore), warningsCount_(warningsCount), toldOnceAtStart_(ToldOnceAdditionsMade())
    {
    }
    // Whether the lists of what is told once stand as the sheet found them:
    // otherwise it may tell twice what an earlier sheet told, and is drawn
    // again in order in place of being handed over.
    bool ListsStandAsDrawn() const { return ToldOnceAdditionsMade() == toldOnceAtStart_; }
    void ReportDrawingError(const DrawingError& error) override
    {
        errors_.push_back(error);
        if (error.numberedOn == nullptr || error.severity > 0 || warningsCount_)
            ++counted_;
    }
    // The drawing that asks the count depends on it: the sheet is drawn
    // again when the run's count differs from the one it started from.
    int RunErrorCount() const override
    {
        countAsked_ = true;
        return runErrorsBefore_ + counted_;
    }
    bool CountAsked() const { return countAsked_; }
    void TakeToldOnce(const ToldOnce& told) override { toldOnce_.push_back(told); }
    void VisitToldOnce(const void* list, const std::function<void(const CString&)>& each) const override
    {
        for (const ToldOnce& told : toldOnce_)
            if (told.list == list)
                each(told.key);
    }
    const std::vector<DrawingError>& Errors() const { return errors_; }
    // Hands the kept additions, then the kept errors to `run` in order;
    // they are forgotten here even when the run stops on an error.
    void HandTo(DrawingErrorSink& run)
    {
        const std::vector<ToldOnce> toldOnce = std::exchange(toldOnce_, {});
        for (const ToldOnce& told : toldOnce)
            run.TakeToldOnce(told);
        const std::vector<DrawingError> errors = std::exchange(errors_, {});
        for (const DrawingError& error : errors)
            run.ReportDrawingError(error);
    }

private:
    std::vector<DrawingError> errors_;
    std::vector<ToldOnce> toldOnce_;
    int runErrorsBefore_ = 0;
    bool warningsCount_ = true;
    int counted_ = 0;
    mutable bool countAsked_ = false;
    uint64_t toldOnceAtStart_ = 0;
};
