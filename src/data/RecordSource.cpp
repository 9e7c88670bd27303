#include "data/RecordSource.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Filled during static initialisation, so the table is made on first use
// whatever order the registering files run in.
std::vector<std::pair<DataFileFormat, const RecordSource*>>& Registry()
{
    static std::vector<std::pair<DataFileFormat, const RecordSource*>> registry;
    return registry;
}

}  // namespace

RecordSourceRegistration::RecordSourceRegistration(DataFileFormat format, const RecordSource& source)
{
    Registry().emplace_back(format, &source);
}

const RecordSource* RegisteredRecordSource(DataFileFormat format)
{
    for (const auto& [registered, source] : Registry()) {
        if (registered == format)
            return source;
    }
    return nullptr;
}

const RecordSource& RecordSourceOf(const DataFileState& doc)
{
    if (const RecordSource* source = RegisteredRecordSource(DataFileFormatOf(doc)))
        return *source;
    throw std::logic_error("no record source registered for the data file's format");
}
