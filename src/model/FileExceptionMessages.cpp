/*
 * Turns the cause code of a file or archive exception into a text and decides where it appears.
 * Each public function finds the row for its cause through RowOf, and MessageText fills in the
 * string named there. File errors then go to the active run's error list, to a question or to a
 * stop box; archive errors go straight to the box. What must last beyond one report is kept
 * outside: FileErrorStop and the reported names in the document, the "all" answers in the
 * Workspace.
 */
#include "model/FileExceptionMessages.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/FileNotFoundQuestion.h"
#include "core/MessageBoxes.h"
#include "core/ReportedFileNames.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"

namespace {

// Names the values a string takes and their order. A row must agree with the placeholders of its
// string, since the text is formatted at run time.
enum class Arguments { None, FileName, Folder, FileNameAndMessage, CauseAndFileName };

struct CauseRow {
    int cause;
    uint32_t id;
    Arguments arguments;
    // Copied into the document's FileErrorStop when a document is given.
    bool stopsWork;
};

constexpr std::array<CauseRow, 14> kFileCauses{{
    {CFileException::generic, 61251, Arguments::FileNameAndMessage, false},
    {CFileException::fileNotFound, 61199, Arguments::FileName, false},
    {CFileException::badPath, 61200, Arguments::Folder, false},
    {CFileException::tooManyOpenFiles, 61192, Arguments::None, true},
    {CFileException::accessDenied, 61193, Arguments::FileName, false},
    {CFileException::invalidFile, 61196, Arguments::None, false},
    {CFileException::removeCurrentDir, 61244, Arguments::FileName, false},
    {CFileException::directoryFull, 61197, Arguments::None, true},
    {CFileException::badSeek, 61245, Arguments::FileName, false},
    {CFileException::hardIO, 61194, Arguments::FileName, false},
    {CFileException::sharingViolation, 61201, Arguments::FileName, false},
    {CFileException::lockViolation, 61240, Arguments::FileName, false},
    {CFileException::diskFull, 61198, Arguments::None, true},
    {CFileException::endOfFile, 16005, Arguments::FileName, false},
}};
// The fallback for both tables. Its -1 is not compared with anything; the text shows the real
// cause number, followed by the file name.
constexpr CauseRow kUnknownCause{-1, 61195, Arguments::CauseAndFileName, false};

// Unlike the file table, this one has a row for none, which is reported with the same string as a
// file that was not found.
constexpr std::array<CauseRow, 7> kArchiveCauses{{
    {CArchiveException::none, 61199, Arguments::FileName, false},
    {CArchiveException::readOnly, 61228, Arguments::FileName, true},
    {CArchiveException::endOfFile, 61230, Arguments::FileName, false},
    {CArchiveException::writeOnly, 61229, Arguments::FileName, false},
    {CArchiveException::badIndex, 61233, Arguments::FileName, false},
    {CArchiveException::badClass, 61232, Arguments::FileName, false},
    {CArchiveException::badSchema, 61231, Arguments::FileName, false},
}};

constexpr size_t kExceptionMessageLimit = 256;

// The result refers to a table or to kUnknownCause, all of which last for the whole program, so it
// can be held safely.
template <size_t N>
const CauseRow& RowOf(const std::array<CauseRow, N>& rows, int cause)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [cause](const CauseRow& row) { return row.cause == cause; });
    return found == rows.end() ? kUnknownCause : *found;
}

CString MessageText(const CauseRow& row, int cause, std::u16string_view fileName, std::u16string_view own)
{
    const CString format = platform::LoadString(row.id);
    switch (row.arguments) {
    case Arguments::None: return platform::FormatRuntime(format);
    case Arguments::FileName: return platform::FormatRuntime(format, fileName);
    // A bad path concerns the folder, so the file's own name is left out: for "/data/in/a.txt" the
    // message is about the folder part.
    case Arguments::Folder: return platform::FormatRuntime(format, SplitPath(fileName).folder);
    case Arguments::FileNameAndMessage: return platform::FormatRuntime(format, fileName, own);
    case Arguments::CauseAndFileName: return platform::FormatRuntime(format, cause, fileName);
    }
    return {};
}

void ShowStopBox(const CString& text)
{
    ShowOkBox(text, u"", platform::MessageIcon::Stop);
}

// The first time only; Yes to All answers every later one too.
void AskToContinueWithoutFile(Workspace& frame, std::u16string_view fileName)
{
    // The flag lives in the Workspace, so one Yes to All also silences the question for other
    // documents.
    if (frame.MissingFileYesToAll)
        return;
    CString text;
    if (AskFileNotFoundContinue(fileName, text) == kFileNotFoundYesToAll)
        frame.MissingFileYesToAll = 1;
}

// The answer is not passed back. Ignore All is the one that changes anything, by suppressing later
// boxes of this kind.
void AskAboutSharingViolation(Workspace& frame, const CString& text)
{
    if (frame.SharingViolationIgnoreAll)
        return;
    constexpr int kIgnoreAll = 100;
    const int answer = AskWithButtons(text, u"", platform::MessageIcon::Stop,
        {{u"Ignore", IDIGNORE}, {u"Ignore All", kIgnoreAll}, {u"Cancel", IDCANCEL}}, IDCANCEL);
    if (answer == kIgnoreAll)
        frame.SharingViolationIgnoreAll = 1;
}

bool FirstReportOf(OrvexDoc_struct* doc, std::u16string_view fileName)
{
    // AddFileNameOnce is read as true for a name already listed. Without a document there is no
    // list, and each report counts as the first.
    return !doc || !AddFileNameOnce(doc->ReportedFileNames, fileName);
}

}  // namespace

bool ShowFileExceptionMessage(OrvexDoc_struct* doc, const CFileException& exception, std::u16string_view fileName)
{
    Workspace* frame = GetWorkspace();
    const int cause = exception.m_cause;
    // Without a main frame the function leaves before FileErrorStop is touched, so even a full
    // disk sets no flag then.
    if (cause == CFileException::none || !frame)
        return true;
    const CauseRow& row = RowOf(kFileCauses, cause);
    // Set before anything is shown, and whichever way the report then takes.
    if (row.stopsWork && doc)
        doc->FileErrorStop = 1;
    CString own = platform::Utf8ToUtf16(exception.what());
    // Cut after the conversion, so the limit counts UTF-16 units. The minimum matters because
    // resize would otherwise lengthen a shorter text with null characters.
    own.resize(std::min(own.size(), kExceptionMessageLimit));
    const CString text = MessageText(row, cause, fileName, own);

    if (cause == CFileException::fileNotFound) {
        // A missing file is reported once per document. A repeat shows nothing but still returns
        // false, as the error did occur.
        if (!FirstReportOf(doc, fileName))
            return false;
        if (frame->OutputRunActive)
            frame->ReportRunError(text);
        else
            AskToContinueWithoutFile(*frame, fileName);
        return false;
    }
    // During a run no box may appear, so a sharing violation is listed like the other causes
    // instead of being asked about.
    if (frame->OutputRunActive) {
        if (!text.empty())
            frame->ReportRunError(text);
    } else if (cause == CFileException::sharingViolation) {
        AskAboutSharingViolation(*frame, text);
    } else {
        ShowStopBox(text);
    }
    return false;
}

void ShowArchiveExceptionMessage(OrvexDoc_struct* doc, int cause, std::u16string_view fileName)
{
    const CauseRow& row = RowOf(kArchiveCauses, cause);
    if (row.stopsWork && doc)
        doc->FileErrorStop = 1;
    // The last argument is empty because no row this table can yield uses the exception's own
    // message.
    ShowStopBox(MessageText(row, cause, fileName, {}));
}
