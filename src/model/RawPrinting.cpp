/*
 * Picks the spooler, hands the file to it as one job and turns the result into a bool. Only a file
 * error is reported here; a queue failure shows in the return value alone.
 */
#include "model/RawPrinting.h"

#include "workspace/Workspace.h"
#include "model/FileExceptionMessages.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/printer/RawPrint.h"
#include "platform/ui/CWaitCursor.h"

bool CopyFileToPrinter(std::u16string_view printer, OrvexDoc_struct* doc, std::u16string_view path)
{
    CWaitCursor wait;
    Workspace* frame = GetWorkspace();
    // Declared outside the choice below because the reference may bind to it and needs it alive
    // during the copy.
    platform::CupsSpooler cups;
    platform::PrintSpoolerPort& spooler = frame && frame->m_PrintSpooler ? *frame->m_PrintSpooler : cups;
    const platform::RawPrintResult result = platform::CopyFileToQueue(spooler, platform::ToOsPath(printer),
        platform::ToOsPath(path), "Send Vexmor Software Document To Printer");
    if (result.status == platform::RawPrintStatus::FileError) {
        // The cause is judged by whether the file exists now: hardIO if so, otherwise
        // fileNotFound.
        const int cause = platform::IsExistingFile(path) ? CFileException::hardIO : CFileException::fileNotFound;
        ShowFileExceptionMessage(doc, CFileException(cause, -1, CString(path)), path);
    }
    return static_cast<bool>(result);
}
