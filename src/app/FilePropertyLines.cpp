/*
 * Finds the files named in a properties list and makes the display text for each. The path found
 * by FindListedFile, or nothing, is what FilePropertyLine takes to choose between a time and a
 * "?".
 */
#include "app/FilePropertyLines.h"

#include <array>
#include <ctime>

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kFilePropertyLineLimit = 68;
constexpr size_t kFilePropertyKeep = 36;

CString FilePropertyTime(const CString& path)
{
    // The tab is part of the time text, so a file whose time can't be read gets neither.
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(path);
    const std::optional<std::tm> local = times ? platform::ToLocalTime(times->modified) : std::nullopt;
    if (!local)
        return {};
    char text[64] = {};
    std::strftime(text, sizeof text, "\t%c", &*local);
    return platform::Utf8ToUtf16(text);
}

}  // namespace

CString FilePropertyLine(std::u16string_view name, const std::optional<CString>& path)
{
    CString line = platform::PathIsAbsolute(name) ? platform::PathFileName(name) : CString(name);
    if (!path)
        line += u"?";
    // The "?" is already appended here and so survives in the kept tail. A name of 100 characters
    // gives 36 + 5 + 36 = 77. The limit must not drop below kFilePropertyKeep, or the tail's start
    // would wrap around.
    if (line.size() >= kFilePropertyLineLimit)
        return line.substr(0, kFilePropertyKeep) + u" ... " + line.substr(line.size() - kFilePropertyKeep);
    return path ? line + FilePropertyTime(*path) : line;
}

std::optional<CString> FindListedFile(std::u16string_view name, std::u16string_view folder,
                                      std::u16string_view second)
{
    if (platform::PathIsAbsolute(name)) {
        if (platform::IsExistingFile(name))
            return CString(name);
        const CString inFolder = platform::JoinPath(folder, platform::PathFileName(name));
        return platform::IsExistingFile(inFolder) ? std::optional<CString>(inFolder) : std::nullopt;
    }
    // `folder` wins when both places hold the file; `second` is not tried for rooted names.
    for (const std::u16string_view place : {folder, second}) {
        if (place.empty())
            continue;
        const CString path = platform::JoinPath(place, name);
        if (platform::IsExistingFile(path))
            return path;
    }
    return std::nullopt;
}

CString DataFileTypeText(int32_t dataType, bool pagesAsRecords)
{
    static constexpr std::array<const char16_t*, 5> kDataTypeTexts{
        u",  Type: Delimited", u",  Type: Line-mode", u",  Type: XML", u",  Type: No_data", u",  Type: Unknown"};
    if (pagesAsRecords)
        return u",  Type: PDF as data";
    // Negative codes and codes from 4 up share the last slot, so no code indexes outside the
    // array.
    return kDataTypeTexts[dataType >= 0 && dataType < 4 ? static_cast<size_t>(dataType) : 4];
}
