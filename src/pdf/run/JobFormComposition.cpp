/*
 * Gathers the forms of a job into a vector with one entry per distinct file name, then settles how
 * their records are counted, repeated and split into sets. An entry points either at the run's own
 * record, at the record of a document it owns, or at nothing for a blank page. Loading stops at
 * the first failure or cancellation, and the entries made until then stay in the vector. The
 * functions after loading touch only the data, totals or fields passed to them.
 */
#include "pdf/run/JobFormComposition.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/StringHelpers.h"
#include "model/DataFileState.h"
#include "model/dataTable.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "job/JobNameLists.h"
#include "files/JobRunForms.h"
#include "model/CDravikDoc.h"
#include "pdf/run/FormObjectSets.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/OrvexDocument.h"
#include "workspace/RunProgress.h"

namespace {

constexpr uint32_t kComposedFormCancelled = 15320;
constexpr uint32_t kComposedFormProgramTitle = 57344;
constexpr uint32_t kComposedFormsUserCancelled = 15327;

// An empty name, a "none" text and a blank-page name all count as a blank page, which gets an
// entry but no document.
bool IsComposedBlankPage(std::u16string_view name)
{
    return name.empty() || IsNoneText(name, false) || IsBlankPageName(name);
}

void ReportMissingJobForm(std::u16string_view name)
{
    const CString pdf = SplitFileExtension(FileNamePart(name)).name + u".pdf";
    const CString text = platform::FormatRuntime(platform::LoadString(kComposedFormCancelled), pdf)
        + platform::FormatRuntime(u"; page '%s' is missing or corrupted", name);
    ShowOkBox(text, platform::LoadString(kComposedFormProgramTitle), platform::MessageIcon::Exclamation);
}

// The form's name in the progress window, one step on; false when the user
// cancelled (the message was shown).
bool StepComposedFormProgress(RunProgress* progress, int& loaded, std::u16string_view name)
{
    // Without a progress window nothing is counted and the run can't be cancelled here.
    if (progress == nullptr)
        return true;
    progress->ShowStatus(CString(name));
    // Counted up before use, so the first design form puts the bar at 1.
    progress->SetPosition(++loaded);
    if (!progress->Cancelled())
        return true;
    ShowOkBox(platform::LoadString(kComposedFormsUserCancelled), CString(), platform::MessageIcon::Exclamation);
    return false;
}

}  // namespace

bool LoadComposedJobForms(CVplJob& job, CDravikDoc& runDocument, OrvexDoc_struct& runRecord,
                          std::vector<ComposedJobForm>& forms, RunProgress* progress)
{
    forms.clear();
    bool firstDesign = true;
    int loaded = 0;
    for (const _form_record* form : JobFormList(job)) {
        // A form named twice is composed once. Folder and case are ignored in the comparison, so
        // two files of the same name in different folders share the first one's entry.
        if (FindComposedJobForm(forms, form->name) >= 0)
            continue;
        ComposedJobForm composed;
        composed.name = form->name;
        // Blank pages leave before firstDesign is cleared and before the progress step, so a job
        // that opens with a blank page can still match its next form to the run's document.
        if (IsComposedBlankPage(form->name)) {
            forms.push_back(std::move(composed));
            continue;
        }
        // Only the first form that is not blank is compared with the run's document; a later match
        // would be loaded from its design file.
        const bool isRunDocument =
            firstDesign && platform::EqualsNoCase(FileNamePart(form->name), FileNamePart(runDocument.DocumentPath));
        firstDesign = false;
        if (isRunDocument) {
            composed.path = runDocument.DocumentPath;
            composed.record = &runRecord;
            forms.push_back(std::move(composed));
        } else if (!LoadComposedJobForm(job, form->name, runRecord, forms)) {
            return false;
        }
        // Runs after the form was added, so a cancelled load still leaves that form in the vector.
        if (!StepComposedFormProgress(progress, loaded, form->name))
            return false;
    }
    return true;
}

bool LoadComposedJobForm(CVplJob& job, const CString& jobName, const OrvexDoc_struct& runRecord,
                         std::vector<ComposedJobForm>& forms)
{
    ComposedJobForm composed;
    composed.name = jobName;
    auto document = std::make_shared<CDravikDoc>();
    document->Job = &job;
    CString name = jobName;
    bool usable = false;
    // The current size of the vector is passed as the index, which is the place this form takes
    // once it is pushed below.
    if (LoadJobForm(job, *document, static_cast<int>(forms.size()), name, false, usable) != 0) {
        ReportMissingJobForm(name);
        return false;
    }
    // The run's own copy: never the same document as the form a window has open.
    document->DocumentFlags |= kDocOutputCopy;
    // Every form reads the job's data, as the run's document does, unless
    // the job leaves each form its own.
    composed.ownData = FormKeepsItsOwnData(job, document->DataSettings.dataFileName,
                                           runRecord.DataSettings.dataFileName);
    // Must follow the ownData test, which needs the form's own data file name; after this
    // assignment both names would be equal and no form would keep its data.
    if (!composed.ownData)
        document->DataSettings = runRecord.DataSettings;
    composed.path = document->DocumentPath;
    // The raw pointer is taken before the document is moved from. It stays valid when the vector
    // grows or is copied, because the shared_ptr keeps the object itself in place.
    composed.record = document.get();
    composed.document = std::move(document);
    forms.push_back(std::move(composed));
    return true;
}

bool FormKeepsItsOwnData(const CVplJob& job, const CString& formDataFileName, const CString& jobDataFileName)
{
    // Image data or a data file named by the job overrules whatever the form's design names.
    if (job.imageData || !job.dataFileName.empty())
        return false;
    return !formDataFileName.empty() && !platform::StartsWithNoCase(formDataFileName, u"NO DATA:") &&
           !platform::EqualsNoCase(formDataFileName, jobDataFileName);
}

int FindComposedJobForm(const std::vector<ComposedJobForm>& forms, std::u16string_view name)
{
    // Returns the first match, and blank pages take part too, since they are stored under their
    // names.
    for (size_t i = 0; i < forms.size(); ++i)
        if (platform::EqualsNoCase(FileNamePart(forms[i].name), FileNamePart(name)))
            return static_cast<int>(i);
    return -1;
}

void JobFormRunTotals::TakeForm(int32_t formRecordCount, bool formWithoutData)
{
    // Called form by form: counts of 40 and then 25 leave 40, and once a form without data was
    // seen the switch stays on.
    recordCount = std::max(recordCount, formRecordCount);
    noDataRun = noDataRun || formWithoutData;
}

int32_t DataRepeatTimes(const JobDataRepeat& repeat, int32_t factorApplied, bool formAddedByRun)
{
    // A stack setting of 0 or more blocks the record-by-record repeat but not the whole-list one.
    if (repeat.noDataSetting || (repeat.stackSetting >= 0 && !repeat.wholeList))
        return 0;
    // A count of 3 on a form the run added gives 0 while the applied factor is 1; once that factor
    // is 2 the repeat is in force for added forms as well.
    const bool inForce = factorApplied > 1 || (repeat.count >= 2 && !formAddedByRun);
    if (!inForce)
        return 0;
    // For a whole list, a count of 2 with a factor of 3 gives 3. Otherwise the form's count stands
    // alone, and a count of 1 leaves the order unchanged.
    return repeat.wholeList ? std::max(repeat.count, factorApplied) : repeat.count;
}

void ApplyDataRepeat(DataFileState& data, int32_t times, bool wholeList, JobFormRunTotals& totals)
{
    // Compared before the starts are repeated, while both lengths still describe the old order.
    // Flags that don't match record for record are left as they are.
    if (data.recordFlags.size() == data.recordStarts.size())
        data.recordFlags = RepeatedRecordOrder(data.recordFlags, times, wholeList);
    data.recordStarts = RepeatedRecordOrder(data.recordStarts, times, wholeList);
    data.recordCount = static_cast<int32_t>(data.recordStarts.size());
    // Replaces the maximum gathered by TakeForm instead of being compared with it: 5 starts
    // repeated 2 times set the run's count to 10.
    totals.recordCount = data.recordCount;
    totals.repeatApplied = true;
    if (wholeList)
        totals.repeatFactor = std::max(totals.repeatFactor, times);
}

bool InsertEntireRecordField(DataFieldTable& fields, int32_t columnOffset, int32_t recordLength,
                             int32_t linesPerRecord)
{
    // Looks at the first row only, which makes a second call on the same fields harmless; a row of
    // that name further down does not prevent the insertion.
    if (fields.Count() > 0 && RowName(fields.rows[0]) == "EntireRecord")
        return false;
    dataTable row;
    SetRowName(row, "EntireRecord");
    row.isDataField = 1;
    // With offset 0 and record length 80, start becomes 1 and increment 80, so increment holds the
    // last column here rather than a step.
    row.start = columnOffset + 1;
    row.width = 1;
    row.increment = columnOffset + recordLength;
    row.current = linesPerRecord;
    fields.rows.InsertAt(0, row);
    return true;
}

FormSetRecordChoice ChooseFormSetRecords(const IsolatedFormElements& sets)
{
    FormSetRecordChoice choice;
    choice.staticRecord = sets.sets[IsolatedFormElements::Static].GetSize() > 0;
    choice.backgroundRecord = sets.sets[IsolatedFormElements::BackgroundImages].GetSize() > 0;
    choice.tintedRecord = sets.sets[IsolatedFormElements::Tinted].GetSize() > 0;
    const bool anyOther = choice.staticRecord || choice.backgroundRecord || choice.tintedRecord;
    // A form with no objects at all still gets the variable record, so every form ends up with at
    // least one; a form with static objects only gets just the static one.
    choice.variableRecord = sets.sets[IsolatedFormElements::Variable].GetSize() > 0 || !anyOther;
    return choice;
}
