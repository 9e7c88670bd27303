// The example job's PDF made by the program on one core and on every core it
// may use: the two files are the same, byte for byte. The workers the run
// uses follow the cores the process may run on, so the one-core run is
// started with its affinity narrowed.

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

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

class ProgramCores : public ::testing::Test {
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

    // The job's PDF as one run makes it; empty when the run failed.
    std::string CreatePdf(const std::string& name)
    {
        const fs::path folder = root_ / "Torvanis";
        fs::remove_all(folder / "Output");
        const programtest::Finished finished =
            programtest::StartProgram({"--settings", (root_ / name / "settings").string(), "--user-folder",
                                       folder.string(), "--create-pdf", (folder / "Forms" / "BusinessCards.hvj").string()},
                                      {root_ / name / "home", root_ / name / "run"}, root_ / name / "out")
                .Wait();
        EXPECT_EQ(finished.status, 0) << finished.err;
        return programtest::ReadText(folder / "Output" / "BusinessCards.pdf");
    }

    fs::path root_;
};

TEST_F(ProgramCores, TheExampleJobsPdfIsTheSameOnOneCoreAndOnAll)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    if (CPU_COUNT(&cores) < 2)
        GTEST_SKIP() << "one core: every run is a one-core run";
    std::string oneCore;
    {
        const OneCore narrowed;
        oneCore = CreatePdf("one");
    }
    const std::string allCores = CreatePdf("all");

    ASSERT_GT(oneCore.size(), 10000u);
    EXPECT_EQ(allCores.size(), oneCore.size());
    EXPECT_TRUE(allCores == oneCore) << "the PDFs differ from byte " << std::mismatch(oneCore.begin(), oneCore.end(), allCores.begin(), allCores.end()).first - oneCore.begin();
}

}  // namespace
