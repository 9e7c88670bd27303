/*
 * Moves a data definition between a document's settings and a caller's record, with field rows
 * handled apart from the other fields, and resets both stored definitions to the same defaults.
 */
#include "model/DocumentDataSettings.h"

#include <cstring>
#include <utility>
#include "model/DataFileFormat.h"

void DocumentDataSettings::Reset()
{
    definition.Reset();
    dataFileName.clear();
    pdfSourceName.clear();
    embedded = definition;
}

void DocumentDataSettings::ApplyDataDefinition(DataDefinition& record, bool intoDocument, bool merge)
{
    if (!intoDocument) {
        record = definition;
        return;
    }
    // Taken out before the assignment below overwrites them; without merge they are dropped and
    // the record's rows stay.
    OCArray<dataTable> fields = std::move(definition.fields);
    definition = record;
    if (merge && !PlacesFieldsByColumn(definition)) {
        MergeFieldsByName(fields, record.fields);
        definition.fields = std::move(fields);
    } else if (merge) {
        definition.fields = std::move(fields);  // line data keeps its own rows
    }
}

void MergeFieldsByName(OCArray<dataTable>& into, const OCArray<dataTable>& from)
{
    for (const dataTable& row : from) {
        bool replaced = false;
        for (dataTable& existing : into) {
            // Bounded by the field's size, so a name filling it needs no terminator.
            if (std::strncmp(existing.name, row.name, sizeof row.name) == 0) {
                existing = row;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            into.Add(row);
    }
}
