#include "pdf/run/OutputFileNames.h"

#include <system_error>

#include "core/FileNames.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr std::u16string_view kPdfExtension = u".pdf";

// The resolved name without its extension; an undefined name when nothing of
// a file name remains.
CString OutputNameStem(std::u16string_view resolvedName, bool splitPart, uint16_t& undefinedCounter)
{
    CString stem = SplitFileExtension(resolvedName).name;
    if (FileNamePart(stem).empty())
        stem = MakeUndefinedOutputName(stem, splitPart, undefinedCounter);
    return stem;
}

std::filesystem::path OutputFsPath(std::u16string_view name)
{
    return std::filesystem::path(platform::Utf16ToUtf8(name));
}

// A file that exists and was changed after the run began.
bool WrittenThisRun(std::u16string_view name, std::filesystem::file_time_type runStart)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(OutputFsPath(name), error);
    return !error && written > runStart;
}

bool OutputFileExists(std::u16string_view name)
{
    std::error_code error;
    return std::filesystem::exists(OutputFsPath(name), error);
}

}  // namespace

CString MakeUndefinedOutputName(std::u16string_view resolvedPath, bool splitPart, uint16_t& undefinedCounter)
{
    CString folder = SplitPath(resolvedPath).folder;
    EnsureTrailingBackslash(folder);
    const unsigned number = undefinedCounter++;
    CString name = platform::Format(u"%sUndefined_PDF_name%05u%s", folder, number, splitPart ? u"-" : u"");
    if (name.size() > 260)
        name.resize(260);
    return name;
}

CString NextSplitOutputName(std::u16string_view resolvedName, OutputPartNaming& naming, uint16_t& undefinedCounter)
{
    const CString stem = OutputNameStem(resolvedName, true, undefinedCounter);
    ++naming.partCounter;
    return stem + platform::Format(u"%d", naming.partCounter) + CString(kPdfExtension);
}

CString NextDataDrivenOutputName(std::u16string_view resolvedName, OutputPartNaming& naming,
                                 uint16_t& undefinedCounter)
{
    const CString stem = OutputNameStem(resolvedName, false, undefinedCounter);
    const CString bare = stem + CString(kPdfExtension);
    if (naming.partCounter == 0)
        naming.firstPartName = CString(resolvedName);
    ++naming.partCounter;
    if (naming.partCounter == 1 || !OutputFileExists(bare))
        return bare;
    // Numbers are tried until one names no file of this run: an earlier part
    // of the run is never overwritten, however many there are.
    for (unsigned n = WrittenThisRun(bare, naming.runStart) ? 1 : 0;; ++n) {
        CString candidate = stem + platform::Format(u"%u", n) + CString(kPdfExtension);
        if (!WrittenThisRun(candidate, naming.runStart))
            return candidate;
    }
}
