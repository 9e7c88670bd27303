/*
 * Turns the cause of a file exception into a numbered message, a question to the user or a request
 * to try again. Messages go to the document when there is one, else to a box. Stopping the work
 * means setting the document's FileErrorStop, so without a document it has no effect. The retry
 * flag is only ever set to true here; on every other path it keeps the value the caller passed in.
 */
#include "model/ReportFileException.h"

#include <algorithm>
#include <cstring>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/FileNotFoundQuestion.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "core/ReportedFileNames.h"
#include "model/FolderCreation.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"

namespace {

constexpr size_t kSystemTextLimit = 256;

void StopWork(OrvexDoc_struct* doc)
{
    if (doc)
        doc->FileErrorStop = 1;
}

// An Error of the document, or a box when there is none.
template <class... Args>
void Report(OrvexDoc_struct* doc, uint32_t id, const Args&... args)
{
    if (doc)
        ReportError(*doc, id, args...);
    else
        ShowOkBox(platform::FormatRuntime(platform::LoadString(id), args...), u"", platform::MessageIcon::Stop);
}

// The document's list of reported names is consulted first, then the frame's Yes to All, which
// silences the question for later files while it is set. Only the answer No stops the work.
void AskToContinue(OrvexDoc_struct* doc, std::u16string_view fileName)
{
    if (doc && AddFileNameOnce(doc->ReportedFileNames, fileName))
        return;
    Workspace* frame = GetWorkspace();
    if (frame && frame->MissingFileYesToAll)
        return;
    CString text;
    const int answer = AskFileNotFoundContinue(fileName, text);
    if (answer == kFileNotFoundYesToAll && frame)
        frame->MissingFileYesToAll = 1;
    else if (answer == IDNO)
        StopWork(doc);
}

CString SystemText(int osError)
{
    // Zero and negative codes name no system error and give an empty text.
    if (osError <= 0)
        return {};
    CString text = platform::Utf8ToUtf16(std::strerror(osError));
    // The minimum keeps resize from padding: 300 characters are cut to 256, while 40 stay 40.
    text.resize(std::min(text.size(), kSystemTextLimit));
    return text;
}

}  // namespace

void ReportFileException(OrvexDoc_struct* doc, const CFileException& exception, bool& retry, bool interactive)
{
    const CString& name = exception.m_strFileName;
    switch (exception.m_cause) {
    case CFileException::none: return;
    case CFileException::generic: Report(doc, 61251, name, SystemText(exception.m_lOsError)); return;
    case CFileException::fileNotFound: AskToContinue(doc, name); return;
    // Trying again helps only once the folder is there, so retry depends on the offer being
    // accepted. A name without a folder part has nothing to create and ends without a message when
    // interactive.
    case CFileException::badPath: {
        const CString folder = SplitPath(name).folder;
        if (!interactive)
            Report(doc, 61200, folder);
        else if (!folder.empty() && OfferToCreateFolder(folder))
            retry = true;
        return;
    }
    case CFileException::tooManyOpenFiles: Report(doc, 61192); StopWork(doc); return;
    case CFileException::accessDenied: Report(doc, 61193, name); return;
    case CFileException::invalidFile: Report(doc, 61196); return;
    case CFileException::removeCurrentDir: Report(doc, 61244, name); return;
    case CFileException::directoryFull: Report(doc, 61197); StopWork(doc); return;
    case CFileException::badSeek: Report(doc, 61245, name); return;
    case CFileException::hardIO: Report(doc, 61194, name); return;
    case CFileException::sharingViolation: Report(doc, 61201, name); return;
    case CFileException::lockViolation: Report(doc, 61240, name); return;
    // When interactive, the user can free space and choose Retry, which leaves FileErrorStop
    // alone; any other answer stops the work.
    case CFileException::diskFull:
        if (!interactive) {
            Report(doc, 61198);
            StopWork(doc);
        } else if (AskWithButtons(platform::LoadString(17603), u"", platform::MessageIcon::Stop,
                       {{u"Retry", IDRETRY}, {u"Cancel", IDCANCEL}}, IDCANCEL) == IDRETRY) {
            retry = true;
        } else {
            StopWork(doc);
        }
        return;
    case CFileException::endOfFile: Report(doc, 16005, name); return;
    default: Report(doc, 61195, exception.m_cause, name); return;
    }
}
