/*
 * Builds and tests file names by plain text rules. Only the search for a free copy name and the
 * backup lookup ask the file system anything, and nothing here creates or changes a file.
 */
#include "app/DesignFileListNames.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kDesignListPathLimit = 256;

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end)
{
    return text.size() >= end.size() && platform::EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

CString CopyPathWithNumber(std::u16string_view folder, std::u16string_view fileName, unsigned number)
{
    if (number == 0)
        return platform::JoinPath(folder, u"Copy " + CString(fileName));
    return platform::JoinPath(folder, platform::Format(u"Copy %u %s", number, CString(fileName)));
}

std::optional<CString> NextCopyPath(std::u16string_view folder, std::u16string_view fileName, unsigned& counter)
{
    CString path = CopyPathWithNumber(folder, fileName, 0);
    while (platform::PathExists(path)) {
        // If "Copy A.dtd" is taken and the counter is 0, "Copy 1 A.dtd" is tried and the counter
        // is left at 2. A free plain name leaves the counter untouched.
        if (counter == 0)
            counter = 1;
        path = CopyPathWithNumber(folder, fileName, counter++);
    }
    if (path.size() >= kDesignListPathLimit)
        return std::nullopt;
    return path;
}

CString BackFileName(std::u16string_view jobName, std::u16string_view value)
{
    // Tries the whole job name, then ever shorter starts down to one character: for job "Card",
    // "Cover.dtd" matches on "C" and is returned unchanged.
    for (size_t length = jobName.size(); length > 0; --length)
        if (value.size() >= length && platform::EqualsNoCase(value.substr(0, length), jobName.substr(0, length)))
            return CString(value);
    const CString name = platform::PathWithoutExtension(platform::PathFileName(value));
    // The minimum of 9 keeps the bare, 8-character "BACK.DTD" out of the back-side case.
    return name + (value.size() >= 9 && EndsWithNoCase(value, u"BACK.DTD") ? u"_Back.dtd" : u".dtd");
}

bool IsFlexModeNumber(unsigned number)
{
    return (number >= 151 && number <= 299) || (number >= 500 && number <= 552);
}

bool PageFollowsJobName(std::u16string_view jobName, std::u16string_view pageName)
{
    const CString job(jobName);
    // Exact names come first because the stripping below would spoil a job name ending in a digit:
    // "Card7.dtd" would be cut to "Card" and miss job "Card7".
    if (platform::EqualsNoCase(pageName, job + u".dtd") || platform::EqualsNoCase(pageName, job + u"_back.dtd"))
        return true;
    CString base = platform::PathWithoutExtension(pageName);
    while (!base.empty() && base.back() >= u'0' && base.back() <= u'9')
        base.pop_back();
    if (!base.empty() && base.back() == u'_')
        base.pop_back();
    return platform::EqualsNoCase(base, jobName);
}

std::optional<CString> ExistingBackupOf(std::u16string_view path)
{
    const CString backup = platform::PathWithoutExtension(path) + u".BAK";
    if (platform::IsExistingFile(backup))
        return backup;
    return std::nullopt;
}
