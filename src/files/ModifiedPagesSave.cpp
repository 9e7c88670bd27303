#include "files/ModifiedPagesSave.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "files/ParkedDocument.h"

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "files/ProjectSave.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "files/JobChangedForms.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"

namespace {

constexpr int kMsgReadOnlyNotSaved = 17609;
// Positions of listed names that are not entries of the table.
constexpr int kJobFileEntry = -1;
constexpr int kOwnDocumentEntry = -2;

struct PageList {
    CStringArray names;
    std::vector<int> positions;
    CString secondPath;  // the single record's second file, listed too

    void Add(const CString& name, int position)
    {
        if (FindStringInArrayNoCase(names, name) >= 0)
            return;
        names.push_back(name);
        positions.push_back(position);
    }
};

bool SamePage(std::u16string_view a, std::u16string_view b)
{
    return !a.empty() && platform::EqualsNoCase(FileNamePart(a), FileNamePart(b));
}

// A record without a path takes the job's name.
void NameUnnamedRecord(CDravikDoc& doc, OrvexDoc_struct& record, std::u16string_view jobName)
{
    const CString base = doc.Job && !doc.Job->name.empty() ? doc.Job->name : CString(jobName);
    record.DocumentPath = base + u".dtd";
    if (!doc.DocumentPath.empty())
        return;
    doc.DocumentPath = record.DocumentPath;
    if (doc.Job && !doc.Job->jobSets.empty() && !doc.Job->jobSets[0].forms.empty()
        && doc.Job->jobSets[0].forms[0].name.empty()) {
        doc.Job->jobSets[0].forms[0].name = record.DocumentPath;
        doc.JobChanged = 1;
    }
}

PageList ListModifiedPages(CDravikDoc& doc, Workspace& frame, std::u16string_view jobName, bool saveAll)
{
    PageList list;
    if (!jobName.empty() && JobChangedInOpenForms(doc, frame))
        list.Add(CString(jobName) + u".hvj", kJobFileEntry);
    const OCArray<OrvexDocument>& table = frame.OpenRecords();
    if (!saveAll) {
        for (int i = 0; i < table.GetSize(); ++i) {
            OrvexDoc_struct* record = table[i].record;
            if (!record)
                continue;
            const bool candidate = record->Modified || frame.m_AllFormsChanged
                || (doc.IsModified() && SamePage(record->DocumentPath, doc.DocumentPath))
                || (frame.m_FormSourcePages && HasExtension3(record->DocumentPath, u"FSL"));
            if (!candidate)
                continue;
            if (IsNoneText(record->DocumentPath, true) || record->SkipWhenSaving) {
                record->Modified = 0;
                continue;
            }
            if (record->DocumentPath.empty())
                NameUnnamedRecord(doc, *record, jobName);
            list.Add(CString(FileNamePart(record->DocumentPath)), i);
            record->Modified = 1;
            if (table.GetSize() == 1 && !record->SecondFileName.empty()) {
                list.secondPath = record->SecondFileName;
                list.Add(CString(FileNamePart(record->SecondFileName)), i);
            }
        }
        // With form-source pages the job's first FSL page is listed under the
        // design-file name it is saved as.
        if (frame.m_FormSourcePages && doc.Job) {
            const auto fsl = std::find_if(doc.Job->formEntries.begin(), doc.Job->formEntries.end(),
                                          [](const JobFormEntry& entry) { return HasExtension3(entry.name, u"FSL"); });
            for (int i = 0; fsl != doc.Job->formEntries.end() && i < table.GetSize(); ++i) {
                if (table[i].record && SamePage(table[i].record->DocumentPath, fsl->name)) {
                    list.Add(SplitFileExtension(FileNamePart(fsl->name)).name + u".dtd", i);
                    break;
                }
            }
        }
    } else {
        // Nothing is asked; the pages that will be saved count as listed.
        for (int i = 0; i < table.GetSize(); ++i) {
            const OrvexDoc_struct* record = table[i].record;
            if (record && (record->Modified || HasExtension3(record->DocumentPath, u"FSL")))
                list.Add(CString(FileNamePart(record->DocumentPath)), i);
        }
    }
    if ((doc.IsModified() || frame.m_AllFormsChanged) && table.IsEmpty())
        list.Add(CString(FileNamePart(doc.DocumentPath)), kOwnDocumentEntry);
    return list;
}

// Loads a page's record into the document and saves it; the document's own
// page is saved from the parked state and a page another window holds from
// that window's document: what the user sees.
void SavePage(CDravikDoc& doc, ParkedDocument& parked, OrvexDoc_struct& record)
{
    const bool own = SamePage(record.DocumentPath, parked.path);
    OrvexDoc_struct* open = own ? nullptr : parked.OpenFormCopy(record.DocumentPath);
    OrvexDoc_struct& source = own && parked.record ? *parked.record : open ? *open : record;
    doc.CopyFromRecord(source, true, 0);
    doc.DocumentPath = record.DocumentPath;
    doc.JobChanged = 0;
    if (OnFileSave(doc) && !doc.IsModified()) {
        record.Modified = 0;
        if (own && parked.record)
            parked.record->Modified = 0;
    }
}

}  // namespace

bool SaveModifiedPages(CDravikDoc& doc, Workspace& frame, std::u16string_view jobName, bool saveAll,
                       bool& saveHappened, int option)
{
    saveHappened = true;
    if (!doc.GetFirstView())
        return true;
    PageList list = ListModifiedPages(doc, frame, jobName, saveAll);
    bool discarded = false;
    std::vector<int32_t> ticked(list.names.size(), 1);
    if (list.names.empty()) {
        saveHappened = false;
    } else if (!saveAll) {
        const std::optional<ModifiedPagesAnswer> answer = frame.Windows().AskModifiedPages(list.names, option != 0);
        if (!answer) {
            saveHappened = false;
            return false;
        }
        discarded = answer->discard;
        ticked = answer->saveFlags;
        saveHappened = !discarded;
    }

    if (saveHappened) {
        // The pages pass through the document: the job is the document's own.
        CVplJob* const job = doc.Job;
        const uint8_t jobChanged = doc.JobChanged;
        ParkedDocument parked(&frame, doc);
        const OCArray<OrvexDocument>& table = frame.OpenRecords();
        bool ownListed = false;
        bool writeJob = false;
        if (frame.m_ReadOnlyDesign) {
            // A read-only design is never written over; the user was told.
            ReportError(doc, kMsgReadOnlyNotSaved);
            saveHappened = false;
        } else if (saveAll) {
            writeJob = std::find(list.positions.begin(), list.positions.end(), kJobFileEntry) != list.positions.end();
            for (int i = 0; i < table.GetSize(); ++i) {
                OrvexDoc_struct* record = table[i].record;
                if (record && (record->Modified || HasExtension3(record->DocumentPath, u"FSL")))
                    SavePage(doc, parked, *record);
            }
            ownListed = table.IsEmpty();
        } else {
            for (size_t n = 0; n < list.names.size() && n < ticked.size(); ++n) {
                if (!ticked[n])
                    continue;
                const int position = list.positions[n];
                if (position == kJobFileEntry) {
                    writeJob = true;
                } else if (position == kOwnDocumentEntry) {
                    ownListed = true;
                } else if (position < table.GetSize() && table[position].record && table[position].record->Modified) {
                    SavePage(doc, parked, *table[position].record);
                }
            }
        }
        // The job file after its pages: it names none that was not written.
        const bool jobWritten = writeJob && job && WriteProjectJobFile(doc, *job, jobName, PagePair{});
        for (int i = 0; i < table.GetSize(); ++i)
            if (table[i].record)
                table[i].record->SkipWhenSaving = 0;
        if (parked.record) {
            doc.CopyFromRecord(*parked.record, true, 0);
            doc.DocumentPath = parked.path;
        }
        // Saving pages passes through the document; the job's mark stays
        // until the job on disk is the one the windows hold.
        doc.JobChanged = jobChanged;
        if (jobWritten)
            ClearJobChangedInOpenForms(doc, frame);
        frame.m_AllFormsChanged = false;
        if (ownListed && saveHappened) {
            OnFileSave(doc);
            doc.SetModifiedFlag(false);
        }
        frame.m_ReadOnlyDesign = false;
    }

    if (!saveHappened) {
        if (!list.secondPath.empty())
            (void)platform::RemoveFile(platform::JoinPath(GetFormsFolder(doc, false), FileNamePart(list.secondPath)));
        // A discarded job change stays marked: an archive or a run goes on
        // with the windows open, and their close asks again.
    }
    return true;
}
