/*
 * Checks how CPDFGenerator places the pages of PDF files that already exist, using a fake PDF
 * library that lists the resulting output pages and counts its calls. The tests go through
 * PlaceExistingPdf, whose mode number decides whether pages are merged, copied with a form
 * composed over them, or captured and handed out in turn. The generator caches loaded sources and
 * captured pages between calls, so the order and repetition of calls inside a test are part of
 * what it checks. Failures and cancelling are read from the generator's flags and from the
 * workspace's run errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/PdfDocumentsFake.h"
#include "pdf/run/RunFixture.h"
#include "platform/text/Utf.h"
#include "workspace/RunProgress.h"

namespace {

namespace fs = std::filesystem;

// Keeps each status text for later comparison and answers Cancelled from a flag that the test can
// flip between two placements.
class CopyProgressWindow final : public RunProgress {
public:
    std::vector<CString> statuses;
    bool cancel = false;
    void SetTitle(const CString&) override {}
    void SetRange(int) override {}
    void SetPosition(int) override {}
    void ShowStatus(const CString& status) override { statuses.push_back(status); }
    bool Cancelled() override { return cancel; }
};

// A source must exist twice to be placed: as a file on disk, which File creates, and as an entry
// in library_.files, which gives its page count. Leaving out one or the other produces different
// failures.
class ExistingPdfPages : public RunFixture {
protected:
    ExistingPdfPages()
    {
        // The process id keeps test processes that run side by side from deleting each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("torvanis-existing-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "A");
        fs::create_directories(folder_ / "b");
        library_.files = {{"cover.pdf", 2}, {"three.pdf", 3}, {"five.pdf", 5}};
    }
    ~ExistingPdfPages() override { fs::remove_all(folder_); }

    // A file the forms folder lookup finds; its pages come from the fake.
    CString File(const std::string& relative)
    {
        // Opening the stream does not create folders, so A and b have to exist by now. A repeated
        // call for the same name just rewrites the file.
        const fs::path path = folder_ / relative;
        std::ofstream(path) << "%PDF";
        return platform::Utf8ToUtf16(path.string());
    }
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        for (const CString& line : workspace_.RunErrors())
            lines.push_back(platform::Utf16ToUtf8(line));
        return lines;
    }

    fs::path folder_;
    PdfDocumentsFake library_;
    // Has to stay below library_: it is built from it, and members are destroyed in reverse order,
    // so the generator goes first.
    CPDFGenerator generator_{library_, *doc_};
};

using Pages = std::vector<std::string>;

TEST_F(ExistingPdfPages, TheSameFileIsLoadedOnceWhateverItsFolderOrCase)
{
    ASSERT_TRUE(generator_.PlaceExistingPdf(File("A/Cover.pdf"), 0, nullptr));
    ASSERT_TRUE(generator_.PlaceExistingPdf(File("b/COVER.PDF"), 3, nullptr));
    ASSERT_TRUE(generator_.PlaceExistingPdf(File("A/Cover.pdf"), 0, nullptr));
    EXPECT_EQ(library_.Count("DPLLoadFromFile"), 1);
    EXPECT_EQ(generator_.ExistingPdfNames, CStringArray{u"cover.pdf"});
    EXPECT_EQ(generator_.PlacedPdfCount, 3);
    // Each of the three placements adds both pages. The blank page stays even though the second
    // placement uses mode 3, because pages were already placed behind it.
    EXPECT_EQ(library_.Output(), (Pages{"blank", "cover.pdf:1", "cover.pdf:2", "cover.pdf:1", "cover.pdf:2",
                                        "cover.pdf:1", "cover.pdf:2"}));

    // A source the library lost is loaded again, not reported as failed.
    library_.DPLRemoveDocument(generator_.ExistingPdfDocuments.at(0));
    ASSERT_TRUE(generator_.PlaceExistingPdf(File("A/Cover.pdf"), 4, nullptr));
    EXPECT_EQ(library_.Count("DPLLoadFromFile"), 2);
    EXPECT_EQ(generator_.ExistingPdfNames, CStringArray{u"cover.pdf"});

    // The output document's end removes the cached sources.
    const int32_t source = generator_.ExistingPdfDocuments.at(0);
    generator_.ReleaseExistingPdfSources();
    EXPECT_FALSE(library_.IsLoaded(source));
    EXPECT_TRUE(generator_.ExistingPdfNames.empty());
}

// Two files captured in turn (the backgrounds of two forms on one sheet)
// each keep their own pages and their own place in the cycle.
TEST_F(ExistingPdfPages, EachCapturedFileKeepsItsOwnPagesAndTurn)
{
    // Mode 4 keeps a separate turn for each file: three.pdf gives 1, 2, 3 and then 1 again, while
    // cover.pdf in between gives 1, 2 and then 1.
    std::vector<std::string> handedOut;
    for (const char* name : {"three.pdf", "cover.pdf", "three.pdf", "cover.pdf", "three.pdf", "three.pdf",
                             "cover.pdf"}) {
        ASSERT_TRUE(generator_.PlaceExistingPdf(File(name), 4, nullptr));
        // capturedPdfPage counts from 1. A value of 0 would wrap to a huge index here, which the
        // size check below catches before the lookup.
        const auto page = static_cast<size_t>(generator_.capturedPdfPage - 1);
        ASSERT_LT(page, generator_.CapturedPdfPages.size());
        handedOut.push_back(library_.captured[generator_.CapturedPdfPages[page]]);
    }
    EXPECT_EQ(handedOut, (std::vector<std::string>{"three.pdf:1", "cover.pdf:1", "three.pdf:2", "cover.pdf:2",
                                                   "three.pdf:3", "three.pdf:1", "cover.pdf:1"}));
    // Seven placements need only 3 + 2 captures, since a second round reuses the pages of the
    // first.
    EXPECT_EQ(library_.Count("DPLCapturePage"), 5);
    EXPECT_EQ(library_.Output(), Pages{"blank"});
}

TEST_F(ExistingPdfPages, MergingReplacesTheBlankFirstPageOnlyInModeOne)
{
    struct Row {
        int32_t mode;
        Pages output;
    };
    // Mode 0 appends behind the blank page, mode 1 drops it and ends with a new page, and mode 3
    // drops it without adding one.
    const Row rows[] = {
        {0, {"blank", "three.pdf:1", "three.pdf:2", "three.pdf:3"}},
        {1, {"three.pdf:1", "three.pdf:2", "three.pdf:3", "new"}},
        {3, {"three.pdf:1", "three.pdf:2", "three.pdf:3"}},
    };
    for (const Row& row : rows) {
        // Each row needs its own library and generator, because what happens to the blank page
        // depends on nothing having been placed yet.
        PdfDocumentsFake library;
        library.files = library_.files;
        CPDFGenerator generator(library, *doc_);
        EXPECT_TRUE(generator.PlaceExistingPdf(File("three.pdf"), row.mode, nullptr));
        EXPECT_EQ(library.Output(), row.output) << "mode " << row.mode;
    }
}

TEST_F(ExistingPdfPages, CopiedPagesCarryTheFormOnTheFirstPageOfEachCycle)
{
    struct Row {
        std::optional<int32_t> cycle;
        Pages composedOn;
    };
    // The cycle is the distance between composed pages: 2 over five pages hits 1, 3 and 5. Zero
    // and negative cycles compose on the first page alone instead of dividing by them or looping.
    const Row rows[] = {
        {2, {"five.pdf:1", "five.pdf:3", "five.pdf:5"}},
        {1, {"five.pdf:1", "five.pdf:2", "five.pdf:3", "five.pdf:4", "five.pdf:5"}},
        {0, {"five.pdf:1"}},
        {-1, {"five.pdf:1"}},
        {std::nullopt, {}},  // no current form
    };
    for (const Row& row : rows) {
        PdfDocumentsFake library;
        library.files = library_.files;
        CPDFGenerator generator(library, *doc_);
        Pages composedOn;
        int records = 0;
        generator.existingPdfRun.pagesPerFormCycle = row.cycle;
        generator.existingPdfRun.composeFormOverPage = [&](int sourceIndex) {
            EXPECT_EQ(sourceIndex, 0);
            // The last output page at this moment is the page being composed on, so the callback
            // has to run after a page is copied and before the next one follows.
            composedOn.push_back(library.Output().back());
            ++records;
        };
        EXPECT_TRUE(generator.PlaceExistingPdf(File("five.pdf"), 3, nullptr));
        EXPECT_EQ(composedOn, row.composedOn);
        EXPECT_EQ(records, static_cast<int>(row.composedOn.size()));
        EXPECT_EQ(library.Output().size(), 5u);
    }
}

TEST_F(ExistingPdfPages, CapturedPagesAreMadeOnceAndHandedOutInTurn)
{
    std::vector<int32_t> handedOut;
    int recomputed = 0;
    // The stack is recomputed when the pages are captured, with their number, and not again on the
    // four placements that reuse them.
    generator_.existingPdfRun.recomputeStack = [&](int32_t pages) {
        EXPECT_EQ(pages, 3);
        ++recomputed;
    };
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(generator_.PlaceExistingPdf(File("three.pdf"), 4, nullptr));
        handedOut.push_back(generator_.capturedPdfPage);
    }
    EXPECT_EQ(handedOut, (std::vector<int32_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(generator_.CapturedPdfPageCount, 3);
    ASSERT_EQ(generator_.CapturedPdfPages.size(), 3u);
    EXPECT_EQ(library_.captured[generator_.CapturedPdfPages[2]], "three.pdf:3");
    EXPECT_EQ(library_.Count("DPLCapturePage"), 3);
    EXPECT_EQ(library_.Count("DPLLoadFromFile"), 1);
    EXPECT_EQ(recomputed, 1);
    EXPECT_EQ(library_.Output(), Pages{"blank"});
}

// A missing file stops the run unless continuePastMissingFiles is set, but it is logged and marks
// the placement failed either way. A file that is found but cannot be loaded or merged fails
// without stopping the run.
TEST_F(ExistingPdfPages, FailuresAreLoggedAndMarkThePlacementFailed)
{
    struct Row {
        const char* file;
        bool continuePastMissing;
        bool refuseMerge;
        std::vector<std::string> logged;
        bool stop;
    };
    const std::string missing = (folder_ / "gone.pdf").string();
    const Row rows[] = {
        {"gone.pdf", false, false, {"Cannot find input file '" + missing + "'; PDF merge failed"}, true},
        {"gone.pdf", true, false, {"Cannot find input file '" + missing + "'; PDF merge failed"}, false},
        {"", false, false, {"Cannot find input file ''; PDF merge failed"}, true},
        {"cover.pdf",
         false,
         true,
         {"PDF image file '" + (folder_ / "cover.pdf").string() +
              "' could not be processed and placed onto PDF output page",
          "PDF merging of file '" + (folder_ / "cover.pdf").string() + "' failed"},
         false},
        {"unknown.pdf", false, false, {"PDF merging of file '" + (folder_ / "unknown.pdf").string() + "' failed"},
         false},
    };
    for (const Row& row : rows) {
        // The log and library_ are shared by the rows, so both are reset here; otherwise a row
        // would see the errors or the refused merge of the one before.
        workspace_.RunErrorLog().clear();
        library_.refuseMerge = row.refuseMerge;
        CPDFGenerator generator(library_, *doc_);
        generator.existingPdfRun.continuePastMissingFiles = row.continuePastMissing;
        // File would create the file it names, so the missing and the empty name must bypass it.
        // The std::string makes this a comparison of text and not of pointers.
        const CString name = row.file == std::string("gone.pdf") || *row.file == 0
                                 ? platform::Utf8ToUtf16(*row.file ? missing : "")
                                 : File(row.file);
        EXPECT_FALSE(generator.PlaceExistingPdf(name, 0, nullptr)) << row.file;
        EXPECT_EQ(Log(), row.logged) << row.file;
        EXPECT_TRUE(generator.PlacementFailed);
        EXPECT_EQ(generator.StopRun, row.stop) << row.file;
        EXPECT_EQ(generator.PlacedPdfCount, 0);
    }
}

TEST_F(ExistingPdfPages, CancelWhileCopyingClosesTheProgressAndStops)
{
    auto owned = std::make_unique<CopyProgressWindow>();
    // The raw pointer is valid only while window owns the object, so it must not be used after the
    // cancelled placement below.
    CopyProgressWindow* progress = owned.get();
    std::unique_ptr<RunProgress> window = std::move(owned);
    // The status counts records from 1, so index 6 is shown as Data 7.
    generator_.run.currentRecordIndex = 6;
    generator_.existingPdfRun.formFileName = u"card.dtd";
    progress->cancel = false;
    ASSERT_TRUE(generator_.PlaceExistingPdf(File("cover.pdf"), 3, &window));
    ASSERT_EQ(progress->statuses.size(), 2u);
    EXPECT_EQ(platform::Utf16ToUtf8(progress->statuses[0]), "Data 7       Page 2       card.dtd");
    generator_.existingPdfRun.dataRepeat = 2;
    generator_.existingPdfRun.repeatIndex = 1;
    progress->cancel = true;
    // Cancelling resets the caller's pointer through the address passed in, and it leaves no entry
    // in the run errors although the placement counts as failed.
    EXPECT_FALSE(generator_.PlaceExistingPdf(File("five.pdf"), 3, &window));
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(generator_.existingPdfRun.cancelled);
    EXPECT_TRUE(generator_.PlacementFailed);
    EXPECT_TRUE(workspace_.RunErrors().empty());
    // The cancel takes effect after the first page of five.pdf, and pages already copied stay in
    // the output.
    EXPECT_EQ(library_.Output(), (Pages{"cover.pdf:1", "cover.pdf:2", "five.pdf:1"}));
}

}  // namespace
