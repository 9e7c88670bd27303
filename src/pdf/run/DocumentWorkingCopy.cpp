#include "pdf/run/DocumentWorkingCopy.h"

#include "model/DocumentCopies.h"
#include "model/OrvexDoc_struct.h"
#include "workspace/Workspace.h"

namespace {

// Whether a record of the frame's table, other than `copy`, uses the holder.
bool WorkingCopyHolderIsOpen(const OrvexDoc_struct& copy)
{
    const Workspace* workspace = GetWorkspace();
    if (workspace == nullptr || copy.DataFile == nullptr)
        return false;
    const OCArray<OrvexDocument>& table = workspace->OpenRecords();
    for (int i = 0; i < table.GetSize(); ++i) {
        const OrvexDoc_struct* other = table[i].record;
        if (other != nullptr && other != &copy && other->DataFile == copy.DataFile)
            return true;
    }
    return false;
}

// The source's error state of its own run is not the copy's.
void ClearRunWorkingFields(OrvexDoc_struct& copy)
{
    copy.HighestSeverity = 0;
    copy.ErrorCount = 0;
    copy.MessageBoxOpen = 0;
}

}  // namespace

void CopyDocumentRecord(OrvexDoc_struct& destination, const OrvexDoc_struct& source)
{
    if (&destination == &source)
        return;
    CopyRecordToRecord(destination, source, kCopyDesignOnly);
    ClearRunWorkingFields(destination);
    // Releasing the copy must not close a data file an open document reads.
    if (!destination.Borrowed && WorkingCopyHolderIsOpen(destination))
        destination.Borrowed = 1;
}
