/*
 * Copies files to a print queue as raw bytes and checks the blocks, the status and the fate of the
 * job. Most tests use a fake spooler that records each job and can be told to fail at a chosen
 * write or at the finish. The last two use the CUPS spooler, with queues of the machine it runs on
 * or with no library at all. A fixture gives each test its own folder, made before it and deleted
 * after it.
 */
#include "platform/printer/CupsLibrary.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/printer/RawPrint.h"

#include "FakeSpooler.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace platform;
using testing_printer::FakeSpooler;
namespace fs = std::filesystem;

constexpr char kTitle[] = "Send Document To Printer";

class RawPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("torvanis_print_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Byte i is i * 13 + 5 cut to eight bits, so the file starts 5, 18, 31. Neighbouring bytes
    // differ, which makes a lost or doubled byte show up in the comparison.
    fs::path Write(const char* name, std::size_t size) {
        const auto path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 13 + 5));
        return path;
    }

    fs::path folder_;
    FakeSpooler spooler_;
};

TEST_F(RawPrint, FileGoesUnchangedInBlocksAsOneJob) {
    // Sizes around the block limit of 16384 bytes: one byte more needs a second block, and 40000
    // splits into 2 * 16384 + 7232. An empty file still makes a finished job, with no blocks.
    const struct {
        std::size_t size;
        std::vector<std::size_t> blocks;
    } cases[] = {{0, {}}, {1, {1}}, {16384, {16384}}, {16385, {16384, 1}}, {40000, {16384, 16384, 7232}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        spooler_.jobs.clear();
        const auto file = Write("job.prn", c.size);
        const auto result = CopyFileToQueue(spooler_, "Labels", file, kTitle);
        EXPECT_TRUE(result);
        EXPECT_EQ(result.bytesWritten, c.size);
        ASSERT_EQ(spooler_.jobs.size(), 1u);
        const auto& job = spooler_.jobs[0];
        EXPECT_EQ(job.queue, "Labels");
        EXPECT_EQ(job.title, kTitle);
        EXPECT_EQ(job.blocks, c.blocks);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(job.bytes, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
        EXPECT_TRUE(job.finished);
        EXPECT_FALSE(job.cancelled);
    }
}

TEST_F(RawPrint, MissingQueueOrFileStartsNoJob) {
    EXPECT_EQ(CopyFileToQueue(spooler_, "Nowhere", Write("a.prn", 10), kTitle).status, RawPrintStatus::NoQueue);
    EXPECT_EQ(CopyFileToQueue(spooler_, "Office", folder_ / "missing.prn", kTitle).status, RawPrintStatus::FileError);
    EXPECT_TRUE(spooler_.jobs.empty());
}

TEST_F(RawPrint, FailuresCancelTheJobAndAreNeverSuccess) {
    // Writes count from 0, so the first block of 16384 bytes goes through and the second fails;
    // bytesWritten reports only the first.
    spooler_.failWriteAt = 1;
    auto result = CopyFileToQueue(spooler_, "Office", Write("a.prn", 40000), kTitle);
    EXPECT_EQ(result.status, RawPrintStatus::WriteFailed);
    EXPECT_EQ(result.bytesWritten, 16384u);
    EXPECT_TRUE(spooler_.jobs.back().cancelled);

    spooler_.failWriteAt = -1;
    spooler_.failFinish = true;
    EXPECT_EQ(CopyFileToQueue(spooler_, "Office", Write("b.prn", 10), kTitle).status, RawPrintStatus::FinishFailed);

    // A file that opens but cannot be read (a folder) is a failed copy.
    spooler_.failFinish = false;
    // Reading fails only after the job has been started, unlike the missing file above, so here
    // there is a job to cancel.
    EXPECT_EQ(CopyFileToQueue(spooler_, "Office", folder_, kTitle).status, RawPrintStatus::FileError);
    EXPECT_TRUE(spooler_.jobs.back().cancelled);
}

TEST_F(RawPrint, CupsRefusesAQueueThatDoesNotExist) {
    CupsSpooler cups;
    const auto queues = cups.QueueNames();
    EXPECT_EQ(std::count(queues.begin(), queues.end(), "torvanis-no-such-queue"), 0);
    // A machine may have no default queue, but if it has one, the list of names must contain it.
    if (const auto queue = cups.DefaultQueue()) {
        EXPECT_NE(std::find(queues.begin(), queues.end(), *queue), queues.end());
    }
    EXPECT_EQ(CopyFileToQueue(cups, "torvanis-no-such-queue", Write("a.prn", 10), kTitle).status,
              RawPrintStatus::NoQueue);
}

// CUPS is loaded when a queue is first asked for; on a machine without it
// (or with a library that lacks a call) there are no queues and every job is
// refused, as for a queue that does not exist.
TEST_F(RawPrint, WithoutCupsThereAreNoQueuesAndEveryJobIsRefused) {
    EXPECT_EQ(LoadCupsLibrary("libtorvanis-no-such-cups.so.2"), nullptr);
    // This library loads but has none of the CUPS calls, so it covers the second way to end
    // without CUPS.
    EXPECT_EQ(LoadCupsLibrary("libc.so.6"), nullptr);

    CupsSpooler none(nullptr);
    EXPECT_TRUE(none.QueueNames().empty());
    EXPECT_FALSE(none.DefaultQueue());
    EXPECT_FALSE(none.Details("Office"));
    EXPECT_EQ(CopyFileToQueue(none, "Office", Write("a.prn", 10), kTitle).status, RawPrintStatus::NoQueue);
}

}  // namespace
