/*
 * Lets the user edit the data definition of a form and carries the result through to the open
 * data, the saved files and the record on display. EditDataDefinition picks one of four ways by
 * the kind of data, and the helper for that way fills a dialog, stores it and reports whether
 * anything changed. Line and delimited data measure this with two EditDefinitionState snapshots,
 * one before and one after the store. After a change the file is reopened first, then the
 * definition is saved, and only then are the records rewound.
 */
#include "data/ui/EditDataDefinition.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/RecordWalk.h"
#include "data/DataImport.h"
#include "data/DataMessages.h"
#include "job/JobDataSettings.h"
#include "dataui/CDataEditDelim.h"
#include "dataui/CDataEditNoData.h"
#include "dataui/CDataEditPropSheet.h"
#include "files/JobOpening.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "files/JobWindowCommands.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

// The settings a change is measured by.
struct EditDefinitionState {
    // A setting added here must also be copied in the constructor and compared in operator==, or a
    // change to it goes unnoticed and the data is not reopened.
    CString name;
    int32_t lineLength, linesPerPage, breakMode, fixedRecordLength, prefixOn, prefixStart, prefixLength, overprint,
        breakCode, codePage, convertText, stripSpaces;
    uint8_t breakChar, delimiter;
    int16_t textQualifier, recordsPerGroup;
    CString breakText, breakValue;
    // Only the number of VFU rows is kept, not their content.
    int vfuRows;

    // Copies the values, so the snapshot stays as it was while the dialog's settings are stored
    // into the same data.
    explicit EditDefinitionState(const DataFileState& data)
    {
        const DataDefinition& d = data.settings.definition;
        name = data.dataFileName;
        lineLength = d.lineLength;
        linesPerPage = d.linesPerPage;
        breakMode = d.breakMode;
        fixedRecordLength = d.fixedRecordLength;
        prefixOn = d.prefixOn;
        prefixStart = d.prefixStart;
        prefixLength = d.prefixLength;
        overprint = d.overprint;
        breakCode = d.breakCode;
        codePage = d.codePage;
        convertText = d.convertText;
        stripSpaces = d.stripSpaces;
        breakChar = d.breakChar;
        delimiter = d.delimiter;
        textQualifier = d.textQualifier;
        recordsPerGroup = d.recordsPerGroup;
        breakText = d.breakText;
        breakValue = d.breakValue;
        vfuRows = d.vfuTable.GetSize();
    }

    bool operator==(const EditDefinitionState& o) const
    {
        // File names that differ only in case count as the same file.
        return platform::EqualsNoCase(name, o.name) && lineLength == o.lineLength && linesPerPage == o.linesPerPage &&
               breakMode == o.breakMode && fixedRecordLength == o.fixedRecordLength && prefixOn == o.prefixOn &&
               prefixStart == o.prefixStart && prefixLength == o.prefixLength && overprint == o.overprint &&
               breakCode == o.breakCode && codePage == o.codePage && convertText == o.convertText &&
               stripSpaces == o.stripSpaces && breakChar == o.breakChar && delimiter == o.delimiter &&
               textQualifier == o.textQualifier && recordsPerGroup == o.recordsPerGroup && breakText == o.breakText &&
               breakValue == o.breakValue && vfuRows == o.vfuRows;
    }
};

// The data left the form after Yes to 18114 (asked by the dialog's store).
void EditDefinitionDataRemoved(CDravikDoc& doc, CDravikView* view, bool jobMode)
{
    // In job mode the job is marked as changed; otherwise the view, if there is one, has both its
    // data windows marked as not shown.
    if (jobMode) {
        doc.JobChanged = 1;
    } else if (view) {
        view->delimitedDataWindowShown = false;
        view->lineDataWindowShown = false;
    }
    doc.DataState.dataFileName.clear();
    doc.SetModifiedFlag(true);
}

// The job's definition in the delimited dialog in place of the form's.
void PresetDelimitedFromJob(CDataEditDelim& dialog, const CVplJob& job)
{
    // Runs after FillDelimitedSettings and overwrites what that took from the form.
    const DataDefinition& d = job.dataDefinition;
    // A job without a file name leaves the form's file name in the dialog.
    if (!job.dataFileName.empty())
        dialog.m_dataFileName = job.dataFileName;
    dialog.m_codePage = platform::Format(u"%u", static_cast<unsigned>(d.codePage));
    dialog.m_unicode = d.convertText != 0;
    dialog.m_maxRecordLength = d.lineLength;
    // Codes 33 to 126 appear as the character itself, others as a code: a comma stays ",", a tab
    // becomes "\9" and a blank "\32".
    dialog.m_delimiterText = d.delimiter > 32 && d.delimiter < 127
                                 ? CString(1, static_cast<char16_t>(d.delimiter))
                                 : platform::Format(u"\\%u", static_cast<unsigned>(d.delimiter));
    dialog.m_textQualifier = d.textQualifier;
    dialog.m_removeSpaces = d.stripSpaces;
    dialog.m_recordsPerGroup = d.recordsPerGroup;
}

// The code page text is "<number>-<name>"; the number is what is kept.
int32_t EditDefinitionCodePage(const CString& text)
{
    // "1252-Name" gives 1252. Without a dash the whole text is parsed, which covers the bare
    // number that PresetDelimitedFromJob writes; text that is no number gives 0.
    const size_t dash = text.find(u'-');
    return static_cast<int32_t>(platform::ParseInteger(std::u16string_view(text).substr(0, dash)).value_or(0));
}

bool EditLineDefinition(CDravikDoc& doc, CVplJob* job, CDravikView* view, bool skip, bool jobMode, bool& removed)
{
    DataFileState& data = doc.DataState;
    CDataEditPropSheet sheet(view);
    // The definition and the file name are chosen separately: a job without a file name still
    // supplies its definition, with the form's file.
    FillLineModeSettings(sheet, job ? job->dataDefinition : data.settings.definition,
                         job && !job->dataFileName.empty() ? job->dataFileName : data.dataFileName, doc);
    // Skipping counts as OK, so the preset values go through the same store as confirmed ones.
    const int result = skip ? IDOK : static_cast<int>(sheet.DoModal());
    if (result == CDataEditPropSheet::kRemoveDataResult && sheet.m_removeData) {
        // The form loses its data only if the store agrees. The result is false either way, and
        // `removed` tells the caller which case it was.
        if (StoreLineModeSettings(doc, sheet, result)) {
            EditDefinitionDataRemoved(doc, view, jobMode);
            removed = true;
        }
        return false;
    }
    if (result != IDOK)
        return false;
    // Must be taken before StoreLineModeSettings, which writes into the data that is being
    // compared.
    const EditDefinitionState before(data);
    bool changed = false;
    // Tests for a first VFU table while the definition still holds its old one; after the store
    // the two could no longer be told apart.
    if (!sheet.m_linePage.m_vfuTable.IsEmpty() && data.settings.definition.vfuTable.IsEmpty()) {
        MarkEntireRecordUsers(doc);
        changed = true;
    }
    StoreLineModeSettings(doc, sheet, IDOK);
    return changed || !(before == EditDefinitionState(data));
}

bool EditDelimitedDefinition(CDravikDoc& doc, CVplJob* job, CDravikView* view, bool skip, bool jobMode,
                             bool& removed)
{
    DataFileState& data = doc.DataState;
    CDataEditDelim dialog(view);
    // The form's settings go in first because the job replaces only part of them.
    FillDelimitedSettings(dialog, doc);
    if (job)
        PresetDelimitedFromJob(dialog, *job);
    if (skip) {
        // The preset values are taken as they are.
        dialog.m_delimiterCode = dialog.m_delimiterText;
    } else if (dialog.DoModal() != IDOK) {
        return false;
    }
    if (dialog.m_removeData) {
        StoreDelimitedSettings(doc, dialog);
        // An empty file name after the store is the sign that the data was really removed;
        // otherwise the form keeps its data and nothing counts as changed.
        if (data.dataFileName.empty()) {
            EditDefinitionDataRemoved(doc, view, jobMode);
            removed = true;
        }
        return false;
    }
    // Taken after the dialog and before the store, so the comparison at the end covers the store
    // and the code page update below.
    const EditDefinitionState before(data);
    StoreDelimitedSettings(doc, dialog);
    DataDefinition& definition = data.settings.definition;
    const int32_t codePage = EditDefinitionCodePage(dialog.m_codePage);
    // The code page and the Unicode switch are settled here, after the store, and copied to the
    // job as well so that form and job agree on how the bytes are read.
    if (codePage != definition.codePage || (dialog.m_unicode ? 1 : 0) != definition.convertText) {
        definition.codePage = codePage;
        definition.convertText = dialog.m_unicode ? 1 : 0;
        if (job) {
            job->dataDefinition.codePage = codePage;
            job->dataDefinition.convertText = definition.convertText;
        }
    }
    return !(before == EditDefinitionState(data));
}

// Makes both sides treat PDF pages as records. The job's source name wins if it has one; otherwise
// the job takes the form's. The result is always true, so the caller goes on to save and rewind.
bool AgreePdfSourceWithJob(CDravikDoc& doc, CVplJob& job)
{
    DataFileState& data = doc.DataState;
    SetPdfAsData(data, true);
    job.imageData = true;
    if (job.imageSourceName.empty()) {
        job.imageSourceName = data.pdfSourceName;
        doc.JobChanged = 1;
    } else {
        data.pdfSourceName = job.imageSourceName;
    }
    return true;
}

// After a change of line or delimited data: the file opened afresh; false
// (reported, the file detached) when it cannot be.
bool ReopenEditedData(CDravikDoc& doc, Workspace& frame, bool discardDefinitions)
{
    DataFileState& data = doc.DataState;
    const OpenDataFileResult opened = doc.OpenDataFile(discardDefinitions, true);
    if (opened.result == 1)
        return true;
    // The name is copied before RemoveDataFile detaches the file, because the failure message
    // still needs it.
    const CString name(FileNamePart(data.dataFileName));
    doc.RemoveDataFile();
    ReportDataOpenFailure(frame, data, opened, name);
    return false;
}

void RewindEditedData(CDravikDoc& doc, CDravikView* view, Workspace& frame)
{
    if (!view)
        return;
    // Both numbers get values that no record has, so the load at the end starts from a state
    // without a current record.
    frame.m_DataRun.currentRecord = -1;
    frame.m_RecordWalk.lastLoadedRecord = -2;
    const bool wasRewinding = view->dataSettings.rewindingData;
    // The flag is on just for the OnDataRewind call and then gets its former value back, which
    // keeps an outer rewind intact.
    view->dataSettings.rewindingData = true;
    view->recordDisplay.OnDataRewind();
    view->dataSettings.rewindingData = wasRewinding;
    doc.LoadCurrentDataRecord(false, true);
}

// A changed definition is saved: the view saves its form (and a changed
// job with it); an output run without a view saves the changed job and
// writes a design-file form back.
void SaveEditedDefinition(CDravikDoc& doc, CDravikView* view, Workspace& frame, bool jobMode)
{
    if (view) {
        // A form never saved has no file to keep in step.
        if (!doc.DocumentPath.empty())
            SaveForm(doc);
        return;
    }
    // Without a view there is work only during an output run, in job mode, with a changed job.
    if (!frame.OutputRunActive || !jobMode || !doc.JobChanged)
        return;
    PromptSaveChangedJob(frame.m_JobWindow);
    // The job file is written only for a job with a name, since the path is built from it.
    if (doc.Job && !doc.Job->name.empty())
        doc.Job->WriteJobFile(&doc, JobFilePath(doc, doc.Job->name));
    if (HasExtension3(doc.DocumentPath, u"DTD"))
        SaveFormFile(nullptr, doc, nullptr, 7, SplitFileExtension(FileNamePart(doc.DocumentPath)).name, false, 0);
}

}  // namespace

// Returns false when the data was removed or the user cancelled, and true for a change even if the
// file then could not be reopened.
bool EditDataDefinition(CDravikDoc& doc, CVplJob* job, CDravikView* view, Workspace& frame, bool forceDialog)
{
    // Lives until the function returns, so it spans the dialogs as well as the reopening and
    // saving.
    DeferredTimerPause pause(GetMainFrame());
    DataFileState& data = doc.DataState;
    const bool jobMode = frame.m_DataState.jobMode;
    const bool skip = frame.m_JobWindow.dataMismatchAccepted && !forceDialog;
    bool removed = false;
    bool changed = false;
    // Records the way taken: 1 line data, 2 delimited data, 3 PDF agreement with the job, 4 no
    // data. Steps 1 and 2 have a file to reopen after a change.
    int step = 4;
    // Line data is tested first, and either the form or the job can decide it. A file name on
    // either side then means delimited data.
    if (PlacesFieldsByColumn(data) || (job && JobTakesLineData(*job))) {
        step = 1;
        changed = EditLineDefinition(doc, job, view, skip, jobMode, removed);
    } else if (!data.dataFileName.empty() || (job && !job->dataFileName.empty())) {
        step = 2;
        changed = EditDelimitedDefinition(doc, job, view, skip, jobMode, removed);
    } else if (job && TakesPdfPagesAsRecords(data) != job->imageData) {
        // Reached only when neither side names a data file, and taken only if form and job
        // disagree about PDF pages as records.
        step = 3;
        changed = AgreePdfSourceWithJob(doc, *job);
    } else {
        CDataEditNoData dialog(view);
        FillNoDataSettings(dialog, doc);
        if (skip || dialog.DoModal() == IDOK) {
            const NoDataOutcome outcome = StoreNoDataSettings(doc, dialog);
            if (outcome == NoDataOutcome::Removed) {
                EditDefinitionDataRemoved(doc, view, jobMode);
                return false;
            }
            // Only Stored counts as a change; other outcomes fall through to the record check at
            // the end.
            changed = outcome == NoDataOutcome::Stored;
        }
    }
    // EditDefinitionDataRemoved has already set the flags, and there is no file left to reopen or
    // rewind.
    if (removed)
        return false;
    // When reopening fails the file is already detached and reported, so the definition is not
    // saved and no record is loaded.
    if ((step == 1 || step == 2) && changed && !ReopenEditedData(doc, frame, step == 2))
        return changed;
    if (changed) {
        if (step == 2)
            data.endOfDataReached = false;
        doc.SetModifiedFlag(true);
        // Set before SaveEditedDefinition, which without a view does nothing for an unchanged job.
        if (jobMode)
            doc.JobChanged = 1;
        SaveEditedDefinition(doc, view, frame, jobMode);
        // An output run keeps its own place in the records and is not rewound.
        if (!frame.OutputRunActive)
            RewindEditedData(doc, view, frame);
    } else {
        // Even without a change the current record may lie past the end: record 7 of 5 moves to 4,
        // the last one counted from 0. With no records it becomes 0.
        const int count = doc.GetDataRecordCount();
        if (frame.m_DataRun.currentRecord >= count) {
            frame.m_DataRun.currentRecord = std::max(count - 1, 0);
            doc.LoadCurrentDataRecord(false, true);
        }
    }
    return changed;
}
