/*
 * Builds the CSV lines of a split run's log and writes one for each part handed to Append. The
 * first Append opens the file and writes the header; later ones reuse the open file. Header and
 * values are put together in separate places, so a column added to one must be added to the other
 * at the same position. A failed open, a file exception or a lack of memory ends in Stop, after
 * which Append returns false at once.
 */
#include "pdf/run/SplitLog.h"

#include <new>
#include <string_view>
#include <vector>

#include "core/CStdioFileEx.h"
#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/DocumentServices.h"
#include "pdf/run/RunMessages.h"
#include "platform/archive/CFileException.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {

// These ten names pair by position with the first ten values in Append; the e-mail, printer and
// printed-to columns follow in that order in both places.
constexpr std::u16string_view kSplitLogBaseColumns[] = {
    u"FileName",       u"OutputFolder",  u"SplitTime", u"SplitDate", u"StartingPage",
    u"NumberPages",    u"StartingRecord", u"NumberRecords", u"Sequence",  u"Bookmark",
};
constexpr std::u16string_view kSplitLogEmailColumns[] = {u"To",      u"From",    u"CC",      u"BCC",
                                                         u"Subject", u"Content", u"Attached"};
constexpr std::u16string_view kSplitLogPrinterColumns[] = {u"Server", u"Printer"};
constexpr std::u16string_view kSplitLogPrintedToColumn = u"PrintedTo";

// A value in double quotes; a quote inside it is doubled so that the line
// still parses.
CString QuotedCsvValue(std::u16string_view value)
{
    // The text a"b comes out as "a""b", and an empty value as a bare pair of quotes, so a line
    // keeps its number of columns.
    CString quoted = u"\"";
    for (const char16_t c : value) {
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

CString JoinCsvValues(const std::vector<CString>& values)
{
    CString line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += u',';
        line += QuotedCsvValue(values[i]);
    }
    return line;
}

CString Number(uint32_t value) { return platform::Format(u"%u", value); }

}  // namespace

CString SplitLogHeader(const SplitLogColumns& columns)
{
    std::vector<CString> names;
    const auto add = [&names](const auto& list) {
        for (const std::u16string_view name : list)
            names.emplace_back(name);
    };
    add(kSplitLogBaseColumns);
    if (columns.email)
        add(kSplitLogEmailColumns);
    if (columns.printer)
        add(kSplitLogPrinterColumns);
    if (columns.printedTo)
        names.emplace_back(kSplitLogPrintedToColumn);
    return JoinCsvValues(names);
}

SplitLog::SplitLog(CString outputFolder, CString baseName, SplitLogColumns columns)
    : outputFolder_(std::move(outputFolder)), baseName_(std::move(baseName)), columns_(columns)
{
}

SplitLog::~SplitLog() = default;

CString SplitLog::Path() const { return outputFolder_ + baseName_ + u"-log.csv"; }

void SplitLog::Stop()
{
    // After a failed Open there is no file to abort, since file_ is set only at the end of a
    // successful one.
    if (file_)
        file_->Abort();
    file_.reset();
    enabled_ = false;
}

bool SplitLog::Open()
{
    auto file = std::make_unique<CStdioFileEx>();
    CFileException error;
    if (!file->Open(Path(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ShowFileExceptionMessage(nullptr, error, Path());
        return false;
    }
    file->SetCodePage(platform::kCodePageUtf8);
    file->SetMarkHandling(false);
    file->WriteString(SplitLogHeader(columns_) + u"\r\n");
    // Handed over only once the header is out: if writing it throws, file_ stays null and the
    // local pointer releases the file.
    file_ = std::move(file);
    written_ = true;
    return true;
}

bool SplitLog::Append(const SplitLogPart& part)
{
    if (!enabled_)
        return false;
    try {
        if (!file_ && !Open()) {
            Stop();
            return false;
        }
        const PathParts path = SplitPath(part.outputPath);
        const std::tm& t = part.writtenAt;
        // Counted from the record of the last line written: record 12 after record 9 gives 3. A
        // difference of zero or less is logged as 0, so the cast to unsigned cannot wrap.
        const int32_t records = part.currentRecord - lastRecord_;
        // The tm fields count years from 1900 and months from 0, so 124, 0 and 5 print as
        // 2024-01-05. After parts of 3 and 4 pages, the next one starts at page 8.
        std::vector<CString> values{
            path.name,
            path.folder.empty() ? outputFolder_ : path.folder,
            platform::Format(u"%02u:%02u:%02u", static_cast<unsigned>(t.tm_hour), static_cast<unsigned>(t.tm_min),
                             static_cast<unsigned>(t.tm_sec)),
            platform::Format(u"%u-%02u-%02u", static_cast<unsigned>(t.tm_year + 1900),
                             static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday)),
            Number(pagesBefore_ + 1),
            Number(part.pageCount),
            Number(static_cast<uint32_t>(part.currentRecord + 1)),
            Number(records > 0 ? static_cast<uint32_t>(records) : 0),
            Number(part.sequence),
            part.bookmark,
        };
        if (columns_.email) {
            for (const CString* text : {&part.to, &part.from, &part.cc, &part.bcc, &part.subject})
                values.push_back(*text);
            values.push_back(EscapeLineBreaks(part.content));
            values.push_back(Number(part.attached));
        }
        if (columns_.printer) {
            values.push_back(part.server);
            values.push_back(part.printer);
        }
        if (columns_.printedTo)
            values.push_back(part.printedTo);
        file_->WriteString(JoinCsvValues(values) + u"\r\n");
        // Flushed inside the try block, so that a file exception raised here still stops the log
        // before the totals below move on.
        file_->Flush();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"PDF creation");
        Stop();
        return false;
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(nullptr, e, Path());
        Stop();
        return false;
    }
    pagesBefore_ += part.pageCount;
    lastRecord_ = part.currentRecord;
    written_ = true;
    return true;
}
