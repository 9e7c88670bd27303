/*
 * Compares a loaded form's data definition with its job's, lists the settings that differ, and
 * settles a mismatch by reporting it, refusing the form or giving it the job's settings.
 * CheckFormDataAgainstJob hands over to AskedDataCheck, which builds the list through
 * ListFormDataDifferences and, after a yes, can build it again to see whether the change helped.
 * When the document has a record in the table of open documents, the changed settings go into that
 * record and the document is put back from a copy taken earlier.
 */
#include "files/JobDataCheck.h"

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "job/JobSettingsTransfer.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

constexpr size_t kMaxDataDifferenceChars = 4096;
const CString kDataCheckCaption = u"Torvanis";

bool JobHasLineData(const CVplJob& job) { return JobTakesLineData(job) || PlacesFieldsByColumn(job.dataDefinition); }
bool JobHasPdfData(const CVplJob& job) { return job.imageData || TakesPdfPagesAsRecords(job.dataDefinition); }

bool JobUsesData(const CVplJob& job)
{
    return !job.dataFileName.empty() || job.noDataCount > 0 || job.dataDefinition.noDataCount > 0 || JobHasPdfData(job);
}

bool DocumentHasData(const CDravikDoc& doc)
{
    return !doc.DataSettings.dataFileName.empty() || NamesADataFormat(doc.DataSettings.definition);
}

void AppendLineDataDifferences(const DataDefinition& job, const DataDefinition& doc, CString& list)
{
    if (job.fixedRecordLength != doc.fixedRecordLength)
        AppendMessageName(list, 25672);
    // Only a job line shorter than the form's counts: a job of 80 against a form of 132 is listed,
    // a job of 132 against a form of 80 is not.
    if (job.lineLength < doc.lineLength)
        AppendMessageName(list, 18107);
    if (job.linesPerPage != doc.linesPerPage)
        AppendMessageName(list, 18108);
    // Break text and operator matter only in these three modes. In other modes leftover values
    // there are ignored, just as breakChar counts only for kBreakAsciiValue.
    const bool textBreak = job.breakMode == kBreakText || job.breakMode == kBreakChannel1 || job.breakMode == kBreakCondition;
    if (job.breakMode != doc.breakMode || (job.breakMode == kBreakAsciiValue && job.breakChar != doc.breakChar)
        || (textBreak && (job.breakText != doc.breakText || job.breakOperator != doc.breakOperator)))
        AppendMessageName(list, 25677);
    if (job.prefixOn != doc.prefixOn)
        AppendMessageName(list, 25490);
    if (job.prefixOn && (job.prefixStart != doc.prefixStart || job.prefixLength != doc.prefixLength))
        AppendMessageName(list, 25678);
    // XOR leaves the bits that differ and the mask keeps the low five: 0x21 against 0x41 gives
    // 0x60, masked 0, so they agree; 0x21 against 0x22 gives 3 and is listed.
    if ((job.breakMode == kBreakAsciiValue || job.breakMode == kBreakText) && ((job.breakCode ^ doc.breakCode) & 0x1F))
        AppendMessageName(list, 25679);
    if (job.overprint != doc.overprint)
        AppendMessageName(list, 25680);
}

void AppendDelimitedDifferences(const DataDefinition& job, const DataDefinition& doc, CString& list)
{
    if (job.lineLength < doc.lineLength)
        AppendMessageName(list, 25672);
    if (job.textQualifier != doc.textQualifier)
        AppendMessageName(list, 25673);
    if (job.stripSpaces != doc.stripSpaces)
        AppendMessageName(list, 25674);
    if (job.recordsPerGroup != doc.recordsPerGroup)
        AppendMessageName(list, 25675);
    if (job.delimiter != doc.delimiter)
        AppendMessageName(list, 25676);
}

// Form `doc` is read again from its design file, with the job window's job
// as its job while it loads.
void ReloadCheckedForm(JobWindowState& window, CDravikDoc& doc, std::u16string_view formPath)
{
    const CString path(formPath);
    if (!platform::IsExistingFile(path))
        return;
    // The job pointer and the quiet flag are borrowed for the load and put back whatever its
    // result, so a window that was quiet before stays quiet.
    CVplJob* ownJob = doc.Job;
    const bool quiet = window.quiet;
    window.quiet = true;
    if (window.job)
        doc.Job = window.job;
    (void)doc.DetachAllObjects();
    LoadDesignFile(doc, path);
    doc.Job = ownJob;
    window.quiet = quiet;
}

void AskedDataCheck(Workspace* frame, CVplJob& job, CDravikDoc& doc, std::u16string_view formPath, uint8_t& failed,
                    OrvexDoc_struct*& saved)
{
    bool asked = false;
    // At most two passes: the first asks and applies the job's settings, the second compares again
    // and, if differences remain, ends in the stop box because asked is set.
    for (;;) {
        const CString list = ListFormDataDifferences(job, doc);
        if (list.empty() || failed)
            return;
        const CString text = platform::FormatRuntime(platform::LoadString(18090), FileNamePart(formPath), list);
        if (frame && frame->OutputRunActive) {
            frame->ReportRunError(text);
            return;
        }
        if (asked || !frame || !frame->m_JobWindow.windowOpen) {
            ShowOkBox(text, kDataCheckCaption, platform::MessageIcon::Stop);
            failed = 1;
            return;
        }
        JobWindowState& window = frame->m_JobWindow;
        // Read before the question, so ticking the box now affects later forms only: this one
        // still gets its second comparison, whereas a form accepted by an earlier tick returns
        // after one pass.
        const bool remembered = window.dataMismatchAccepted;
        if (!remembered) {
            platform::MessageBoxRequest request;
            request.text = text;
            request.caption = kDataCheckCaption;
            request.icon = platform::MessageIcon::Question;
            request.buttons = platform::ButtonsOfStyle(MB_YESNO);
            request.checkBoxText = CString(u"Don't ask me again");
            const auto answer = ShowProgramMessageBox(request);
            if (!answer || answer->button != IDYES) {
                failed = 1;
                return;
            }
            window.dataMismatchAccepted = answer->checked;
        }
        asked = true;
        const CString display = frame->ResolveFormFileNameForDisplay(doc.DocumentPath);
        OrvexDoc_struct* record = frame->FindOpenRecordByPath(display, nullptr);
        // Must come before the reload and the transfer below, which change the document; otherwise
        // CheckFormDataAgainstJob would put back the changed state.
        if (!saved && record && (saved = frame->AllocateOrvexDoc()) != nullptr) {
            CopyDocumentToRecord(*saved, doc, 0);
            saved->DocumentPath = doc.DocumentPath;
        }
        // A form with a record in the open table is not read again, since the file's content would
        // replace what the document holds.
        if (!frame->FindOpenRecordByPath(frame->ResolveFormFileNameForDisplay(formPath), nullptr))
            ReloadCheckedForm(window, doc, formPath);
        if (!frame->Windows().EditJobFormDataSettings(doc, job))
            TransferJobSettings(doc, job, false);
        if (record) {
            CopyDocumentToRecord(*record, doc, 0);
            record->DocumentPath = doc.DocumentPath;
        }
        if (remembered)
            return;
    }
}

}  // namespace

void AppendMessageName(CString& list, uint32_t id)
{
    CString text = list.empty() ? CString() : CString(u", ");
    text += platform::LoadString(id);
    // A name goes in whole or not at all: at 4090 characters, a separator and a 10-character name
    // make 4102 and are dropped, while a later, shorter name can still fit.
    if (list.size() + text.size() > kMaxDataDifferenceChars)
        return;
    list += text;
}

CString ListFormDataDifferences(const CVplJob& job, const CDravikDoc& doc)
{
    CString list;
    if (!DocumentHasData(doc) || !JobUsesData(job))
        return list;
    const DataDefinition& jobData = job.dataDefinition;
    const DataDefinition& docData = doc.DataSettings.definition;
    int noDataCount = 0;
    // The first matching kind decides, so the order matters: a job with line data is judged as
    // such even if its definition also groups field names. Single settings are compared only for
    // line and delimited data; the other kinds give at most one name.
    if (JobHasLineData(job)) {
        if (PlacesFieldsByColumn(docData))
            AppendLineDataDifferences(jobData, docData, list);
        else
            AppendMessageName(list, 25293);
    } else if (GroupsFieldNames(jobData)) {
        if (!GroupsFieldNames(docData))
            AppendMessageName(list, 25155);
    } else if (JobHasPdfData(job)) {
        if (!TakesPdfPagesAsRecords(docData))
            AppendMessageName(list, 25915);
    } else if (IsNoDataJob(job, noDataCount)) {
        if (!doc.IsNoDataMode())
            AppendMessageName(list, 25318);
    } else if (doc.DataSettings.Kind() == DataSourceKind::Delimited) {
        const Workspace* frame = GetWorkspace();
        // While the job window is open, a form with its own no-data count is accepted without
        // comparing the delimited settings.
        if (!(docData.noDataCount > 0 && frame && frame->m_JobWindow.windowOpen))
            AppendDelimitedDifferences(jobData, docData, list);
    } else {
        AppendMessageName(list, 25083);
    }
    return list;
}

void CheckFormDataAgainstJob(CVplJob& job, CDravikDoc& doc, int, std::u16string_view formPath, uint8_t& failed)
{
    Workspace* frame = GetWorkspace();
    // The document's state before a yes, when its form is in the table of
    // open documents: the table's record takes the job's settings and the
    // document is put back afterwards.
    OrvexDoc_struct* saved = nullptr;
    AskedDataCheck(frame, job, doc, formPath, failed, saved);
    if (!saved)
        return;
    // The job pointer is kept across the copy, so the document leaves with the job it had after
    // the check. The frame is not null here, since saved is only filled through it.
    CVplJob* ownJob = doc.Job;
    doc.CopyFromRecord(*saved, true, 0);
    doc.DocumentPath = saved->DocumentPath;
    doc.Job = ownJob;
    frame->ReleaseOrvexDoc(saved);
}
