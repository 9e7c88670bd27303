#include "view/FeedbackSuppression.h"

#include "workspace/Workspace.h"

bool IsFeedbackSuppressed(const CDravikDoc* document)
{
    // TODO(model): a shared form (document flag 0x800000) whose lock byte is
    // set refuses editing too; no record names that flag word or byte yet.
    static_cast<void>(document);
    const Workspace* frame = GetWorkspace();
    return frame && frame->m_FeedbackStateWords[0] != 0 && frame->m_FeedbackStateWords[1] != 0;
}
