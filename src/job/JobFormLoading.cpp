// Showing a form of the job in the job window's one document: the shown
// form goes back into its record of the table of open documents, the wanted
// form's record is found (or made) and copied into the document together
// with the job's data settings.

#include <new>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/DocumentRecord.h"
#include "data/RecordWalk.h"
#include "job/JobFormLookups.h"
#include "job/JobNameLists.h"
#include "data/JobWindowState.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentCopies.h"
#include "model/DocumentServices.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "data/JobDataFormat.h"
#include "units/Length.h"

namespace {

// Clears the loading flag on every way out of a load.
class JobFormLoadGuard {
public:
    explicit JobFormLoadGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~JobFormLoadGuard() { flag_ = false; }
    JobFormLoadGuard(const JobFormLoadGuard&) = delete;
    JobFormLoadGuard& operator=(const JobFormLoadGuard&) = delete;

private:
    bool& flag_;
};

// The job's data settings, as a form of the job takes them.
void TakeJobDataDefinition(const CVplJob& job, CDravikDoc& doc)
{
    DataDefinition& definition = doc.DataSettings.definition;
    const int32_t noDataCount = definition.noDataCount;
    CopyJobDataSettings(job.dataDefinition, definition, false);
    definition.noDataCount = job.dataDefinition.noDataCount > 0 ? job.dataDefinition.noDataCount : noDataCount;
    TakeJobDataFormat(job, definition);
}

// What a form's load keeps of the data reading: the open file, where its
// records start, how many there are and whether the end was reached.
struct KeptDataReading {
    std::shared_ptr<CFile> dataFile;
    std::vector<uint64_t> recordStarts;
    int32_t recordCount = 0;
    bool endOfDataReached = false;

    explicit KeptDataReading(const CDravikDoc& doc)
        : dataFile(doc.DataState.dataFile), recordStarts(doc.DataState.recordStarts),
          recordCount(doc.DataState.recordCount), endOfDataReached(doc.DataState.endOfDataReached)
    {
    }
    void PutBack(CDravikDoc& doc, bool replaced) const
    {
        doc.DataState.dataFile = dataFile;
        doc.DataState.recordStarts = recordStarts;
        if (!replaced || recordCount != 0)
            doc.DataState.recordCount = recordCount;
        doc.DataState.endOfDataReached = endOfDataReached;
    }
};

CString NameWithoutFolderAndExtension(std::u16string_view name)
{
    return SplitFileExtension(FileNamePart(name)).name;
}

}  // namespace

bool JobWindowState::LoadJobFormIntoDocument(CDravikDoc*& slot, const JobTreeDataCommandLine* entry,
                                             _form_record* record, _form_record** loaded,
                                             OrvexDoc_struct** documentRecord, bool activate)
{
    if (loadingJobForm)
        return false;
    const JobFormLoadGuard guard(loadingJobForm);
    Workspace* workspace = Frame();
    if (workspace && workspace->OpenRecords().IsEmpty())
        workspace->AddDocumentRecord(slot);
    currentFormFileName.clear();
    if (!record) {
        JobTreePair place = lastLoaded;
        if (entry)
            place = {entry->position, entry->formNumber, entry->jobSetIndex, entry->marker};
        else if (!workspace || !workspace->OutputRunActive)
            return false;
        record = job ? GetJobFormRecord(*job, place.position, place.jobSetIndex) : nullptr;
        currentJobSetIndex = place.jobSetIndex;
        if (!activate)
            formPosition = place.position;
        else if (place.position >= -1)
            formPosition = static_cast<int16_t>(place.position + 1);
    }
    if (!record)
        return false;
    OrvexDoc_struct* result = LoadFormRecordIntoDocument(slot, record);
    if (documentRecord)
        *documentRecord = result;
    if (loaded)
        *loaded = record;
    if (activate && workspace)
        workspace->Windows().JobFormActivated(slot);
    return result != nullptr;
}

OrvexDoc_struct* JobWindowState::LoadFormRecordIntoDocument(CDravikDoc*& slot, _form_record* record)
{
    Workspace* workspace = Frame();
    if (record && workspace) {
        // The form's own open document, the last opened first.
        std::vector<CDravikDoc*> open;
        int position = 0;
        while (CDravikDoc* doc = workspace->NextOpenDocument(position))
            open.push_back(doc);
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (platform::EqualsNoCase(FileNamePart((*it)->DocumentPath), FileNamePart(record->name))) {
                slot = *it;
                break;
            }
    }
    if (!slot || !record || record->name.empty() || !workspace)
        return nullptr;
    const int32_t wasModified = slot->Modified;
    CDravikDoc* const before = slot;
    const KeptDataReading kept(*slot);
    const int32_t currentRecord = workspace->m_DataRun.currentRecord;

    const NameAndExtension parts = SplitFileExtension(FileNamePart(record->name));
    const bool designFile = IsDtdExtension(parts.extension)
        || !(IsBlankPageName(parts.name) || IsNoneText(record->name, false));
    if (slot->Job)
        TakeJobDataDefinition(*slot->Job, *slot);
    if (!designFile) {
        // A blank page shows the tab of "<None>" when there is one.
        if (workspace->FindOpenRecordByPath(u"<None>", nullptr)) {
            const JobTreePair keptPair = lastLoaded;
            int tab = -1;
            workspace->FindOpenRecordByPath(u"<None>", &tab);
            workspace->Windows().ActivateDocumentTab(&slot, tab, false);
            lastLoaded = keptPair;
        }
        return nullptr;
    }
    CString fileName = CString(FileNamePart(record->name));
    if (!IsDtdExtension(parts.extension))
        fileName = parts.name + u".dtd";
    const CString path = GetFormsFolder(*slot, false) + fileName;

    // An output run shows its own prepared copies of the forms (formLoaded,
    // the run's driver); nothing of the table is opened for it here.
    OrvexDoc_struct* documentRecord = nullptr;
    if (!workspace->OutputRunActive) {
        bool created = false;
        documentRecord = OpenJobFormRecord(slot, path, created);
        // A form met for the first time at the first record starts its
        // counters in the run.
        if (created && slot && workspace->m_DataRun.currentRecord == 0)
            DocumentRecord(*slot, *workspace).Walk().RegisterFormInRun();
    }
    if (slot->Job) {
        TakeJobDataFormat(*slot->Job, slot->DataSettings.definition);
    }
    kept.PutBack(*slot, slot != before);
    slot->Modified |= wasModified;
    // The view lets go of the form shown before and is drawn again.
    if (!workspace->OutputRunActive)
        workspace->Windows().JobFormLoaded(slot);
    // The windows' record follows the form shown; a run reads its own.
    if (slot->DataState.dataFile && !workspace->OutputRunActive)
        slot->LoadCurrentDataRecord(false, false);
    workspace->m_DataRun.currentRecord = currentRecord;
    return documentRecord;
}

void JobWindowState::MakeJobCurrent(CVplJob& current)
{
    job = &current;
    Workspace* workspace = Frame();
    if (workspace && !workspace->ProjectDataFileName.empty()
        && !platform::EqualsNoCase(FileNamePart(workspace->ProjectDataFileName), FileNamePart(current.dataFileName))) {
        current.dataFileName = workspace->ProjectDataFileName;
        current.changed = true;
    }
    // The document shows the job's first form: the walk stands on it, so
    // that the next step goes on from there as after a rewind.
    currentJobSet = 1;
    nextJobFormPosition = 1;
    jobFormPosition = 1;
    ListJob(current);
}

void JobWindowState::ListJob(CVplJob& listed)
{
    jobTitle = listed.title;
    jobName = listed.name;
    dataFileName = listed.dataFileName;
    int count = 0;
    noData = IsNoDataJob(listed, count);
    BuildJobTreeForJob(listed);
    refreshPending = true;
    if (Workspace* workspace = Frame())
        workspace->Windows().JobTreeChanged();
}

void JobWindowState::GetJobFormName(const JobTreeDataCommandLine& entry)
{
    if (!job)
        return;
    if (JobHasJobSets(*job)) {
        if (entry.jobSetIndex < 0 || entry.jobSetIndex >= static_cast<int>(job->jobSets.size()))
            return;
        const auto& forms = job->jobSets[static_cast<size_t>(entry.jobSetIndex)].forms;
        if (entry.position >= 0 && entry.position < static_cast<int>(forms.size()))
            currentFormFileName = forms[static_cast<size_t>(entry.position)].name;
        return;
    }
    const _form_record* record = FindFormRecordByNumber(*job, entry.position);
    currentFormFileName = record ? record->name : CString(u"<None>");
}

std::shared_ptr<CFormImage> JobWindowState::AddFormBackgroundImage(CDravikDoc*, const _form_record& record)
{
    if (HasExtension3(record.secondName, u"DTD"))
        return nullptr;
    try {
        auto image = std::make_shared<CFormImage>();
        image->imageKind = ImageKindOfPath(record.secondName);
        image->imageName = NameWithoutFolderAndExtension(record.secondName);
        image->fileName = record.secondName;
        image->frameSizeX.flags = image->frameSizeY.flags = value_unit::kResolved;
        image->frameSizeX.value = Length::FromDots(record.pageWidthDots).MilliDots();
        image->frameSizeY.value = Length::FromDots(record.pageHeightDots).MilliDots();
        backgroundImages.push_back(image);
        return image;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"background");
        return nullptr;
    }
}

int JobWindowState::FindDocumentRecordByFileName(std::u16string_view name) const
{
    if (IsNoneText(name, false))
        return -1;
    const CString wanted = NameWithoutFolderAndExtension(name);
    for (int i = static_cast<int>(backgroundImages.size()) - 1; i >= 0; --i)
        if (platform::EqualsNoCase(NameWithoutFolderAndExtension(backgroundImages[static_cast<size_t>(i)]->fileName), wanted))
            return i;
    return -2;
}
