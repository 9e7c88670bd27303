/*
 * Hands a document the job waiting in the frame or a newly made one; false can still leave the job
 * empty, when there is no frame.
 */
#include "files/ProjectCommands.h"

#include <memory>
#include <new>

#include "workspace/Workspace.h"
#include "data/CVplJob.h"
#include "model/DocumentServices.h"

bool AllocateVplJob(Workspace* frame, CVplJob*& job)
{
    // The frame owns every job; without one nothing could.
    if (job || !frame)
        return false;
    if (frame->m_VplJob && frame->m_OwnsVplJob) {
        job = frame->m_VplJob;
        frame->m_OwnsVplJob = false;
        return false;
    }
    try {
        auto made = std::make_shared<CVplJob>();
        frame->m_AllJobs.push_back(made);
        // Set only once the list holds the job, so a failed push_back leaves no dangling pointer.
        job = made.get();
    } catch (const std::bad_alloc&) {
        job = nullptr;
        ReportOutOfMemory(u"AllocateVplJob");
        return true;
    }
    return false;
}
