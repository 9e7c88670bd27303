/*
 * Prints through a printer that writes each job to a temporary PDF and hands that file to a
 * callback standing for the queue. A job goes from StartDocument through StartPage and EndPage to
 * Finish, and the callback runs only for a finished job. The tests check what the callback sees,
 * that its answer becomes the result of the job, and that no file stays behind either way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/printer/QueuePdfPrinter.h"

namespace {

struct QueuedFile {
    std::string start;  // the first bytes of the file the queue was given
    std::string title;
    std::filesystem::path path;
};

bool PrintOnePage(platform::PagePrinter& printer)
{
    auto job = printer.StartDocument({.portrait = true, .paperCode = 1}, "card");
    if (!job)
        return false;
    CDC* dc = job->StartPage();
    if (!dc)
        return false;
    CBrush black(RGB(0, 0, 0));
    const CRect square(300, 300, 600, 600);
    dc->FillRect(&square, &black);
    return job->EndPage() && job->Finish();
}

TEST(QueuePdfPrinting, TheQueueGetsTheFinishedPdfWhichIsThenRemoved)
{
    for (const bool accepted : {true, false}) {
        std::vector<QueuedFile> queued;
        // The file must be read inside the callback, because it is removed before PrintOnePage
        // returns; only the path is kept, to check the removal.
        platform::QueuePdfPrinter printer([&](const std::filesystem::path& pdf, const std::string& title) {
            std::ifstream in(pdf, std::ios::binary);
            std::string start(5, '\0');
            in.read(start.data(), 5);
            queued.push_back({start, title, pdf});
            return accepted;
        });
        EXPECT_EQ(PrintOnePage(printer), accepted);
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].start, "%PDF-");
        EXPECT_EQ(queued[0].title, "card");
        EXPECT_FALSE(std::filesystem::exists(queued[0].path));
    }
}

TEST(QueuePdfPrinting, AnAbandonedJobReachesNoQueueAndLeavesNoFile)
{
    // A temporary folder of the test's own, so that only this job's file counts.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvanis-queue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because a later setenv may invalidate the pointer that getenv gave.
    const std::string previous = saved ? saved : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    int submitted = 0;
    platform::QueuePdfPrinter printer([&](const std::filesystem::path&, const std::string&) { return ++submitted > 0; });
    {
        // The job is destroyed at the end of this block with its page still open and no call to
        // Finish, which must discard the file.
        auto job = printer.StartDocument({}, "card");
        ASSERT_NE(job, nullptr);
        ASSERT_NE(job->StartPage(), nullptr);
        // The file exists while the job is open, so the empty folder below proves a removal.
        EXPECT_FALSE(std::filesystem::is_empty(folder));
    }
    EXPECT_EQ(submitted, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    if (saved)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
}

}  // namespace
