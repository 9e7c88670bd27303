#include "data/RecordIndex.h"

#include <algorithm>

#include "data/DataFileEncoding.h"
#include "data/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DataScanProgress.h"
#include "data/FieldQuotes.h"

namespace {

constexpr int kInteractiveStep = 1000;
constexpr int kOutputRunStep = 999999;
constexpr int kMarkerGroups = 100;

// Loads the window that holds the position; false at the end of the data.
bool LoadWindow(DataFrameState& frame, DataFileState& doc, IndexWindow& window, uint64_t fileLength)
{
    const uint64_t unit = frame.UnitSize();
    if (frame.unicodeData && window.position < 2)
        window.position = window.lineEnd = 2;  // the mark is passed over
    if (window.position >= fileLength)
        return false;
    const size_t capacity = static_cast<size_t>(std::min<uint64_t>(IndexWindow::kMaxCharacters, fileLength / unit + 1));
    ReadDataBlock(frame, doc, window.buffer, capacity, window.position);
    doc.block.Reset(0);
    window.windowStart = window.position;
    window.loaded = !window.buffer.empty();
    return window.loaded;
}

}  // namespace

bool IsMarkerLine(std::u16string_view line, std::u16string_view marker)
{
    const size_t first = line.find_first_not_of(u" \t");
    return first != std::u16string_view::npos && line.substr(first, marker.size()) == marker;
}

bool IsPrintStreamLine(std::u16string_view line)
{
    return (line.size() >= 2 && (line.substr(0, 2) == u"%!" || line.substr(0, 2) == u"%%"))
        || line.find(u"XGF") != std::u16string_view::npos;
}

bool IndexReadLine(DataFrameState& frame, DataFileState& doc, IndexWindow& window, uint64_t fileLength,
                   std::u16string& line)
{
    line.clear();
    const uint64_t unit = frame.UnitSize();
    const uint64_t dataLength = fileLength;
    FieldQuotes quotes(doc.Delimiter(), doc.textQualifier != 0, doc.trimFields != 0);
    for (;;) {
        if (!window.loaded || window.position < window.windowStart
            || (window.position - window.windowStart) / unit >= window.buffer.size()) {
            if (window.position >= dataLength || !LoadWindow(frame, doc, window, dataLength)) {
                if (line.empty())
                    return false;
                line.push_back(u'\n');  // a last line without its end
                window.lineEnd = window.position;
                return true;
            }
        }
        size_t index = static_cast<size_t>((window.position - window.windowStart) / unit);
        const std::u16string& buffer = window.buffer;
        // Take characters up to the line end or the end of the window.
        bool ended = false;
        while (index < buffer.size()) {
            const char16_t c = buffer[index++];
            if (doc.fixedLengthRecords) {
                line.push_back(c);
                if (static_cast<int64_t>(line.size()) >= doc.recordLength) {
                    ended = true;
                    break;
                }
                continue;
            }
            if (c == u'\r') {
                uint64_t after = window.windowStart + index * unit;
                if (index < buffer.size()) {
                    if (buffer[index] == u'\n')
                        after += unit;
                } else if (after < dataLength) {
                    std::u16string next;  // the LF may open the next window
                    if (ReadDataBlock(frame, doc, next, 1, after) == 1 && next[0] == u'\n')
                        after += unit;
                }
                line.push_back(u'\n');
                window.position = window.lineEnd = after;
                return true;
            }
            if (c == u'\n') {
                if (quotes.InQuotes()) {
                    quotes.Take(u' ');
                    line.push_back(u' ');
                    continue;
                }
                line.push_back(u'\n');
                ended = true;
                break;
            }
            quotes.Take(c);
            line.push_back(c);
        }
        window.position = window.windowStart + index * unit;
        if (ended) {
            window.lineEnd = window.position;
            return true;
        }
    }
}

bool IndexDataRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress)
{
    if (!doc.dataFile || !doc.dataFile->IsOpen())
        return false;
    if (doc.dataFile->GetLength() == 0) {
        ReportDataMessage(frame, 18034, doc.dataFile->GetFilePath());
        return false;
    }
    if (frame.unicodeData && frame.workingCopySize == 0) {
        std::u16string probe;  // makes the working copy the file that is read
        ReadDataBlock(frame, doc, probe, 1, 0);
    }
    const uint64_t fileLength = doc.dataFile->GetLength();
    const uint64_t dataLength = fileLength;
    IndexWindow window;
    if (restart) {
        doc.recordStarts.clear();
        doc.endOfDataReached = false;
        doc.recordCount = 0;
    } else if (!doc.recordStarts.empty()) {
        window.position = window.lineEnd = doc.recordStarts.back();
    }
    const size_t atStart = doc.recordStarts.size();
    const bool userNames = !doc.userFieldNames.empty();
    if (userNames && doc.recordStarts.empty())
        doc.recordStarts.push_back(frame.unicodeData ? 2 : 0);
    std::unique_ptr<DataScanProgress> progress = withProgress ? OpenScanProgress(frame) : nullptr;
    bool cancelled = false;
    const size_t limit = withProgress ? SIZE_MAX
                                      : atStart + (frame.outputRunActive ? kOutputRunStep : kInteractiveStep);
    const int linesPerGroup = userNames ? 1 : doc.LinesPerGroup();
    bool markerSearch = restart || atStart == 0;
    bool printStream = false;
    int groups = 0;
    std::u16string line;
    while (doc.recordStarts.size() < limit && !doc.endOfDataReached) {
        bool stored = true;
        bool atEnd = false;
        for (int g = 0; g < linesPerGroup; ++g) {
            if (!IndexReadLine(frame, doc, window, fileLength, line)) {
                doc.endOfDataReached = true;
                stored = false;
                break;
            }
            if (groups == 0 && g == 0)
                printStream = IsPrintStreamLine(line);
            if (IsMarkerLine(line, u"%%EOF")) {
                doc.endOfDataReached = true;
                if (!doc.recordStarts.empty())
                    doc.recordStarts.pop_back();
                stored = false;
                break;
            }
            // Marker lines of a print-stream prologue: the data begin after them.
            if (markerSearch && printStream && groups < kMarkerGroups
                && (line.find(u"STARTLM") != std::u16string::npos || line.find(u"STARTDBM") != std::u16string::npos)) {
                doc.recordStarts.clear();
                markerSearch = false;
                stored = false;
                break;
            }
            if (window.lineEnd >= dataLength)
                atEnd = true;
        }
        ++groups;
        if (!stored)
            continue;
        if (atEnd) {
            doc.endOfDataReached = true;
            break;
        }
        doc.recordStarts.push_back(window.lineEnd);
        if (progress && progress->Step(static_cast<int>(window.position * 100 / fileLength))) {
            cancelled = true;
            break;
        }
    }
    if (progress) {
        progress->Finish();
        if (cancelled)
            ReportScanCancelled();
    }
    doc.recordStarts.shrink_to_fit();
    return !doc.recordStarts.empty();
}
