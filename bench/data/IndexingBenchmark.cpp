// Indexing a large delimited file and reading records at random: the cost
// a user waits for when a data file is opened or walked. The index is
// measured against `wc -l` on the same file in the same run (the speed of
// the disk and the page cache), and its peak memory on a 1 GB file against
// the size of the record-start list it builds.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/DataRecordReader.h"
#include "data/RecordIndex.h"
#include "platform/files/Path.h"

namespace {

constexpr int kFields = 10;
constexpr uint64_t kMegabyte = 1 << 20;
constexpr int kTimedRounds = 5;

// A title line and records of 10 fields up to `bytes`, in the temporary folder.
class GeneratedCsv {
public:
    GeneratedCsv(const char* tag, uint64_t bytes)
        : path_(std::filesystem::temp_directory_path()
                / ("torvanis-bench-" + std::to_string(::getpid()) + "-" + tag + ".csv"))
    {
        std::ofstream out(path_, std::ios::binary);
        std::string chunk;
        for (int f = 0; f < kFields; ++f)
            chunk += (f ? ",Field" : "Field") + std::to_string(f);
        chunk += "\r\n";
        uint64_t written = 0;
        for (int r = 0; written + chunk.size() < bytes; ++r) {
            for (int f = 0; f < kFields; ++f) {
                if (f)
                    chunk += ',';
                chunk += "value" + std::to_string(r) + "_" + std::to_string(f);
            }
            chunk += "\r\n";
            if (chunk.size() >= kMegabyte) {
                out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                written += chunk.size();
                chunk.clear();
            }
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    ~GeneratedCsv()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    GeneratedCsv(const GeneratedCsv&) = delete;
    GeneratedCsv& operator=(const GeneratedCsv&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    double Megabytes() const { return static_cast<double>(std::filesystem::file_size(path_)) / kMegabyte; }

private:
    std::filesystem::path path_;
};

const GeneratedCsv& HundredMegabyteFile()
{
    static const GeneratedCsv file("100MB", 100 * kMegabyte);
    return file;
}

void Open(DataFrameState& frame, DataFileState& doc, const std::filesystem::path& path)
{
    frame.dataFolder = platform::FromOsPath(path.parent_path().string() + "/");
    doc.dataFileName = platform::FromOsPath(path.filename().string());
    doc.fieldDelimiter = ',';
    OpenDataFile(frame, doc, true, true);
}

template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
    }
    return 0;
}

// The peak memory of indexing a 1 GB file to its end, above what the
// process held before, against the record-start list it built.
void BM_IndexGigabytePeakMemory(benchmark::State& state)
{
    const GeneratedCsv file("1GB", 1024 * kMegabyte);
    for (auto _ : state) {
        DataFrameState frame;
        DataFileState doc;
        const double before = StatusMegabytes("VmRSS");
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        double seconds = 0;
        seconds += Seconds([&] { Open(frame, doc, file.Path()); });
        seconds += Seconds([&] { IndexDataRecords(frame, doc, false, true); });
        const double peak = StatusMegabytes("VmHWM") - before;
        const double list = static_cast<double>(doc.recordStarts.size() * sizeof(uint64_t)) / kMegabyte;
        state.counters["file MB"] = file.Megabytes();
        state.counters["records"] = static_cast<double>(doc.recordStarts.size());
        state.counters["list MB"] = list;
        state.counters["list capacity MB"] =
            static_cast<double>(doc.recordStarts.capacity() * sizeof(uint64_t)) / kMegabyte;
        state.counters["peak MB"] = peak;
        state.counters["peak - list MB"] = peak - list;
        state.counters["open+index s"] = seconds;
        CloseDataFile(frame, doc);
    }
}
BENCHMARK(BM_IndexGigabytePeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// The full index of a 100 MB file and `wc -l` on it, each the best of a few
// rounds taken in turns, so that both meet the same page cache and load;
// without and with the text qualifier (the argument).
void BM_IndexAgainstWcLines(benchmark::State& state)
{
    const GeneratedCsv& file = HundredMegabyteFile();
    const std::string wc = "wc -l '" + file.Path().string() + "' > /dev/null";
    for (auto _ : state) {
        DataFrameState frame;
        DataFileState doc;
        doc.textQualifier = static_cast<int16_t>(state.range(0));
        // What a user waits for: the first open (which indexes the first
        // records) and the index of the rest, against one `wc -l` on the same
        // cached file; the rounds after it time re-indexing.
        const double firstLines = Seconds([&] {
            if (std::system(wc.c_str()) != 0)
                state.SkipWithError("wc -l failed");
        });
        const double open = Seconds([&] { Open(frame, doc, file.Path()); });
        const double rest = Seconds([&] { IndexDataRecords(frame, doc, false, true); });
        double index = 1e9;
        double lines = 1e9;
        for (int round = 0; round < kTimedRounds; ++round) {
            lines = std::min(lines, Seconds([&] {
                if (std::system(wc.c_str()) != 0)
                    state.SkipWithError("wc -l failed");
            }));
            index = std::min(index, Seconds([&] { IndexDataRecords(frame, doc, true, true); }));
        }
        state.counters["file MB"] = file.Megabytes();
        state.counters["records"] = static_cast<double>(doc.recordStarts.size());
        state.counters["open ms"] = open * 1000;
        state.counters["first index ms"] = rest * 1000;
        state.counters["index ms"] = index * 1000;
        state.counters["wc -l ms"] = lines * 1000;
        state.counters["index / wc -l"] = index / lines;
        state.counters["first open+index / wc -l"] = (open + rest) / std::min(lines, firstLines);
        state.counters["index MB/s"] = file.Megabytes() / index;
        state.counters["records/s"] = static_cast<double>(doc.recordStarts.size()) / index;
        CloseDataFile(frame, doc);
    }
}
BENCHMARK(BM_IndexAgainstWcLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadRandomRecords(benchmark::State& state)
{
    DataFrameState frame;
    DataFileState doc;
    Open(frame, doc, HundredMegabyteFile().Path());
    IndexDataRecords(frame, doc, false, true);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(doc.recordStarts.size()) - 1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const RecordValues values = ReadDataRecord(frame, doc, pick(random), RecordCaching::Bypass);
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["records/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
    CloseDataFile(frame, doc);
}
BENCHMARK(BM_ReadRandomRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
