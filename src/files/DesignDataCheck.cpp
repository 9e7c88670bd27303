#include "files/DesignDataCheck.h"

#include "workspace/Workspace.h"
#include "core/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr int kMsgFileNotFound = 61199;

bool IsNoDataFileName(const CString& name)
{
    return name.size() >= 8 && platform::EqualsNoCase(name.substr(0, 8), u"NO DATA:");
}

}  // namespace

void CheckDesignDataFile(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    const CString name = doc.DataState.dataFileName;
    // TODO(app): skipped during a batch run and for a data-less layout.
    if (!frame || !doc.GetFirstView() || doc.DataState.dataMissingAtLoad || doc.DataState.dataFile != nullptr
        || name.empty() || IsNoDataFileName(name))
        return;
    const OpenDataFileResult opened = doc.OpenDataFile(false, false);
    if (opened.missing) {
        // TODO(job): a replacement data file the frame knows for the job is
        // tried once first.
        ReportError(doc, kMsgFileNotFound, name);
        doc.RemoveDataFile();
        return;
    }
    // TODO(data): numeric field names, read errors and bad field-name
    // characters are reported once the engine tells them apart.
    if (opened.result == 1 && !frame->JobOpen)
        doc.LoadCurrentDataRecord(false, false);
}
