// Opening the record of a job's form in the job window's one document: the
// record found in the table of open documents, or made from the form's
// design file when it is not open yet.

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "job/JobNameLists.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

// The name a form's record is registered under; blank pages and names that
// mean none share "<None>".
CString JobFormDisplayName(const Workspace& frame, std::u16string_view path)
{
    const CString name(FileNamePart(path));
    if (name.empty() || IsBlankPageName(name) || IsNoneText(name, false))
        return u"<None>";
    return frame.ResolveFormFileNameForDisplay(path);
}

}  // namespace

OrvexDoc_struct* JobWindowState::OpenJobFormRecord(CDravikDoc*& slot, std::u16string_view designFile, bool& created)
{
    created = false;
    Workspace* workspace = Frame();
    if (!slot || !workspace)
        return nullptr;
    if (!HasExtension3(slot->DocumentPath, u"HVJ")) {
        if (OrvexDoc_struct* shown = workspace->FindOpenRecordByPath(JobFormDisplayName(*workspace, slot->DocumentPath), nullptr)) {
            CopyDocumentToRecord(*shown, *slot, 0);
            shown->DocumentPath = slot->DocumentPath;
            // An edit marked either way keeps its mark.
            shown->Modified = slot->IsModified() || slot->Modified != 0 ? 1 : 0;
        }
    }
    const CString display = JobFormDisplayName(*workspace, designFile);
    int tab = -1;
    OrvexDoc_struct* record = workspace->FindOpenRecordByPath(display, &tab);
    if (!record) {
        created = true;
        record = workspace->AllocateOrvexDoc();
        if (!record)
            return nullptr;
        record->Modified = 0;
        if (workspace->RegisterRecordPath(record, display) < 0) {
            workspace->ReleaseOrvexDoc(record);
            return nullptr;
        }
        const CString dataFileName = slot->DataSettings.dataFileName;
        CVplJob* ownJob = slot->Job;
        slot->InitDefaults(workspace, 0);
        slot->DocumentPath = CString(designFile);
        slot->SetPathName(CString(designFile));
        slot->DataSettings.dataFileName = dataFileName;
        slot->Job = (quiet || ownJob == job) && job ? job : ownJob;
        // A form whose design file exists keeps what the file holds, so that
        // a later save does not write an empty page over it.
        if (platform::IsExistingFile(designFile))
            LoadDesignFile(*slot, CString(designFile));
        slot->Modified = 0;
        CopyDocumentToRecord(*record, *slot, 0);
        record->DocumentPath = slot->DocumentPath;
        record->Modified = 0;
        return record;
    }
    if (platform::EqualsNoCase(FileNamePart(slot->DocumentPath), FileNamePart(designFile)))
        return record;
    const JobTreePair keptPair = lastLoaded;
    CDravikDoc* before = slot;
    if (!workspace->Windows().ActivateDocumentTab(&slot, tab, false) || slot == before) {
        CVplJob* ownJob = slot->Job;
        slot->CopyFromRecord(*record, false, 0);
        slot->DocumentPath = record->DocumentPath.empty() ? CString(designFile) : record->DocumentPath;
        slot->SetPathName(slot->DocumentPath);
        slot->Modified = record->Modified;
        if (!slot->Job)
            slot->Job = ownJob;
    }
    lastLoaded = keptPair;
    if (slot->Job && slot->DataSettings.definition.delimiter == 0) {
        const DataDefinition& jobData = slot->Job->dataDefinition;
        DataDefinition& definition = slot->DataSettings.definition;
        definition.delimiter = jobData.delimiter;
        definition.textQualifier = jobData.textQualifier;
        definition.recordsPerGroup = jobData.recordsPerGroup;
        definition.stripSpaces = jobData.stripSpaces;
    }
    return record;
}
