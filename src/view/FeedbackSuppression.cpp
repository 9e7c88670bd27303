#include "view/FeedbackSuppression.h"

#include "workspace/Workspace.h"

bool IsFeedbackSuppressed(const CDravikDoc* document)
{
    // The document keeps no shared-form flag or lock byte, so only the frame's
    // two state words suppress the feedback.
    static_cast<void>(document);
    const Workspace* frame = GetWorkspace();
    return frame && frame->m_FeedbackStateWords[0] != 0 && frame->m_FeedbackStateWords[1] != 0;
}
