/*
 * Looks up and adds page definitions in the document's list. Adding searches first, so names that
 * differ only in case cannot both enter through it.
 */
#include "model/PdeRecords.h"

#include <memory>
#include <new>

#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/PDE_record.h"

namespace {

constexpr uint32_t kDuplicatePdeMessage = 5055;

}  // namespace

const PDE_record* FindPdeRecord(const OrvexDoc_struct& doc, std::string_view name)
{
    const CString wanted = platform::Utf8ToUtf16(name);
    // Each record is its own shared object, so the returned pointer does not depend on where the
    // list keeps its elements.
    for (const auto& record : doc.PdeRecords)
        if (platform::EqualsNoCase(platform::Utf8ToUtf16(record->name), wanted))
            return record.get();
    return nullptr;
}

bool AddPdeRecord(OrvexDoc_struct& doc, const PDE_record& record)
{
    if (FindPdeRecord(doc, record.name) != nullptr) {
        ReportError(doc, kDuplicatePdeMessage, platform::Utf8ToUtf16(record.name));
        return false;
    }
    // Running out of memory returns false without a message, unlike a duplicate name.
    try {
        doc.PdeRecords.push_back(std::make_shared<const PDE_record>(record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
