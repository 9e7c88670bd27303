// A job's PDF made by the program on one core and on every core it may use:
// the two files are the same, byte for byte, and so are the run's errors.
// The workers the run uses follow the cores the process may run on, so the
// one-core run is started with its affinity narrowed.

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;

// Ten cards a sheet: thirty sheets, the last one part full.
constexpr int kProgramCoresRecords = 297;

// Narrows this thread to its first core for its lifetime; a program started
// meanwhile inherits the narrowing.
class OneCore {
public:
    OneCore()
    {
        CPU_ZERO(&all_);
        sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof all_, &all_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t all_;
};

// A job of the example user folder, as the case prepares it.
struct CoresCase {
    const char* name;
    const char* job;  // the job file in Forms
    // Run on the copied user folder before both runs.
    void (*prepare)(const fs::path& folder);
    bool runError = false;  // the run reports an error
};

void KeepExample(const fs::path&) {}

// The card without its QR Code: its pages go to the workers a few at a time,
// and thirty sheets end with a part-full group.
void MakePlainCard(const fs::path& folder)
{
    const std::string command = std::string(TORVANIS_EXAMPLE_TOOL_PATH) + " " + folder.string() + " --no-qr Plain >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Record 150's e-mail too long for the largest symbol: a run error under its
// record amid symbols encoded on the workers.
void OverlongRecord(const fs::path& folder)
{
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n == 150)
            line += std::string(4000, 'x');
        rewritten += line + "\r\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// Parts of seven sheets: the run saves each part between sheets.
void SplitEverySevenSheets(const fs::path& folder)
{
    std::ofstream(folder / "Forms" / "BusinessCards.hvj", std::ios::binary | std::ios::app) << "PDFSPLITPAGES=7\r\n";
}

const CoresCase kCoresCases[] = {
    {"Example", "BusinessCards.hvj", KeepExample},
    {"PlainCard", "Plain.hvj", MakePlainCard},
    {"RecordWithoutSymbol", "BusinessCards.hvj", OverlongRecord, true},
    {"SplitParts", "BusinessCards.hvj", SplitEverySevenSheets},
};

class ProgramCores : public ::testing::TestWithParam<CoresCase> {
protected:
    ProgramCores() : root_(fs::temp_directory_path() / ("torvanis-cores-" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        programtest::CopyExampleUserFolder(root_ / "Torvanis", kProgramCoresRecords);
    }
    ~ProgramCores() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    struct Run {
        std::string pdf;  // the files the run wrote, each after its name
        std::string errors;  // the run errors it reported, in order
        int status = -1;
    };

    Run CreatePdf(const std::string& name)
    {
        const fs::path folder = root_ / "Torvanis";
        const fs::path job = folder / "Forms" / GetParam().job;
        fs::remove_all(folder / "Output");
        const programtest::Finished finished =
            programtest::StartProgram({"--settings", (root_ / name / "settings").string(), "--user-folder",
                                       folder.string(), "--create-pdf", job.string()},
                                      {root_ / name / "home", root_ / name / "run"}, root_ / name / "out")
                .Wait();
        Run run;
        run.status = finished.status;
        std::vector<fs::path> written;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "Output"))
            written.push_back(entry.path());
        std::sort(written.begin(), written.end());
        for (const fs::path& file : written)
            run.pdf += file.filename().string() + "\n" + programtest::ReadText(file);
        std::istringstream lines(finished.err);
        for (std::string line; std::getline(lines, line);)
            if (line.find("run error") != std::string::npos)
                run.errors += line + "\n";
        return run;
    }

    fs::path root_;
};

TEST_P(ProgramCores, TheJobsPdfIsTheSameOnOneCoreAndOnAll)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    if (CPU_COUNT(&cores) < 2)
        GTEST_SKIP() << "one core: every run is a one-core run";
    GetParam().prepare(root_ / "Torvanis");
    Run oneCore;
    {
        const OneCore narrowed;
        oneCore = CreatePdf("one");
    }
    const Run allCores = CreatePdf("all");

    ASSERT_GT(oneCore.pdf.size(), 10000u);
    EXPECT_EQ(allCores.pdf.size(), oneCore.pdf.size());
    EXPECT_TRUE(allCores.pdf == oneCore.pdf) << "the PDFs differ from byte " << std::mismatch(oneCore.pdf.begin(), oneCore.pdf.end(), allCores.pdf.begin(), allCores.pdf.end()).first - oneCore.pdf.begin();
    EXPECT_EQ(!oneCore.errors.empty(), GetParam().runError) << oneCore.errors;
    EXPECT_EQ(allCores.errors, oneCore.errors);
    EXPECT_EQ(oneCore.status, GetParam().runError ? 4 : 0);
    EXPECT_EQ(allCores.status, oneCore.status);
}

INSTANTIATE_TEST_SUITE_P(Jobs, ProgramCores, ::testing::ValuesIn(kCoresCases),
                         [](const ::testing::TestParamInfo<CoresCase>& info) { return std::string(info.param.name); });

}  // namespace
