#include "data/RecordIndex.h"

#include <algorithm>

#include "data/DataFileEncoding.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/DataScanProgress.h"
#include "data/LineEndFinder.h"
#include "platform/runtime/MemoryPrefault.h"

namespace {

constexpr int kInteractiveStep = 1000;
constexpr int kOutputRunStep = 999999;
constexpr int kMarkerGroups = 100;
// Records scanned before the list is sized for the whole file from them.
constexpr size_t kRecordsBeforeSizing = 256;

// What the scan needs of a line besides where it ends: its first two
// characters, its first ones after leading blanks, and, while a print
// stream's prologue may still be read, whether it holds a marker word.
// Every character looked for is ASCII, which is the same unit in the
// file's bytes and in its working copy, so the units are never converted.
// The heads are kept in place: a probe is made for every line indexed.
class IndexLineProbe {
public:
    explicit IndexLineProbe(bool words) : words_(words) {}

    template <class Unit>
    void Add(const Unit* units, size_t count)
    {
        for (size_t i = 0; i < count && startCount_ < kStartUnits; ++i)
            start_[startCount_++] = static_cast<char16_t>(units[i]);
        for (size_t i = 0; i < count && headCount_ < kHeadUnits; ++i) {
            const auto c = static_cast<char16_t>(units[i]);
            if (headCount_ == 0 && (c == u' ' || c == u'\t'))
                continue;
            head_[headCount_++] = c;
        }
        if (words_) {
            tail_.append(units, units + count);  // widened: only ASCII is compared
            for (const char16_t* word : {u"XGF", u"STARTLM", u"STARTDBM"}) {
                if (tail_.find(word) != std::u16string::npos)
                    found_ |= word[0] == u'X' ? kPrintStreamWord : kMarkerWord;
            }
            if (tail_.size() > kTailUnits)
                tail_.erase(0, tail_.size() - kTailUnits);
        }
    }

    // The head starts after the blanks: a marker line's head is the marker.
    bool EndsData() const { return std::u16string_view(head_, headCount_) == u"%%EOF"; }
    bool OpensPrintStream() const
    {
        const std::u16string_view start(start_, startCount_);
        return start == u"%!" || start == u"%%" || (found_ & kPrintStreamWord) != 0;
    }
    bool HoldsMarker() const { return (found_ & kMarkerWord) != 0; }

private:
    static constexpr size_t kStartUnits = 2;
    static constexpr size_t kHeadUnits = 5;  // "%%EOF"
    static constexpr size_t kTailUnits = 7;  // one unit short of the longest word
    static constexpr unsigned kPrintStreamWord = 1;
    static constexpr unsigned kMarkerWord = 2;
    bool words_;
    char16_t start_[kStartUnits] = {};
    char16_t head_[kHeadUnits] = {};
    size_t startCount_ = 0;
    size_t headCount_ = 0;
    std::u16string tail_;
    unsigned found_ = 0;
};

// Loads the window that starts at the position; false at the end of the data.
bool LoadIndexWindow(DataFrameState& frame, DataFileState& doc, IndexWindow& window, uint64_t fileLength)
{
    if (frame.unicodeData && window.position < 2)
        window.position = window.lineEnd = 2;  // the mark is passed over
    if (window.position >= fileLength)
        return false;
    if (!window.units)
        window.units = std::make_unique_for_overwrite<char16_t[]>(IndexWindow::kBytes / 2);
    window.count = ReadDataUnits(frame, doc, window.units.get(), IndexWindow::kBytes, window.position);
    doc.block.Reset(0);
    window.windowStart = window.position;
    window.loaded = window.count > 0;
    return window.loaded;
}

// An LF right after a CR at the byte `after` belongs to the line end.
bool LineFeedFollows(DataFrameState& frame, DataFileState& doc, const IndexWindow& window, uint64_t after)
{
    const uint64_t unit = frame.UnitSize();
    if (after >= window.windowStart && after - window.windowStart + unit <= window.count) {
        const size_t at = static_cast<size_t>(after - window.windowStart);
        return unit == 2 ? window.units[at / 2] == u'\n' : window.Bytes()[at] == '\n';
    }
    char16_t next = 0;
    const size_t got = ReadDataUnits(frame, doc, &next, static_cast<size_t>(unit), after);
    return got == unit && (unit == 2 ? next == u'\n' : (next & 0xFF) == '\n');
}

// Walks the next line from the window's position with a copy of `lineEnds`
// (made for the document once per scan), its characters into `whole` when
// given; false at the end of the data.
bool ScanIndexLine(DataFrameState& frame, DataFileState& doc, IndexWindow& window, uint64_t fileLength,
                   const LineEndFinder& lineEnds, IndexLineProbe& probe, std::u16string* whole)
{
    if (whole)
        whole->clear();
    const bool fixedLength = doc.fixedLengthRecords != 0;
    LineEndFinder finder = lineEnds;
    bool taken = false;
    for (;;) {
        if (!window.loaded || window.position < window.windowStart
            || window.position - window.windowStart >= window.count) {
            if (window.position >= fileLength || !LoadIndexWindow(frame, doc, window, fileLength)) {
                if (!taken)
                    return false;
                if (whole && !fixedLength)
                    std::replace(whole->begin(), whole->end(), u'\n', u' ');  // kept inside quotes
                if (whole)
                    whole->push_back(u'\n');  // a last line without its end
                window.lineEnd = window.position;
                return true;
            }
        }
        const uint64_t unit = frame.UnitSize();
        const size_t at = static_cast<size_t>(window.position - window.windowStart);
        LineEndFinder::Walked walked;
        size_t kept = 0;
        if (unit == 2) {
            const char16_t* units = window.units.get() + at / 2;
            walked = finder.Walk(units, (window.count - at) / 2);
            kept = walked.used - (walked.end == LineEndFinder::End::CarriageReturn
                                  || walked.end == LineEndFinder::End::LineFeed);
            probe.Add(units, kept);
            if (whole)
                whole->append(units, kept);
        } else {
            const unsigned char* units = window.Bytes() + at;
            walked = finder.Walk(units, window.count - at);
            kept = walked.used - (walked.end == LineEndFinder::End::CarriageReturn
                                  || walked.end == LineEndFinder::End::LineFeed);
            probe.Add(units, kept);
            if (whole)
                AppendAnsiDataText(doc, units, kept, *whole);
        }
        taken |= walked.used > 0;
        window.position += walked.used * unit;
        switch (walked.end) {
        case LineEndFinder::End::None:
            continue;
        case LineEndFinder::End::Length:
            window.lineEnd = window.position;
            return true;
        case LineEndFinder::End::CarriageReturn:
            if (window.position < fileLength && LineFeedFollows(frame, doc, window, window.position))
                window.position += unit;
            break;
        case LineEndFinder::End::LineFeed:
            break;
        }
        if (whole) {
            std::replace(whole->begin(), whole->end(), u'\n', u' ');  // kept inside quotes
            whole->push_back(u'\n');
        }
        window.lineEnd = window.position;
        return true;
    }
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
    IndexLineProbe unused(false);
    const LineEndFinder lineEnds = MakeDataLineFinder(frame, doc, doc.fixedLengthRecords != 0);
    return ScanIndexLine(frame, doc, window, fileLength, lineEnds, unused, &line);
}

void ReserveRecordStarts(std::vector<uint64_t>& starts, size_t scannedRecords, uint64_t scannedBytes,
                         uint64_t remainingBytes)
{
    if (starts.size() < starts.capacity() || scannedRecords < kRecordsBeforeSizing || scannedBytes == 0)
        return;
    // The records still to come at the length met so far, and a sixteenth more.
    const double perRecord = static_cast<double>(scannedBytes) / static_cast<double>(scannedRecords);
    const auto expected = static_cast<size_t>(static_cast<double>(remainingBytes) / perRecord);
    starts.reserve(starts.size() + expected + expected / 16 + kRecordsBeforeSizing);
    platform::PrefaultForWriting(starts.data() + starts.size(), (starts.capacity() - starts.size()) * sizeof(uint64_t));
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
    IndexWindow window;
    if (restart) {
        doc.recordStarts.clear();
        doc.endOfDataReached = false;
        doc.recordCount = 0;
    } else if (!doc.recordStarts.empty()) {
        window.position = window.lineEnd = doc.recordStarts.back();
    }
    const size_t atStart = doc.recordStarts.size();
    const uint64_t scanStart = window.position;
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
    const LineEndFinder lineEnds = MakeDataLineFinder(frame, doc, doc.fixedLengthRecords != 0);
    while (doc.recordStarts.size() < limit && !doc.endOfDataReached) {
        bool stored = true;
        bool atEnd = false;
        for (int g = 0; g < linesPerGroup; ++g) {
            const bool firstLine = groups == 0 && g == 0;
            IndexLineProbe line(firstLine || (markerSearch && printStream && groups < kMarkerGroups));
            if (!ScanIndexLine(frame, doc, window, fileLength, lineEnds, line, nullptr)) {
                doc.endOfDataReached = true;
                stored = false;
                break;
            }
            if (firstLine)
                printStream = line.OpensPrintStream();
            if (line.EndsData()) {
                doc.endOfDataReached = true;
                if (!doc.recordStarts.empty())
                    doc.recordStarts.pop_back();
                stored = false;
                break;
            }
            // Marker lines of a print-stream prologue: the data begin after them.
            if (markerSearch && printStream && groups < kMarkerGroups && line.HoldsMarker()) {
                doc.recordStarts.clear();
                markerSearch = false;
                stored = false;
                break;
            }
            if (window.lineEnd >= fileLength)
                atEnd = true;
        }
        ++groups;
        if (!stored)
            continue;
        if (atEnd) {
            doc.endOfDataReached = true;
            break;
        }
        if (doc.recordStarts.size() == doc.recordStarts.capacity())
            ReserveRecordStarts(doc.recordStarts, doc.recordStarts.size() - atStart, window.lineEnd - scanStart,
                                fileLength - window.lineEnd);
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
    return !doc.recordStarts.empty();
}
