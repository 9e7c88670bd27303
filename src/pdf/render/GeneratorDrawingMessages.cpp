// The run's messages while the generator draws: kept with what it draws.
#include "pdf/render/CPDFGenerator.h"
#include "workspace/Workspace.h"

KeepingRunMessages CPDFGenerator::KeepDrawingMessages()
{
    return KeepingRunMessages(drawingErrors != nullptr ? &messageKeeper_ : nullptr);
}

int CPDFGenerator::RunErrorCount() const
{
    if (drawingErrors != nullptr)
        return drawingErrors->RunErrorCount();
    const Workspace* workspace = GetWorkspace();
    return workspace != nullptr ? workspace->RunErrorCount() : 0;
}
