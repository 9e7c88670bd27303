// The real program started as a user starts it: headless Create PDF runs
// of jobs go side by side, beside a window, while a second window over the
// same settings is refused; a run that makes no PDF ends with its reason
// and status 1, a split run names each of its files; a short run still
// gives its time and page rate.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProgramRunSupport.h"
#include "RecordPhotoCard.h"
#include "TestPaths.h"
#include "app/CDravikApp.h"
#include "app/ProgramSettingsFolder.h"
#include "pdf/run/OutputFileLock.h"
#include "platform/files/FileLock.h"
#include "platform/files/Path.h"

namespace {

namespace fs = std::filesystem;
using programtest::Finished;
using programtest::StartProgram;

constexpr int kProgramRunsUpsPerSheet = 10;

class ProgramRuns : public ::testing::Test {
protected:
    ProgramRuns()
    {
        root_ = fs::temp_directory_path() / ("torvanis-program-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ProgramRuns() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // One user of the program: a user folder with the example's job, and
    // home, runtime and settings folders of its own.
    struct User {
        fs::path folder;
        fs::path settings;
        programtest::StartFolders folders;
        std::string Job(const std::string& name = "BusinessCards.hvj") const { return (folder / "Forms" / name).string(); }
        fs::path Output(const std::string& name = "BusinessCards.pdf") const { return folder / "Output" / name; }
    };

    User MakeUser(const std::string& name, int records = 20) const
    {
        User user;
        user.folder = root_ / name / "Torvanis";
        user.settings = root_ / name / "settings";
        user.folders = {root_ / name / "home", root_ / name / "run", root_ / name / "work"};
        programtest::CopyExampleUserFolder(user.folder, records);
        return user;
    }

    programtest::Started CreatePdf(const User& user, const std::string& job, const fs::path& settings) const
    {
        return StartProgram({"--settings", settings.string(), "--user-folder", user.folder.string(), "--create-pdf", job},
                            user.folders, root_ / ("run-" + std::to_string(runs_++)));
    }
    Finished CreatePdfAndWait(const User& user, const std::string& job) const
    {
        return CreatePdf(user, job, user.settings).Wait();
    }

    // The folder a settings folder's lock lies in, as the program finds it.
    static CString LockFolderOf(const fs::path& settings)
    {
        CDravikApp app;
        app.Profile().SetFolder(platform::FromOsPath(settings.string()));
        UseProgramSettingsFolder(app.Profile());
        return app.InstanceLockFolder();
    }

    // Waits until a started program holds the lock of its settings.
    static bool WaitForWindowLock(const fs::path& settings)
    {
        const CString folder = LockFolderOf(settings);
        for (int tries = 0; tries < 1500; ++tries) {
            if (platform::FileLock::TryAcquireIn(folder, kInstanceMutexName).heldElsewhere)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return false;
    }

    // Waits until a file holds `text`: a started window writes its settings a
    // moment after it took its lock, later still on a busy machine.
    static bool WaitForFileText(const fs::path& file, const std::string& text)
    {
        for (int tries = 0; tries < 1500; ++tries) {
            if (fs::exists(file) && programtest::ReadText(file).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return false;
    }

    int PageCount(const fs::path& pdf) const
    {
        const fs::path info = root_ / (pdf.filename().string() + ".info");
        if (std::system(("pdfinfo '" + pdf.string() + "' > '" + info.string() + "' 2>&1").c_str()) != 0)
            return -1;
        const std::string text = programtest::ReadText(info);
        std::smatch match;
        if (!std::regex_search(text, match, std::regex(R"(Pages:\s+(\d+))")))
            return -1;
        return std::stoi(match[1]);
    }

    // The program's own last line: what a sanitized build's runtime writes
    // after the program ended (the leak checker's report or its tracer's
    // crash) is not the program's.
    static std::string LastLine(const std::string& text)
    {
        std::istringstream lines(text);
        std::string line;
        std::string last;
        while (std::getline(lines, line)) {
            if (line.empty() || line.starts_with("==") || line.starts_with("Tracer caught signal"))
                continue;
            last = line;
        }
        return last;
    }

    static int Occurrences(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    fs::path root_;

private:
    static inline int counter_ = 0;
    mutable int runs_ = 0;
};

TEST_F(ProgramRuns, TwoJobsRunSideBySideBesideAWindowThatRefusesASecondWindow)
{
    const User desk = MakeUser("desk");
    programtest::Started window =
        StartProgram({"--settings", desk.settings.string(), "--user-folder", desk.folder.string()}, desk.folders,
                     root_ / "window", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(WaitForWindowLock(desk.settings)) << programtest::ReadText(root_ / "window.err");
    const fs::path windowSettings = platform::ToOsPath(LockFolderOf(desk.settings)) + "/Torvanis.ini";
    ASSERT_TRUE(WaitForFileText(windowSettings, desk.folder.string())) << programtest::ReadText(root_ / "window.err");

    // A second window over the same settings is refused with the message.
    User second = desk;
    second.folders = {root_ / "second" / "home", root_ / "second" / "run", root_ / "second" / "work"};
    const User elsewhere = MakeUser("elsewhere");
    const Finished refused =
        StartProgram({"--headless", "--settings", desk.settings.string(), "--user-folder", elsewhere.folder.string()},
                     second.folders, root_ / "second").Wait();
    EXPECT_EQ(refused.status, 1) << refused.err;
    // The refused start leaves the window's settings alone.
    const std::string settings = programtest::ReadText(windowSettings);
    EXPECT_NE(settings.find(desk.folder.string()), std::string::npos) << settings;
    EXPECT_EQ(settings.find(elsewhere.folder.string()), std::string::npos) << settings;
    EXPECT_NE(refused.err.find("Torvanis is already running; only one instance allowed running\nat any given time."),
              std::string::npos)
        << refused.err;

    // Two jobs at once: one over the window's settings, one over its own.
    const User first = MakeUser("first", 2000);
    const User other = MakeUser("other", 1500);
    fs::rename(other.folder / "Forms" / "BusinessCards.hvj", other.folder / "Forms" / "Cards.hvj");
    programtest::Started a = CreatePdf(first, first.Job(), desk.settings);
    programtest::Started b = CreatePdf(other, other.Job("Cards.hvj"), other.settings);
    const Finished doneA = a.Wait();
    const Finished doneB = b.Wait();
    EXPECT_EQ(doneA.status, 0) << doneA.err;
    EXPECT_EQ(doneB.status, 0) << doneB.err;
    EXPECT_NE(doneA.out.find("PDF created: " + first.Output().string() + "\n"), std::string::npos) << doneA.out;
    EXPECT_NE(doneB.out.find("PDF created: " + other.Output("Cards.pdf").string() + "\n"), std::string::npos)
        << doneB.out;
    EXPECT_EQ(PageCount(first.Output()), 2000 / kProgramRunsUpsPerSheet);
    EXPECT_EQ(PageCount(other.Output("Cards.pdf")), 1500 / kProgramRunsUpsPerSheet);

    // The window still holds its settings.
    EXPECT_TRUE(platform::FileLock::TryAcquireIn(LockFolderOf(desk.settings), kInstanceMutexName).heldElsewhere);
    window.Stop();
    EXPECT_TRUE(platform::FileLock::TryAcquireIn(LockFolderOf(desk.settings), kInstanceMutexName).lock);
}

TEST_F(ProgramRuns, ARunLeavesAPdfAnotherRunIsWritingAlone)
{
    const User user = MakeUser("user");
    fs::create_directories(user.folders.runtime);
    const platform::FileLockAttempt writing = platform::FileLock::TryAcquireIn(
        platform::FromOsPath(user.folders.runtime.string()), OutputFileLockName(platform::FromOsPath(user.Output().string())));
    ASSERT_TRUE(writing.lock);
    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_NE(LastLine(done.err).find("File sharing violation (" + user.Output().string() + ")"), std::string::npos)
        << done.err;
    EXPECT_FALSE(fs::exists(user.Output()));
}

TEST_F(ProgramRuns, AKilledRunsLeftoversAreClearedByTheNextRun)
{
    const User user = MakeUser("leftovers");
    fs::create_directories(user.Output().parent_path());
    // What a killed run left: its partial file, named after a process that has ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path leftovers[] = {user.Output().string() + "." + std::to_string(ended) + ".partial",
                                  user.Output().string() + ".partial"};
    for (const fs::path& leftover : leftovers)
        std::ofstream(leftover, std::ios::binary) << "%PDF-1.7 cut short";

    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(PageCount(user.Output()), 20 / kProgramRunsUpsPerSheet);
    for (const fs::directory_entry& entry : fs::directory_iterator(user.Output().parent_path()))
        EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
}

void PutDamagedForm(const fs::path& user)
{
    fs::copy_file(testpaths::TestDataDir() + "/files/PendingBoxPlace.dtd", user / "Forms" / "BusinessCard.dtd",
                  fs::copy_options::overwrite_existing);
}

struct BrokenJob {
    const char* name;
    void (*breakIt)(const fs::path& userFolder);
    const char* job;     // under Forms
    const char* reason;  // what the last line of the error stream says
};

const BrokenJob kBrokenJobs[] = {
    {"MissingDataFile", [](const fs::path& user) { fs::remove(user / "Data" / "BusinessCards.csv"); },
     "BusinessCards.hvj", "BusinessCards.csv' not found"},
    {"MissingForm", [](const fs::path& user) { fs::remove(user / "Forms" / "BusinessCard.dtd"); }, "BusinessCards.hvj",
     "Page 'BusinessCard.dtd' not found"},
    {"UnreadableForm",
     [](const fs::path& user) { std::ofstream(user / "Forms" / "BusinessCard.dtd", std::ios::binary) << "not a form"; },
     "BusinessCards.hvj", "BusinessCard.dtd of different version"},
    // A form whose box holds a measurement no writer stores is refused as
    // damaged, whether the job names it or it is given itself.
    {"DamagedForm", [](const fs::path& user) { PutDamagedForm(user); }, "BusinessCards.hvj",
     "BusinessCard.dtd' has bad file format"},
    {"DamagedFormGivenItself", [](const fs::path& user) { PutDamagedForm(user); }, "BusinessCard.dtd",
     "BusinessCard.dtd' has bad file format"},
    {"GarbageJobFile",
     [](const fs::path& user) {
         std::ofstream(user / "Forms" / "BusinessCards.hvj", std::ios::binary) << "FORMS=\x01\x02\x03\x1b\x7f\xff\xfe";
     },
     "BusinessCards.hvj", "the job names no form"},
    {"MissingJobFile", [](const fs::path&) {}, "Missing.hvj", "Missing.hvj' not found"},
    // Files that are there but empty say so, naming the file.
    {"EmptyDataFile", [](const fs::path& user) { std::ofstream(user / "Data" / "BusinessCards.csv", std::ios::trunc); },
     "BusinessCards.hvj", "Data/BusinessCards.csv) is empty!"},
    {"EmptyJobFile", [](const fs::path& user) { std::ofstream(user / "Forms" / "BusinessCards.hvj", std::ios::trunc); },
     "BusinessCards.hvj", "BusinessCards.hvj' is empty"},
    {"EmptyFormGivenItself",
     [](const fs::path& user) { std::ofstream(user / "Forms" / "BusinessCard.dtd", std::ios::trunc); },
     "BusinessCard.dtd", "BusinessCard.dtd' is empty"},
    // The save fails: the run gives it up rather than retry it unanswered.
    {"OutputFolderCannotBeMade", [](const fs::path& user) { std::ofstream(user / "Output", std::ios::binary); },
     "BusinessCards.hvj", "Unable to create file where path"},
    // An error of the run itself: printed as a run error, and the reason.
    {"NoPaperSize",
     [](const fs::path& user) {
         const fs::path job = user / "Forms" / "BusinessCards.hvj";
         std::string text = programtest::ReadText(job);
         text.erase(text.find("PAPERSIZE="), std::string("PAPERSIZE=2550,3300").size());
         std::ofstream(job, std::ios::binary) << text;
     },
     "BusinessCards.hvj", "Paper size and orientation needs to be defined; Job not created"},
};

class BrokenJobs : public ProgramRuns, public ::testing::WithParamInterface<BrokenJob> {};

TEST_P(BrokenJobs, EndWithTheirReasonStatusOneAndNoPdf)
{
    const BrokenJob& row = GetParam();
    const User user = MakeUser("user");
    row.breakIt(user.folder);
    const Finished done = CreatePdfAndWait(user, user.Job(row.job));
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_EQ(done.out.find("PDF created:"), std::string::npos) << done.out;
    const std::string last = LastLine(done.err);
    EXPECT_EQ(last.rfind("torvanis: no PDF was created for " + user.Job(row.job) + ": ", 0), 0u) << done.err;
    EXPECT_NE(last.find(row.reason), std::string::npos) << done.err;
    if (std::string(row.name) == "NoPaperSize") {
        EXPECT_NE(done.err.find("torvanis: run error: Page#:1 Data#:1  Paper size"), std::string::npos) << done.err;
    }
    const fs::path pdf = user.folder / "Output" / (fs::path(row.job).stem().string() + ".pdf");
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(user.folder / "Output") && !fs::is_empty(user.folder / "Output"));
    // Nothing lands in the working folder, nor an error listing in the user folder.
    EXPECT_TRUE(fs::is_empty(user.folders.working));
    EXPECT_FALSE(fs::exists(user.folder / "DTD.ERR"));
}

INSTANTIATE_TEST_SUITE_P(Jobs, BrokenJobs, ::testing::ValuesIn(kBrokenJobs),
                         [](const ::testing::TestParamInfo<BrokenJob>& info) { return std::string(info.param.name); });

// A job whose PDF is split into parts: the run names every file it wrote
// and succeeds; a run whose parts all fail to save still fails.
struct SplitJob {
    const char* name;
    const char* options;  // appended to the job file
    void (*prepare)(const fs::path& userFolder);
    // The files the run names, each with its page count; none when it fails.
    std::vector<std::pair<const char*, int>> written;
    const char* reason = "";  // the failure's last line
};

void SplitJobAsItIs(const fs::path&) {}

// An earlier run's file under the unsplit name is not one of this run's.
void SplitJobBesideAnOldPdf(const fs::path& user)
{
    fs::create_directories(user / "Output");
    std::ofstream(user / "Output" / "BusinessCards.pdf", std::ios::binary) << "%PDF-1.4 left by an earlier run";
}

// The output folder cannot be made: no part is saved.
void SplitJobWithoutOutputFolder(const fs::path& user)
{
    std::ofstream(user / "Output", std::ios::binary) << "a file where the folder should be";
}

const SplitJob kSplitJobs[] = {
    {"EveryPage", "PDFSPLITPAGES=1\r\n", SplitJobBesideAnOldPdf,
     {{"BusinessCards1.pdf", 1}, {"BusinessCards2.pdf", 1}, {"BusinessCards3.pdf", 1}}},
    {"EveryTwoPages", "PDFSPLITPAGES=2\r\n", SplitJobAsItIs, {{"BusinessCards1.pdf", 2}, {"BusinessCards2.pdf", 1}}},
    {"EveryTenRecords", "PDFSPLITPAGES=-10\r\n", SplitJobAsItIs,
     {{"BusinessCards1.pdf", 1}, {"BusinessCards2.pdf", 1}, {"BusinessCards3.pdf", 1}}},
    {"PartsAndWholeFile", "PDFSPLITPAGES=2\r\nPDFNONSPLIT=Yes\r\n", SplitJobAsItIs,
     {{"BusinessCards1.pdf", 2}, {"BusinessCards2.pdf", 1}, {"BusinessCards.pdf", 3}}},
    // Fewer pages than a part: the one file keeps the job's name.
    {"NeverSplit", "PDFSPLITPAGES=5\r\n", SplitJobAsItIs, {{"BusinessCards.pdf", 3}}},
    {"NoPartSaved", "PDFSPLITPAGES=1\r\n", SplitJobWithoutOutputFolder, {}, "Unable to create file"},
};

class SplitJobs : public ProgramRuns, public ::testing::WithParamInterface<SplitJob> {};

TEST_P(SplitJobs, NameEveryFileTheyWroteAndFailOnlyWhenNoneWasWritten)
{
    const SplitJob& row = GetParam();
    const User user = MakeUser("user", 3 * kProgramRunsUpsPerSheet);
    std::ofstream(user.Job(), std::ios::binary | std::ios::app) << row.options;
    row.prepare(user.folder);
    const Finished done = CreatePdfAndWait(user, user.Job());

    std::string named;
    std::istringstream lines(done.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("PDF created: "))
            named += line.substr(13) + "\n";
    std::string expected;
    for (const auto& [file, pages] : row.written) {
        expected += user.Output(file).string() + "\n";
        EXPECT_EQ(PageCount(user.Output(file)), pages) << file;
    }
    EXPECT_EQ(named, expected) << done.out;
    if (row.written.empty()) {
        EXPECT_EQ(done.status, 1) << done.err;
        const std::string last = LastLine(done.err);
        EXPECT_EQ(last.rfind("torvanis: no PDF was created for " + user.Job() + ": ", 0), 0u) << done.err;
        EXPECT_NE(last.find(row.reason), std::string::npos) << done.err;
    } else {
        EXPECT_EQ(done.status, 0) << done.err;
        EXPECT_EQ(done.err.find("no PDF was created"), std::string::npos) << done.err;
        EXPECT_EQ(done.err.find("run error"), std::string::npos) << done.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, SplitJobs, ::testing::ValuesIn(kSplitJobs),
                         [](const ::testing::TestParamInfo<SplitJob>& info) { return std::string(info.param.name); });

TEST_F(ProgramRuns, AShortRunGivesItsTimeAndPageRate)
{
    const User user = MakeUser("user", 20);
    const Finished done = CreatePdfAndWait(user, user.Job());
    ASSERT_EQ(done.status, 0) << done.err;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(done.err, found,
                                  std::regex(R"(PDF 'BusinessCards\.pdf' written successfully in ((\d+) (day|hour|minute|second)\(s\) ?)+\n(\d+) pages at (\d+) pages/minute)")))
        << done.err;
    EXPECT_EQ(found[4], "2");
    EXPECT_GT(std::stol(found[5]), 0);
    EXPECT_EQ(done.err.find("successfully in \n"), std::string::npos);
}

// REVERSE=1 in the job's DATA statement: the cards come out last record
// first, in the order the page draws them.
TEST_F(ProgramRuns, AJobWithReverseDataOrderPrintsItsRecordsLastToFirst)
{
    const User user = MakeUser("user", 3);
    const fs::path job = user.Job();
    std::string text = programtest::ReadText(job);
    const size_t data = text.find("DATATYPE=DELIMITED");
    ASSERT_NE(data, std::string::npos);
    text.insert(data, "REVERSE=1,");
    std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
    const Finished done = CreatePdfAndWait(user, user.Job());
    ASSERT_EQ(done.status, 0) << done.err;
    const fs::path words = root_ / "reverse.txt";
    ASSERT_EQ(std::system(("pdftotext -raw '" + user.Output().string() + "' '" + words.string() + "'").c_str()), 0);
    const std::string shown = programtest::ReadText(words);
    const size_t third = shown.find("Card Holder 3");
    const size_t second = shown.find("Card Holder 2");
    const size_t first = shown.find("Card Holder 1");
    ASSERT_NE(first, std::string::npos) << shown;
    ASSERT_NE(second, std::string::npos) << shown;
    ASSERT_NE(third, std::string::npos) << shown;
    EXPECT_LT(third, second) << shown;
    EXPECT_LT(second, first) << shown;
}

// A job condition the very first record meets shows another form before
// the walk's first load: the walk merges that form's boxes, not the ones
// the form before it left (they are gone), forward and last to first.
TEST_F(ProgramRuns, AJobConditionTheFirstRecordMeetsPrintsItsFormForIt)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "REVERSE=1" : "in order");
        const User user = MakeUser(reversed ? "reversed" : "forward", 3);
        const std::string tool = testpaths::ExampleToolPath() + " " + user.folder.string() + " --no-qr Plain >/dev/null";
        ASSERT_EQ(std::system(tool.c_str()), 0);
        std::string text = programtest::ReadText(user.Job());
        if (reversed)
            text.insert(text.find("DATATYPE=DELIMITED"), "REVERSE=1,");
        text += "CONDITIONS=2 {NAME,CN,'" + std::string(reversed ? "3" : "1") + "',T}(0,Plain.dtd,0,1,,0,0)..\n";
        std::ofstream(user.Job(), std::ios::binary | std::ios::trunc) << text;
        const Finished done = CreatePdfAndWait(user, user.Job());
        ASSERT_EQ(done.status, 0) << done.err;
        const fs::path words = root_ / (reversed ? "reversed.txt" : "forward.txt");
        ASSERT_EQ(std::system(("pdftotext -raw '" + user.Output().string() + "' '" + words.string() + "'").c_str()), 0);
        const std::string shown = programtest::ReadText(words);
        for (const char* holder : {"Card Holder 1", "Card Holder 2", "Card Holder 3"})
            EXPECT_NE(shown.find(holder), std::string::npos) << holder << " in\n" << shown;
    }
}

// The folders of the command line given relative to the folder the run
// starts in, as a user types them there; the job named relative too.
TEST_F(ProgramRuns, RelativeFoldersOfTheCommandLineWorkAsAbsoluteOnes)
{
    User user = MakeUser("uf", 20);
    user.folders.working = root_;
    const Finished done =
        StartProgram({"--settings", "uf/settings", "--user-folder", "uf/Torvanis", "--create-pdf",
                      "uf/Torvanis/Forms/BusinessCards.hvj"},
                     user.folders, root_ / "relative")
            .Wait();
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("PDF created: " + user.Output().string() + "\n"), std::string::npos) << done.out;
    EXPECT_EQ(PageCount(user.Output()), 20 / kProgramRunsUpsPerSheet);
    EXPECT_TRUE(fs::exists(user.settings)) << "the settings went elsewhere";
}

// A job named without a folder and not in the folder the run starts in is
// the one in the user folder's Forms, as the window's Open finds it; the
// working folder's own job comes first.
TEST_F(ProgramRuns, ABareJobNameIsLookedForInTheUserFoldersForms)
{
    User user = MakeUser("bare", 20);
    user.folders.working = root_ / "elsewhere";
    fs::create_directories(user.folders.working);
    const Finished done = StartProgram({"--settings", user.settings.string(), "--user-folder",
                                        user.folder.string(), "--create-pdf", "businesscards.HVJ"},
                                       user.folders, root_ / "bare-name")
                              .Wait();
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("PDF created: " + user.Output().string() + "\n"), std::string::npos) << done.out;

    const Finished missing = StartProgram({"--settings", user.settings.string(), "--user-folder",
                                           user.folder.string(), "--create-pdf", "NoSuchJob.hvj"},
                                          user.folders, root_ / "bare-missing")
                                 .Wait();
    EXPECT_EQ(missing.status, 1) << missing.err;
}

}  // namespace

namespace {

// A record whose QR Code cannot be made (more text than the largest symbol
// holds): the PDF is written with the other records, the refusal is on the
// error stream under its record, and the status says the run recorded it.
TEST_F(ProgramRuns, ARecordWhoseSymbolCannotBeMadeIsARunErrorAndStatusFour)
{
    const User user = MakeUser("user", 3);
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    std::string text = programtest::ReadText(data);
    std::istringstream lines(text);
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n == 2)
            line += std::string(4000, 'x');  // the e-mail, the last field
        rewritten += line + "\r\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 4) << done.err;
    EXPECT_NE(done.out.find("PDF created:"), std::string::npos) << done.out;
    EXPECT_NE(done.err.find("torvanis: run error: Page#:1 Data#:2  "), std::string::npos) << done.err;
    EXPECT_EQ(done.err.find("Data#:1  "), std::string::npos) << done.err;
    EXPECT_EQ(LastLine(done.err), "torvanis: the run recorded 1 error(s)") << done.err;
    EXPECT_TRUE(fs::exists(user.Output()));
}

TEST_F(ProgramRuns, AFieldTheDataLacksIsNamedForEveryRecordItsLoadAndItsCardReport)
{
    constexpr int kRecords = 12;
    const User user = MakeUser("user", kRecords);
    // The card's title box refers to TITLE; the data calls the column ROLE.
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    std::string text = programtest::ReadText(data);
    const size_t title = text.find("TITLE");
    ASSERT_NE(title, std::string::npos);
    text.replace(title, 5, "ROLE");
    std::ofstream(data, std::ios::binary | std::ios::trunc) << text;
    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 4) << done.err;
    for (int record = 1; record <= kRecords; ++record)
        EXPECT_NE(done.err.find("Data#:" + std::to_string(record) + "  Field \"TITLE\" is not in the data"),
                  std::string::npos)
            << record << done.err;
    // The record's load and the box of its card each report it: one error
    // for each record, printed and counted once.
    EXPECT_EQ(LastLine(done.err), "torvanis: the run recorded " + std::to_string(kRecords) + " error(s)")
        << done.err;
    EXPECT_EQ(Occurrences(done.err, "torvanis: run error: "), kRecords) << done.err;
}

}  // namespace

namespace {

// Data the card cannot print as given is never lost without a word: a NUL
// inside a field is left out and named, characters the card's font lacks
// are named with the font; both under their record, status 4.
struct BadRecordData {
    const char* name;
    std::string line;      // the record after the field names
    std::string expected;  // a run error's text
};

class BadRecords : public ProgramRuns, public ::testing::WithParamInterface<BadRecordData> {};

TEST_P(BadRecords, AreRunErrorsUnderTheirRecord)
{
    const BadRecordData& row = GetParam();
    const User user = MakeUser("user", 0);
    std::ofstream(user.folder / "Data" / "BusinessCards.csv", std::ios::binary | std::ios::trunc)
        << "NAME,TITLE,EMAIL\r\nAnn Lee,Designer,ann@example.com\r\n" << row.line << "\r\n";
    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 4) << done.err;
    EXPECT_NE(done.err.find("torvanis: run error: Page#:1 Data#:2  " + row.expected), std::string::npos) << done.err;
    EXPECT_EQ(done.err.find("Data#:1  "), std::string::npos) << done.err;
    EXPECT_TRUE(fs::exists(user.Output()));
}

const BadRecordData kBadRecords[] = {
    {"NulInsideAField", std::string("A\0da,Designer,a@example.com", 27),
     "Field 1 of the record holds a NUL character, left out: \"Ada\""},
    {"CharactersTheFontLacks", "\xE5\xBC\xA0\xE4\xBC\x9F,Designer,z@example.com",
     "Not all characters in text could be mapped to Unicode font"},
};

INSTANTIATE_TEST_SUITE_P(Data, BadRecords, ::testing::ValuesIn(kBadRecords),
                         [](const ::testing::TestParamInfo<BadRecordData>& info) { return std::string(info.param.name); });

// A save the system refuses (here a file size limit, as a full disk would)
// names the system's reason, and leaves no PDF and no partial file.
TEST_F(ProgramRuns, ASaveTheSystemRefusesNamesItsCause)
{
    // Some 200 KB of cards, past the limit whatever the fonts take.
    const User user = MakeUser("user", 1000);
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    // The program is started under the limit, its writes past it refused
    // rather than ending it.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    programtest::Started started = CreatePdf(user, user.Job(), user.settings);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    const Finished done = started.Wait();
    EXPECT_EQ(done.status, 1) << done.err;
    EXPECT_NE(done.err.find("could not be written: "), std::string::npos) << done.err;
    EXPECT_NE(LastLine(done.err).find(std::strerror(EFBIG)), std::string::npos) << done.err;
    EXPECT_FALSE(fs::exists(user.Output()));
    for (const fs::directory_entry& entry : fs::directory_iterator(user.Output().parent_path()))
        EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
}

}  // namespace

namespace {

// Two runs of one output that do not share a runtime folder (so neither
// sees the other's lock) each write their own partial file and move it into
// place whole: the file under the output name is always one complete PDF.
TEST_F(ProgramRuns, TwoRunsOfOneOutputWithoutASharedLockLeaveAWholeFile)
{
    constexpr int kRecords = 3000;
    const User user = MakeUser("user", kRecords);
    User other = user;
    other.folders = {root_ / "other" / "home", root_ / "other" / "run", root_ / "other" / "work"};
    programtest::Started first = CreatePdf(user, user.Job(), user.settings);
    programtest::Started second = CreatePdf(other, other.Job(), root_ / "other" / "settings");
    const Finished doneFirst = first.Wait();
    const Finished doneSecond = second.Wait();
    EXPECT_EQ(doneFirst.status, 0) << doneFirst.err;
    EXPECT_EQ(doneSecond.status, 0) << doneSecond.err;
    EXPECT_EQ(PageCount(user.Output()), kRecords / kProgramRunsUpsPerSheet);
    EXPECT_EQ(std::system(("qpdf --check '" + user.Output().string() + "' > /dev/null 2>&1").c_str()), 0);
    for (const fs::directory_entry& entry : fs::directory_iterator(user.Output().parent_path()))
        EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
}

// A name longer than its card is cut at the card's edge: the run names that
// record and no other, wherever in the data it stands and however long the
// first record's name is.
struct LongNameCase {
    const char* name;
    int record;   // the record given the long name (1 is the first)
    int length;
};

class LongNames : public ProgramRuns, public ::testing::WithParamInterface<LongNameCase> {};

TEST_P(LongNames, NameOnlyTheRecordsWhoseTextPassesTheCard)
{
    const LongNameCase& param = GetParam();
    constexpr int kRecords = 12;
    const User user = MakeUser("user", kRecords);
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n == param.record)
            line = std::string(static_cast<size_t>(param.length), 'W') + line.substr(line.find(','));
        rewritten += line + "\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 4) << done.err;
    EXPECT_TRUE(fs::exists(user.Output()));
    const std::string cut = "Text runs past the edge of its page and is cut there";
    size_t count = 0;
    for (size_t at = done.err.find(cut); at != std::string::npos; at = done.err.find(cut, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << done.err;
    EXPECT_NE(done.err.find("Data#:" + std::to_string(param.record) + "  " + cut), std::string::npos) << done.err;
    EXPECT_EQ(LastLine(done.err), "torvanis: the run recorded 1 error(s)") << done.err;
}

constexpr LongNameCase kLongNames[] = {
    {"TenThousandCharactersInRecordThree", 3, 10000},
    {"SixtyCharactersInRecordOne", 1, 60},
};

INSTANTIATE_TEST_SUITE_P(Records, LongNames, ::testing::ValuesIn(kLongNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What would fail the whole run is found before it composes: the error
// names its cause and no page or record, and nothing is left under the
// output's name.
class RunsRefusedBeforeComposing : public ProgramRuns {
protected:
    // Started as a user for whom permissions hold (see PermissionsApplyLauncher).
    Finished CreatePdfAsUser(const User& user, const std::vector<std::string>& environment = {}) const
    {
        return StartProgram({"--settings", user.settings.string(), "--user-folder", user.folder.string(),
                             "--create-pdf", user.Job()},
                            user.folders, root_ / "refused", environment, programtest::PermissionsApplyLauncher())
            .Wait();
    }

    void ExpectRefusedBeforeComposing(const User& user, const Finished& done, const std::string& reason,
                                      const std::string& runError) const
    {
        EXPECT_EQ(done.status, 1) << done.err;
        EXPECT_EQ(done.out.find("PDF created:"), std::string::npos) << done.out;
        const std::string last = LastLine(done.err);
        EXPECT_EQ(last.rfind("torvanis: no PDF was created for " + user.Job() + ": ", 0), 0u) << done.err;
        EXPECT_NE(last.find(reason), std::string::npos) << done.err;
        EXPECT_NE(done.err.find("torvanis: run error: " + runError), std::string::npos) << done.err;
        EXPECT_EQ(done.err.find("Page#:"), std::string::npos) << done.err;
        EXPECT_FALSE(fs::exists(user.Output()));
    }

    static void RestoreWritable(const fs::path& folder)
    {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
};

TEST_F(RunsRefusedBeforeComposing, AnOutputFolderWithoutWritePermissionNamesTheCause)
{
    const User user = MakeUser("user", 2000);
    fs::create_directories(user.Output().parent_path());
    fs::permissions(user.Output().parent_path(), fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    const Finished done = CreatePdfAsUser(user);
    RestoreWritable(user.Output().parent_path());
    const std::string cause = "PDF '" + user.Output().string() + "' could not be written: " + std::strerror(EACCES);
    ExpectRefusedBeforeComposing(user, done, cause, cause);
    EXPECT_TRUE(fs::is_empty(user.Output().parent_path()));
}

TEST_F(RunsRefusedBeforeComposing, AMissingOutputFolderTheRunCannotMakeNamesTheCause)
{
    const User user = MakeUser("user", 2000);
    fs::remove_all(user.Output().parent_path());
    fs::permissions(user.folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const Finished done = CreatePdfAsUser(user);
    RestoreWritable(user.folder);
    ExpectRefusedBeforeComposing(user, done, "Unable to create file where path",
                                 "PDF '" + user.Output().string() + "' could not be written: " + std::strerror(EACCES));
    EXPECT_FALSE(fs::exists(user.Output().parent_path()));
}

// The data as a user's spreadsheet saves it: UTF-16 with its mark.
void WriteUtf16Data(const fs::path& file, int records)
{
    std::string text = "NAME,TITLE,EMAIL\r\n";
    for (int record = 1; record <= records; ++record)
        text += "Card Holder " + std::to_string(record) + ",Lead,holder." + std::to_string(record) + "@example.com\r\n";
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> WorkingCopiesIn(const fs::path& folder)
{
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("TemporaryData_"))
            copies.push_back(entry.path());
    return copies;
}

// A UTF-16 data file is read through a working copy; where no folder takes
// it the data cannot be read, and the run says so rather than print each
// field as a jumble of its bytes.
TEST_F(RunsRefusedBeforeComposing, UnicodeDataWithoutAFolderForItsWorkingCopyIsNotRead)
{
    const User user = MakeUser("user", 0);
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    WriteUtf16Data(data, 20);
    fs::permissions(data.parent_path(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const Finished done = CreatePdfAsUser(user, {"TMPDIR=" + (root_ / "no-such-folder").string()});
    RestoreWritable(data.parent_path());
    const std::string reason = "Data file '" + data.string() + "' cannot be read: no folder takes its working copy";
    ExpectRefusedBeforeComposing(user, done, reason,
                                 reason + " (" + data.parent_path().string() + "/: " + std::strerror(EACCES) + "; ");
    EXPECT_TRUE(WorkingCopiesIn(data.parent_path()).empty());
}

// A copy that cannot be written whole (the file size limit stands in for
// a full disk) is not read either.
TEST_F(RunsRefusedBeforeComposing, UnicodeDataWhoseWorkingCopyCannotBeWrittenIsNotRead)
{
    const User user = MakeUser("user", 0);
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    WriteUtf16Data(data, 4000);
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    programtest::Started started = CreatePdf(user, user.Job(), user.settings);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    const Finished done = started.Wait();
    EXPECT_EQ(done.status, 1) << done.err;
    const std::string last = LastLine(done.err);
    EXPECT_NE(last.find("Data file '" + data.string() + "' cannot be read: its working copy"), std::string::npos)
        << done.err;
    EXPECT_NE(last.find(std::string("failed (") + std::strerror(EFBIG) + ")"), std::string::npos) << done.err;
    EXPECT_EQ(done.err.find("Page#:"), std::string::npos) << done.err;
    EXPECT_FALSE(fs::exists(user.Output()));
    EXPECT_TRUE(WorkingCopiesIn(data.parent_path()).empty());
}

// The working copy a killed run left is cleared by the next run, which
// leaves none of its own behind.
TEST_F(ProgramRuns, AKilledRunsWorkingCopyIsClearedByTheNextRun)
{
    const User user = MakeUser("user", 0);
    const fs::path data = user.folder / "Data" / "BusinessCards.csv";
    WriteUtf16Data(data, 20);
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path leftover = data.parent_path() / ("TemporaryData_a1B2c3." + std::to_string(ended) + ".tmp");
    std::ofstream(leftover, std::ios::binary) << "\xFF\xFE" << std::string(64, '\0');

    const Finished done = CreatePdfAndWait(user, user.Job());
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(PageCount(user.Output()), 20 / kProgramRunsUpsPerSheet);
    EXPECT_EQ(WorkingCopiesIn(data.parent_path()), std::vector<fs::path>{}) << done.err;
    EXPECT_EQ(std::system(("pdftotext '" + user.Output().string() + "' - | grep -q 'Card Holder 20'").c_str()), 0);
}

}  // namespace

namespace {

// The dark pixels of a page rendered at 75 dpi; -1 when it cannot be read.
int DarkPixelsOfPage(const fs::path& pdf, int page, const fs::path& stem)
{
    const std::string number = std::to_string(page);
    const std::string command = "pdftoppm -r 75 -gray -singlefile -f " + number + " -l " + number + " '" +
                                pdf.string() + "' '" + stem.string() + "'";
    if (std::system(command.c_str()) != 0)
        return -1;
    const std::string image = programtest::ReadText(stem.string() + ".pgm");
    std::smatch header;
    if (!std::regex_search(image, header, std::regex(R"(^P5\s+\d+\s+\d+\s+\d+\s)")))
        return -1;
    return static_cast<int>(std::count_if(image.begin() + header.length(), image.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 128; }));
}

// A data box in the Code 39 face, on a machine without the barcode font,
// given a record Code 39 cannot carry (lower case, '#'): that record is a
// run error and its card prints nothing, neither bars nor its text in
// another face; the records around it print their bars.
TEST_F(ProgramRuns, ARecordCode39CannotCarryIsARunErrorAndPrintsNothing)
{
    const User user = MakeUser("user", 0);
    fs::copy_file(testpaths::TestDataDir() + "/program/Code39Card.dtd", user.folder / "Forms" / "Code39Card.dtd");
    std::ofstream(user.folder / "Data" / "values.csv", std::ios::binary)
        << "VALUE\r\nCODE-39 TEST\r\nOrder #a-12\r\nLAST-1\r\n";
    std::ofstream(user.folder / "Forms" / "Code39.hvj", std::ios::binary)
        << "// Job Setup File\n\nFORMS={Code39Card.dtd,}\n\nDATA={NAME=values.csv,DATATYPE=DELIMITED,"
           "LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\nADVANCE=NO\nDUPLEX=SIMPLEX\n\n";
    const Finished done = CreatePdfAndWait(user, user.Job("Code39.hvj"));
    EXPECT_EQ(done.status, 4) << done.err;
    EXPECT_NE(done.err.find("torvanis: run error: Page#:2 Data#:2  Unable to create Code 39 'Order #a-12' barcode\n"),
              std::string::npos)
        << done.err;
    EXPECT_EQ(LastLine(done.err), "torvanis: the run recorded 1 error(s)") << done.err;
    const fs::path pdf = user.Output("Code39.pdf");
    ASSERT_EQ(PageCount(pdf), 3);
    EXPECT_GT(DarkPixelsOfPage(pdf, 1, root_ / "page1"), 0);
    EXPECT_EQ(DarkPixelsOfPage(pdf, 2, root_ / "page2"), 0);
    EXPECT_GT(DarkPixelsOfPage(pdf, 3, root_ / "page3"), 0);
}

}  // namespace

namespace {

// The record whose picture is missing gets an empty card and a run error
// naming the file under its record; the others print; status 4.
TEST_F(ProgramRuns, ARecordWhosePictureIsMissingIsARunErrorAndStatusFour)
{
    const User user = MakeUser("user", 0);
    recordphoto::WritePhotoCard(user.folder);
    const Finished done = CreatePdfAndWait(user, user.Job("Photo.hvj"));
    EXPECT_EQ(done.status, 4) << done.err;
    EXPECT_NE(done.err.find("torvanis: run error: Page#:2 Data#:2  Image 'ghost.png' not found"), std::string::npos)
        << done.err;
    EXPECT_EQ(LastLine(done.err), "torvanis: the run recorded 1 error(s)") << done.err;
    const fs::path pdf = user.Output("Photo.pdf");
    ASSERT_TRUE(fs::exists(pdf)) << done.out;
    const fs::path list = root_ / "images.txt";
    ASSERT_EQ(std::system(("pdfimages -list '" + pdf.string() + "' > '" + list.string() + "'").c_str()), 0);
    std::istringstream lines(programtest::ReadText(list));
    std::string line;
    std::vector<std::string> pagesWithPictures;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string page, number, type;
        if (words >> page >> number >> type && type == "image")
            pagesWithPictures.push_back(page);
    }
    EXPECT_EQ(pagesWithPictures, (std::vector<std::string>{"1", "3"}));
}

}  // namespace
