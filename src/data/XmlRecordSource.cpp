#include "data/DelimitedRecordSource.h"

namespace {

// XML data: split into records and fields as delimited data is, read as it
// lies (no Unicode working copy) and indexed whole when it is opened.
class XmlRecordSource : public DelimitedRecordSource {
public:
    bool ReadsThroughWorkingCopy() const override { return false; }
    bool IndexedOnDemand() const override { return false; }
};

const XmlRecordSource xmlSource;
const RecordSourceRegistration xmlRegistered{DataFileFormat::Xml, xmlSource};

}  // namespace
