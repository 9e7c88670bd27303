/*
 * Inserts a form record into a job set and prepares the document that belongs to it, then brings
 * back the form that was on show. AddFormToJobWindow passes the name through the window's current
 * form name; AddNewForm supplies a job if the window has none; AddNewFormToJob does the insertion
 * and the loading. All of them work on the same JobWindowState, whose document is reused for the
 * new page, so whatever is needed from the shown form is copied before that happens.
 */
#include "files/AddNewForm.h"

#include <memory>
#include <new>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "data/FormRecordDataSettings.h"
#include "job/JobFormList.h"
#include "job/JobFormLookups.h"
#include "job/JobFormNames.h"
#include "job/JobNameLists.h"
#include "job/JobWindowSearches.h"
#include "data/JobWindowState.h"
#include "files/LoadJobPageDesign.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "resources/WriteEnvironmentFile.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

// Puts the job window's job and current form name back on every way out.
class AddNewFormScope {
public:
    // Remembers the window's job as it is now, so the scope must be made before a temporary job is
    // put in.
    AddNewFormScope(JobWindowState& window, CString formName)
        : window_(window), job_(window.job), formName_(std::move(formName))
    {
    }
    ~AddNewFormScope()
    {
        window_.job = job_;
        window_.currentFormFileName = formName_;
    }
    AddNewFormScope(const AddNewFormScope&) = delete;
    AddNewFormScope& operator=(const AddNewFormScope&) = delete;

private:
    JobWindowState& window_;
    CVplJob* job_;
    CString formName_;
};

// Any answer other than Yes counts as a refusal.
bool AskAddDuplicatePage(const CString& name)
{
    return AskWithButtons(platform::Format(u"Add duplicate page '%s'?", name.c_str()), CString(u"Torvanis"),
                          platform::MessageIcon::Question, platform::ButtonsOfStyle(MB_YESNO), IDNO)
        == IDYES;
}

// Looks in the job's own set when the job has sets and the index is in range, otherwise in the
// collected records. Names are compared without regard to case.
bool SetHoldsForm(const CVplJob& job, int setIndex, const std::vector<_form_record>& records,
                  std::u16string_view name)
{
    if (JobHasJobSets(job) && setIndex >= 0 && setIndex < static_cast<int>(job.jobSets.size())) {
        const auto& forms = job.jobSets[static_cast<size_t>(setIndex)].forms;
        for (auto form = forms.rbegin(); form != forms.rend(); ++form)
            if (platform::EqualsNoCase(form->name, name))
                return true;
        return false;
    }
    for (auto form = records.rbegin(); form != records.rend(); ++form)
        if (platform::EqualsNoCase(form->name, name))
            return true;
    return false;
}

// Drops the extension and cuts the name to 24 bytes; the cut comes after the conversion to ANSI
// because the limit counts bytes, not UTF-16 units.
void SetShortFormName(CDravikDoc& doc, std::u16string_view name)
{
    std::string bytes = platform::Utf16ToAnsi(SplitFileExtension(name).name);
    if (bytes.size() > 24)
        bytes.resize(24);
    platform::CopyToField(doc.FormName, bytes);
}

// A definition that takes PDF pages as records counts as data even without a file name.
bool AddNewFormDocHasData(const OrvexDoc_struct& doc)
{
    return !doc.DataSettings.dataFileName.empty() || TakesPdfPagesAsRecords(doc.DataSettings.definition);
}

// Declared ahead because AddNewForm calls it and its body follows further down.
void AddNewFormToJob(JobWindowState& window, Workspace& frame, std::u16string_view dataFileName,
                     const CString& shownName);

// The page of the form shown when the form is added: its multi-up record
// and its page size, which the new page takes.
struct AddNewFormPage {
    MultiUpSettings_record setup;
    int32_t width;
    int32_t height;
    int32_t widthDots;
    int32_t heightDots;
    int32_t xOrigin;
    int32_t yOrigin;

    // Copies by value, since the document read here is later overwritten with the new page.
    explicit AddNewFormPage(const OrvexDoc_struct& doc)
        : setup(doc.PageSetup), width(doc.PageWidth), height(doc.PageHeight), widthDots(doc.PageWidthDots),
          heightDots(doc.PageHeightDots), xOrigin(doc.XOriginOffset), yOrigin(doc.YOriginOffset)
    {
    }
    void ApplyTo(OrvexDoc_struct& doc) const
    {
        doc.PageSetup = setup;
        doc.PageWidth = width;
        doc.PageHeight = height;
        doc.PageWidthDots = widthDots;
        doc.PageHeightDots = heightDots;
        doc.XOriginOffset = xOrigin;
        doc.YOriginOffset = yOrigin;
    }
};

// A job made for the one operation is gone afterwards: nothing may keep
// pointing at it.
void ForgetOperationJob(Workspace& frame, CDravikDoc* doc, const CVplJob* operationJob, CVplJob* docJob)
{
    if (doc && doc->Job == operationJob)
        doc->Job = docJob;
    for (const OrvexDocument& entry : frame.OpenRecords())
        if (entry.record && entry.record->Job == operationJob)
            entry.record->Job = docJob;
}

}  // namespace

void AddNewForm(JobWindowState& window, std::u16string_view dataFileName)
{
    CDravikDoc* doc = window.document;
    Workspace* frame = window.frame ? window.frame : GetWorkspace();
    if (!doc || !frame)
        return;
    const CString shownName(FileNamePart(doc->DocumentPath));
    // On return the current form name becomes the shown form's file name, not the name that was
    // asked for.
    const AddNewFormScope scope(window, shownName);
    CVplJob* const docJob = doc->Job;
    std::unique_ptr<CVplJob> ownJob;
    // Without a job in the window, a temporary one gives the insertion below a list to work on; it
    // lasts only for this call.
    if (!window.job) {
        try {
            ownJob = std::make_unique<CVplJob>();
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"CVplJob in AddNewForm");
            return;
        }
        window.job = ownJob.get();
    }
    AddNewFormToJob(window, *frame, dataFileName, shownName);
    // Must run while the temporary job still exists. It takes window.document afresh because the
    // call above can have replaced the document.
    if (ownJob)
        ForgetOperationJob(*frame, window.document, ownJob.get(), docJob);
}

namespace {

void AddNewFormToJob(JobWindowState& window, Workspace& frame, std::u16string_view dataFileName,
                     const CString& shownName)
{
    CDravikDoc* doc = window.document;
    CVplJob& job = *window.job;
    // A negative set index is treated as the first set.
    const int setIndex = std::max<int>(window.lastLoaded.jobSetIndex, 0);
    const int position = window.lastLoaded.position;
    const AddNewFormPage page(*doc);
    const MultiUpSettings_record& layout = page.setup;

    // The data definition the new page takes: the document's, else that of
    // the first open form with data.
    DataDefinition definition = doc->DataSettings.definition;
    OrvexDoc_struct* dataRecord = nullptr;
    // The open records are searched only when the document has no data of its own; if none has
    // any, the document's definition stays.
    if (!AddNewFormDocHasData(*doc) && (dataRecord = FindFirstRecordWithData(frame)) != nullptr)
        definition = dataRecord->DataSettings.definition;

    CString name(FileNamePart(window.currentFormFileName));
    // The document is about to receive another form, so pending changes are saved first. Documents
    // without a path or with the extension HVJ are left out.
    if (doc->IsModified() && !doc->DocumentPath.empty() && !HasExtension3(doc->DocumentPath, u"HVJ"))
        SaveForm(*doc);
    if (frame.OpenRecords().IsEmpty())
        frame.AddDocumentRecord(window.document);
    if (name.empty())
        return;

    // Copies of the records, so the new one can be inserted at its place before the whole set is
    // rebuilt from this list.
    std::vector<_form_record> records;
    for (const _form_record* form : CollectJobFormsInOrder(job, setIndex))
        records.push_back(*form);
    // Yes keeps the name and adds the page a second time; No switches to a generated name.
    if (SetHoldsForm(job, setIndex, records, name) && !AskAddDuplicatePage(name))
        name = NextUnusedJobFormName(doc, frame.m_Preferences.FormCount);

    // Read now because the document's definition may be replaced before it is put back further
    // down.
    const int32_t noDataCount = doc->DataSettings.definition.noDataCount;
    _form_record form;
    form.name = name;
    form.secondName = u"<None>";
    form.jobSetIndex = static_cast<int16_t>(setIndex);
    form.placement.orientation = static_cast<int16_t>(doc->PageSetup.Orientation());
    form.placement.kind = -1;
    form.formNumber = static_cast<int16_t>(window.formCounter++);
    FillFormRecordFromDataDefinition(form, definition);
    form.data.dataFileName = CString(dataFileName);
    // Right after the shown form, or at the end when there is no position or it is too large. With
    // 4 records, position 1 gives 2, position 9 gives 4 and -1 gives 4.
    const size_t at = position >= 0 ? std::min(static_cast<size_t>(position) + 1, records.size()) : records.size();
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), std::move(form));
    RebuildFormListForJobSet(job, records, setIndex);
    job.changed = true;

    // A blank page has no design file and so no document record.
    if (IsBlankPageName(name) || IsNoneText(name, false))
        return;
    // A reference to the window's own pointer, so a document exchanged by the calls below is seen
    // here. `doc` may be out of date from here on.
    CDravikDoc*& slot = window.document;
    CString path = GetFormsFolder(*slot, false) + name;
    bool created = false;
    OrvexDoc_struct* record = window.OpenJobFormRecord(slot, path, created);
    if (!slot)
        return;
    // A new page starts with the data it is added with.
    if (created) {
        slot->DataSettings.definition = definition;
        // With a positive noDataCount the page takes no data file.
        slot->DataSettings.dataFileName = noDataCount > 0 ? CString() : window.dataFileName;
    }
    const std::vector<_form_record*> setForms = CollectJobFormsInOrder(job, setIndex);
    // The rebuild made new records, so the added one is looked up again by its index.
    _form_record* added = at < setForms.size() ? setForms[at] : nullptr;
    bool read = false;
    if (added) {
        read = LoadJobPageDesign(window, *slot, *added, path, created, frame.OutputRunActive, false, layout);
        if (!dataFileName.empty())
            added->data.dataFileName = CString(dataFileName);
    }
    // A design file read keeps its objects and its own page; a page found
    // nowhere is an empty page of the shown form's layout.
    if (!read) {
        (void)slot->DetachAllObjects();
        page.ApplyTo(*slot);
    }
    SetShortFormName(*slot, name);
    // With a data file the page gets the definition and the file, whatever the design brought
    // along; without one only the earlier noDataCount is put back.
    if (!dataFileName.empty()) {
        slot->DataSettings.definition = definition;
        slot->DataSettings.dataFileName = CString(dataFileName);
    } else {
        slot->DataSettings.definition.noDataCount = noDataCount;
    }
    if (record && created) {
        // The flag is cleared before the copy and again on the record, so a page just made does
        // not count as modified.
        slot->Modified = 0;
        CopyDocumentToRecord(*record, *slot, 0);
        record->DocumentPath = slot->DocumentPath;
        record->Modified = 0;
    }
    // The form shown before is shown again.
    for (_form_record* shown : CollectJobFormsInOrder(job, setIndex))
        if (platform::EqualsNoCase(shown->name, shownName)) {
            // Loading can leave the window without a document, hence the test that follows.
            window.LoadFormRecordIntoDocument(slot, shown);
            break;
        }
    if (!slot)
        return;
    // Set only now, so that the mark lands on the form shown again and not on the page that passed
    // through the slot.
    slot->JobChanged = 1;
    if (read && slot->Fonts.resourceSetDocument)
        WriteEnvironmentFile(*slot, platform::FieldText(slot->ResourceSetName));
}

}  // namespace

void AddFormToJobWindow(JobWindowState& window, std::u16string_view formName)
{
    window.currentFormFileName = CString(formName);
    AddNewForm(window, window.dataFileName);
    // AddNewForm has put the earlier job back, so a window that had none has no tree to build.
    if (!window.job)
        return;
    window.BuildJobTreeForJob(*window.job);
    window.refreshPending = true;
    if (Workspace* frame = window.frame ? window.frame : GetWorkspace())
        frame->Windows().JobTreeChanged();
}
