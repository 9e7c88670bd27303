// Indexing a large delimited file and reading records at random: the cost
// a user waits for when a data file is opened or walked.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/DataFileOpening.h"
#include "data/DataFileState.h"
#include "data/DataRecordReader.h"
#include "data/RecordIndex.h"
#include "platform/files/Path.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kFields = 10;

// About 100 MB: a title line and 1,000,000 records of 10 fields.
const std::filesystem::path& GeneratedFile()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("torvanis-bench-" + std::to_string(::getpid()) + ".csv");
        std::ofstream out(p, std::ios::binary);
        std::string line;
        for (int f = 0; f < kFields; ++f)
            line += (f ? ",Field" : "Field") + std::to_string(f);
        out << line << "\r\n";
        for (int r = 0; r < kRecords; ++r) {
            line.clear();
            for (int f = 0; f < kFields; ++f) {
                if (f)
                    line += ',';
                line += "value" + std::to_string(r) + "_" + std::to_string(f);
            }
            out << line << "\r\n";
        }
        return p;
    }();
    return path;
}

void OpenWhole(DataFrameState& frame, DataFileState& doc)
{
    const auto& path = GeneratedFile();
    frame.dataFolder = platform::FromOsPath(path.parent_path().string() + "/");
    doc.dataFileName = platform::FromOsPath(path.filename().string());
    doc.fieldDelimiter = ',';
    OpenDataFile(frame, doc, true, true);
    IndexDataRecords(frame, doc, false, true);
}

void BM_IndexMillionRecords(benchmark::State& state)
{
    GeneratedFile();
    size_t records = 0;
    for (auto _ : state) {
        DataFrameState frame;
        DataFileState doc;
        OpenWhole(frame, doc);
        records = doc.recordStarts.size();
        CloseDataFile(frame, doc);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak RSS MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_IndexMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadRandomRecords(benchmark::State& state)
{
    DataFrameState frame;
    DataFileState doc;
    OpenWhole(frame, doc);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(doc.recordStarts.size()) - 1);
    CStringArray values;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            ReadDataRecord(frame, doc, pick(random), &values);
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["records/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
    CloseDataFile(frame, doc);
    std::error_code ignored;
    std::filesystem::remove(GeneratedFile(), ignored);
}
BENCHMARK(BM_ReadRandomRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
