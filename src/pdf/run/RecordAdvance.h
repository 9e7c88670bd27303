#pragma once

// Which record the next cell of an imposed sheet shows: the next record,
// the same record again (copies), or, in a Z-sort stack of K sheets, the
// record K further on, so that cell c of sheet s of a stack shows record
// stack start + s + c x K and the cut stacks come out in order. Line order
// does the same with whole lines of n cells: cell p of line l of sheet s
// shows stack start + (l x K + s) x n + p, so that the strips a cutter
// takes off the sheets of a stack, line by line, come out in order.

#include <cstdint>

struct RecordAdvanceSettings {
    int upsPerSheet = 1;
    int32_t stackCount = 0;     // Z-sort stack size in sheets; 0 none
    int32_t copies = 1;         // copies of each record
    int32_t recordCount = 0;    // records of the run
    bool twoSided = false;      // stacks of both sides: a stack size of 3 or more is made even
    // Line order, with the cells of one line (a row, or a column in
    // column-first order). Its stack is the sheets every record needs when
    // no stack size of 2 or more is given.
    bool lineOrder = false;
    int lineLength = 1;
    // Duplex output without a Z-sort stack, with copies or several ups: the
    // back of each sheet shows the records (and copies) of its front.
    bool backRepeatsFront = false;
};

class RecordAdvance {
public:
    explicit RecordAdvance(const RecordAdvanceSettings& settings);

    // The record the current cell shows (from 0); at or past the record
    // count the cell stays empty.
    int32_t Record() const { return record_; }
    // The copy shown, from 1.
    int32_t RepeatIndex() const { return copy_ + 1; }
    int32_t StackCount() const { return stackCount_; }
    int32_t StackStartRecord() const { return stackStart_; }
    bool LastStackShortened() const { return lastStackShortened_; }
    // Whether the current cell shows a record: within the records, and on a
    // back that repeats its front, within the cells the front filled.
    bool HasRecord() const;
    bool BackSide() const { return backSide_; }

    // Steps to the next cell; true when the record changed. Never moves
    // before the first record of the current stack, and without a stack
    // never past the last record.
    bool AdvanceRecordForCell();

private:
    bool AdvanceWithoutStack();
    // One step of the plain sequence; notes when the records ran out.
    bool StepRecord();
    bool AdvanceWithBacks();
    void AdvanceInStack();
    int32_t StackCellRecord() const;
    // A stack that would run past the records is cut to the sheets the
    // remaining records need.
    void ShortenLastStack();

    RecordAdvanceSettings settings_;
    int32_t stackCount_ = 0;
    int lineLength_ = 1;         // 1 for a Z-sort stack
    int32_t record_ = 0;
    int32_t copy_ = 0;
    int32_t stackStart_ = 0;
    int32_t stackPosition_ = 0;  // sheet within the stack
    int cell_ = 0;
    bool lastStackShortened_ = false;
    bool exhausted_ = false;     // the plain sequence has no record left
    // A back that repeats its front: where the front began, the cells it
    // filled, and where it stopped, to go on from there after the back.
    bool backSide_ = false;
    int32_t frontStart_ = 0;
    int32_t frontStartCopy_ = 0;
    int frontCells_ = 0;
    struct Cursor {
        int32_t record = 0;
        int32_t copy = 0;
        bool exhausted = false;
    };
    Cursor frontEnd_;
};
