/*
 * Checks that the result file is there, starts the viewer on it and tells the user what went wrong
 * if either fails. A missing file is a run error and stops the run; a viewer that won't start only
 * brings up a message box, and the run goes on.
 */
#include "pdf/run/ResultViewer.h"

#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr uint32_t kFileNotFoundFor = 17058;
constexpr uint32_t kProgramUnableToStart = 15201;

}  // namespace

PdfViewerCommand DesktopPdfViewer() { return {u"xdg-open", u"xdg-open"}; }

bool ViewResultPdf(std::u16string_view pdfPath, const PdfViewerCommand& viewer,
                   const std::function<void(const CString&)>& reportRunError, bool& stopRun)
{
    // An empty path counts as a missing file and is caught before the file system is asked.
    // stopRun is only ever set here, never cleared, so an earlier stop survives a successful
    // start.
    if (pdfPath.empty() || FileExistsState(pdfPath) == NoSuchFile) {
        reportRunError(platform::FormatRuntime(platform::LoadString(kFileNotFoundFor), u"PDF viewing", pdfPath));
        stopRun = true;
        return false;
    }
    if (viewer.program.empty() || viewer.argv0.empty())
        return false;
    const platform::StartResult started = platform::StartProgram(
        platform::Utf16ToUtf8(viewer.program), {platform::Utf16ToUtf8(pdfPath)}, platform::Utf16ToUtf8(viewer.argv0));
    if (started)
        return true;
    // This line is built for the message alone; the program was started from separate arguments,
    // so spaces in the path need no quoting above.
    const CString command = platform::Format(u"%s %s %s", viewer.program, viewer.argv0, pdfPath);
    ShowOkBox(platform::FormatRuntime(platform::LoadString(kProgramUnableToStart), viewer.argv0, -1,
                                      platform::Utf8ToUtf16(started.errorText), command),
              CString(), platform::MessageIcon::Stop);
    return false;
}
