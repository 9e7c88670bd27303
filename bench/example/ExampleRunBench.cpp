// The program's main job on the bundled example, timed from the outside: the
// example job's PDF created headless by the program itself (--create-pdf),
// with the QR Code on every card and with a copy of the card without it, and
// the QR Code card with an error on every record beside the same clean run.
// Each run is one process; its time (start-up excluded by a run of the same
// job over one record) gives cards per second, by the clock and by the CPU
// time the process used (CPU microseconds a card, and that time over the
// clock's: the cores the run kept busy), and its own peak resident size (wait4's
// ru_maxrss) the memory a run needs at that record count; the run of one
// record gives the time of start-up and close, and the PDF's size the bytes
// a card takes.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system: steadier than the clock on a busy machine
    double peakMegabytes = 0;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// `status`: the exit status of a run that did what it was asked.
ProcessRun RunProcess(const std::vector<std::string>& arguments, int status = 0)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own report is not part of the figures.
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessRun run;
    int ended = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &ended, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(ended) && WEXITSTATUS(ended) == status;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// A copy of the example user folder with `records` records and the card
// without its QR Code beside the example's own.
fs::path MakeUserFolder(int records)
{
    const fs::path folder = fs::temp_directory_path() / ("torvanis-bench-example-" + std::to_string(records));
    if (fs::exists(folder / "Forms" / "BusinessCardPlain.hvj"))
        return folder;
    fs::remove_all(folder);
    std::error_code error;
    fs::copy(fs::path(testpaths::ExampleDir()), folder, fs::copy_options::recursive, error);
    if (error)
        return {};
    const std::string tool = testpaths::ExampleToolPath();
    const std::string quiet = " >/dev/null";
    const std::string commands[] = {
        "python3 " + testpaths::SourceDir() + "/examples/make_card_data.py " + folder.string() + " --count "
            + std::to_string(records) + quiet,
        tool + " " + folder.string() + " --no-qr BusinessCardPlain" + quiet,
    };
    for (const std::string& command : commands)
        if (std::system(command.c_str()) != 0)
            return {};
    return folder;
}

// A copy of the user folder of `records` records whose e-mail fields, the
// QR Code's payload, are all empty: an error on every card.
fs::path MakeUserFolderWithoutEmails(int records)
{
    const fs::path folder = fs::temp_directory_path() / ("torvanis-bench-example-no-email-" + std::to_string(records));
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    if (fs::exists(folder / "Forms" / "BusinessCardPlain.hvj") && fs::exists(data))
        return folder;
    const fs::path clean = MakeUserFolder(records);
    if (clean.empty())
        return {};
    fs::remove_all(folder);
    std::error_code error;
    fs::copy(clean, folder, fs::copy_options::recursive, error);
    std::ifstream in(clean / "Data" / "BusinessCards.csv", std::ios::binary);
    std::ofstream out(data, std::ios::binary | std::ios::trunc);
    std::string line;
    for (bool names = true; std::getline(in, line); names = false) {
        // The names line keeps its last field; each record loses its e-mail.
        if (!names)
            line.erase(line.rfind(',') + 1);
        out << line << (names ? "" : "\r") << '\n';
    }
    return error || !out ? fs::path() : folder;
}

ProcessRun CreateExamplePdf(const fs::path& folder, bool qrCode)
{
    fs::remove_all(folder / "Output");
    fs::remove_all(folder / "settings");
    const fs::path job = folder / "Forms" / (qrCode ? "BusinessCards.hvj" : "BusinessCardPlain.hvj");
    return RunProcess({testpaths::ProgramPath(), "--settings", (folder / "settings").string(), "--user-folder",
                       folder.string(), "--create-pdf", job.string()});
}

void ExampleCreatePdf(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const bool qrCode = state.range(1) != 0;
    const fs::path folder = MakeUserFolder(records);
    const fs::path startUp = MakeUserFolder(1);
    if (folder.empty() || startUp.empty()) {
        state.SkipWithError("the example's user folder could not be made");
        return;
    }
    double peak = 0, baseline = 0, cpu = 0, wall = 0, startUpSeconds = 1e9, pdfBytes = 0;
    for (auto _ : state) {
        const ProcessRun empty = CreateExamplePdf(startUp, qrCode);
        const ProcessRun run = CreateExamplePdf(folder, qrCode);
        if (!run.ok || !empty.ok) {
                    state.SkipWithError("the program did not create the PDF");
            return;
        }
        const double seconds = std::max(1e-6, run.seconds - empty.seconds);
        state.SetIterationTime(seconds);
        wall += seconds;
        cpu += std::max(1e-6, run.cpuSeconds - empty.cpuSeconds);
        peak = std::max(peak, run.peakMegabytes);
        baseline = std::max(baseline, empty.peakMegabytes);
        startUpSeconds = std::min(startUpSeconds, empty.seconds);
        std::error_code error;
        const auto pdf = fs::file_size(folder / "Output" / (qrCode ? "BusinessCards.pdf" : "BusinessCardPlain.pdf"), error);
        pdfBytes = error ? 0 : static_cast<double>(pdf);
    }
    state.counters["cards/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    const double cards = static_cast<double>(records) * static_cast<double>(state.iterations());
    state.counters["cpu_us/card"] = cpu / cards * 1e6;
    // How many cores the run kept busy: its CPU time over its clock time.
    state.counters["cores_busy"] = cpu / wall;
    state.counters["peak_MB"] = peak;
    state.counters["start_MB"] = baseline;
    // Start-up and close with a fresh settings folder: the run of one record.
    state.counters["start_s"] = startUpSeconds;
    state.counters["pdf_bytes/card"] = pdfBytes / records;
}

// The QR Code card with an error on every record (an empty payload, each
// error listed) against the same cards with their e-mail addresses: the
// clock time of both runs (start-up excluded) and their ratio.
void ExampleCreatePdfWithAnErrorOnEveryCard(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const fs::path clean = MakeUserFolder(records);
    const fs::path failing = MakeUserFolderWithoutEmails(records);
    const fs::path startUp = MakeUserFolder(1);
    if (clean.empty() || failing.empty() || startUp.empty()) {
        state.SkipWithError("the example's user folders could not be made");
        return;
    }
    double cleanSeconds = 0, errorSeconds = 0;
    for (auto _ : state) {
        const ProcessRun empty = CreateExamplePdf(startUp, true);
        const ProcessRun good = CreateExamplePdf(clean, true);
        // Status 4: the PDF written, its runs' errors listed.
        const ProcessRun bad = RunProcess({testpaths::ProgramPath(), "--settings", (failing / "settings").string(),
                                           "--user-folder", failing.string(), "--create-pdf",
                                           (failing / "Forms" / "BusinessCards.hvj").string()},
                                          4);
        if (!empty.ok || !good.ok || !bad.ok) {
            state.SkipWithError("the program did not create the PDFs as expected");
            return;
        }
        const double goodSeconds = std::max(1e-6, good.seconds - empty.seconds);
        const double badSeconds = std::max(1e-6, bad.seconds - empty.seconds);
        state.SetIterationTime(badSeconds);
        cleanSeconds += goodSeconds;
        errorSeconds += badSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["clean_s"] = cleanSeconds / runs;
    state.counters["errors_s"] = errorSeconds / runs;
    state.counters["errors/clean"] = errorSeconds / cleanSeconds;
}

}  // namespace

// Arguments: records, QR Code on the card (1) or not (0).
BENCHMARK(ExampleCreatePdf)
    ->ArgsProduct({{1000, 10000, 50000}, {1, 0}})
    ->ArgNames({"records", "qr"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(ExampleCreatePdfWithAnErrorOnEveryCard)
    ->Arg(80000)
    ->ArgNames({"records"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
