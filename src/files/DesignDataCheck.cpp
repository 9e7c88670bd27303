#include "files/DesignDataCheck.h"

#include "workspace/Workspace.h"
#include "model/NumberedMessages.h"
#include "model/DataFileState.h"
#include "data/DataImport.h"
#include "model/DesignHeaderItems.h"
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
    const bool dataLess = (doc.DesignItems.dataLayout & kLayoutNoDataFile) != 0;
    if (!frame || frame->BatchCreation || dataLess || !doc.GetFirstView() || doc.DataState.dataMissingAtLoad
        || doc.DataState.dataFile != nullptr || name.empty() || IsNoDataFileName(name))
        return;
    OpenDataFileResult opened = doc.OpenDataFile(false, false);
    // The data file chosen for the job's missing one is tried once.
    const CString& replacement = frame->m_DataState.missingDataFileReplacement;
    if (opened.missing && frame->JobOpen && !replacement.empty() && !platform::EqualsNoCase(replacement, name)) {
        doc.DataState.dataFileName = replacement;
        opened = doc.OpenDataFile(false, false);
    }
    if (opened.missing) {
        ReportError(doc, kMsgFileNotFound, doc.DataState.dataFileName);
        doc.RemoveDataFile();
        return;
    }
    if (opened.result != 1) {
        // Numeric field names, a read error or an empty file; a refused
        // character in a field name the reader reported itself.
        ReportDataOpenFailure(*frame, doc.DataState, opened, doc.DataState.dataFileName);
        doc.RemoveDataFile();
        return;
    }
    if (!frame->JobOpen)
        doc.LoadCurrentDataRecord(false, false);
}
