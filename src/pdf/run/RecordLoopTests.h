#pragma once

// Small decisions of the record loop: whether it goes on, how many records
// make a stack of imposed sheets, which output pages each imposition
// position was used on, the reversed record order and the split by time.

#include <array>
#include <cstdint>
#include <optional>


struct DataFileState;
struct DataFrameState;

inline constexpr int32_t kNoRangeEnd = 999999;

struct RecordLoopState {
    int32_t rangeKind = 0;        // 0 all records, 1 selected output pages, 2 selected records
    int32_t rangeEnd = kNoRangeEnd;
    int32_t recordCount = 0;
    int32_t currentRecord = 0;    // the frame's record index
    int32_t outputPageNumber = 1;
    int32_t stackCount = 0;
    int32_t upsPerSheet = 0;
    int32_t dataRepeat = 1;
    bool duplex = false;          // duplex mode 1 or 2
    bool advanceSwitch = false;   // ADVANCE
    int32_t jobStackSetting = 0;
};

// True while the record loop is to go on.
bool ShouldContinueRecords(const RecordLoopState& state);

struct StackCountInputs {
    int32_t across = 0;           // positions across (a) and down (b)
    int32_t down = 0;
    bool stackDown = false;       // stack down the columns
    bool imposed = false;
    int32_t rangeKind = 0;
    int32_t rangeStart = 0;
    int32_t rangeEnd = kNoRangeEnd;
    int32_t records = 0;          // after copies and repeats
    int32_t limit = 0;            // record number limit, 0 none
    bool duplex = false;
    bool pageConditions = false;  // some form of the job has page conditions
    bool pagesAsRecords = false;
    bool twoSidedSource = false;  // the PDF page source opens as two-sided pages
};

// The run's stack count (the job keeps it negated); none for a job of a
// single position across and down, which only negates its own count.
std::optional<int32_t> ComputeStackCount(const StackCountInputs& inputs);

// The Line method (a negative stack setting) on a grid. ComputeStackCount
// counts the lines of one stack column, whole sheets of lines; the record
// advance takes the stack in sheets and the cells of one line.
struct LineStacking {
    int32_t sheets = 0;          // the stack, in sheets
    int lineLength = 1;          // cells of a line: a row, or a column when stacking down
    int32_t jobStackSetting = 0; // what the job keeps: the lines, negated
};
std::optional<LineStacking> LineStackingOf(const StackCountInputs& inputs);

// The first and last output page each imposition position was used on, per
// side; -1 before its first use.
class CellPageRanges {
public:
    static constexpr int kPositions = 24;

    CellPageRanges();
    void RecordCellPage(int side, int position, int32_t page);
    // True when the page lies within the range of any of the first
    // `positions` positions of the side.
    bool IsPageInCellRanges(int side, int positions, int32_t page) const;

private:
    struct Range {
        int32_t first = -1;
        int32_t last = -1;
    };
    std::array<std::array<Range, kPositions>, 2> ranges_;
};

// Where the current page stands among the imposition positions.
struct CellPagePosition {
    int32_t across = 0;
    int32_t down = 0;
    bool custom = false;          // custom placement keeps no ranges
    int32_t dataRepeat = 1;
    int32_t copyIndex = 0;        // with copies, only the last is recorded
    bool stackDown = false;       // the back cell counts, else the front cell
    int frontCell = 0;
    int backCell = 0;
    bool secondSideTable = false; // the frame's option word, bit 0
    bool duplexPdfAsData = false; // duplex output of a PDF used as data
};

// The side and position of the page in the ranges, when it has one.
void RecordCellPage(CellPageRanges& ranges, const CellPagePosition& position, int32_t page);
bool IsPageInCellRanges(const CellPageRanges& ranges, const CellPagePosition& position, int32_t page);

// Reverses the order the records of a data file are read in (their start
// offsets, with their flags) and forgets the record the frame read last,
// whose index now names another record.
void ReverseRecordOrder(DataFrameState& frame, DataFileState& data);

// True when the split interval has at least an hour or some minutes.
bool IsSplitByTime(int32_t hours, int32_t minutes);
