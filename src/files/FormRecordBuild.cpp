#include "files/FormRecordBuild.h"

#include <memory>
#include <new>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "job/FormFileExtension.h"
#include "files/DesignFileIo.h"
#include "model/MissingResources.h"
#include "model/FontRecords.h"
#include "data/CVplJob.h"
#include "job/FormRecords.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"

namespace {

// Names without an extension, and the form-source kinds, are read as design files.
bool IsDesignFileName(std::u16string_view name)
{
    const CString extension = platform::ToUpper(SplitFileExtension(name).extension);
    return extension.empty() || extension == u"DTD" || extension == u"FSL" || extension == u"FRM";
}

// A rooted name as it is; else the global Forms folder's file, or the local one's.
CString FindFormPath(const CDravikDoc& doc, const CString& name)
{
    if (IsAbsolutePath(name))
        return name;
    const CString global = platform::JoinPath(GetFormsFolder(doc, true), name);
    if (platform::PathExists(global))
        return global;
    return platform::JoinPath(GetFormsFolder(doc, false), name);
}

template <typename T>
void CopyObjects(std::vector<std::shared_ptr<T>>& target, const FormObjectList<T>& source)
{
    for (const T* object : source.Objects())
        target.push_back(std::make_shared<T>(*object));
}

void FillFormRecord(_form_record& record, const CDravikDoc& page)
{
    const uint16_t fonts = std::min<uint16_t>(page.FontTable.fontCount, kFontSlotCount - 1);
    for (uint16_t number = 1; number <= fonts; ++number)
        record.fontNames.push_back(GetFontVariantName(page.FontTable.fontSlots[number]));
    for (int slot = 0; slot < page.Colours.colorCount && slot < kColorSlots; ++slot) {
        ColorReference ref;
        ref.slot = static_cast<uint8_t>(slot);
        record.colours.push_back(GetDocColorValue(page, ref, true));
    }
    CopyObjects(record.lines, page.ListOf<CFormLine>());
    CopyObjects(record.boxes, page.ListOf<CFormBox>());
    CopyObjects(record.circles, page.ListOf<CFormCircle>());
    CopyObjects(record.paths, page.ListOf<CFormPath>());
    CopyObjects(record.texts, page.ListOf<CFormText>());
    CopyObjects(record.images, page.ListOf<CFormImage>());
    CopyObjects(record.dataBoxes, page.ListOf<CFormDataBox>());
}

// The record of one design file, or null when the page could not be read.
std::shared_ptr<_form_record> BuildFormRecord(const CDravikDoc& doc, const CString& name, Workspace* frame)
{
    auto record = std::make_shared<_form_record>();
    InitFormRecord(name, u"", *record);
    record->document = std::make_shared<CDravikDoc>();
    CDravikDoc& page = *record->document;
    const CString path = FindFormPath(doc, name);
    // A page that is not there is not built (its tab is not opened either).
    if (!platform::PathExists(path))
        return nullptr;
    // The job-loading flag alone says the page is read for a job: the record
    // keeps no mark of its own.
    const bool loading = frame ? frame->m_LoadingJob : false;
    if (frame)
        frame->m_LoadingJob = true;
    const DesignLoadResult result = LoadDesignFile(page, path);
    if (frame)
        frame->m_LoadingJob = loading;
    // A page that failed was reported; output from half a form would be wrong.
    if (result == DesignLoadResult::Failed)
        return nullptr;
    FillFormRecord(*record, page);
    record->inUse[0] = record->inUse[1] = true;
    return record;
}

}  // namespace

void BuildFormRecords(CDravikDoc& doc, CVplJob& job, Workspace* frame, bool replace, bool enterOtherFiles)
{
    for (const JobFormEntry& entry : job.formEntries) {
        if (IsNoneText(entry.name, false) || IsBlankPageName(entry.name))
            continue;
        if (!IsDesignFileName(entry.name)) {
            // A page that is a picture is offered with the missing resources.
            if (enterOtherFiles && !ImageFileExists(doc, entry.name)) {
                s_MissingResources missing;
                platform::CopyToField(missing.name, FileNamePart(entry.name));
                missing.kind = kMissingImage;
                AddMissingResource(doc, frame, missing);
            }
            continue;
        }
        CString name;
        MakeFormFileName(entry.name, name);
        if (const _form_record* built = job.FindFormRecord(FileNamePart(name))) {
            if (!replace)
                continue;
            std::erase_if(job.formRecords, [built](const auto& record) { return record.get() == built; });
        }
        try {
            if (auto record = BuildFormRecord(doc, name, frame))
                job.formRecords.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"form_record");
        }
    }
}
