#include "job/JobFormNames.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {

constexpr size_t kJobFormShortNameBytes = 24;

CString JobFormNameOfCount(uint16_t counter)
{
    return platform::Format(u"Job%04u.dtd", static_cast<unsigned>(counter));
}

}  // namespace

CString NextUnusedJobFormName(const OrvexDoc_struct* doc, uint16_t& counter)
{
    if (!doc)
        return JobFormNameOfCount(++counter);
    const CString folder = GetFormsFolder(*doc, false);
    // Every value of the counter is tried once at most: a folder that holds
    // all of them still gets a name.
    CString name;
    // Forms are found without regard to case: "JOB0001.dtd" takes "Job0001.dtd" too.
    for (uint32_t tries = 0; tries <= UINT16_MAX; ++tries) {
        name = JobFormNameOfCount(++counter);
        if (!platform::FindExistingPathNoCase(folder + name))
            break;
    }
    return name;
}

std::string NextUnusedJobFormNameNarrow(const OrvexDoc_struct* doc, uint16_t& counter)
{
    std::string bytes = platform::Utf16ToAnsi(SplitFileExtension(NextUnusedJobFormName(doc, counter)).name);
    if (bytes.size() > kJobFormShortNameBytes)
        bytes.resize(kJobFormShortNameBytes);
    return bytes;
}
