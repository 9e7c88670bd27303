#pragma once

// An output run's records read and split on a thread of their own, ahead
// of the walk, in the order the walk most often asks for them: one after
// another from where it starts. The walk takes the next record when it is
// the one it asks for; a record the reader could not take as the walk's own
// read would (a message, a file changed under it, a record missing) is left
// for the walk to read, and a jump the reader did not foresee starts it
// again after the record asked for. At most some five hundred records wait.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/DataFileState.h"
#include "model/RecordValues.h"

class RecordReadAhead {
public:
    // Reads records `first` up to `end` (not included) of `doc`'s open
    // file; null when its records are not read apart from the walk (not
    // delimited data, a Unicode file without its working copy, no file).
    static std::unique_ptr<RecordReadAhead> Start(const DataFrameState& frame, const DataFileState& doc,
                                                  int first, int end);
    ~RecordReadAhead();
    RecordReadAhead(const RecordReadAhead&) = delete;
    RecordReadAhead& operator=(const RecordReadAhead&) = delete;

    // The values of `record` of `doc`, read as the walk's own read gives
    // them, into `values` (their strings keep their room); false, and
    // `values` as they were, when the walk reads it itself.
    bool Take(const DataFileState& doc, int record, RecordValues& values);
    // Records handed to the walk, and the times the reader started again.
    uint64_t Taken() const { return taken_; }
    uint64_t Restarts() const { return restarts_; }

private:
    // Records read one after another, their fields' characters in one
    // string: the walk makes its values from them in its own memory.
    struct Entry {
        int record = 0;
        bool clean = false;  // read without a message, as indexed
        uint32_t firstField = 0;
        uint32_t fields = 0;
    };
    struct Batch {
        std::vector<Entry> records;
        std::u16string text;
        std::vector<uint32_t> fieldEnds;  // where each field's text ends

        size_t size() const { return records.size(); }
        bool empty() const { return records.empty(); }
        void clear() { *this = {}; }
        void Values(const Entry& entry, RecordValues& values) const;
    };

    RecordReadAhead(const DataFrameState& frame, const DataFileState& doc, int first, int end);
    void Read(std::stop_token stop);
    void ReadOne(int record, Batch& batch);
    // The batch holding `record`, waiting for the reader where it is still
    // to come; false when none will.
    bool Reach(int record);
    void Restart(int record);
    // An empty batch in the room of one the walk has taken.
    Batch TakeSpare();
    void StopReading();

    // Read by the reader thread only.
    DataFrameState frame_;
    DataFileState doc_;
    // What the walk's file must still be for its records to be these.
    const CFile* walkFile_;
    size_t walkRecordCount_;
    std::optional<CFile::Stamp> walkStamp_;
    const int end_;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Batch> ready_;
    std::vector<Batch> spare_;  // taken by the walk, their room for the reader
    uint64_t generation_ = 0;
    int restartAt_;
    bool readerDone_ = false;  // the reader reached the end of this generation
    bool readerWaiting_ = false;
    RecordValues scratch_;  // the reader's

    // The walk's side.
    Batch current_;
    size_t position_ = 0;
    int nextAhead_;  // the first record of the next batch
    int missesInRow_ = 0;
    bool off_ = false;
    uint64_t taken_ = 0;
    uint64_t restarts_ = 0;

    std::jthread thread_;
};
