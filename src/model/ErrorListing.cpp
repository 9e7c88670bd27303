/*
 * Writes numbered messages to a document's error listing, a file opened when the first entry needs
 * it. WriteListingEntry arms a return point, opens the file with its header if needed, lists the
 * source line and caret when source lines are kept, then the message. Text goes out through
 * WriteToListing, which hands a failure to FailErrorListing; that reports it and throws back to
 * the entry, whose handler closes the listing. The document holds the shared state: the open file,
 * the armed count, the failure guard and the pending header flag.
 */
#include "model/ErrorListing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/CStdioFileEx.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kListingLineLimit = 1529;
constexpr size_t kListingPathLimit = 261;
constexpr size_t kSourceTextBytes = 510;

bool Compiling(const OrvexDoc_struct& doc)
{
    return (doc.StateFlags & kDocCompilingResourceSet) != 0;
}

CString ResourceSetName(const OrvexDoc_struct& doc)
{
    // The field needs no terminator when the name fills it.
    return CString(doc.ResourceSetName, std::find(doc.ResourceSetName, std::end(doc.ResourceSetName), u'\0'));
}

// Tries the first slot before the rest, and falls back to it when no slot has the document's
// current line number.
const SourceLineSlot& FindSourceSlot(const OrvexDoc_struct& doc)
{
    const SourceLineHistory& history = *doc.SourceLines;
    if (history.slots[0].lineNumber == doc.SourceLineNumber)
        return history.slots[0];
    for (const SourceLineSlot& slot : history.slots)
        if (slot.lineNumber == doc.SourceLineNumber)
            return slot;
    return history.slots[0];
}

CString SlotText(const SourceLineSlot& slot)
{
    const size_t length = strnlen(slot.text, kSourceTextBytes);
    return platform::Utf8ToUtf16(std::string_view(slot.text, length));
}

// Opens the listing for WriteListingEntry and writes its header; false
// when it could not be opened (the failure has been taken).
bool OpenListingWithHeader(OrvexDoc_struct& doc)
{
    const CString path = ErrorListingPath(doc);
    if (ConfirmWriteAccess(path, true)) {
        auto file = std::make_unique<CStdioFileEx>();
        if (file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite))
            doc.ErrorListingFile = std::move(file);
    }
    if (!doc.ErrorListingFile) {
        // This throws when a return point is armed; the return below serves the case where a
        // failure is already being reported.
        FailErrorListing(doc, -8, errno);
        return false;
    }
    // During a compile only string 25060 is written here; the full header stays pending until
    // ListSourceLine runs with the compile flag off.
    if (Compiling(doc)) {
        const CString name = ResourceSetName(doc);
        WriteToListing(doc, platform::FormatRuntime(platform::LoadString(25060), name));
        doc.StateFlags |= kDocListingHeaderPending;
    } else {
        WriteListingHeader(doc);
    }
    return true;
}

void ListSourceLine(OrvexDoc_struct& doc, bool headerWritten)
{
    if (!headerWritten && !Compiling(doc) && (doc.StateFlags & kDocListingHeaderPending)) {
        doc.StateFlags &= ~kDocListingHeaderPending;
        WriteListingHeader(doc);
    }
    const SourceLineSlot& slot = FindSourceSlot(doc);
    SourceLineHistory& history = *doc.SourceLines;
    if (slot.lineNumber != 0) {
        // Several messages on one source line print that line once, while the caret line is
        // written for each.
        if (history.lastListedLine != doc.SourceLineNumber) {
            const CString text = SlotText(slot);
            CString line = platform::Format(u"%4d: %s", static_cast<int>(slot.lineNumber), text);
            if (!ContainsLineFeed(text))
                line += u'\n';
            WriteToListing(doc, line);
        }
        if (!(doc.StateFlags & kDocCaretLinesOff))
            WriteCaretLine(doc, doc.SourceColumn + 6);
    }
    history.lastListedLine = slot.lineNumber;
}

}  // namespace

ListingReturnPoint::ListingReturnPoint(OrvexDoc_struct& doc) : doc_(doc)
{
    // A count, not a flag, so leaving an inner scope keeps the outer one armed.
    ++doc_.ListingReturnArmed;
}

ListingReturnPoint::~ListingReturnPoint()
{
    --doc_.ListingReturnArmed;
}

CString ErrorListingPath(const OrvexDoc_struct& doc)
{
    CString path = GetUserOrProgramFolder(false);
    if (Compiling(doc) || doc.DocumentPath.empty())
        path += u"DTD.ERR";
    else
        path += SplitFileExtension(FileNamePart(doc.DocumentPath)).name + u".ERR";
    // Keeps at most 260 characters, one below the limit.
    if (path.size() > kListingPathLimit - 1)
        path.resize(kListingPathLimit - 1);
    return path;
}

void WriteListingEntry(OrvexDoc_struct& doc, Workspace*, const CString& text, int severity, uint32_t id)
{
    try {
        // Lives inside the try block, so it is disarmed before the handler below runs.
        ListingReturnPoint armed(doc);
        bool headerWritten = false;
        if (!doc.ErrorListingFile) {
            if (!OpenListingWithHeader(doc))
                return;
            headerWritten = true;
        }
        if (doc.SourceLines)
            ListSourceLine(doc, headerWritten);
        const CString name = platform::ToUpper(SeverityName(severity));
        CString line = platform::Format(u"%d:*** %s [%04u] %s ***\n", static_cast<int>(doc.MessageNumber), name, id, text);
        if (line.size() > kListingLineLimit)
            line.resize(kListingLineLimit);
        WriteToListing(doc, line);
        // A write that throws skips both this mark and the error count.
        doc.ErrorsListed = 1;
        if (severity == SeverityError)
            ++doc.ErrorCount;
    } catch (const ListingWriteFailure&) {
        // With the file gone, the next entry opens the listing again with a fresh header.
        CloseErrorFile(doc);
    }
}

bool EnsureErrorListingOpen(OrvexDoc_struct& doc)
{
    if (doc.ErrorListingFile)
        return true;
    doc.ErrorListingFile = OpenFileForWriting(doc, ErrorListingPath(doc));
    return doc.ErrorListingFile != nullptr;
}

std::unique_ptr<CStdioFileEx> OpenFileForWriting(OrvexDoc_struct& doc, const CString& path)
{
    auto file = std::make_unique<CStdioFileEx>();
    CFileException error;
    if (ConfirmWriteAccess(path, true)
        && file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error))
        return file;
    // A negative code means the system gave none, as when write access was refused before Open
    // ran; it is reported as access denied.
    const int osError = error.m_lOsError >= 0 ? error.m_lOsError : EACCES;
    const CString cause = platform::Utf8ToUtf16(std::strerror(osError));
    const CString detail = platform::Format(u"%s : %s", path, cause);
    ReportError(doc, 10016, path, detail);
    return nullptr;
}

void WriteListingHeader(OrvexDoc_struct& doc)
{
    const CString form = platform::Utf8ToUtf16(platform::FieldText(doc.FormName));
    const CString name = ResourceSetName(doc);
    WriteToListing(doc, platform::FormatRuntime(platform::LoadString(25061), doc.DocumentPath, form, name));
}

void WriteCaretLine(OrvexDoc_struct& doc, int width)
{
    if (!EnsureErrorListingOpen(doc)) {
        FailErrorListing(doc, -7);
        return;
    }
    // Clamped before the cast, since a negative width would become a huge size.
    CString line(static_cast<size_t>(std::max(width - 1, 0)), u' ');
    line += u"|\n";
    WriteToListing(doc, line);
}

bool ContainsLineFeed(std::u16string_view text)
{
    return text.find(u'\n') != std::u16string_view::npos;
}

void WriteToListing(OrvexDoc_struct& doc, std::u16string_view text)
{
    if (!doc.ErrorListingFile) {
        FailErrorListing(doc, -7);
        return;
    }
    try {
        doc.ErrorListingFile->WriteString(text);
    } catch (const CFileException& e) {
        FailErrorListing(doc, -7, e.m_lOsError);
    }
}

void FailErrorListing(OrvexDoc_struct& doc, int status, int osError)
{
    // A failure met while another is being reported is dropped, which keeps the report from
    // recursing.
    if (doc.ListingFailureActive)
        return;
    doc.ListingFailureActive = 1;
    if (osError >= 0) {
        const CString cause = platform::Utf8ToUtf16(std::strerror(osError));
        ReportError(doc, 10005, cause);
    } else {
        ReportError(doc, 10006);
    }
    // Cleared before the throw, so the next failure is reported again.
    doc.ListingFailureActive = 0;
    if (doc.ListingReturnArmed > 0)
        throw ListingWriteFailure{status};
}

bool CloseErrorFile(OrvexDoc_struct& doc)
{
    if (!doc.ErrorListingFile)
        return false;
    // Abort closes without throwing, which matters because WriteListingEntry calls this inside a
    // catch handler.
    doc.ErrorListingFile->Abort();
    doc.ErrorListingFile.reset();
    return true;
}
