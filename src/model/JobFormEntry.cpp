/*
 * Scans the frame's open records in order and returns the first one whose key equals the
 * document's form key.
 */
#include "model/JobFormEntry.h"

#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

JobFormEntryFound FindJobFormEntry(const CDravikDoc& doc, const Workspace& frame)
{
    const OCArray<OrvexDocument>& table = frame.OpenRecords();
    for (int i = 0; i < table.GetSize(); ++i) {
        if (table[i].key == doc.FormKey)
            return {i, table[i].record};
    }
    return {table.GetSize(), nullptr};
}
