/*
 * Both lookups here scan a collection and give back a borrowed pointer or an index. They change
 * neither the frame nor the window.
 */
#include "job/JobWindowSearches.h"

#include "core/FileNames.h"
#include "data/JobWindowState.h"
#include "model/CFormImage.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

// Stored and wanted names both go through this reduction, so folder and extension don't count in
// the comparison.
CString JobWindowSearchName(std::u16string_view name)
{
    return SplitFileExtension(FileNamePart(name)).name;
}

}  // namespace

OrvexDoc_struct* FindFirstRecordWithData(const Workspace& frame)
{
    for (const OrvexDocument& entry : frame.OpenRecords()) {
        OrvexDoc_struct* record = entry.record;
        if (record
            && (!record->DataSettings.dataFileName.empty() || TakesPdfPagesAsRecords(record->DataSettings.definition)))
            return record;
    }
    return nullptr;
}

int FindFormImageByFileName(const JobWindowState& window, std::u16string_view name)
{
    const CString wanted = JobWindowSearchName(name);
    // Walking down from the end makes the last of several equal names win. The index is signed so
    // that the loop can end at -1, and an empty list skips it.
    for (int i = static_cast<int>(window.formImages.size()) - 1; i >= 0; --i) {
        const auto& image = window.formImages[static_cast<size_t>(i)];
        if (image && platform::EqualsNoCase(JobWindowSearchName(image->fileName), wanted))
            return i;
    }
    return -2;
}
