#pragma once
// The run's messages raised while the generator draws, given to its
// drawing-error sink as drawing errors of the up being drawn.
#include "pdf/render/DrawingErrors.h"
#include "workspace/RunMessageKeeper.h"

class DrawingMessageKeeper final : public RunMessageKeeper {
public:
    // Both are read as each message arrives: the run changes them as it goes.
    DrawingMessageKeeper(DrawingErrorSink* const& sink, const RunErrorPlace& place) : sink_(sink), place_(place) {}

    void KeepRunError(const CString& text) override { sink_->ReportDrawingError({place_, text}); }
    void KeepNumberedMessage(OrvexDoc_struct& doc, int severity, const CString& text) override
    {
        sink_->ReportDrawingError({place_, text, &doc, severity});
    }
    void KeepToldOnce(ToldOnce told) override { sink_->TakeToldOnce(told); }
    void VisitToldOnce(const void* list, const std::function<void(const CString&)>& each) const override
    {
        sink_->VisitToldOnce(list, each);
    }

private:
    DrawingErrorSink* const& sink_;
    const RunErrorPlace& place_;
};
