#include "job/NewProjectForms.h"

#include <algorithm>

#include "core/FileNames.h"
#include "job/CVplJob.h"
#include "job/ParseJobConditionText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"

namespace {

constexpr size_t kNewProjectShortNameBytes = 24;

}  // namespace

NewProjectName MakeNewProjectName(std::u16string_view projectName, std::u16string_view defaultName, bool formOnly,
                                  uint16_t& counter)
{
    CString trimmed = platform::Trim(projectName);
    if (trimmed.empty())
        trimmed = CString(defaultName);
    NewProjectName result;
    result.name = SplitFileExtension(trimmed).name;
    if (result.name.empty()) {
        const auto number = static_cast<unsigned>(counter++);
        result.name = formOnly ? platform::Format(u"Form_%05u", number) : platform::Format(u"Job_%05u", number);
    }
    result.title = result.name + (formOnly ? u".DTD" : u".hvj");
    return result;
}

CString NewProjectFormName(std::u16string_view projectName, bool backPass)
{
    return CString(projectName) + (backPass ? u"_back" : u"");
}

std::string NewProjectShortName(std::u16string_view formName)
{
    CString name(formName);
    std::erase_if(name, [](char16_t c) { return c == u',' || c == u'\t'; });
    std::string bytes = platform::Utf16ToAnsi(name);
    if (bytes.size() > kNewProjectShortNameBytes)
        bytes.resize(kNewProjectShortNameBytes);
    return bytes;
}

bool ShareBackSideInJob(CVplJob& job, std::u16string_view backPath)
{
    _form_record* first = job.LookupFormRecord(0, 0);
    if (!first || job.dataFileName.empty())
        return false;
    first->kind = -1;
    AddBackSideCondition(*first, backPath, 0);
    job.duplex = kJobDuplex;
    job.multiUp = true;
    JobMultiUpSettings& m = job.sheet.multiUp;
    m.rows = m.columns = 1;
    std::fill(std::begin(m.measures), std::end(m.measures), 0);
    m.options[1] = false;
    m.names[0].clear();
    m.names[1].clear();
    m.texts[0].clear();
    m.numberUp = 1;
    // The back shares the front's record: one record a sheet, back side on.
    m.last = 1;
    m.gang = 0;
    job.rows = job.columns = 1;
    job.oneRecordPerSheet = false;
    return true;
}
