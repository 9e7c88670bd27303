/*
 * Carries a job's data settings and a sheet size into form records and open documents.
 * ApplyJobDataSettingsToAllForms walks the job's forms, then its additional pages, and passes each
 * name on once. ApplyJobDataSettingsToForm loads a form that is not open, finds its open record
 * through MarkJobFormVisited and updates both. The document's own data state is set last. The
 * visited keys live in the workspace's data state and so outlast a single call.
 */
#include "job/JobDataSettings.h"

#include <algorithm>

#include "core/FileNames.h"
#include "model/DataFileState.h"
#include "model/dataTable.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "platform/text/StringCompare.h"
#include "workspace/OrvexDocument.h"
#include "workspace/Workspace.h"
#include "core/MilliDotsToDots.h"
#include "model/MultiUpSettings_record.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"

namespace {

// The cleared bits are 12 to 15, 21 and 25, exactly those SetSheetSize fills from the paper code.
constexpr uint32_t kSheetFlagsKept = 0xfddf0fff;
constexpr uint32_t kVirtualPageFlags = 0x1000010;
constexpr int kCustomPaperCode = 16;

}  // namespace

uint32_t ParseEscapedCharCode(std::u16string_view text)
{
    if (text.empty())
        return 0;
    // Without a backslash the first character alone counts: ",;" gives the comma.
    if (text[0] != u'\\')
        return text[0];
    // A backslash before a character from 0x80 to 0xff makes a two-byte code: with 0x81 the result
    // is 0x5c81.
    if (text.size() > 1 && text[1] >= 0x80 && text[1] < 0x100)
        return (uint32_t{'\\'} << 8) | text[1];
    // Three digits, so that "\124" is '|' and not a form feed.
    uint32_t code = 0;
    for (size_t i = 1; i < text.size() && i <= 3 && text[i] >= u'0' && text[i] <= u'9'; ++i)
        code = code * 10 + static_cast<uint32_t>(text[i] - u'0');
    // A lone backslash, or one before a plain letter, ends here with 0, the same as an empty text.
    return code;
}

void SetAllVariableCounters(CDravikDoc& doc, int32_t value)
{
    for (dataTable& row : doc.DataState.fields.rows) {
        if (row.isSearchArea)
            row.current = value;
    }
}

void SetSheetSize(MultiUpSettings_record& setup, int code, bool swap, int32_t first, int32_t second)
{
    const auto c = static_cast<uint32_t>(code);
    // The low four bits of the code go to bits 12 to 15 and the fifth to bit 21. Code 9 gives
    // 0x9000, and the custom code 16 gives 0x2200000 with its extra bit 25.
    const uint32_t paperBits = ((c & 15) << 12) | (((c >> 4) & 1) << 21) | (code == kCustomPaperCode ? 1u << 25 : 0);
    setup.flags = (setup.flags & kSheetFlagsKept) | paperBits | kVirtualPageFlags;
    // Without the swap the second value is the width and the first the height.
    const int32_t width = swap ? first : second;
    const int32_t height = swap ? second : first;
    // Each side keeps the unit it had, and only the size changes.
    setup.pageWidth = value_unit::Resolved(width, setup.pageWidth.Unit());
    setup.pageHeight = value_unit::Resolved(height, setup.pageHeight.Unit());
    // The dot fields hold whole dots in 16 bits: 2550000 becomes 2550.
    setup.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(width));
    setup.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(height));
}

void MarkEntireRecordUsers(CDravikDoc& doc)
{
    for (dataTable& row : doc.DataState.fields.rows) {
        // Rows marked by an earlier call are data fields by now, so calling again does not reset
        // their current value.
        if (row.isDataField || RowName(row) == "EntireRecord")
            continue;
        row.isDataField = 1;
        row.current = row.width;
    }
}

void SetSheetSizeInAllForms(Workspace& frame, CDravikDoc* doc, int code, bool swap, int32_t first, int32_t second)
{
    for (const OrvexDocument& entry : frame.OpenRecords()) {
        if (entry.record)
            SetSheetSize(entry.record->PageSetup, code, swap, first, second);
    }
    // The document has a page setup of its own beside the open records. It may be null, and then
    // just the records are set.
    if (doc)
        SetSheetSize(doc->PageSetup, code, swap, first, second);
}

OrvexDoc_struct* MarkJobFormVisited(Workspace& frame, const _form_record& form)
{
    std::vector<int32_t>& visited = frame.m_DataState.visitedJobFormKeys;
    for (const OrvexDocument& entry : frame.OpenRecords()) {
        // Folder and case do not matter: the form's file name is compared with the entry's name.
        if (!entry.record || !platform::EqualsNoCase(std::u16string_view(entry.name), FileNamePart(form.name)))
            continue;
        // Entries handed out before are passed over, so two open records with the same name are
        // returned one per call. Null means that none is open or that all have been visited.
        if (std::find(visited.begin(), visited.end(), entry.key) != visited.end())
            continue;
        visited.push_back(entry.key);
        return entry.record;
    }
    return nullptr;
}

namespace {

bool JobDataSettingsFormMatches(const _form_record& form, const CVplJob& job)
{
    const FormRecordDataSettings& d = form.data;
    const DataDefinition& j = job.dataDefinition;
    return platform::EqualsNoCase(d.dataFileName, job.dataFileName) && d.delimiter == j.delimiter &&
           d.recordLength == static_cast<int16_t>(j.lineLength) && d.textQualifier == j.textQualifier &&
           d.stripSpaces == j.stripSpaces && d.recordsPerGroup == j.recordsPerGroup;
}

void JobDataSettingsTake(DocumentDataSettings& settings, const CVplJob& job)
{
    const DataDefinition& j = job.dataDefinition;
    settings.dataFileName = job.dataFileName;
    settings.definition.delimiter = j.delimiter;
    settings.definition.lineLength = j.lineLength;
    settings.definition.textQualifier = j.textQualifier;
    settings.definition.stripSpaces = j.stripSpaces;
    settings.definition.recordsPerGroup = j.recordsPerGroup;
}

}  // namespace

void ApplyJobDataSettingsToForm(Workspace& frame, CDravikDoc& doc, _form_record& form, const CVplJob& job,
                                int loadMode)
{
    // A form that already agrees with the job is neither loaded nor marked as visited.
    if (JobDataSettingsFormMatches(form, job))
        return;
    // Loading has to come before MarkJobFormVisited, which searches the open records. The job
    // window's document receives the form if there is one, else the document passed in.
    if (!frame.FindOpenRecordByPath(FileNamePart(form.name), nullptr)) {
        JobWindowState& window = frame.m_JobWindow;
        CDravikDoc* slot = window.document ? window.document : &doc;
        if (loadMode == 0)
            window.LoadFormRecordIntoDocument(slot, &form);
        else
            window.LoadJobFormIntoDocument(slot, nullptr, &form, nullptr, nullptr, false);
    }
    OrvexDoc_struct* record = MarkJobFormVisited(frame, form);
    const DataDefinition& j = job.dataDefinition;
    form.data.dataFileName = job.dataFileName;
    form.data.delimiter = j.delimiter;
    form.data.recordLength = static_cast<int16_t>(j.lineLength);
    form.data.textQualifier = j.textQualifier;
    form.data.stripSpaces = j.stripSpaces;
    form.data.recordsPerGroup = j.recordsPerGroup;
    // Without an open record still to be visited, the settings go into the job's form record
    // alone.
    if (record)
        JobDataSettingsTake(record->DataSettings, job);
}

void ApplyJobDataSettingsToAllForms(Workspace& frame, CVplJob& job, CDravikDoc& doc)
{
    CStringArray met;
    // Records a name and tells whether it is new, so a form used several times in the job is
    // handled once.
    const auto firstTime = [&met](const CString& name) {
        for (const CString& seen : met)
            if (platform::EqualsNoCase(seen, name))
                return false;
        met.push_back(name);
        return true;
    };
    for (_form_record* form : JobFormList(job)) {
        // The data file is tested before the name is recorded. A form without one therefore does
        // not keep a later form of the same name from being handled.
        if (form && !form->data.dataFileName.empty() && firstTime(form->name))
            ApplyJobDataSettingsToForm(frame, doc, *form, job, 0);
    }
    // The additional pages are taken from last to first and share the list of names, so a page
    // already met among the forms is skipped. Mode 1 selects the other way of loading.
    for (auto it = job.additionalPages.rbegin(); it != job.additionalPages.rend(); ++it) {
        if (!it->data.dataFileName.empty() && firstTime(it->name))
            ApplyJobDataSettingsToForm(frame, doc, *it, job, 1);
    }
    DataFileState& data = doc.DataState;
    SetPdfAsData(data, job.imageData ? 1 : 0);
    // A PDF job fills the source name and leaves the data file name as it was, and the other way
    // round.
    if (job.imageData)
        data.pdfSourceName = job.imageSourceName;
    else
        data.dataFileName = job.dataFileName;
    const DataDefinition& j = job.dataDefinition;
    data.fieldDelimiter = j.delimiter;
    data.recordLength = j.lineLength;
    data.textQualifier = j.textQualifier;
    data.trimFields = j.stripSpaces;
    data.recordsPerGroup = j.recordsPerGroup;
}
