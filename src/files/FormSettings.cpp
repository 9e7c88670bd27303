#include "files/FormSettings.h"

#include <memory>

#include "model/OrvexDoc_struct.h"

void CopyFormSettings(OrvexDoc_struct& doc, DataDefinition& record, bool intoDocument)
{
    DataDefinition& own = doc.DataSettings.definition;
    DataDefinition& target = intoDocument ? own : record;
    const DataDefinition& source = intoDocument ? record : own;
    if (&target == &source)
        return;
    // The open file and the reader's position belong to the side that reads.
    void* const openFile = target.openFile;
    const auto buffer = std::make_unique<DataReadBuffer>(target.readBuffer);
    target = source;
    target.openFile = openFile;
    target.readBuffer = *buffer;
}
