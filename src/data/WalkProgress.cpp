/*
 * Picks a walk's progress: a factory in the state decides alone, and the silent one stands in when
 * no workspace or window supplies any.
 */
#include "data/WalkProgress.h"

#include "data/RecordWalk.h"
#include "workspace/Workspace.h"

std::unique_ptr<WalkProgress> OpenWalkProgress(const RecordWalkState& state, const WalkProgressRequest& request)
{
    if (state.makeProgress)
        return state.makeProgress(request);
    if (Workspace* workspace = GetWorkspace()) {
        if (std::unique_ptr<WalkProgress> shown = workspace->Windows().OpenWalkProgress(request))
            return shown;
    }
    return std::make_unique<SilentWalkProgress>();
}
