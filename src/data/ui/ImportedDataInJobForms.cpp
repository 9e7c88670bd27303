/*
 * Copies the data file, its encoding and its definition from one form to the other open forms that
 * share its job, and reopens the data in each.
 */
#include "data/ui/ImportedDataInJobForms.h"

#include "model/CDravikDoc.h"
#include "model/DocumentDataSettings.h"
#include "workspace/Workspace.h"

int TakeImportedDataIntoOpenJobForms(Workspace& frame, CDravikDoc& from)
{
    if (!from.Job)
        return 0;
    const DocumentDataSettings& source = from.DataSettings;
    int changed = 0;
    int position = 0;
    while (CDravikDoc* doc = frame.NextOpenDocument(position)) {
        // Skips the source itself, forms of other jobs and output copies.
        if (doc == &from || doc->Job != from.Job || (doc->DocumentFlags & kDocOutputCopy))
            continue;
        DataDefinition shared = source.definition;
        DocumentDataSettings& data = doc->DataSettings;
        // The old file is closed before the names change, and the new one opened only once the
        // definition is applied.
        doc->CloseDataFile();
        data.dataFileName = source.dataFileName;
        data.pdfSourceName = source.pdfSourceName;
        data.isUtf16 = source.isUtf16;
        data.bigEndian = source.bigEndian;
        data.ApplyDataDefinition(shared, true, false);
        doc->OpenDataFile(false, false);
        doc->SetModifiedFlag(true);
        doc->JobChanged = 1;
        ++changed;
    }
    return changed;
}
