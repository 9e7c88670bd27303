/*
 * Makes a document and resets the workspace only once it exists, so running out of memory in the
 * constructor leaves the workspace's state as it was.
 */
#include "model/AllocateResourceSetDoc.h"

#include <new>

#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "workspace/Workspace.h"

std::unique_ptr<CDravikDoc> AllocateResourceSetDoc()
{
    try {
        auto document = std::make_unique<CDravikDoc>();
        if (Workspace* workspace = GetWorkspace()) {
            workspace->ResetDataPosition();
            workspace->ClearRecordState();
        }
        return document;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Resource Set");
        return nullptr;
    }
}
