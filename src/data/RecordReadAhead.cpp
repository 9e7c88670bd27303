#include "data/RecordReadAhead.h"

#include "data/DataMessages.h"
#include "data/RecordSource.h"
#include "model/DataFileFormat.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kReadAheadBatch = 32;  // records handed over at a time
// Batches waiting at most. The reader, once they are all there, sleeps
// until the walk has taken all but a quarter: each wake (a system call on
// the walk's thread) then hands over a dozen batches, not a few.
constexpr size_t kReadAheadBatches = 16;
constexpr size_t kReadAheadRefillAt = kReadAheadBatches / 4;
// Jumps in a row, none of whose records came from the reader, after which
// the walk's order is not one the reader foresees (a stack order).
constexpr int kReadAheadMissesInRow = 4;

// The file is read by the reader apart from the walk: delimited data, read
// as it is or through its working copy.
bool ReadAheadReadsApart(const DataFrameState& frame, const DataFileState& doc)
{
    if (!doc.dataFile || !doc.dataFile->IsOpen() || DataFileFormatOf(doc) != DataFileFormat::Delimited)
        return false;
    if (doc.fieldsPerRecord.size() < static_cast<size_t>(doc.LinesPerGroup()))
        return false;  // the walk's first read sets its field counts
    if (!frame.unicodeData)
        return true;
    return !frame.workingCopyName.empty() && frame.workingCopySize > 0
           && platform::EqualsNoCase(doc.dataFile->GetFilePath(), frame.workingCopyName);
}

}  // namespace

std::unique_ptr<RecordReadAhead> RecordReadAhead::Start(const DataFrameState& frame, const DataFileState& doc,
                                                        int first, int end)
{
    end = std::min(end, static_cast<int>(doc.recordStarts.size()));
    // Fewer records than a batch: the walk reads them sooner than a thread
    // starts.
    if (first < 0 || end - first < static_cast<int>(kReadAheadBatch) || !ReadAheadReadsApart(frame, doc))
        return nullptr;
    auto file = std::make_shared<CFile>();
    if (!file->Open(doc.dataFile->GetFilePath(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return nullptr;
    std::unique_ptr<RecordReadAhead> reader(new RecordReadAhead(frame, doc, first, end));
    reader->doc_.dataFile = std::move(file);
    reader->doc_.indexedFile = reader->doc_.dataFile.get();
    reader->thread_ = std::jthread([raw = reader.get()](std::stop_token stop) { raw->Read(stop); });
    return reader;
}

RecordReadAhead::RecordReadAhead(const DataFrameState& frame, const DataFileState& doc, int first, int end)
    : walkFile_(doc.dataFile.get()),
      walkRecordCount_(doc.recordStarts.size()),
      walkStamp_(doc.indexedStamp),
      end_(end),
      restartAt_(first),
      nextAhead_(first)
{
    frame_.unicodeData = frame.unicodeData;
    frame_.workingCopyName = frame.workingCopyName;
    frame_.workingCopySize = frame.workingCopySize;
    // Its flags as the walk's, so that the reader meets the messages the
    // walk's read would give.
    frame_.outputRunActive = frame.outputRunActive;
    frame_.tooManyFieldsReported = frame.tooManyFieldsReported;
    doc_.settings = doc.settings;
    doc_.jobDelimiter = doc.jobDelimiter;
    doc_.openedPath = doc.openedPath;
    doc_.recordStarts = doc.recordStarts;
    doc_.recordCount = doc.recordCount;
    doc_.fieldsPerRecord = doc.fieldsPerRecord;
    // The file as indexed: the reader checks its reads as the walk does.
    doc_.indexedStamp = doc.indexedStamp;
    doc_.printStream = doc.printStream;
}

RecordReadAhead::~RecordReadAhead() { StopReading(); }

void RecordReadAhead::StopReading()
{
    if (!thread_.joinable())
        return;
    thread_.request_stop();
    changed_.notify_all();
    thread_.join();
}

void RecordReadAhead::ReadOne(int record, Batch& batch)
{
    Entry entry;
    entry.record = record;
    entry.firstField = static_cast<uint32_t>(batch.fieldEnds.size());
    scratch_.clear();
    // Whatever the read would say is said by the walk's own read of it.
    const HeldDataReports held;
    // Every read of the file checks it against its index, as the run's do.
    doc_.runRead.checking = true;
    doc_.runRead.changedLength.reset();
    try {
        const RecordReadResult read = RecordSourceOf(doc_).ReadRecord(
            frame_, doc_, record, doc_.recordStarts[static_cast<size_t>(record)], scratch_);
        entry.clean = read == RecordReadResult::Read && !doc_.runRead.changedLength && held.Count() == 0;
    } catch (...) {
        entry.clean = false;
    }
    if (entry.clean) {
        entry.fields = static_cast<uint32_t>(scratch_.size());
        for (const CString& value : scratch_) {
            batch.text += value;
            batch.fieldEnds.push_back(static_cast<uint32_t>(batch.text.size()));
        }
    }
    batch.records.push_back(entry);
}

void RecordReadAhead::Batch::Values(const Entry& entry, RecordValues& values) const
{
    // Assigned into the strings the record before left: a record's values
    // are copied, not allocated and freed.
    values.resize(entry.fields);
    uint32_t begin = entry.firstField == 0 ? 0 : fieldEnds[entry.firstField - 1];
    for (uint32_t i = 0; i < entry.fields; ++i) {
        const uint32_t field = entry.firstField + i;
        values[i].assign(std::u16string_view(text).substr(begin, fieldEnds[field] - begin));
        begin = fieldEnds[field];
    }
}

void RecordReadAhead::Read(std::stop_token stop)
{
    uint64_t generation = ~uint64_t{0};
    int next = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // A full queue is filled again once nearly empty, not batch by
            // batch.
            const bool full = ready_.size() >= kReadAheadBatches;
            readerWaiting_ = true;
            changed_.wait(lock, stop, [&] {
                return generation_ != generation
                       || (next < end_ && ready_.size() < (full ? kReadAheadRefillAt + 1 : kReadAheadBatches));
            });
            readerWaiting_ = false;
            if (stop.stop_requested())
                return;
            if (generation_ != generation) {
                generation = generation_;
                next = restartAt_;
            }
            if (next >= end_) {
                readerDone_ = true;
                changed_.notify_all();
                continue;
            }
        }
        Batch batch = TakeSpare();
        batch.records.reserve(kReadAheadBatch);
        while (batch.size() < kReadAheadBatch && next < end_ && !stop.stop_requested())
            ReadOne(next++, batch);
        std::lock_guard lock(mutex_);
        if (generation_ != generation)
            continue;  // the walk jumped meanwhile
        ready_.push_back(std::move(batch));
        readerDone_ = next >= end_;
        changed_.notify_all();
    }
}

bool RecordReadAhead::Reach(int record)
{
    for (;;) {
        const int front = position_ < current_.size() ? current_.records[position_].record : nextAhead_;
        // Back, or further on than the reader is worth waiting for.
        if (record < front || record - front > static_cast<int>(kReadAheadBatch))
            return false;
        const size_t at = position_ + static_cast<size_t>(record - front);
        if (at < current_.size()) {
            position_ = at;
            return true;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || readerDone_; });
        if (ready_.empty())
            return false;
        // The batch taken leaves its room to the reader: neither thread
        // frees what the other made.
        if (spare_.size() < kReadAheadBatches)
            spare_.push_back(std::move(current_));
        current_ = std::move(ready_.front());
        ready_.pop_front();
        position_ = 0;
        nextAhead_ = current_.empty() ? end_ : current_.records.back().record + 1;
        // Woken once the lock is let go: it would only wait for it.
        const bool wakeReader = readerWaiting_ && ready_.size() <= kReadAheadRefillAt;
        lock.unlock();
        if (wakeReader)
            changed_.notify_all();
    }
}

RecordReadAhead::Batch RecordReadAhead::TakeSpare()
{
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    Batch batch = std::move(spare_.back());
    spare_.pop_back();
    batch.records.clear();
    batch.text.clear();
    batch.fieldEnds.clear();
    return batch;
}

void RecordReadAhead::Restart(int record)
{
    current_.clear();
    position_ = 0;
    nextAhead_ = record + 1;
    ++restarts_;
    // An order the reader does not foresee leaves the reading to the walk.
    const bool mostlyJumps = restarts_ > kReadAheadMissesInRow * 4 && restarts_ * 4 > taken_;
    if (++missesInRow_ >= kReadAheadMissesInRow || mostlyJumps || record + 1 >= end_) {
        off_ = true;
        StopReading();
        return;
    }
    std::lock_guard lock(mutex_);
    ++generation_;
    restartAt_ = record + 1;
    ready_.clear();
    readerDone_ = false;
    changed_.notify_all();
}

bool RecordReadAhead::Take(const DataFileState& doc, int record, RecordValues& values)
{
    if (off_)
        return false;
    if (doc.dataFile.get() != walkFile_ || doc.recordStarts.size() != walkRecordCount_
        || doc.indexedStamp != walkStamp_) {
        // The walk reads another file, or the same one indexed again.
        off_ = true;
        StopReading();
        return false;
    }
    if (!Reach(record)) {
        Restart(record);
        return false;
    }
    const Entry& entry = current_.records[position_++];
    missesInRow_ = 0;
    if (!entry.clean)
        return false;
    ++taken_;
    current_.Values(entry, values);
    return true;
}
