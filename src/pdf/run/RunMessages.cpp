/*
 * Words the end of an output run and writes its log to disk. The result message is put together in
 * order: a lead-in for one file or several, the elapsed time, then the page rate; a cancelled or
 * aborted run gets a single text instead. The error file is written from the caller's log, which
 * is emptied only after the file has closed.
 */
#include "pdf/run/RunMessages.h"

#include <algorithm>

#include "core/CStdioFileEx.h"
#include "model/FileExceptionMessages.h"
#include "model/ProjectFolders.h"
#include "platform/archive/CFileException.h"
#include "platform/text/CodePage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr uint32_t kCancelledText = 15320;
constexpr uint32_t kAbortedOnMissingText = 25502;
constexpr uint32_t kOneFileWrittenText = 15332;
constexpr uint32_t kFilesWrittenText = 15349;
constexpr uint32_t kPageRateText = 15541;
constexpr size_t kEscapedContentLimit = 4222;

}  // namespace

bool BuildRunResultMessage(const RunResultFacts& facts, CString& text)
{
    // Cancellation is tested first, so it wins when both flags are set.
    if (facts.cancelled) {
        text = platform::FormatRuntime(platform::LoadString(kCancelledText), facts.fileName);
        return true;
    }
    if (facts.abortedOnMissingResources) {
        text = platform::LoadString(kAbortedOnMissingText);
        return false;
    }
    const bool single = facts.filesWritten == 0;
    text = single ? platform::FormatRuntime(platform::LoadString(kOneFileWrittenText), facts.fileName)
                  : platform::FormatRuntime(platform::LoadString(kFilesWrittenText), facts.filesWritten);
    RunTiming timing = facts.timing;
    timing.prefix = false;
    // An unmeasured run (-1) is not short; it takes its time and rate from whole seconds.
    const bool shortRun = facts.milliseconds >= 0 && facts.milliseconds < 1000;
    // No time at all (also a run shorter than a second) reads as 1 second.
    const int64_t started = timing.start - timing.added + timing.paused;
    // The clock is never let fall before the start, so the elapsed time cannot turn negative.
    const int64_t now = shortRun ? started : std::max(facts.now, started);
    int64_t lastShown = -1;
    CString elapsed;
    const int64_t seconds = FormatElapsedTime(timing, now, lastShown, elapsed);
    text += elapsed;
    const int64_t pages = facts.pagesWritten;
    int64_t rate = 0;
    if (shortRun) {
        const int64_t ms = std::max<int64_t>(1, facts.milliseconds);
        // Adding half the divisor rounds to the nearest whole: 1 page in 700 ms is (60000 + 350) /
        // 700 = 86 a minute. A measured 0 ms counts as 1, which avoids dividing by zero.
        rate = (pages * 60000 + ms / 2) / ms;
    } else {
        const int64_t d = std::max<int64_t>(1, seconds);
        rate = (pages * 60 + d / 2) / d;
    }
    text += facts.oneLine ? u", " : u"\n";
    text += platform::FormatRuntime(platform::LoadString(kPageRateText), static_cast<unsigned>(pages),
                                    static_cast<unsigned>(rate));
    return single;
}

// A backslash passes unchanged, so a break and a backslash followed by n in the text look alike
// afterwards.
CString EscapeLineBreaks(std::u16string_view text)
{
    CString escaped;
    for (const char16_t c : text) {
        if (escaped.size() >= kEscapedContentLimit)
            break;
        if (c == u'\n')
            escaped += u"\\n";
        else if (c == u'\r')
            escaped += u"\\r";
        else
            escaped += c;
    }
    return escaped;
}

std::filesystem::path RunErrorFilePath()
{
    return std::filesystem::path(platform::Utf16ToUtf8(GetUserOrProgramFolder(false)))
        / "Kestrix-MiravelMax.err";
}

bool WriteRunErrorFile(CStringArray& runLog, const std::filesystem::path& path)
{
    if (runLog.empty())
        return true;
    const CString name = platform::Utf8ToUtf16(path.string());
    CFileException error;
    try {
        CStdioFileEx file;
        // A failed open comes back as false with its cause in the error; failures thrown later
        // reach the catch below.
        if (!file.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) {
            ShowFileExceptionMessage(nullptr, error, name);
            return false;
        }
        file.SetCodePage(platform::kCodePageUtf8);
        file.SetMarkHandling(false);
        for (const CString& line : runLog)
            file.WriteString(line + u"\n");
        // Closed inside the try, so that a CFileException raised here also leaves the log
        // uncleared.
        file.Close();
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(nullptr, e, name);
        return false;
    }
    runLog.clear();
    return true;
}
