// The delimited and line-mode data readers on arbitrary bytes. The first
// two bytes choose the settings (line or delimited data, delimiter, text
// qualifier, trimming, the record-break rule of line data); the rest is the
// data file. The file is opened, indexed to its end and every record read:
// never a crash or a hang.

#include <cstdint>
#include <span>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/DataRecordReader.h"
#include "data/LineModeRecords.h"
#include "data/RecordIndex.h"
#include "fuzz/FuzzHost.h"
#include "model/DataFileFormat.h"

namespace {

constexpr uint8_t kDelimiters[] = {',', ';', '\t', '|'};
const char16_t* const kCarriageTables[] = {u"", u"ANSI", u"IBM1403", u"IBM1403A"};
constexpr int kMostRecordsRead = 200;

void Configure(DataFileState& state, uint8_t first, uint8_t second)
{
    state.dataFileName = u"data.txt";
    SetLineData(state, first & 1);
    state.textQualifier = (first >> 1) & 1;
    state.trimFields = (first >> 2) & 1;
    state.fieldDelimiter = kDelimiters[(first >> 3) & 3];
    state.fixedLengthRecords = (first >> 5) & 1;
    state.allowOverprint = (first >> 6) & 1;
    state.recordLength = 132;
    state.recordBreakMode = second % 6;
    state.linesPerRecord = 1 + ((second >> 3) & 3);
    state.pccTableName = kCarriageTables[(second >> 5) & 3];
    state.breakCharacter = '\f';
    state.breakText = u"PAGE";
    state.conditionValue = u"1";
    state.pageBreakCode = (second >> 7) & 1;
    state.tabSpacing = 8;
}

void ReadEveryRecord(DataFrameState& frame, DataFileState& state)
{
    if (PlacesFieldsByColumn(state))
        IndexLineModeRecords(frame, state, false, true);
    else
        IndexDataRecords(frame, state, false, true);
    const int count = static_cast<int>(state.recordStarts.size());
    for (int record = 0; record <= count && record < kMostRecordsRead; ++record) {
        const CStringArray values = ReadDataRecord(frame, state, record, RecordCaching::Bypass);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    if (size < 2)
        return 0;
    environment.WriteFile("data.txt", std::span<const uint8_t>(data + 2, size - 2));
    DataFrameState frame;
    frame.dataFolder = environment.PathOf("");
    DataFileState state;
    Configure(state, data[0], data[1]);
    try {
        if (OpenDataFile(frame, state, true, true).result == 1)
            ReadEveryRecord(frame, state);
    } catch (const FuzzProgramEnd&) {
    }
    CloseDataFile(frame, state);
    return 0;
}
