/*
 * Begin moves the folder switches out of FolderOptions into the state it returns, and the matching
 * End needs that state to restore them.
 */
#include "files/ResourceAssignment.h"

#include "model/OrvexDoc_struct.h"

namespace {

constexpr uint32_t kAssignmentSwitches = kFolderFontsConfigured | kFolderImagesConfigured | kFolderDataConfigured;

}  // namespace

ResourceAssignmentState BeginResourceAssignment(OrvexDoc_struct& doc)
{
    const ResourceAssignmentState state{doc.FolderOptions & kAssignmentSwitches};
    doc.FolderOptions &= ~kAssignmentSwitches;
    doc.KeepConfiguredFolders = 1;
    doc.FileErrorStop = 0;
    return state;
}

void EndResourceAssignment(OrvexDoc_struct& doc, const ResourceAssignmentState& state)
{
    // Only the switch bits are replaced; other options changed in between keep their new values.
    doc.FolderOptions = (doc.FolderOptions & ~kAssignmentSwitches) | state.folderSwitches;
    doc.KeepConfiguredFolders = 0;
}
